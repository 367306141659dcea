#pragma once

#include "shell/CAppPresenter.h"

class CRibbonBarPresenter;

// The presenter of the ribbon window: the start, help, editor and options panels only,
// the ribbon instead of the task panel and toolbar, the open dispatch named on the
// editor's first tab instead of in the caption.
class CRibbonAppPresenter : public CAppPresenter {
public:
    CRibbonAppPresenter();
    ~CRibbonAppPresenter() override;

    void displayThis(const ObjectRef& aModel) override;
    void setStatusBarMessage(const QString& text) override;

    std::shared_ptr<CRibbonBarPresenter> RibbonBar() const { return m_ribbonBar; }

protected:
    std::shared_ptr<CPanels> makePanels(const std::shared_ptr<CAppModel>& model) override;

private:
    void updateEditorTabCaption();

    std::shared_ptr<CRibbonBarPresenter> m_ribbonBar;
    IPanel* m_editorPanel = nullptr;
    int m_wizardId = 0;
    int m_helpId = 0;
};
