#include "services/GPrinter.h"

#include "core/ErrorGuard.h"
#include "core/GSafeFile.h"
#include "core/GString.h"
#include "services/GPlainBox.h"
#include "services/GPrintSystem.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <iterator>

namespace {

// "No se ha impreso el currículo", "No se han impreso las etiquetas".
QString notPrinted(const QString& document, bool plural)
{
    return GString::rcString(plural ? 48226 : 48225).arg(document);
}

QString refusalReason(PrintQueues::Answer answer, const QString& printer)
{
    switch (answer) {
    case PrintQueues::Answer::NotAccepting:
        return GString::rcString(48230).arg(printer);
    case PrintQueues::Answer::NoSuchQueue:
        return GString::rcString(48231).arg(printer);
    case PrintQueues::Answer::NotAllowed:
        return GString::rcString(48232).arg(printer);
    case PrintQueues::Answer::Unknown:
    case PrintQueues::Answer::NoService:
        return GString::rcString(48233);
    case PrintQueues::Answer::Accepted:
    case PrintQueues::Answer::Other:
        break;
    }
    return GString::rcString(48234).arg(printer);
}

// The print service's reasons for a queue's state that the program words
// itself; the service words any other in English, left to the technical line.
struct KnownReason {
    const char* keyword;
    int words;
};
const KnownReason kKnownReasons[] = {
    {"paused", 48272},
    {"media-empty", 48273},
    {"media-needed", 48273},
    {"media-jam", 48274},
    {"toner-empty", 48275},
    {"marker-supply-empty", 48275},
    {"door-open", 48276},
    {"cover-open", 48276},
    {"offline", 48277},
    {"connecting-to-device", 48278},
};

// The service's own messages for a queue stopped or closed without a reason of
// the person's: the rest of the message already says as much.
const char* const kServiceMessages[] = {"Paused", "Rejecting Jobs", "Accepting Jobs"};

// The queue's reasons in the program's words, and the queue's own message
// (the reason given when it was stopped or closed, "cola cerrada") as it is.
QString queueReason(const PrintQueues::Status& status)
{
    QStringList words;
    for (QString keyword : status.queueReasons) {
        for (const char* suffix : {"-error", "-warning", "-report"})
            if (keyword.endsWith(QLatin1String(suffix)))
                keyword.chop(qsizetype(qstrlen(suffix)));
        for (const KnownReason& known : kKnownReasons)
            if (keyword == QLatin1String(known.keyword) && !words.contains(GString::rcString(known.words)))
                words << GString::rcString(known.words);
    }
    const QString message = status.queueMessage.trimmed();
    const bool serviceMessage = std::any_of(std::begin(kServiceMessages), std::end(kServiceMessages),
                                            [&](const char* m) { return message == QLatin1String(m); });
    if (!message.isEmpty() && !serviceMessage)
        words << QStringLiteral("«") + message + QStringLiteral("»");
    return words.join(QStringLiteral("; "));
}

int endedReason(PrintQueues::JobState state) { return state == PrintQueues::JobState::Cancelled ? 48245 : 48244; }

const char* stateName(PrintQueues::JobState state)
{
    switch (state) {
    case PrintQueues::JobState::Pending: return "pending";
    case PrintQueues::JobState::Held: return "held";
    case PrintQueues::JobState::Processing: return "processing";
    case PrintQueues::JobState::Stopped: return "stopped";
    case PrintQueues::JobState::Cancelled: return "canceled";
    case PrintQueues::JobState::Aborted: return "aborted";
    case PrintQueues::JobState::Completed: return "completed";
    case PrintQueues::JobState::Unknown: break;
    }
    return nullptr;
}

// The service's own words and states, as it gives them, for support.
QString technicalLine(const GPrintSystem::Job& job)
{
    const PrintQueues::Status& s = job.status;
    QStringList parts;
    if (!job.detail.isEmpty())
        parts << job.detail;
    if (s.queueStopped)
        parts << QStringLiteral("printer-state=stopped");
    if (!s.queueAccepting)
        parts << QStringLiteral("printer-is-accepting-jobs=false");
    if (!s.queueReasons.isEmpty())
        parts << QStringLiteral("printer-state-reasons=") + s.queueReasons.join(QLatin1Char(','));
    if (!s.queueMessage.isEmpty())
        parts << QStringLiteral("printer-state-message=\"%1\"").arg(s.queueMessage);
    if (job.id > 0)
        parts << QStringLiteral("job-id=%1").arg(job.id);
    if (const char* state = stateName(s.job))
        parts << QStringLiteral("job-state=") + QLatin1String(state);
    if (!s.jobReasons.isEmpty())
        parts << QStringLiteral("job-state-reasons=") + s.jobReasons.join(QLatin1Char(','));
    if (!s.jobMessage.isEmpty())
        parts << QStringLiteral("job-state-message=\"%1\"").arg(s.jobMessage);
    return parts.join(QStringLiteral(" | "));
}

} // namespace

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

void reportJobNotBegun(const QString& document, bool plural, const QString& reason)
{
    guarded("GPrinter", "reportJobNotBegun", [&] {
        GPlainBox::show(QStringLiteral("GPrinter.reportJobNotPrinted"), GPlainBox::Icon::Critical,
                        GString::rcString(48220), GString::rcString(48221).arg(notPrinted(document, plural), reason));
    });
}

void reportJobNotPrinted(const QString& document, bool plural, const QString& printer, const GPrintSystem::Job& job)
{
    guarded("GPrinter", "reportJobNotPrinted", [&] {
        using GPrintSystem::Outcome;
        const QString what = notPrinted(document, plural);
        int caption = 48220;
        // A job waiting in its queue is not lost: a warning, not an error.
        GPlainBox::Icon icon = GPlainBox::Icon::Warning;
        QString text;
        switch (job.outcome) {
        case Outcome::Taken:
            return;
        case Outcome::Waiting:
            caption = 48246;
            text = GString::rcString(48241).arg(what, printer);
            break;
        case Outcome::Held:
            caption = 48247;
            text = GString::rcString(48243).arg(what, printer);
            break;
        case Outcome::Refused:
            icon = GPlainBox::Icon::Critical;
            text = GString::rcString(48221).arg(what, refusalReason(job.answer, printer));
            break;
        case Outcome::Ended:
            icon = GPlainBox::Icon::Critical;
            text = GString::rcString(48221).arg(what, GString::rcString(endedReason(job.status.job)).arg(printer));
            break;
        case Outcome::NoAnswer:
            icon = GPlainBox::Icon::Critical;
            text = GString::rcString(48221).arg(what, GString::rcString(48233));
            break;
        }
        const QString reason = queueReason(job.status);
        if (!reason.isEmpty())
            text += QStringLiteral("\n\n") + GString::rcString(48238).arg(reason);
        const QString technical = technicalLine(job);
        if (!technical.isEmpty())
            text += QStringLiteral("\n\n") + GString::rcString(48235).arg(technical);
        GPlainBox::show(QStringLiteral("GPrinter.reportJobNotPrinted"), icon, GString::rcString(caption), text);
    });
}

QString jobNotBegunReason(const QString& printer) { return GString::rcString(48236).arg(printer); }

} // namespace GPrinter
