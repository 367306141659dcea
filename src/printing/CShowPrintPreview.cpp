/*
 * Connects a clickable label to the print preview of a text control. makeZoomInLink fills a
 * CShowPrintPreview with the parent and the control and gives it to a CVLink as its command; Exec
 * then builds the preview from them. Both are held as QPointer, so Exec sees null once either
 * widget has been destroyed.
 */
#include "printing/CShowPrintPreview.h"

#include "controls/GIconTheme.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "printing/CPreview.h"
#include "wizard/CVLink.h"

void CShowPrintPreview::Create(QWidget* rParent) { m_parent = rParent; }

void CShowPrintPreview::setTxText(TxTextControl* control) { m_text = control; }

void CShowPrintPreview::Exec()
{
    guarded("CShowPrintPreview", "IVoidFunctor_Exec", [&] {
        // A control that was never set or is already destroyed gives no preview.
        if (!m_text)
            return;
        // The preview is local to the call and is gone when Exec returns; without a parent it gets
        // no owner window.
        CPreview preview(m_parent ? m_parent->window() : nullptr);
        preview.Create(0, false, GString::rcString(8600), GIconTheme::icon(QStringLiteral("document-print-preview")),
                       m_text, m_parent, GString::rcString(8602), GString::rcString(8603), GString::rcString(8604),
                       GString::rcString(8605), GString::rcString(8601), GString::rcString(2002),
                       GString::rcString(8606), GString::rcString(8607), false, GString::rcString(8608));
        preview.printPreview();
    });
}

namespace GTxText {

std::shared_ptr<CVLink> makeZoomInLink(TxTextControl* control, QLabel* label, QWidget* parent)
{
    return guarded("GTxText", "makeZoomInLink", std::shared_ptr<CVLink>(), [&] {
        auto preview = std::make_shared<CShowPrintPreview>();
        preview->Create(parent);
        preview->setTxText(control);
        auto link = std::make_shared<CVLink>();
        link->Create(label, GString::rcString(6621), preview, QStringLiteral("MS Sans Serif"), 8, 0xFF0000, true);
        return link;
    });
}

// Each link gets a command of its own, so neither preview can show the other's document.
ZoomInLinks makeZoomInLinks(TxTextControl* coverLetter, TxTextControl* resume, QLabel* coverLabel,
                                       QLabel* resumeLabel, QWidget* parent)
{
    ZoomInLinks links;
    links.first = makeZoomInLink(coverLetter, coverLabel, parent);
    links.second = makeZoomInLink(resume, resumeLabel, parent);
    return links;
}

} // namespace GTxText
