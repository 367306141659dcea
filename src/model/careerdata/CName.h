#pragma once

#include "model/careerdata/EGender.h"

#include <QString>
#include <memory>

class CString;
class INameTitle;

// A person's name as a plain value: form of address, first and last names,
// suffix and gender.
class CName {
public:
    // With aGender undetermined the gender comes from the title through the
    // form-of-address strategy (titles, else the running edition's); when there
    // is none the failure is reported and the gender is male.
    void Create(const QString& aFirstName, const QString& aLastName, const QString& aTitle,
                const QString& aSuffix, EGender aGender,
                const std::shared_ptr<INameTitle>& titles = nullptr);

    EGender Gender() const { return m_gender; }
    void setGender(EGender aGender) { m_gender = aGender; }
    // Writing the title does not derive the gender again.
    QString Title() const { return m_title; }
    void setTitle(const QString& aTitle) { m_title = aTitle; }
    QString LastName() const { return m_lastName; }
    void setLastName(const QString& aLastName) { m_lastName = aLastName; }
    QString FirstName() const { return m_firstName; }
    void setFirstName(const QString& aFirstName) { m_firstName = aFirstName; }
    QString SUFFIX() const { return m_suffix; }
    void setSUFFIX(const QString& aSuffix) { m_suffix = aSuffix; }

    // Title, first name and last name, each after one blank, trimmed at both
    // ends only; the suffix is left out.
    QString toString() const;
    std::shared_ptr<CString> ToCString() const;
    // The salutation line for this name, by the salutation maker of GGreeting.
    QString Greeting() const;

private:
    QString m_title;
    QString m_firstName;
    QString m_lastName;
    QString m_suffix;
    EGender m_gender = eMale;
};
