// The report recorder of the widget-free test main: it takes the central
// reporter's place, below the services that would send the reports on.
#include "ReportRecorder.h"

#include "core/ErrorGuard.h"

namespace TestSupport {

ReportRecorder::ReportRecorder()
{
    recordedReports().clear();
    ErrorGuard::setReporter([](const ErrorGuard::Failure& f, const char* module, const char* procedure,
                               ErrorGuard::DebugFiles) {
        Report r;
        r.number = f.number;
        r.description = f.description;
        r.step = f.step;
        r.module = QString::fromUtf8(module);
        r.procedure = QString::fromUtf8(procedure);
        recordedReports().push_back(r);
    });
}

ReportRecorder::~ReportRecorder()
{
    ErrorGuard::setReporter({});
    recordedReports().clear();
}

} // namespace TestSupport
