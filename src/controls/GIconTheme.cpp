#include "controls/GIconTheme.h"

#include <QStandardPaths>

namespace GIconTheme {
namespace {

void ensureTheme()
{
    static const bool ready = [] {
        QStringList paths = QIcon::themeSearchPaths();
        const QStringList installed = QStandardPaths::locateAll(
            QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory);
        for (const QString& p : installed)
            if (!paths.contains(p))
                paths << p;
        QIcon::setThemeSearchPaths(paths);
        // hicolor is the fallback every theme inherits, with no action icons of its own:
        // probing it would only parse its long index for nothing.
        const QString system = QIcon::themeName();
        if (system.isEmpty() || system == QLatin1String("hicolor")
            || QIcon::fromTheme(QStringLiteral("document-save")).isNull())
            QIcon::setThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    Q_UNUSED(ready);
}

} // namespace

QIcon icon(const QString& name)
{
    ensureTheme();
    const QIcon found = QIcon::fromTheme(name);
    return found.isNull() ? QIcon::fromTheme(name + QStringLiteral("-symbolic")) : found;
}

QIcon plainIcon(const QString& name)
{
    if (QIcon::fromTheme(QStringLiteral("folder")).isNull())
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    return QIcon::fromTheme(name);
}

} // namespace GIconTheme
