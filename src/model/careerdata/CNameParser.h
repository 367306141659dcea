#pragma once

#include "model/careerdata/INameRules.h"

#include <QString>
#include <memory>

class CName;
class INameTitle;

// Splits a full name typed on one line with the edition's name rules and makes a
// CName of the parts. A new rules object serves each Parse.
class CNameParser {
public:
    // Without rules or titles, the running edition's serve.
    explicit CNameParser(NameRulesSource rules = {}, std::shared_ptr<INameTitle> titles = nullptr);
    ~CNameParser();

    // Set by nothing; kept for its readers.
    QString RawInput() const { return {}; }
    // The parts, writable so that a corrected split can be put back.
    QString Treatment() const { return m_treatment; }
    void setTreatment(const QString& value) { m_treatment = value; }
    QString Forename() const { return m_forename; }
    void setForename(const QString& value) { m_forename = value; }
    QString Surname() const { return m_surname; }
    void setSurname(const QString& value) { m_surname = value; }
    QString SUFFIX() const { return m_suffix; }
    void setSUFFIX(const QString& value) { m_suffix = value; }

    void Parse(const QString& sInput);
    bool IsWeird() const { return m_isWeird; }
    // A new name of the parts, its gender told by the treatment.
    CName getName() const;

private:
    NameRulesSource m_rules;
    std::shared_ptr<INameTitle> m_titles;
    QString m_treatment;
    QString m_forename;
    QString m_surname;
    QString m_suffix;
    bool m_isWeird = false;
};
