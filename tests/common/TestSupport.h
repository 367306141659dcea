#pragma once

#include "TestFolders.h"
#include "platform/errorreport/ErrorReportComponent.h"
#include "services/GModalHook.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <vector>

namespace TestSupport {

// Modal boxes shown so far (answered with the recorder's answer, 0 by default).
void installModalRecorder();
std::vector<GModalHook::Request>& modalRequests();
void setModalAnswer(int answer);

// Web and mail addresses (http, https, mailto) and files handed to the desktop are recorded here
// instead of being opened.
void installUrlRecorder();
std::vector<QUrl>& openedUrls();

// One report as the error-report component received it.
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

} // namespace TestSupport
