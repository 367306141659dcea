#pragma once

#include "wizard/CContactPage.h"

// The contact page: the standard contact page: name and address in split entry, the seven situations.
class CPersonalInfoPage1NoParser : public CContactPage {
public:
    CPersonalInfoPage1NoParser() : CContactPage(QStringLiteral("CPersonalInfoPage1NoParser"), Variant::Standard) {}
};
