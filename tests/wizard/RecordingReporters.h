#pragma once

#include "wizard/IHelpWindow.h"
#include "wizard/IReportSemanticMistake.h"

#include <QStringList>
#include <vector>

// A reporter that remembers what it was told.
class RecordingReporter : public IReportSemanticMistake {
public:
    void Report(const QString& Something = QString()) override { reports.append(Something); }
    bool KeepReporting() const override { return keep; }
    void setKeepReporting(bool value) override { keep = value; }
    void Create(const QVariant&) override {}

    QStringList reports;
    bool keep = true;
};

// A help window that only records the reporters that announce themselves.
class RecordingHelpWindow : public IHelpWindow {
public:
    void Display() override {}
    void notifyMe(const std::shared_ptr<IReportSemanticMistake>& rReporter) override
    {
        notified.push_back(rReporter);
    }
    void Zap() override {}
    void attach(QWidget*, int) override {}
    void showHelp(int) override {}
    void showTip(int) override {}
    void restoreDefaultTip(int) override {}
    void Create(CWizard*) override {}
    void subscribeMe(const std::shared_ptr<IHelpObserver>&) override {}

    std::vector<std::weak_ptr<IReportSemanticMistake>> notified;
};
