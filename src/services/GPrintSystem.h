#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

// The desktop's printers and the jobs sent to them, behind one interface: the
// print dialogs list these printers and every job goes through here, so that
// tests install printers of their own and never reach a queue of the machine.
class IPrintSystem {
public:
    struct Printer {
        QString name;
        QString location;
        QString makeAndModel;
    };
    // Why a printer did not take a job: a clause in the program's words ("la
    // impresora «X» no acepta trabajos nuevos"), and the print service's own.
    struct Refusal {
        QString reason;
        QString detail;
    };
    virtual ~IPrintSystem() = default;

    virtual QStringList printerNames() const = 0;
    // "" when there is none.
    virtual QString defaultPrinterName() const = 0;
    // An empty name when there is no such printer.
    virtual Printer printer(const QString& name) const = 0;
    // The printer object of a new job on the named printer.
    virtual std::unique_ptr<QPrinter> newJob(const QString& name) const = 0;
    // Asked once a job's painter has ended (the job sent): no reason when the
    // printer took it.
    virtual Refusal jobRefusal(const QString& name) const = 0;
};

namespace GPrintSystem {

// The one in use: the desktop's unless another was set.
IPrintSystem& current();
// Null puts the desktop's back.
void set(std::shared_ptr<IPrintSystem> system);

} // namespace GPrintSystem
