/*
 * Carries one character format from copy to paste, with m_pending telling whether one waits.
 */
#include "editor/CTxTextFormat.h"

#include "core/ErrorGuard.h"
#include "wordproc/TxTextControl.h"
#include "services/GApp.h"
#include "services/GSound.h"

#include <QWidget>

void CTxTextFormat::copy(TxTextControl* control)
{
    guarded("CTxTextFormat", "copy", [&] {
        m_format = GTxText::getTextFormat(control);
        // Style 0 is stored as 1, so paste does not hand over 0.
        if (m_format.underlineStyle == 0)
            m_format.underlineStyle = 1;
        // Set after the read, so a read that throws marks nothing as waiting.
        m_pending = true;
    });
}

void CTxTextFormat::paste(TxTextControl* control)
{
    guarded("CTxTextFormat", "paste", [&] {
        if (m_pending)
            GTxText::setTextFormat(control, m_format);
    });
    // One copy serves one paste.
    m_pending = false;
}

void CTxTextFormat::Cancel(TxTextControl* control)
{
    guarded("CTxTextFormat", "Cancel", [&] {
        m_pending = false;
        if (control && control->parentWidget())
            control->parentWidget()->unsetCursor();
        if (GApp::Sound())
            GSound::PlayResSound(206, true);
    });
}
