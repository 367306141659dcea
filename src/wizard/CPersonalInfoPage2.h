#pragma once

#include "wizard/CPersonalInfoSectionsPage.h"

#include <memory>
#include <vector>

class CVGradeSanityCheck;
class CVYearPicker;

// The education page: secondary-school qualifications (field 40) and university
// degrees (field 41), each a repeatable section with a year picker and grade
// checks. Every degree is stored with its grade as a share of its scale.
class CPersonalInfoPage2 : public CPersonalInfoSectionsPage {
public:
    CPersonalInfoPage2();
    ~CPersonalInfoPage2() override;

protected:
    void buildForm(QWidget* form) override;
    void loadData() override;
    void save() override;

private:
    CPageSection* m_secondary = nullptr;
    CPageSection* m_university = nullptr;
    std::vector<std::unique_ptr<CVYearPicker>> m_yearPickers;
    std::vector<std::unique_ptr<CVGradeSanityCheck>> m_gradeChecks;
};
