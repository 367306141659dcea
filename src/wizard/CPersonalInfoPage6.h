#pragma once

#include "wizard/CPersonalInfoSectionsPage.h"

#include <memory>
#include <vector>

class CVYearPicker;
class QLineEdit;

// Events (field 63) and references (field 54). A reference's name is kept in
// the treatment, first name, surname and suffix subfields and shown whole in
// one box; this variant splits a typed name by the edition's name rules.
class CPersonalInfoPage6 : public CPersonalInfoSectionsPage {
public:
    CPersonalInfoPage6();
    ~CPersonalInfoPage6() override;

    // The name as the box shows it: the non-empty parts joined by single blanks.
    static QString composeName(const QString& treatment, const QString& firstName, const QString& surname,
                               const QString& suffix);

protected:
    CPersonalInfoPage6(const QString& className, bool withParser);
    void buildForm(QWidget* form) override;
    void loadData() override;
    void save() override;

    // The name box lost the focus; the reference is about to be built from the boxes.
    virtual void nameLeft();
    virtual void beforeMakeReference();
    // Splits the name box into the hidden boxes; force shows the details window.
    void parseName(bool force);

    QLineEdit* nameBox() const;
    // A box of the page by name (the hidden boxes of the name parts too).
    QLineEdit* findBox(const char* name) const;
    // The name the hidden parts make.
    QString composedName() const;
    // The name box shows the hidden parts; unless asTyped, the page's own change
    // of the box is no typing.
    void showComposedName(bool asTyped = false);

    bool m_nameTyped = false;
    bool m_changeGuard = true;

private:
    bool m_withParser = true;
    CPageSection* m_events = nullptr;
    CPageSection* m_references = nullptr;
    std::unique_ptr<CVYearPicker> m_yearPicker;
};

// The Spanish editions' variant: the name is typed and stored whole in the
// first-name subfield.
class CPersonalInfoPage6NoParser : public CPersonalInfoPage6 {
public:
    CPersonalInfoPage6NoParser();

protected:
    void nameLeft() override;
    void beforeMakeReference() override;
    void save() override;

private:
    // A name the user changed goes whole into ^n; the other parts are emptied so
    // that they do not show twice around it.
    void takeWholeName();
};
