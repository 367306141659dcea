#pragma once

#include <QString>

// The recipients that mailing labels are printed for, one at a time: print while
// More is True and call NextOne after each label. Address lines are separated by
// a carriage return alone.
class IAddressList {
public:
    virtual ~IAddressList() = default;
    virtual bool More() = 0;
    virtual void NextOne() = 0;
    virtual QString CompanyName() = 0;
    virtual QString CompanyAddress() = 0;
};
