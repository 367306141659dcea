#include "platform/printqueues/PrintQueues.h"

#ifdef BM_HAVE_CUPS
#include <cups/cups.h>
#include <cups/ipp.h>
#endif

namespace PrintQueues {

#ifdef BM_HAVE_CUPS
namespace {

Answer answerOf(ipp_status_t status)
{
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

} // namespace

Result lastJob()
{
    const ipp_status_t status = cupsLastError();
    const char* text = cupsLastErrorString();
    return {answerOf(status), text ? QString::fromLocal8Bit(text) : QString()};
}

#else

Result lastJob() { return {}; }

#endif

} // namespace PrintQueues
