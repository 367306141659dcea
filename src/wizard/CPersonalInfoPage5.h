#pragma once

#include "wizard/CPersonalInfoSectionsPage.h"

// Computer skills (field 61) and languages (field 60), each a pair of combo
// boxes for the item and its level, and publications (field 62). The combo
// lists join the proposals of the string table and what the career log holds.
class CPersonalInfoPage5 : public CPersonalInfoSectionsPage {
public:
    CPersonalInfoPage5();

protected:
    // The variant without publications.
    CPersonalInfoPage5(const QString& className, bool withPublications);
    void buildForm(QWidget* form) override;
    void loadData() override;
    void save() override;

private:
    void initCombos(QWidget* form);

    bool m_withPublications = true;
    CPageSection* m_computerSkills = nullptr;
    CPageSection* m_languages = nullptr;
    CPageSection* m_publications = nullptr;
};

// Computer skills and languages only; field 62 is left as it is.
class CPersonalInfoPage5NoPubs : public CPersonalInfoPage5 {
public:
    CPersonalInfoPage5NoPubs();
};
