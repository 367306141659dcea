#pragma once

#include "companies/CSearchPage.h"

class QLabel;
class QPlainTextEdit;

// Step 4: what the search will save, as the report of print format 603.
class CSearchPage4 : public CSearchPage {
public:
    void beforePageShow(CWizard* rWizard, int lCurrentStep) override;

    QPlainTextEdit* report() const { return m_report; }

protected:
    void initGUI(QWidget* form) override;
    int titleId() const override { return 2904; }
    int headlineId() const override { return 2005; }
    bool hasCount() const override { return false; }

private:
    QLabel* m_picture = nullptr;
    QPlainTextEdit* m_report = nullptr;
    bool m_played = false;
};
