#pragma once

#include <QString>

// One thing done with a résumé package (printed, exported, copied, e-mailed),
// with its date and a sentence describing it.
class IUsageJob {
public:
    virtual ~IUsageJob() = default;
    virtual void Create(const QString& PresentationPackage, const QString& DescriptionTemplate) = 0;
    virtual QString Description() const = 0;
    virtual QString DateAndTime() const = 0;
    // "^c<class>^n<package>^d<date>^z<description>" (e-mail jobs add "^e<recipient>").
    virtual QString serializeToString() const = 0;
    virtual void loadFromString(const QString& Representation) = 0;
    virtual bool isNull() const = 0;
};
