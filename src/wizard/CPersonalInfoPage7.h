#pragma once

#include "wizard/CPersonalInfoSectionsPage.h"

#include <memory>
#include <vector>

class CVRestrictedTextbox;
class ISemanticMistake;
class QPlainTextEdit;

// Activities (field 66), honours (67) and international exposure (68): one
// multi-line box per field, each line one occurrence, each box with its
// writing check.
class CPersonalInfoPage7 : public CPersonalInfoSectionsPage {
public:
    CPersonalInfoPage7();
    ~CPersonalInfoPage7() override;

    // The occurrences a box's text gives: its lines, blank lines left out.
    static QStringList occurrencesOf(const QString& text);

    struct Section;

protected:
    void buildForm(QWidget* form) override;
    void loadData() override;
    void save() override;

private:
    std::vector<std::unique_ptr<Section>> m_sections;
};
