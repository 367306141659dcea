#pragma once

#include "model/careerdata/INameRules.h"

#include <QStringList>

// What the US and Spanish name rules share: the result of the last analysis,
// their fixed lists, the word split and the test for characters that do not
// belong in a name.
class CNameRulesBase : public INameRules {
public:
    QString FirstName() const override { return m_firstName; }
    QString LastName() const override { return m_lastName; }
    QString Treatment() const override { return m_treatment; }
    QString SUFFIX() const override { return m_suffix; }
    bool IsWeird() const override { return m_isWeird; }
    QVariant Treatments() const override;
    QVariant Suffixes() const override;

    // True when the text holds a character that a name should not hold
    // (judged by its Windows-1252 code; anything outside that code page counts).
    static bool hasWeirdChars(const QString& text);

protected:
    CNameRulesBase(QStringList treatments, QStringList suffixes);
    // The words of a text split at tab, CR, LF and blank; no empty words.
    static QStringList words(const QString& text);

    const QStringList m_treatments;
    const QStringList m_suffixes;
    QString m_firstName;
    QString m_lastName;
    QString m_treatment;
    QString m_suffix;
    bool m_isWeird = false;
};
