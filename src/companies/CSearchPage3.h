#pragma once

#include "companies/CSearchPage.h"

#include <memory>

class CVNumericTextBox;
class QCheckBox;
class QLineEdit;
class QPushButton;

// Step 3: a range of sales and one of employees, each with an "any" box that
// takes it out of the filter (both start checked).
class CSearchPage3 : public CSearchPage {
public:
    CSearchPage3();
    ~CSearchPage3() override;

    void beforePageShow(CWizard* rWizard, int lCurrentStep) override;
    bool beforePageHide(CWizard* rWizard, int lNextStep) override;

    QLineEdit* salesFrom() const { return m_box[0]; }
    QLineEdit* salesTo() const { return m_box[1]; }
    QLineEdit* employeesFrom() const { return m_box[2]; }
    QLineEdit* employeesTo() const { return m_box[3]; }
    QCheckBox* dontCare(int index) const { return m_dontCare[index]; }
    QPushButton* searchButton() const { return m_search; }
    void updateGUI();
    void updateFilterAndCount();

protected:
    void initGUI(QWidget* form) override;
    int titleId() const override { return 2021; }

private:
    QLineEdit* m_box[4] = {};
    QWidget* m_rangeParts[2][3] = {};
    QCheckBox* m_dontCare[2] = {};
    QPushButton* m_search = nullptr;
    std::unique_ptr<CVNumericTextBox> m_numeric[4];
};
