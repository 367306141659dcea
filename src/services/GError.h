#pragma once

#include <QString>
#include <functional>
#include <QStringList>
#include <optional>

// The central error reporter. Every guarded entry point hands its failure here;
// the reporter never passes a failure back to its caller.
namespace GError {

// Makes reportError the central reporter of the guarded entry points (once, at start).
void installReporter();
void enableErrorReports();
// Where the report locale comes from (the running edition registers it); 0 without one.
void setReportLocaleSource(std::function<qint32()> source);
bool errorReportsEnabled();

// debugFiles: the collection from GApp::copyDebugFiles, or none (release steps).
void reportError(qint32 number, const QString& description, qint32 step, const QString& module,
                 const QString& procedure, const std::optional<QStringList>& debugFiles);
void sendToErrorReporter(qint32 number, const QString& description, qint32 step,
                         const QString& module, const QString& procedure,
                         const std::optional<QStringList>& debugFiles);

void showErrorBox(qint32 number, const QString& description, const QString& module,
                  const QString& procedure);
QString formatErrorText(qint32 number, const QString& description, const QString& module,
                        const QString& procedure);
void reportMissingIsisDll();
void reportInstallationError(const QString& windowsErrorText);
// The last system error of this thread with its message, in decimal and hexadecimal.
QString LastDllError();
QString formatSystemError(int number);

// The source of the failure being reported (empty outside a report).
QString pendingSource();

} // namespace GError

// Only for tests: the reporting switch back to its state at load.
namespace GErrorTesting {
void resetReportingSwitch();
}
