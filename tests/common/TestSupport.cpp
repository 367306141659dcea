#include "TestSupport.h"

#include "services/GError.h"
#include "platform/errorreport/ErrorReportComponent.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QObject>
#include <QProcess>
#include <QThread>

namespace TestSupport {

void (*&providerInstaller())()
{
    static void (*installer)() = nullptr;
    return installer;
}

namespace {
int g_modalAnswer = 0;

class RecordingComponent : public IErrorReportComponent {
public:
    void setLocale(qint32 l) override { m_report.locale = l; }
    void setApplication(const QString& prefix, const QString& title) override
    {
        m_report.logPrefix = prefix;
        m_report.applicationTitle = title;
    }
    void submitReport(const QString&, const QString& version, qint32 number,
                      const QString& description, qint32 step, const QString& procedure,
                      const QString& module, const QString& info,
                      const std::optional<QStringList>& files) override
    {
        m_report.version = version;
        m_report.number = number;
        m_report.description = description;
        m_report.step = step;
        m_report.procedure = procedure;
        m_report.module = module;
        m_report.versionInfo = info;
        m_report.debugFiles = files;
        recordedReports().push_back(m_report);
    }

private:
    Report m_report;
};
} // namespace

namespace {
class UrlRecorder : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { openedUrls().push_back(url); }
};
} // namespace

std::vector<QUrl>& openedUrls()
{
    static std::vector<QUrl> urls;
    return urls;
}

void installUrlRecorder()
{
    static UrlRecorder recorder;
    for (const char* scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
}

std::vector<GModalHook::Request>& modalRequests()
{
    static std::vector<GModalHook::Request> requests;
    return requests;
}

void setModalAnswer(int answer) { g_modalAnswer = answer; }

void installModalRecorder()
{
    GModalHook::install([](const GModalHook::Request& r) {
        modalRequests().push_back(r);
        return g_modalAnswer;
    });
}

ReportRecorder::ReportRecorder()
{
    recordedReports().clear();
    GError::installReporter();
    ErrorReportComponent::setFactory([] { return std::make_unique<RecordingComponent>(); });
    GError::enableErrorReports();
}

ReportRecorder::~ReportRecorder()
{
    ErrorReportComponent::setFactory({});
    GErrorTesting::resetReportingSwitch();
    recordedReports().clear();
}


void settleEvents()
{
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(25);
    }
}

QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace TestSupport

#include "TestSupport.moc"
