#pragma once

#include "dispatch/CNewDispatchPage.h"

#include <memory>

class CVPersonalInfoPicker;
class QLabel;
class QLineEdit;
class QTextEdit;
class QTreeWidget;

// The data-selection page: the career log as a tree with check boxes, built
// once the wizard window is visible, and the text of the entry in focus. On
// leaving it copies the ticked entries to the working shelf and refuses an
// empty selection.
class CNewDispatchPage1 : public CNewDispatchPage {
public:
    CNewDispatchPage1();
    ~CNewDispatchPage1() override;

    QString Title() const override;
    bool beforePageHide(CWizard* rWizard, int lNextStep) override;

    CVPersonalInfoPicker* picker() const { return m_picker.get(); }
    QTreeWidget* tree() const { return m_tree; }
    // The help topic of the page's controls by the job-search situation.
    static int helpTopicFor(int jobSearchSituation);

protected:
    void afterCreate() override;
    void initGUI(QWidget* form) override;

private:
    void onWizardUIVisible();

    int m_visibleId = 0;
    std::weak_ptr<CNewDispatchController> m_observed;
    std::unique_ptr<CVPersonalInfoPicker> m_picker;
    QTreeWidget* m_tree = nullptr;
    QLineEdit* m_title = nullptr;
    QTextEdit* m_contents = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_wait = nullptr;
};
