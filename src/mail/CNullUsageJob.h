/*
 * A job that stores nothing: creating and loading ignore their arguments, its texts are empty, and
 * isNull lets a list recognise and drop it.
 */
#pragma once

#include "mail/IUsageJob.h"

// No job: holds nothing and says so.
class CNullUsageJob : public IUsageJob {
public:
    void Create(const QString&, const QString&) override {}
    QString Description() const override { return QString(); }
    QString DateAndTime() const override { return QString(); }
    QString serializeToString() const override { return QString(); }
    void loadFromString(const QString&) override {}
    bool isNull() const override { return true; }
};
