#include "services/GUrl.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

constexpr qint32 kOpened = 42;
constexpr qint32 kNotOpened = 31; // SE_ERR_NOASSOC
constexpr qint32 kRefused = vbObjectError + 0x210;

bool isAllowed(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

} // namespace

namespace GUrl {

qint32 RunUrl(const QString& url, QWidget* /*window*/)
{
    return guarded("GUrl", "RunUrl", 0, [&]() -> qint32 {
        const QString address = QString(url).replace(QLatin1Char('\\'), QLatin1Char('/')).trimmed();
        const QUrl target(address, QUrl::StrictMode);
        if (!isAllowed(target))
            raiseError(kRefused, QStringLiteral("GUrl.RunUrl"),
                       QStringLiteral("Only web (http, https) and mail (mailto) addresses are opened; "
                                      "refused: ")
                           + address.left(200));
        return QDesktopServices::openUrl(target) ? kOpened : kNotOpened;
    });
}

} // namespace GUrl
