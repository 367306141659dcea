#pragma once

#include <QString>

// Hears the steps of a print job; the message may be changed by the observer.
class IPrintObserver {
public:
    virtual ~IPrintObserver() = default;
    virtual void startJob(QString& Message) = 0;
    virtual void endJob(bool success, QString& Message) = 0;
    virtual void canceledJob(void* Canceler, QString& Message) = 0;
    virtual void startPage(QString& Message) = 0;
    virtual void endPage(QString& Message) = 0;
};
