#pragma once

#include "companies/CSearchPage.h"

class QLineEdit;
class QPushButton;

// Step 1: the keywords and their search; the page is not left while the
// search found nothing.
class CSearchPage1 : public CSearchPage {
public:
    void afterPageShow(CWizard* rWizard) override;
    bool beforePageHide(CWizard* rWizard, int lNextStep) override;

    QLineEdit* keywordsBox() const { return m_keywords; }
    QPushButton* searchButton() const { return m_search; }
    void keywordsSearch();
    void cmdSearch_Click();

protected:
    void initGUI(QWidget* form) override;
    int titleId() const override { return 2018; }

private:
    QLineEdit* m_keywords = nullptr;
    QPushButton* m_search = nullptr;
    bool m_changed = false;
};
