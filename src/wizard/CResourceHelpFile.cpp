#include "wizard/CResourceHelpFile.h"

#include "core/ErrorGuard.h"
#include "core/CResourceStream.h"
#include "core/GString.h"

CResourceHelpFile::CResourceHelpFile() : m_stream(std::make_unique<CResourceStream>()) {}

CResourceHelpFile::~CResourceHelpFile() = default;

void CResourceHelpFile::Create(qint32 anId, const QString& aType)
{
    guarded("CResourceHelpFile", "Create", [&] {
        m_stream->Create(anId, aType);
        QString text = m_stream->asString();
        m_stream->setAsString(text.replace(QStringLiteral("$<AppName>"), GString::rcString(8700)));
    });
}

qint32 CResourceHelpFile::id() const
{
    return m_stream->id();
}

QString CResourceHelpFile::resType() const
{
    return m_stream->resType();
}

QString CResourceHelpFile::asString()
{
    return m_stream->asString();
}

bool CResourceHelpFile::dumpToFile(const QString& sPath, bool ifExists)
{
    return m_stream->dumpToFile(sPath, ifExists);
}
