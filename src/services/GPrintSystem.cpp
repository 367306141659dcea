#include "services/GPrintSystem.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Past this the print service counts as not answering: the window waits no longer.
constexpr std::chrono::seconds kAnswerLimit(30);
constexpr std::chrono::milliseconds kStatusInterval(200);

// The printers Qt lists; jobs go to the print service (CUPS) from their files.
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
    std::unique_ptr<QPrinter> newPrinter(const QString& name) const override
    {
        return std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    }
    PrintQueues::Sent send(const QString& name, const QString& file, const QString& title,
                           const PrintQueues::Options& options) const override
    {
        return PrintQueues::send(name, file, title, options);
    }
    PrintQueues::Status status(const QString& name, int jobId) const override
    {
        return PrintQueues::status(name, jobId);
    }
};

std::shared_ptr<IPrintSystem>& installedPrintSystem()
{
    static std::shared_ptr<IPrintSystem> system;
    return system;
}

std::shared_ptr<IPrintSystem> currentShared()
{
    static const auto desktop = std::make_shared<CDesktopPrintSystem>();
    const auto& set = installedPrintSystem();
    return set ? set : desktop;
}

// Sends the job and reads its state until it settles or the watch ends: a job
// still waiting its turn on a working printer then counts as taken.
GPrintSystem::Job sendAndWatch(const IPrintSystem& system, const QString& printer, const QString& file,
                               const QString& title, const PrintQueues::Options& options)
{
    using GPrintSystem::Outcome;
    GPrintSystem::Job job;
    const PrintQueues::Sent sent = system.send(printer, file, title, options);
    QFile::remove(file);
    job.id = sent.jobId;
    job.answer = sent.answer;
    // The service's words on taking a job ("successful-ok") say nothing more.
    if (sent.answer != PrintQueues::Answer::Accepted)
        job.detail = sent.detail;
    if (sent.answer != PrintQueues::Answer::Accepted || sent.jobId <= 0) {
        job.outcome = Outcome::Refused;
        // The queue's own message says why it is closed.
        job.status = system.status(printer, 0);
        return job;
    }
    const auto until = Clock::now() + std::chrono::milliseconds(system.watchMilliseconds());
    for (;;) {
        job.status = system.status(printer, sent.jobId);
        switch (job.status.job) {
        case PrintQueues::JobState::Processing:
        case PrintQueues::JobState::Completed:
            job.outcome = Outcome::Taken;
            return job;
        case PrintQueues::JobState::Cancelled:
        case PrintQueues::JobState::Aborted:
            job.outcome = Outcome::Ended;
            return job;
        case PrintQueues::JobState::Held:
            job.outcome = Outcome::Held;
            return job;
        case PrintQueues::JobState::Stopped:
            job.outcome = Outcome::Waiting;
            return job;
        case PrintQueues::JobState::Pending:
            if (job.status.queueStopped) {
                job.outcome = Outcome::Waiting;
                return job;
            }
            break;
        case PrintQueues::JobState::Unknown:
            break;
        }
        const auto now = Clock::now();
        if (now >= until) {
            job.outcome = Outcome::Taken;
            return job;
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(kStatusInterval, until - now));
    }
}

} // namespace

namespace GPrintSystem {

IPrintSystem& current() { return *currentShared(); }

void set(std::shared_ptr<IPrintSystem> system) { installedPrintSystem() = std::move(system); }

Job print(const QString& printer, const QString& file, const QString& title, const PrintQueues::Options& options)
{
    struct Watch {
        std::mutex mutex;
        std::optional<Job> job;
    };
    auto watch = std::make_shared<Watch>();
    // The thread keeps what it needs: a window that stops waiting leaves it to
    // finish (and remove the file) on its own.
    std::thread([system = currentShared(), watch, printer, file, title, options] {
        const Job job = sendAndWatch(*system, printer, file, title, options);
        const std::lock_guard lock(watch->mutex);
        watch->job = job;
    }).detach();
    const auto answered = [&watch] {
        const std::lock_guard lock(watch->mutex);
        return watch->job.has_value();
    };
    const auto deadline = Clock::now() + kAnswerLimit;
    const bool busyCursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (busyCursor)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    if (QCoreApplication::instance()) {
        // The windows are redrawn while the service answers; what the person
        // types or clicks waits, so no other command starts in between.
        QEventLoop loop;
        QTimer tick;
        tick.setInterval(15);
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            if (answered() || Clock::now() >= deadline)
                loop.quit();
        });
        tick.start();
        if (!answered())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
        while (!answered() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    if (busyCursor)
        QGuiApplication::restoreOverrideCursor();
    const std::lock_guard lock(watch->mutex);
    return watch->job.value_or(Job{});
}

} // namespace GPrintSystem
