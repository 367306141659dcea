/*
 * Gives the files of one message a place in a temporary folder. The folder is made by the first
 * filePath call with an acceptable name, and again by the first one after clear.
 */
#include "mail/CAttachmentFolder.h"

#include "services/GFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Accepts a bare name of 1 to 200 characters. Path separators, control characters, a leading dot
// and surrounding white space are refused.
bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.size() > 200)
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
    }
    return !name.startsWith(QLatin1Char('.')) && name.trimmed() == name;
}

} // namespace

CAttachmentFolder::CAttachmentFolder() = default;

CAttachmentFolder::~CAttachmentFolder() = default;

bool CAttachmentFolder::isValid() const
{
    return m_dir && m_dir->isValid();
}

QString CAttachmentFolder::path() const
{
    return isValid() ? m_dir->path() : QString();
}

QString CAttachmentFolder::filePath(const QString& displayName)
{
    if (!isPlainFileName(displayName))
        return QString();
    if (!isValid()) {
        // QTemporaryDir makes the folder with mode 0700.
        const QString base = GFileSystem::TempDir();
        m_dir = std::make_unique<QTemporaryDir>((base.isEmpty() ? QDir::tempPath() + QLatin1Char('/') : base) +
                                                QStringLiteral("mail-XXXXXX"));
        if (!m_dir->isValid())
            return QString();
    }
    const QString path = QDir(m_dir->path()).filePath(displayName);
    // The path is returned when it is free or has just been freed; otherwise numbering starts.
    if (!QFileInfo::exists(path) || QFile::remove(path))
        return path;
    const QFileInfo info(displayName);
    // Tries 2 to 999: "cv.final.pdf" becomes "cv.final (2).pdf". If all are taken the result is
    // empty.
    for (int i = 2; i < 1000; ++i) {
        const QString candidate = QDir(m_dir->path())
                                      .filePath(QStringLiteral("%1 (%2)%3").arg(info.completeBaseName()).arg(i).arg(
                                          info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix()));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

void CAttachmentFolder::clear()
{
    m_dir.reset();
}
