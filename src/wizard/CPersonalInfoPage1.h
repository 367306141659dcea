#pragma once

#include "wizard/CContactPage.h"

// The contact page: the contact page whose name and address are typed whole and split by the edition's rules.
class CPersonalInfoPage1 : public CContactPage {
public:
    CPersonalInfoPage1() : CContactPage(QStringLiteral("CPersonalInfoPage1"), Variant::Parser) {}
};
