#include "services/GPrinter.h"

#include "core/ErrorGuard.h"
#include "core/GSafeFile.h"
#include "core/GString.h"
#include "services/GPlainBox.h"
#include "services/GPrintSystem.h"

#include <QDir>
#include <QFileInfo>

namespace GPrinter {

bool printerAvailable()
{
    return guarded("GPrinter", "printerAvailable", false,
                   [] { return !GPrintSystem::current().defaultPrinterName().isEmpty(); });
}

void reportPrinterError(const QString& description)
{
    guarded("GPrinter", "reportPrinterError", [&] {
        GPlainBox::show(QStringLiteral("GPrinter.reportPrinterError"), GPlainBox::Icon::Critical,
                        GString::rcString(7003),
                        GString::rcString(7002) + QStringLiteral("\r\n\r\n") + description);
    });
}

void reportFileError(const QString& path)
{
    guarded("GPrinter", "reportFileError", [&] {
        const QFileInfo file(path);
        GPlainBox::show(QStringLiteral("GPrinter.reportFileError"), GPlainBox::Icon::Critical,
                        GString::rcString(48202),
                        GString::rcString(48203)
                            .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()),
                                 GSafeFile::reasonAt(path)));
    });
}

void reportJobRefused(const QString& document, const QString& reason, const QString& detail)
{
    guarded("GPrinter", "reportJobRefused", [&] {
        QString text = GString::rcString(48221).arg(document, reason);
        if (!detail.isEmpty())
            text += QStringLiteral("\n\n") + GString::rcString(48235).arg(detail);
        GPlainBox::show(QStringLiteral("GPrinter.reportJobRefused"), GPlainBox::Icon::Critical,
                        GString::rcString(48220), text);
    });
}

QString jobNotBegunReason(const QString& printer) { return GString::rcString(48236).arg(printer); }

} // namespace GPrinter
