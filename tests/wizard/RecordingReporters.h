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

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <functional>

// The language of the writing advice for one test: the run's default locale,
// which the start routine sets from the edition.
class AdviceLanguage {
public:
    explicit AdviceLanguage(QLocale::Language language) : m_saved(QLocale())
    {
        QLocale::setDefault(language == QLocale::Spanish ? QLocale(QLocale::Spanish, QLocale::Spain)
                                                         : QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~AdviceLanguage() { QLocale::setDefault(m_saved); }
    AdviceLanguage(const AdviceLanguage&) = delete;
    AdviceLanguage& operator=(const AdviceLanguage&) = delete;

private:
    QLocale m_saved;
};

// Runs the event loop until the condition holds (true) or a minute has passed:
// the dictionaries are looked up on a thread of their own.
inline bool waitFor(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
