/*
 * An ordered list of career-log pointers, each with an optional key. Lookup, removal and the
 * duplicate test all go through find(), which turns a key or a position into an index of m_items.
 * The list can be saved as text and read back, but that text carries the pointers alone, so keys
 * are lost on the way.
 */
#include "careerdata/CIsisPointers.h"

#include "careerdata/CIsisPointer.h"
#include "core/CException.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"

namespace {

// A key that is not text counts as no key, and the entry can then be reached by position alone.
QString keyText(const QVariant& VarKey)
{
    return GVariant::isText(VarKey) ? VarKey.toString() : QString();
}

} // namespace

// Text is taken as a key, ignoring case, and a number as a position from 1; the result is an index
// from 0, or -1. Text "2" therefore looks for a key "2", while the number 2 gives index 1. Empty
// text matches nothing, which keeps entries without a key from being found by it.
int CIsisPointers::find(const QVariant& VarIndex) const
{
    if (GVariant::isText(VarIndex)) {
        const QString key = VarIndex.toString();
        if (key.isEmpty())
            return -1;
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].key.compare(key, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
    if (GVariant::isWholeOrFloating(VarIndex)) {
        const int position = VarIndex.toInt();
        if (position >= 1 && position <= Count())
            return position - 1;
    }
    return -1;
}

void CIsisPointers::Add(int Field, int Occ, const QVariant& VarKey)
{
    guarded("CIsisPointers", "Add", [&] {
        auto pointer = std::make_shared<CIsisPointer>();
        pointer->Create(Field, Occ);
        AddPointer(pointer, VarKey);
    });
}

// The pointer object is shared with the caller, so later changes to it show in the list. Entries
// without a key may repeat; a key may not, and "Job" clashes with "job".
void CIsisPointers::AddPointer(const Pointer& pointer, const QVariant& VarKey)
{
    guarded("CIsisPointers", "AddPointer", [&] {
        if (!pointer)
            raiseError(91, QStringLiteral("CIsisPointers"), QStringLiteral("No pointer given"));
        const QString key = keyText(VarKey);
        if (!key.isEmpty() && find(key) >= 0)
            raiseError(457, QStringLiteral("CIsisPointers"),
                       QStringLiteral("This key is already associated with an element of this collection: ")
                           + key);
        m_items.push_back({key, pointer});
    });
}

void CIsisPointers::Remove(const QVariant& VarIndex)
{
    guarded("CIsisPointers", "Remove", [&] {
        const int i = find(VarIndex);
        if (i < 0)
            raiseError(5, QStringLiteral("CIsisPointers"), QStringLiteral("Invalid procedure call or argument"));
        // Later entries move down one position, so positions noted before the call no longer fit.
        m_items.erase(m_items.begin() + i);
    });
}

// An unknown key or a position out of range gives a null pointer here, whereas Remove raises an
// error for it.
CIsisPointers::Pointer CIsisPointers::Item(const QVariant& VarIndex) const
{
    const int i = find(VarIndex);
    return i < 0 ? nullptr : m_items[size_t(i)].pointer;
}

bool CIsisPointers::Exists(const QVariant& VarIndex) const
{
    return !m_items.empty() && Item(VarIndex) != nullptr;
}

void CIsisPointers::Clear()
{
    m_items.clear();
}

// A copy of the list order: adding or removing entries during a loop over it does not disturb the
// loop. The pointer objects themselves are shared.
std::vector<CIsisPointers::Pointer> CIsisPointers::NewEnum() const
{
    std::vector<Pointer> out;
    out.reserve(m_items.size());
    for (const Entry& e : m_items)
        out.push_back(e.pointer);
    return out;
}

QString CIsisPointers::TextRepresentation() const
{
    return guarded("CIsisPointers", "TextRepresentation", QString(), [&] {
        QString text;
        // Every pointer is followed by a comma, the last one too: "10:1,52:2,".
        for (const Entry& e : m_items)
            text += e.pointer->TextRepresentation() + QLatin1Char(',');
        return text;
    });
}

void CIsisPointers::FromTextRepresentation(const QString& TextRepresentation)
{
    guarded("CIsisPointers", "FromTextRepresentation", [&] {
        // Read into a separate list and swapped in at the end, so an error that breaks off the
        // loop leaves the present entries untouched.
        std::vector<Entry> items;
        for (const QString& piece : CString(TextRepresentation).Parse(QStringLiteral(","))->NewEnum()) {
            auto pointer = std::make_shared<CIsisPointer>();
            pointer->FromTextRepresentation(piece);
            items.push_back({QString(), pointer});
        }
        m_items = std::move(items);
    });
}

void CIsisPointers::LoadToShelf(int fromSpace, int fromShelf, int toSpace, int toShelf) const
{
    guarded("CIsisPointers", "LoadToShelf", [&] {
        for (const Entry& e : m_items)
            e.pointer->LoadToShelf(fromSpace, fromShelf, toSpace, toShelf);
    });
}
