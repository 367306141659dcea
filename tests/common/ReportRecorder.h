#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace TestSupport {

// One report as the error-report component received it (under the widget-free
// test main: as the central reporter received it, without the component's fields).
struct Report {
    QString logPrefix;
    QString applicationTitle;
    qint32 locale = 0;
    QString version;
    qint32 number = 0;
    QString description;
    qint32 step = 0;
    QString procedure;
    QString module;
    QString versionInfo;
    std::optional<QStringList> debugFiles;
};

// While alive, error reporting is switched on and every report is recorded.
class ReportRecorder {
public:
    ReportRecorder();
    ~ReportRecorder();
    const std::vector<Report>& reports() const;
    bool hasReport(const QString& module, const QString& procedure) const;
    void clear();
};

// Every report recorded so far (shared by both recorders).
std::vector<Report>& recordedReports();

} // namespace TestSupport
