#pragma once

#include "wordproc/TxTextControl.h"

#include "core/IVoidFunctor.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <utility>

class CVLink;
class QLabel;

// The command behind a "Zoom" link: shows the print preview of one
// word-processor control's document, without a print button.
class CShowPrintPreview : public IVoidFunctor {
public:
    void Create(QWidget* rParent);
    void setTxText(TxTextControl* control);
    void Exec() override;

private:
    QPointer<QWidget> m_parent;
    QPointer<TxTextControl> m_text;
};

namespace GTxText {

// A "Zoom" link on the label that opens the print preview of the control's document.
std::shared_ptr<CVLink> makeZoomInLink(TxTextControl* control, QLabel* label, QWidget* parent);
// The cover letter's link first, the résumé's second.
using ZoomInLinks = std::pair<std::shared_ptr<CVLink>, std::shared_ptr<CVLink>>;
ZoomInLinks makeZoomInLinks(TxTextControl* coverLetter, TxTextControl* resume, QLabel* coverLabel,
                                       QLabel* resumeLabel, QWidget* parent);

} // namespace GTxText
