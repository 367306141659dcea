/*
 * Keeps an ordered list of e-mail log entries, each with an optional key, and turns it into one
 * comma-separated string and back. Lookups by Item, Exists and Remove go through find, which takes
 * a position counted from 1 or a key and gives an index counted from 0. The string holds the
 * entries only, so keys do not survive a save and load.
 */
#include "dispatch/CEmailLogs.h"

#include "core/CException.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "dispatch/CEmailLog.h"

namespace {
// Decides by the variant's type, not its content: the number 2 is a position, the string "2" a
// key.
bool isPosition(const QVariant& v)
{
    const int type = v.typeId();
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double
        || type == QMetaType::Short || type == QMetaType::UInt;
}
} // namespace

int CEmailLogs::find(const QVariant& VarIndex) const
{
    if (isPosition(VarIndex)) {
        const int at = VarIndex.toInt();
        // With three entries, 3 gives index 2, while 0 and 4 give -1.
        return at >= 1 && at <= Count() ? at - 1 : -1;
    }
    const QString key = VarIndex.toString();
    // Entries without a key store an empty one; stopping here keeps an empty search from matching
    // them.
    if (key.isEmpty())
        return -1;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void CEmailLogs::append(const Entry& entry, const QVariant& VarKey)
{
    const QString key = VarKey.isValid() ? VarKey.toString() : QString();
    // Keys differing only in case count as duplicates. The error is raised before the push, so the
    // list stays unchanged.
    if (!key.isEmpty() && find(key) >= 0)
        raiseError(457, QStringLiteral("CEmailLogs"), QStringLiteral("This key is already associated with an element of this collection"));
    m_items.push_back({key, entry});
}

void CEmailLogs::AddLog(const Entry& CEmItem, const QVariant& VarKey)
{
    guarded("CEmailLogs", "AddLog", [&] {
        // A null entry is ignored, because IsisRepresentation dereferences each stored one.
        if (CEmItem)
            append(CEmItem, VarKey);
    });
}

void CEmailLogs::Add(const QString& Recipient, const std::shared_ptr<IDateEx>& When, const QVariant& VarKey)
{
    guarded("CEmailLogs", "Add", [&] {
        auto entry = std::make_shared<CEmailLog>();
        entry->Create(Recipient, When);
        append(entry, VarKey);
    });
}

void CEmailLogs::Remove(const QVariant& VarIndex)
{
    guarded("CEmailLogs", "Remove", [&] {
        const int at = find(VarIndex);
        if (at < 0)
            raiseError(5, QStringLiteral("CEmailLogs"), QStringLiteral("Invalid procedure call or argument"));
        // Later entries move down: after removing position 1, the former 2 answers to 1.
        m_items.erase(m_items.begin() + at);
    });
}

CEmailLogs::Entry CEmailLogs::Item(const QVariant& VarIndex) const
{
    const int at = find(VarIndex);
    return at < 0 ? nullptr : m_items[size_t(at)].entry;
}

bool CEmailLogs::Exists(const QVariant& VarIndex) const { return Count() > 0 && Item(VarIndex) != nullptr; }

void CEmailLogs::Clear() { m_items.clear(); }

std::vector<CEmailLogs::Entry> CEmailLogs::NewEnum() const
{
    // A separate list of shared pointers, so a caller can remove entries while looping over it.
    std::vector<Entry> out;
    out.reserve(m_items.size());
    for (const auto& item : m_items)
        out.push_back(item.entry);
    return out;
}

QString CEmailLogs::IsisRepresentation() const
{
    return guarded("CEmailLogs", "IsisRepresentation", QString(), [&] {
        QString text;
        for (const auto& item : m_items)
            text += item.entry->IsisRepresentation() + QLatin1Char(',');
        return text;
    });
}

void CEmailLogs::LoadFromIsisRepresentation(const QString& IsisString)
{
    guarded("CEmailLogs", "LoadFromIsisRepresentation", [&] {
        // Emptied before parsing, so text that yields no pieces leaves an empty list, not the old
        // one.
        m_items.clear();
        const auto pieces = CString(IsisString).Parse(QStringLiteral(","));
        if (!pieces)
            return;
        for (const QString& piece : pieces->NewEnum()) {
            auto entry = std::make_shared<CEmailLog>();
            entry->LoadFromIsisRepresentation(piece);
            m_items.push_back({QString(), entry});
        }
    });
}
