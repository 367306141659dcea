/*
 * Appends each report as a block of text lines to a log file, and hands out report components
 * through a replaceable factory. setLocale and setApplication only store what submitReport reads
 * later, so a non-empty prefix has to be set first: without one submitReport returns and writes
 * nothing. create asks the factory given to setFactory, if there is one, and otherwise builds a
 * CErrorReportComponent.
 */
#include "platform/errorreport/ErrorReportComponent.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

void CErrorReportComponent::setLocale(qint32 reportLocale) { m_locale = reportLocale; }

void CErrorReportComponent::setApplication(const QString& logPrefix, const QString&)
{
    m_logPrefix = logPrefix;
}

QString CErrorReportComponent::logFilePath() const { return m_logPrefix + QStringLiteral(".log"); }

void CErrorReportComponent::submitReport(const QString& applicationTitle, const QString& version,
                                         qint32 number, const QString& description, qint32 step,
                                         const QString& procedure, const QString& module,
                                         const QString& versionInfo,
                                         const std::optional<QStringList>& debugFiles)
{
    if (m_logPrefix.isEmpty())
        return;
    const QString path = logFilePath();
    // Opening a QFile creates a missing file but not a missing folder, so for the prefix
    // "logs/app" the folder "logs" has to be made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A log that cannot be opened drops the report, and the caller gets no sign of it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    out << "---- " << QDateTime::currentDateTime().toString(Qt::ISODate) << ' ' << applicationTitle
        << ' ' << version << " locale " << m_locale << '\n'
        << "Number: " << number << '\n'
        << "Description: " << description << '\n'
        << "Step: " << step << '\n'
        << "Module: " << module << '\n'
        << "Procedure: " << procedure << '\n'
        << "Info: " << versionInfo << '\n';
    if (debugFiles) {
        for (const QString& f : *debugFiles)
            out << "File: " << QFileInfo(f).fileName() << '\n';
    }
}

namespace {
ErrorReportComponent::Factory& factory()
{
    // Built at the first call, so setFactory works even during static initialisation; until then
    // the function is empty, which create tests as false.
    static ErrorReportComponent::Factory f;
    return f;
}
} // namespace

namespace ErrorReportComponent {

std::unique_ptr<IErrorReportComponent> create()
{
    if (factory())
        return factory()();
    return std::make_unique<CErrorReportComponent>();
}

void setFactory(Factory f) { factory() = std::move(f); }

} // namespace ErrorReportComponent
