#pragma once

#include "dispatch/CNewDispatchPage.h"

#include <memory>

class CVSizeLimitedTextBox;
class HyperLabel;
class QLabel;
class QLineEdit;

// The closing page of every new-dispatch wizard: the dispatch's name, at most
// 59 characters, handed to the controller trimmed as the user types; Enter
// finishes. The other name rules are the controller's, at Finish.
class CNewDispatchPage4 : public CNewDispatchPage {
public:
    CNewDispatchPage4();
    ~CNewDispatchPage4() override;

    QString Title() const override;
    void beforePageShow(CWizard* rWizard, int lCurrentStep) override;
    void afterPageShow(CWizard* rWizard) override;

    QLineEdit* nameBox() const { return m_name; }
    HyperLabel* report() const { return m_report; }
    QLabel* reportPicture() const { return m_picture; }

    static constexpr int kMaxName = 59;

protected:
    void initGUI(QWidget* form) override;

private:
    void onSizeExceed(const QString& offending);

    std::unique_ptr<CVSizeLimitedTextBox> m_limiter;
    QLineEdit* m_name = nullptr;
    HyperLabel* m_report = nullptr;
    QLabel* m_picture = nullptr;
};
