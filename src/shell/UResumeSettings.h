#pragma once

#include "controls/UTwoOptionPage.h"

#include <functional>

// A page of the options that switches one application setting: the choice is put in
// force at once and written to the registry as a DWORD at the same moment.
class USettingSwitchPage : public UTwoOptionPage {
    Q_OBJECT
public:
    struct Setting {
        const char* module;
        const char* registryName;
        std::function<bool()> read;
        std::function<void(bool)> write;
        bool recommended;
        int header;
        int body;
        int onCaption;
        int offCaption;
        int namedBorderColor;
    };

    // Sets the page up and shows the setting in force.
    void Create();
    // The header label's border colour; writing it edges the frame too.
    qint32 Color() const;
    void setColor(qint32 value);

protected:
    USettingSwitchPage(Setting setting, QWidget* parent);
    void optionChosen(bool on) override;
    void recommendedClicked() override;

private:
    Setting m_setting;
};

// Whether the most recent job comes first in résumés ("fSortWorkExperience").
class UResumeSettings : public USettingSwitchPage {
    Q_OBJECT
public:
    explicit UResumeSettings(QWidget* parent = nullptr);
};

// Whether cover letters stress degrees and skill headings ("fEmphasizeCoverLetter").
class UCoverLetterSettings : public USettingSwitchPage {
    Q_OBJECT
public:
    explicit UCoverLetterSettings(QWidget* parent = nullptr);
};
