#pragma once

#include <QString>

// The five parts of a postal address and whether the split is doubtful, as a
// parser or a rules object holds them after an analysis.
struct CAddressParts {
    QString street;
    QString city;
    QString zipCode;
    QString state;
    QString country;
    bool isWeird = false;

    // Five empty texts, not doubtful.
    void resetAll() { *this = CAddressParts(); }
};
