#include "model/careerdata/CIsisPointers.h"

#include "model/careerdata/CIsisPointer.h"
#include "core/CException.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"

CIsisPointers::CIsisPointers() : m_items("CIsisPointers") {}

void CIsisPointers::Add(int Field, int Occ, const QVariant& VarKey)
{
    guarded("CIsisPointers", "Add", [&] {
        auto pointer = std::make_shared<CIsisPointer>();
        pointer->Create(Field, Occ);
        AddPointer(pointer, VarKey);
    });
}

void CIsisPointers::AddPointer(const Pointer& pointer, const QVariant& VarKey)
{
    guarded("CIsisPointers", "AddPointer", [&] {
        if (!pointer)
            raiseError(91, QStringLiteral("CIsisPointers"), QStringLiteral("No pointer given"));
        m_items.add(pointer, VarKey);
    });
}

void CIsisPointers::Remove(const QVariant& VarIndex)
{
    guarded("CIsisPointers", "Remove", [&] { m_items.remove(VarIndex); });
}

CIsisPointers::Pointer CIsisPointers::Item(const QVariant& VarIndex) const { return m_items.item(VarIndex); }

bool CIsisPointers::Exists(const QVariant& VarIndex) const
{
    return Count() > 0 && Item(VarIndex) != nullptr;
}

void CIsisPointers::Clear()
{
    m_items.clear();
}

std::vector<CIsisPointers::Pointer> CIsisPointers::NewEnum() const { return m_items.items(); }

QString CIsisPointers::TextRepresentation() const
{
    return guarded("CIsisPointers", "TextRepresentation", QString(), [&] {
        QString text;
        for (const Pointer& p : m_items.items())
            text += p->TextRepresentation() + QLatin1Char(',');
        return text;
    });
}

void CIsisPointers::FromTextRepresentation(const QString& TextRepresentation)
{
    guarded("CIsisPointers", "FromTextRepresentation", [&] {
        std::vector<Pointer> items;
        for (const QString& piece : CString(TextRepresentation).Parse(QStringLiteral(","))->NewEnum()) {
            auto pointer = std::make_shared<CIsisPointer>();
            pointer->FromTextRepresentation(piece);
            items.push_back(pointer);
        }
        m_items.assign(items);
    });
}

void CIsisPointers::LoadToShelf(int fromSpace, int fromShelf, int toSpace, int toShelf) const
{
    guarded("CIsisPointers", "LoadToShelf", [&] {
        for (const Pointer& p : m_items.items())
            p->LoadToShelf(fromSpace, fromShelf, toSpace, toShelf);
    });
}
