#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class IPrintProgressObserver;

// A progress display of a print job, declared for the print module's users.
class IPrintProgress {
public:
    virtual ~IPrintProgress() = default;
    virtual void notifyMe(const std::shared_ptr<IPrintProgressObserver>& Observer) = 0;
    virtual void Create(const QString& DocName) = 0;
    virtual void Display() = 0;
    virtual void Dispose() = 0;
    virtual void FinishedPrinting() = 0;
    virtual void StartPrintingNewCopy(qint32 ProgressSoFar) = 0;
};

// Told when the user stops the job.
class IPrintProgressObserver {
public:
    virtual ~IPrintProgressObserver() = default;
    virtual void PrintingCanceledByUser(void* Sender) = 0;
};

// Shows nothing.
class CNullPrintProgress : public IPrintProgress {
public:
    void notifyMe(const std::shared_ptr<IPrintProgressObserver>&) override {}
    void Create(const QString&) override {}
    void Display() override {}
    void Dispose() override {}
    void FinishedPrinting() override {}
    void StartPrintingNewCopy(qint32) override {}
};

// Stops a running print job.
class ICancelPrintJob {
public:
    virtual ~ICancelPrintJob() = default;
    virtual void cancelPrintJob() = 0;
};
