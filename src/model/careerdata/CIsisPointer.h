#pragma once

#include "core/CPair.h"

#include <QString>

// One career-log entry named by field tag (first) and occurrence counted from 1
// (second); both read 0 while unset. Text form: "52:2".
class CIsisPointer : public CPair {
public:
    void Create(int Field, int Occ);

    int Field() const { return first().toInt(); }
    void setField(int Field) { setFirst(Field); }
    int Occ() const { return second().toInt(); }
    void setOcc(int Occ) { setSecond(Occ); }

    QString TextRepresentation() const;
    void FromTextRepresentation(const QString& TextRepresentation);

    // Appends the occurrence, as stored, to the same field of another shelf.
    void LoadToShelf(int fromSpace, int fromShelf, int toSpace, int toShelf) const;
};
