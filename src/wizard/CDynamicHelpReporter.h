#pragma once

#include "wizard/IReportSemanticMistake.h"

class IHelpWindow;

// The spelling reporter: every report rewrites its advice page with the text it
// is given and shows it in the help window. It keeps at most one page on disk
// and deletes it when released.
class CDynamicHelpReporter : public IReportSemanticMistake,
                             public std::enable_shared_from_this<CDynamicHelpReporter> {
public:
    ~CDynamicHelpReporter() override;
    void Report(const QString& Something = QString()) override;
    bool KeepReporting() const override { return m_keepReporting; }
    void setKeepReporting(bool value) override { m_keepReporting = value; }
    // A CPair of the help window and the advice id.
    void Create(const QVariant& Something) override;

    QString PageUrl() const { return m_url; }

private:
    void deletePage();

    std::weak_ptr<IHelpWindow> m_helpWindow;
    int m_adviceId = 0;
    QString m_url;
    bool m_keepReporting = true;
};
