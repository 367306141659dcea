#pragma once

#include "platform/printqueues/PrintQueues.h"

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
    virtual ~IPrintSystem() = default;

    virtual QStringList printerNames() const = 0;
    // "" when there is none.
    virtual QString defaultPrinterName() const = 0;
    // An empty name when there is no such printer.
    virtual Printer printer(const QString& name) const = 0;
    // The printer object of the named printer (its paper, margins and
    // resolution), for the page set-up and for drawing a job into a file.
    virtual std::unique_ptr<QPrinter> newPrinter(const QString& name) const = 0;
    // Sends a drawn job's file to the named printer, and reads a sent job's state.
    // Both may block on the print service and are called away from the window's thread.
    virtual PrintQueues::Sent send(const QString& name, const QString& file, const QString& title,
                                   const PrintQueues::Options& options) const = 0;
    virtual PrintQueues::Status status(const QString& name, int jobId) const = 0;
    // How long a sent job's state is watched before a job still waiting its turn counts as taken.
    virtual int watchMilliseconds() const { return 3000; }
};

namespace GPrintSystem {

// What became of a job.
enum class Outcome {
    Taken,      // printing, printed, or waiting its turn on a working printer
    Waiting,    // in the queue of a stopped printer
    Held,       // held in the queue until someone releases it
    Refused,    // the printer did not take it
    Ended,      // cancelled or aborted before it was printed
    NoAnswer,   // the print service did not answer in time
};

struct Job {
    Outcome outcome = Outcome::NoAnswer;
    int id = 0;
    PrintQueues::Answer answer = PrintQueues::Answer::Unknown;
    // The last state read of the job and of its printer.
    PrintQueues::Status status;
    // The service's own words on sending.
    QString detail;
};

// The one in use: the desktop's unless another was set.
IPrintSystem& current();
// Null puts the desktop's back.
void set(std::shared_ptr<IPrintSystem> system);

// Sends a drawn job's file (removed once sent) to the named printer and watches
// its state for a short while, off the window's thread: the windows are
// redrawn meanwhile under a busy cursor, and the wait is bounded.
Job print(const QString& printer, const QString& file, const QString& title, const PrintQueues::Options& options);

} // namespace GPrintSystem
