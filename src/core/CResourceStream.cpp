/*
 * Loads a resource on first use and serves it as text or writes it to a file. Create only notes
 * which resource is meant; asString and dumpToFile call load when needed. Text is decoded from the
 * bytes once, and a text set by the caller takes precedence over them.
 */
#include "core/CResourceStream.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GSafeFile.h"
#include "core/GString.h"

#include <QFileInfo>

void CResourceStream::Create(qint32 anId, const QString& aType)
{
    m_id = anId;
    m_type = aType;
    // Makes the next read fetch the new resource instead of reusing the bytes of the former one.
    m_loaded = false;
}

void CResourceStream::load()
{
    m_bytes = GString::rcBytes(m_id, m_type);
    // Decoded when first asked for: an archive is only ever written out as bytes.
    m_text.clear();
    m_textDecoded = false;
    m_textWritten = false;
    m_loaded = true;
}

QString CResourceStream::asString()
{
    return guarded("CResourceStream", "asString", QString(), [&] {
        if (!m_loaded)
            load();
        // A flag, not a test for empty text, so that an empty resource is not decoded again at
        // each call.
        if (!m_textWritten && !m_textDecoded) {
            m_text = QString::fromUtf8(m_bytes);
            m_textDecoded = true;
        }
        return m_text;
    });
}

void CResourceStream::setAsString(const QString& value)
{
    m_text = value;
    m_textWritten = true;
}

bool CResourceStream::dumpToFile(const QString& sPath, bool ifExists)
{
    return guarded("CResourceStream", "dumpToFile", false, [&] {
        if (!m_loaded)
            load();
        // A file already there counts as success and is left as it is, whatever it contains.
        if (ifExists && QFileInfo::exists(sPath))
            return true;
        // The resource's own bytes, unless a text replaced them.
        const QByteArray bytes = m_textWritten ? m_text.toUtf8() : m_bytes;
        if (!GSafeFile::write(sPath, bytes))
            raiseError(75, QStringLiteral("CResourceStream.dumpToFile"),
                       QStringLiteral("Path/File access error: ") + sPath);
        return true;
    });
}
