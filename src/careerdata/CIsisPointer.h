#pragma once

#include "core/GVariant.h"

#include <QString>

// One career-log entry named by field tag and occurrence (counted from 1).
// Text form: "52:2".
class CIsisPointer : public virtual IObject {
public:
    void Create(int Field, int Occ);

    int Field() const { return m_field; }
    void setField(int Field) { m_field = Field; }
    int Occ() const { return m_occ; }
    void setOcc(int Occ) { m_occ = Occ; }

    QString TextRepresentation() const;
    void FromTextRepresentation(const QString& TextRepresentation);

    // Appends the occurrence, as stored, to the same field of another shelf.
    void LoadToShelf(int fromSpace, int fromShelf, int toSpace, int toShelf) const;

private:
    int m_field = 0;
    int m_occ = 0;
};
