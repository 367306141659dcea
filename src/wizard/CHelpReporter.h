#pragma once

#include "wizard/IReportSemanticMistake.h"

class IHelpWindow;

// The error reporter of one writing rule: its advice page is written when it is
// made, and the reporter is registered with the wizard's help window. Reporting
// shows the page in the help window.
class CHelpReporter : public IReportSemanticMistake, public std::enable_shared_from_this<CHelpReporter> {
public:
    void Report(const QString& Something = QString()) override;
    bool KeepReporting() const override { return m_keepReporting; }
    void setKeepReporting(bool value) override { m_keepReporting = value; }
    // A CPair of the help window and the page address.
    void Create(const QVariant& Something) override;

    QString PageUrl() const { return m_url; }
    std::shared_ptr<IHelpWindow> HelpWindow() const { return m_helpWindow.lock(); }

protected:
    std::weak_ptr<IHelpWindow> m_helpWindow;
    QString m_url;
    bool m_keepReporting = true;
};
