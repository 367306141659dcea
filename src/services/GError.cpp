#include "services/GError.h"

#include "AppVersion.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "platform/errorreport/ErrorReportComponent.h"
#include "services/GApp.h"
#include "services/GAppState.h"
#include "services/GDevEnv.h"
#include "services/GHyperMessageBox.h"
#include "services/GPlainBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QApplication>

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

bool g_reportsEnabled = false;

std::function<qint32()>& reportLocaleSource()
{
    static std::function<qint32()> source;
    return source;
}
thread_local QString g_pendingSource;

struct PendingSource {
    explicit PendingSource(const QString& s) { g_pendingSource = s; }
    ~PendingSource() { g_pendingSource.clear(); }
};

bool canShowWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

} // namespace

namespace GError {

void enableErrorReports() { g_reportsEnabled = true; }
void setReportLocaleSource(std::function<qint32()> source) { reportLocaleSource() = std::move(source); }
bool errorReportsEnabled() { return g_reportsEnabled; }
QString pendingSource() { return g_pendingSource; }

void reportError(qint32 number, const QString& description, qint32 step, const QString& module,
                 const QString& procedure, const std::optional<QStringList>& debugFiles)
{
    try {
        if (g_reportsEnabled) {
            try {
                sendToErrorReporter(number, description, step, module, procedure, debugFiles);
                return;
            } catch (...) {
                // Only developer mode lets a failure out of the sender: fall back below.
            }
        }
        if (number == 429) {
            showErrorBox(number, description, module, procedure);
        } else if (GDevEnv::inIDE()) {
            const QString text = QStringLiteral("ErrorNum = %1\r\nDescription = %2\r\nErrorLine = %3\r\n"
                                                "Module = %4\r\nFunction = %5\r\n")
                                     .arg(number).arg(description).arg(step).arg(module, procedure);
            GPlainBox::show(QStringLiteral("GError.developerBox"), GPlainBox::Icon::Critical,
                    QStringLiteral("Error"), text);
        }
    } catch (...) {
        // The reporter never fails to its caller.
    }
}

void sendToErrorReporter(qint32 number, const QString& description, qint32 step,
                         const QString& module, const QString& procedure,
                         const std::optional<QStringList>& debugFiles)
{
    try {
        if (number == 53 && description.contains(QStringLiteral("isis32.dll"), Qt::CaseSensitive))
            reportMissingIsisDll();
        auto component = ErrorReportComponent::create();
        const QString logPrefix = GApp::DataFolder() + GApp::exeBaseName()
            + QString::number(GApp::versionMajor()) + QLatin1Char('-')
            + QString::number(GApp::versionMinor()) + QLatin1Char('-')
            + QString::number(GApp::versionRevision());
        component->setApplication(logPrefix, GAppState::productTitle());
        component->setLocale(reportLocaleSource() ? reportLocaleSource()() : 0);
        const QString versionText = QString::number(GApp::versionMajor()) + QLatin1Char('.')
            + QString::number(GApp::versionMinor()) + QLatin1Char('.')
            + QString::number(GApp::versionRevision());
        component->submitReport(GAppState::productTitle(), versionText, number, description, step, procedure,
                                module, QStringLiteral("version specific info: this is just a stub"),
                                debugFiles);
    } catch (...) {
        if (GDevEnv::inIDE())
            throw;
    }
}

QString formatErrorText(qint32 number, const QString& description, const QString& module,
                        const QString& procedure)
{
    return QStringLiteral("Number: ") + QString::number(number) + QStringLiteral("\r\n")
        + QStringLiteral("Description: ") + description + QStringLiteral("\r\n")
        + QStringLiteral("Module: ") + module + QStringLiteral("\r\n")
        + QStringLiteral("Funtion: ") + procedure + QStringLiteral("\r\n")
        + QStringLiteral("Source: ") + pendingSource();
}

void showErrorBox(qint32 number, const QString& description, const QString& module,
                  const QString& procedure)
{
    try {
        GPlainBox::show(QStringLiteral("GError.showErrorBox"), GPlainBox::Icon::Information, GAppState::productTitle(),
                formatErrorText(number, description, module, procedure));
    } catch (...) {
        if (GDevEnv::inIDE())
            throw;
    }
}

void reportMissingIsisDll()
{
    guarded("GError", "reportMissingIsisDll", [] {
        if (canShowWidgets())
            GHyperMessageBox::ShowMsg(GAppState::productTitle(), GString::rcFile(800, QStringLiteral("HYPERLABEL_CAPTIONS")));
    });
}

void reportInstallationError(const QString& windowsErrorText)
{
    guarded("GError", "reportInstallationError", [&] {
        QString text = GString::rcFile(803, QStringLiteral("HYPERLABEL_CAPTIONS"));
        text.replace(QStringLiteral("%1"), GString::escapeLabelMarkup(windowsErrorText));
        text.replace(QStringLiteral("%2"), GAppState::productTitle());
        if (canShowWidgets())
            GHyperMessageBox::ShowMsg(GAppState::productTitle(), text);
    });
}

QString formatSystemError(int number)
{
    QString message = number != 0 ? QString::fromLocal8Bit(std::strerror(number)) : QString();
    if (message.isEmpty())
        message = QStringLiteral("(No such error)");
    message += QStringLiteral("\r\n");
    return message + QStringLiteral("\r\nDec: ") + QString::number(number) + QLatin1Char('\t')
        + QStringLiteral("Hex: ") + QString::number(static_cast<quint32>(number), 16).toUpper();
}

QString LastDllError()
{
    const int number = errno;
    return guarded("GError", "LastDllError", QString(), [&] { return formatSystemError(number); });
}

} // namespace GError

namespace GErrorTesting {
void resetReportingSwitch() { g_reportsEnabled = false; }
} // namespace GErrorTesting

namespace GError {

void installReporter()
{
    ErrorGuard::setReporter([](const ErrorGuard::Failure& f, const char* module, const char* procedure,
                               ErrorGuard::DebugFiles files) {
        PendingSource pending(f.source);
        std::optional<QStringList> debugFiles;
        if (files == ErrorGuard::DebugFiles::Collect)
            debugFiles = GApp::copyDebugFiles({});
        reportError(f.number, f.description, f.step, QString::fromUtf8(module), QString::fromUtf8(procedure),
                    debugFiles);
    });
}

} // namespace GError
