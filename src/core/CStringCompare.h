#pragma once

#include "core/IStringCompare.h"

// The default text order: the user's locale, without regard to letter case.
class CStringCompare : public IStringCompare {
public:
    int comp(const QString& String1, const QString& String2) override;

    // The comparison itself (-1, 0 or 1), for other comparers that order texts the same way.
    static int compareText(const QString& a, const QString& b);
};
