#pragma once

#include "mail/CUsageJob.h"

// A package e-mailed to a recipient: a plain job plus the recipient.
class CEmailJob : public IUsageJob {
public:
    // The package text holds "^p<package>^e<recipient>"; "%recipient" in the
    // template becomes the recipient.
    void Create(const QString& PresentationPackage, const QString& DescriptionTemplate) override;
    QString Description() const override { return m_job.Description(); }
    QString DateAndTime() const override { return m_job.DateAndTime(); }
    QString PackageName() const { return m_job.PackageName(); }
    QString Recipient() const { return m_recipient; }
    QString serializeToString() const override;
    void loadFromString(const QString& Representation) override;
    bool isNull() const override { return false; }

private:
    QString m_recipient;
    CUsageJob m_job;
};
