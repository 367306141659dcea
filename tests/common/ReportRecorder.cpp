#include "ReportRecorder.h"

namespace TestSupport {

std::vector<Report>& recordedReports()
{
    static std::vector<Report> reports;
    return reports;
}

const std::vector<Report>& ReportRecorder::reports() const { return recordedReports(); }

bool ReportRecorder::hasReport(const QString& module, const QString& procedure) const
{
    for (const Report& r : recordedReports())
        if (r.module == module && r.procedure == procedure)
            return true;
    return false;
}

void ReportRecorder::clear() { recordedReports().clear(); }

} // namespace TestSupport
