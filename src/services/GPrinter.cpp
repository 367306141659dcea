#include "services/GPrinter.h"

#include "core/ErrorGuard.h"
#include "core/GSafeFile.h"
#include "core/GString.h"
#include "services/GPlainBox.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>

namespace GPrinter {

bool printerAvailable()
{
    return guarded("GPrinter", "printerAvailable", false,
                   [] { return !QPrinterInfo::defaultPrinterName().isEmpty(); });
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

} // namespace GPrinter
