#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// The error-report component: receives the application, the report locale and
// each report. Ours appends every report to "<log prefix>.log" and keeps only
// the names of the debug files it was given, never their contents; nothing is
// sent anywhere.
class IErrorReportComponent {
public:
    virtual ~IErrorReportComponent() = default;
    virtual void setLocale(qint32 reportLocale) = 0;
    virtual void setApplication(const QString& logPrefix, const QString& applicationTitle) = 0;
    virtual void submitReport(const QString& applicationTitle, const QString& version, qint32 number,
                              const QString& description, qint32 step, const QString& procedure,
                              const QString& module, const QString& versionInfo,
                              const std::optional<QStringList>& debugFiles) = 0;
};

class CErrorReportComponent : public IErrorReportComponent {
public:
    void setLocale(qint32 reportLocale) override;
    void setApplication(const QString& logPrefix, const QString& applicationTitle) override;
    void submitReport(const QString& applicationTitle, const QString& version, qint32 number,
                      const QString& description, qint32 step, const QString& procedure,
                      const QString& module, const QString& versionInfo,
                      const std::optional<QStringList>& debugFiles) override;

    QString logFilePath() const;

private:
    qint32 m_locale = 0;
    QString m_logPrefix;
};

namespace ErrorReportComponent {

using Factory = std::function<std::unique_ptr<IErrorReportComponent>()>;
// A new component for one report; tests replace the factory.
std::unique_ptr<IErrorReportComponent> create();
void setFactory(Factory factory);

} // namespace ErrorReportComponent
