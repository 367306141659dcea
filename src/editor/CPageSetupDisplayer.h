#pragma once

#include "wordproc/TxTextControl.h"

#include "controls/IAction.h"

#include <QPointer>
#include <functional>

class QWidget;

// The editor's page set-up command: the system's page-setup dialog, filled from
// the résumé's paper and margins; what the user confirms goes to both documents,
// and an A4 or Letter paper becomes the stored paper of every document and job.
class CPageSetupDisplayer : public IAction {
public:
    using Page = WpDocument::PageSetup;
    // Shows the dialog over the owner with the page; true when confirmed, the page then changed.
    using Ask = std::function<bool(Page& page, QWidget* owner)>;

    explicit CPageSetupDisplayer(Ask ask = {});
    void Create(const QVariant& vArgs) override;
    void exe() override;

    // Margins first (cleared, then set), then the paper, on each control.
    static void apply(const Page& page, TxTextControl* resume, TxTextControl* coverLetter);

private:
    Ask m_ask;
    QPointer<TxTextControl> m_resume;
    QPointer<TxTextControl> m_coverLetter;
};
