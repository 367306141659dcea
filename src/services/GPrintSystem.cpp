#include "services/GPrintSystem.h"

#include "core/GString.h"
#include "platform/printqueues/PrintQueues.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The printers Qt lists; a job's answer is the print service's (CUPS).
class CDesktopPrintSystem final : public IPrintSystem {
public:
    QStringList printerNames() const override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultPrinterName() const override { return QPrinterInfo::defaultPrinterName().trimmed(); }
    Printer printer(const QString& name) const override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            return {};
        return {info.printerName(), info.location(), info.makeAndModel()};
    }
    std::unique_ptr<QPrinter> newJob(const QString& name) const override
    {
        return std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    }
    Refusal jobRefusal(const QString& name) const override
    {
        const PrintQueues::Result result = PrintQueues::lastJob();
        int reason = 0;
        switch (result.answer) {
        case PrintQueues::Answer::Unknown:
        case PrintQueues::Answer::Accepted:
            return {};
        case PrintQueues::Answer::NotAccepting:
            reason = 48230;
            break;
        case PrintQueues::Answer::NoSuchQueue:
            reason = 48231;
            break;
        case PrintQueues::Answer::NotAllowed:
            reason = 48232;
            break;
        case PrintQueues::Answer::NoService:
            reason = 48233;
            break;
        case PrintQueues::Answer::Other:
            reason = 48234;
            break;
        }
        return {GString::rcString(reason).arg(name), result.detail.trimmed()};
    }
};

std::shared_ptr<IPrintSystem>& installedPrintSystem()
{
    static std::shared_ptr<IPrintSystem> system;
    return system;
}

} // namespace

namespace GPrintSystem {

IPrintSystem& current()
{
    static CDesktopPrintSystem desktop;
    const auto& set = installedPrintSystem();
    return set ? *set : desktop;
}

void set(std::shared_ptr<IPrintSystem> system) { installedPrintSystem() = std::move(system); }

} // namespace GPrintSystem
