#pragma once

#include "dispatch/IAddressList.h"

// A sample recipient from the string table for label previews: the preview
// reads its name and address directly; it never yields a label to print.
class CFakeAddressList : public IAddressList {
public:
    CFakeAddressList();

    bool More() override { return false; }
    void NextOne() override {}
    QString CompanyName() override { return m_name; }
    QString CompanyAddress() override { return m_address; }

private:
    QString m_name;
    QString m_address;
};
