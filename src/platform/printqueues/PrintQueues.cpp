/*
 * Prints files through CUPS and reads back the state of a job and its queue over IPP. send hands
 * the file to the library and translates the status left on the calling thread; the job id it
 * returns is what status later takes. status makes up to two separate requests through ask and
 * copies the attributes into Qt types before freeing each response. Without BM_HAVE_CUPS both
 * functions return default-constructed results.
 */
#include "platform/printqueues/PrintQueues.h"

#include <QFile>

#ifdef BM_HAVE_CUPS
#include <cups/cups.h>
#include <cups/ipp.h>

#include <vector>
#endif

namespace PrintQueues {

#ifdef BM_HAVE_CUPS
namespace {

Answer answerOf(ipp_status_t status)
{
    // IPP numbers its errors from 0x0400 upwards, so a success with remarks, such as 0x0001 for
    // ignored or substituted attributes, still counts as accepted.
    if (status < IPP_STATUS_ERROR_BAD_REQUEST)
        return Answer::Accepted;
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return Answer::NotAccepting;
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_GONE:
        return Answer::NoSuchQueue;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        return Answer::NotAllowed;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
        return Answer::NoService;
    default:
        return Answer::Other;
    }
}

QString lastErrorText()
{
    // CUPS owns this text and may replace it at the next request, so it is copied at once.
    const char* text = cupsLastErrorString();
    return text ? QString::fromUtf8(text).trimmed() : QString();
}

QStringList keywords(ipp_t* response, const char* name)
{
    QStringList words;
    ipp_attribute_t* attr = ippFindAttribute(response, name, IPP_TAG_KEYWORD);
    // A missing attribute gives an empty list, and so does the lone keyword "none", which IPP uses
    // for no reasons. Callers can therefore take an empty list as nothing reported.
    for (int i = 0; attr && i < ippGetCount(attr); ++i)
        if (const char* word = ippGetString(attr, i, nullptr); word && qstrcmp(word, "none") != 0)
            words << QString::fromUtf8(word);
    return words;
}

QString text(ipp_t* response, const char* name)
{
    // IPP_TAG_ZERO matches whatever type the attribute has, so text with or without a language tag
    // is found.
    ipp_attribute_t* attr = ippFindAttribute(response, name, IPP_TAG_ZERO);
    const char* value = attr ? ippGetString(attr, 0, nullptr) : nullptr;
    return value ? QString::fromUtf8(value).trimmed() : QString();
}

// One request to the local service about a queue (and a job of it) for the
// attributes named; null when it failed.
ipp_t* ask(ipp_op_t operation, const QByteArray& uri, int jobId,
           const std::vector<const char*>& attributes)
{
    ipp_t* request = ippNewRequest(operation);
    // The target URI must come straight after the charset and language that ippNewRequest adds,
    // and job-id follows it; IPP prescribes this order.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    if (jobId > 0)
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(attributes.size()),
                  nullptr, attributes.data());
    // cupsDoRequest frees the request whether it succeeds or not, so it must not be deleted here.
    // The response belongs to the caller, who frees it with ippDelete.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    // A refused request still brings a response; freeing it here lets callers test for null alone.
    if (response && ippGetStatusCode(response) >= IPP_STATUS_ERROR_BAD_REQUEST) {
        ippDelete(response);
        return nullptr;
    }
    return response;
}

QByteArray printerUri(const QString& queue)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.toUtf8().constData());
    return QByteArray(uri);
}

} // namespace

Sent send(const QString& queue, const QString& file, const QString& title, const Options& options)
{
    std::vector<cups_option_t> list;
    // The entries only borrow the bytes held by options, which must stay unchanged until
    // cupsPrintFile returns. The casts are needed because cups_option_t has non-const fields.
    for (const auto& [name, value] : options)
        list.push_back({const_cast<char*>(name.constData()), const_cast<char*>(value.constData())});
    const int id = cupsPrintFile(queue.toUtf8().constData(), QFile::encodeName(file).constData(),
                                 title.toUtf8().constData(), int(list.size()), list.empty() ? nullptr : list.data());
    // The answer is this thread's own, to this call.
    const ipp_status_t status = cupsLastError();
    Sent sent{answerOf(status), id, lastErrorText()};
    // A job id of 0 means no job was created, so Accepted is kept only together with a usable id.
    if (id <= 0 && sent.answer == Answer::Accepted)
        sent.answer = Answer::Other;
    return sent;
}

Status status(const QString& queue, int jobId)
{
    Status s;
    // Without a positive job id only the queue is queried, and the job fields keep their defaults.
    ipp_t* job = jobId > 0 ? ask(IPP_OP_GET_JOB_ATTRIBUTES, printerUri(queue), jobId,
                                 {"job-state", "job-state-reasons", "job-state-message"})
                           : nullptr;
    if (job) {
        // A missing attribute reads as 0, which matches no case and leaves the default job state.
        switch (ippGetInteger(ippFindAttribute(job, "job-state", IPP_TAG_ENUM), 0)) {
        case IPP_JSTATE_PENDING: s.job = JobState::Pending; break;
        case IPP_JSTATE_HELD: s.job = JobState::Held; break;
        case IPP_JSTATE_PROCESSING: s.job = JobState::Processing; break;
        case IPP_JSTATE_STOPPED: s.job = JobState::Stopped; break;
        case IPP_JSTATE_CANCELED: s.job = JobState::Cancelled; break;
        case IPP_JSTATE_ABORTED: s.job = JobState::Aborted; break;
        case IPP_JSTATE_COMPLETED: s.job = JobState::Completed; break;
        default: break;
        }
        s.jobReasons = keywords(job, "job-state-reasons");
        s.jobMessage = text(job, "job-state-message");
        ippDelete(job);
    }
    // Asked even when the job query failed, so the queue's state can still be reported.
    if (ipp_t* printer = ask(IPP_OP_GET_PRINTER_ATTRIBUTES, printerUri(queue), 0,
                             {"printer-state", "printer-state-reasons", "printer-state-message",
                              "printer-is-accepting-jobs"})) {
        s.queueStopped = ippGetInteger(ippFindAttribute(printer, "printer-state", IPP_TAG_ENUM), 0)
            == IPP_PSTATE_STOPPED;
        // The default stands when the attribute is absent; reading it unconditionally would turn a
        // missing answer into "not accepting".
        if (ipp_attribute_t* accepting = ippFindAttribute(printer, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
            s.queueAccepting = ippGetBoolean(accepting, 0);
        s.queueReasons = keywords(printer, "printer-state-reasons");
        s.queueMessage = text(printer, "printer-state-message");
        ippDelete(printer);
    }
    return s;
}

#else

Sent send(const QString&, const QString&, const QString&, const Options&) { return {}; }
Status status(const QString&, int) { return {}; }

#endif

} // namespace PrintQueues
