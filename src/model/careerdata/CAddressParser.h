#pragma once

#include "model/careerdata/CAddressParts.h"
#include "model/careerdata/IAddressRules.h"

#include <QString>

// Splits a postal address typed on several lines into street, city, ZIP code,
// state and country with the edition's address rules, and says whether the
// result is doubtful. A new rules object serves each Parse.
class CAddressParser {
public:
    // Without rules, the running edition's serve.
    explicit CAddressParser(AddressRulesSource rules = {});

    // An empty text leaves the results of an earlier parse in place.
    void Parse(const QString& sRawAddress);
    QString Street() const { return m_parts.street; }
    QString City() const { return m_parts.city; }
    QString ZIP_Code() const { return m_parts.zipCode; }
    QString State() const { return m_parts.state; }
    QString Country() const { return m_parts.country; }
    bool IsWeird() const { return m_parts.isWeird; }

    // True when the text holds a character that has no business in an address
    // (judged by its Windows-1252 code; anything outside that code page counts).
    static bool hasWeirdChars(const QString& text);

private:
    AddressRulesSource m_rules;
    CAddressParts m_parts;
};
