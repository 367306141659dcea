#include "editor/CTextSaver.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/GString.h"
#include "core/GVariant.h"
#include "model/wordproc/ETextFormat.h"
#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"
#include "services/CToDesktopFolderSwitcher.h"
#include "services/GActiveDispatch.h"

void CTextSaver::Create(const QVariant& vArgs)
{
    // A failure leaves the command unready: it then never saves.
    try {
        const QVariantList values = GVariant::elements(vArgs);
        m_control = qobject_cast<TxTextControl*>(values.value(0).value<QObject*>());
        m_format = values.value(1).toInt();
        for (const int code : {5, 4, 3, 1, 9, 12}) {
            ETextFormat format;
            GTextFormat::fromCode(code, format);
            m_extensions.insert(code, GTextFormat::extension(format));
            m_filters.insert(code, GTextFormat::filterStringId(format));
        }
        m_ready = true;
    } catch (...) {
        m_ready = false;
    }
}

bool CTextSaver::canSave(int format)
{
    const auto version = GVersion::Current();
    switch (format) {
    case 5:
    case 3:
    case 9: return true;
    case 4: return version && version->CanSaveAsHtml();
    case 1: return version && version->CanSaveAsAscii();
    case 12: return version && version->CanSaveAsPDF();
    default: return false;
    }
}

void CTextSaver::exe()
{
    // Every failing step is skipped without a word; a file that cannot be
    // written is still told to the user by the save itself.
    try {
        const CToDesktopFolderSwitcher desktop;
        ETextFormat format;
        if (!m_ready || !m_control || !canSave(m_format) || !GTextFormat::fromCode(m_format, format))
            return;
        // The résumé and the letter of a dispatch are offered names of their own.
        const QString proposed = m_control->proposedFileName();
        GTxText::saveToFile(m_control, format, m_extensions.value(m_format),
                            GString::rcString(m_filters.value(m_format)),
                            proposed.isEmpty() ? GActiveDispatch::Name() : proposed);
    } catch (...) {
    }
}
