#pragma once

#include "model/careerdata/CAddressParts.h"
#include "model/careerdata/IAddressRules.h"

// The results that the US and Spanish address rules hold.
class CAddressRulesBase : public IAddressRules {
public:
    QString Street() const override { return m_parts.street; }
    QString City() const override { return m_parts.city; }
    QString ZIPCode() const override { return m_parts.zipCode; }
    QString State() const override { return m_parts.state; }
    QString Country() const override { return m_parts.country; }
    bool IsWeird() const override { return m_parts.isWeird; }

protected:
    CAddressParts m_parts;
};
