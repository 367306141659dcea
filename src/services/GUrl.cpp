/*
 * Addresses and folders are checked against a short list of what may be opened before the desktop
 * receives them. RunUrl tidies the address and passes it to allowedTarget, which answers with the
 * URL to open or an empty one for a refusal; local paths go on to ownFile. OpenOwnFolder makes its
 * own check with the same isInside test. In both, a refusal is raised as an error, while a desktop
 * that cannot open the target leads to a message box.
 */
#include "services/GUrl.h"

#include "core/CException.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"
#include "services/GPlainBox.h"
#include "core/GString.h"
#include "core/registry/RegistryStore.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// Callers compare with 32: this value lies above it, kNotOpened below.
constexpr qint32 kOpened = 42;
constexpr qint32 kNotOpened = 31; // SE_ERR_NOASSOC
constexpr qint32 kRefused = vbObjectError + 0x210;

// The first path must already be canonical, since only the folder is resolved here. A folder that
// does not exist contains nothing, and a folder does not count as inside itself.
bool isInside(const QString& canonicalPath, const QString& folder)
{
    QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return false;
    // Without the closing slash, "/home/data2/x" would pass as lying inside "/home/data".
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return canonicalPath.startsWith(root);
}

// A file the program wrote: an existing file whose real path (links followed)
// lies in the data folder or the run's temporary folder.
QUrl ownFile(const QString& path)
{
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isFile())
        return {};
    if (!isInside(real, GApp::DataFolder()) && !isInside(real, GFileSystem::TempDir()))
        return {};
    // The URL is made from the resolved path, so the file opened is the one that was checked, not
    // the link that led to it.
    return QUrl::fromLocalFile(real);
}

QUrl allowedTarget(const QString& address)
{
    // A plain path has no scheme, so it is taken out before the URL rules below.
    if (address.startsWith(QLatin1Char('/')))
        return ownFile(address);
    const QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.host().isEmpty() ? QUrl() : url;
    // The path of a mailto address is its recipient: "mailto:?subject=x" has none and is refused.
    if (scheme == QLatin1String("mailto"))
        return url.path().isEmpty() ? QUrl() : url;
    if (scheme == QLatin1String("file") && url.host().isEmpty())
        return ownFile(url.toLocalFile());
    return {};
}

} // namespace

namespace GUrl {

qint32 RunUrl(const QString& url, QWidget* /*window*/)
{
    return guarded("GUrl", "RunUrl", 0, [&]() -> qint32 {
        // Done before the check, because a leading blank or backslash would hide the "/" by which
        // allowedTarget knows a path.
        const QString address = QString(url).replace(QLatin1Char('\\'), QLatin1Char('/')).trimmed();
        const QUrl target = allowedTarget(address);
        if (target.isEmpty())
            raiseError(kRefused, QStringLiteral("GUrl.RunUrl"),
                       QStringLiteral("Only web (http, https) and mail (mailto) addresses and the "
                                      "program's own files are opened; refused: ")
                           + address.left(200));
        if (QDesktopServices::openUrl(target))
            return kOpened;
        // Without a browser or mail program nothing would happen at all: the
        // person is told, and given the address to open by hand.
        const QString shown = target.isLocalFile()                         ? target.toLocalFile()
                              : target.scheme().toLower() == u"mailto" ? target.path()
                                                                          : target.toString();
        GPlainBox::show(QStringLiteral("GUrl.notOpened"), GPlainBox::Icon::Warning, GString::rcString(43002),
                        GString::rcString(43003).arg(shown));
        return kNotOpened;
    });
}

bool OpenOwnFolder(const QString& folder)
{
    return guarded("GUrl", "OpenOwnFolder", false, [&] {
        const QString real = QFileInfo(folder).canonicalFilePath();
        // Two missing paths both resolve to "", so an empty result must not count as a match.
        const auto same = [&](const QString& other) {
            const QString canonical = QFileInfo(other).canonicalFilePath();
            return !canonical.isEmpty() && canonical == real;
        };
        // The data folder needs the equality test as well, because isInside leaves out the folder
        // itself. The settings' folder is accepted only as such, not the folders inside it.
        const bool own = !real.isEmpty() && QFileInfo(real).isDir()
            && (same(GApp::DataFolder()) || isInside(real, GApp::DataFolder())
                || same(QFileInfo(RegistryStore::filePath()).absolutePath()));
        if (!own)
            raiseError(kRefused, QStringLiteral("GUrl.OpenOwnFolder"),
                       QStringLiteral("Only the program's own folders are opened; refused: ") + folder.left(200));
        if (QDesktopServices::openUrl(QUrl::fromLocalFile(real)))
            return true;
        GPlainBox::show(QStringLiteral("GUrl.notOpened"), GPlainBox::Icon::Warning, GString::rcString(43002),
                        GString::rcString(43003).arg(QDir::toNativeSeparators(real)));
        return false;
    });
}

QString GetFilename(const QString& url)
{
    return guarded("GUrl", "GetFilename", QString(), [&] {
        if (url.isEmpty())
            return QString();
        return CString(url).Parse(QStringLiteral("/"))->GetTail();
    });
}

} // namespace GUrl
