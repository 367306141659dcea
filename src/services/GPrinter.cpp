#include "services/GPrinter.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "services/GPlainBox.h"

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

} // namespace GPrinter
