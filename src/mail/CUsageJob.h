#pragma once

#include "mail/IUsageJob.h"

// A plain usage job: the package's name, when and what.
class CUsageJob : public IUsageJob {
public:
    // "%name" and then "%date" in the template become the name and the date.
    void Create(const QString& PresentationPackage, const QString& DescriptionTemplate) override;
    QString Description() const override { return m_description; }
    QString DateAndTime() const override { return m_dateAndTime; }
    QString PackageName() const { return m_packageName; }
    QString serializeToString() const override;
    void loadFromString(const QString& Representation) override;
    bool isNull() const override { return false; }

    // A value as it goes into a job's text: "%", "^" and "|" (and any character
    // the file's code page lacks) become "%" escapes, so the text splits cleanly.
    static QString escape(const QString& value);
    static QString unescape(const QString& value);
    // The unescaped value of subfield "^" + letter of a job's text ("" when absent).
    static QString subField(const QString& text, QChar letter);

private:
    QString m_packageName;
    QString m_dateAndTime;
    QString m_description;
};
