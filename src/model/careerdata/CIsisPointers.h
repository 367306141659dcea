#pragma once

#include "core/CKeyedList.h"
#include "core/GVariant.h"

#include <QString>
#include <memory>
#include <vector>

class CIsisPointer;

// An ordered list of career-log entries, each optionally under a text key.
// Text form: each pointer's text form followed by "," ("10:1,52:2,").
class CIsisPointers : public virtual IObject {
public:
    using Pointer = std::shared_ptr<CIsisPointer>;

    CIsisPointers();

    void Add(int Field, int Occ, const QVariant& VarKey = {});
    void AddPointer(const Pointer& pointer, const QVariant& VarKey = {});
    // VarIndex: a position counted from 1, or a key.
    void Remove(const QVariant& VarIndex);
    Pointer Item(const QVariant& VarIndex) const;
    bool Exists(const QVariant& VarIndex) const;
    int Count() const { return m_items.Count(); }
    void Clear();
    // The pointers in order, for iteration.
    std::vector<Pointer> NewEnum() const;

    QString TextRepresentation() const;
    void FromTextRepresentation(const QString& TextRepresentation);

    void LoadToShelf(int fromSpace, int fromShelf, int toSpace, int toShelf) const;

private:
    CKeyedList<Pointer> m_items;
};
