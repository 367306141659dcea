#pragma once

#include "wizard/CContactPage.h"

// The contact page: the contact page without the situation, which it always stores as long consistent history.
class CPersonalInfoPage1NoJSS : public CContactPage {
public:
    CPersonalInfoPage1NoJSS() : CContactPage(QStringLiteral("CPersonalInfoPage1NoJSS"), Variant::NoSituation) {}
};
