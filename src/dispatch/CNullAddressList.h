#pragma once

#include "dispatch/IAddressList.h"

// No recipient at all: the address list of a dispatch that is not open.
class CNullAddressList : public IAddressList {
public:
    bool More() override { return false; }
    void NextOne() override {}
    QString CompanyName() override { return {}; }
    QString CompanyAddress() override { return {}; }
};
