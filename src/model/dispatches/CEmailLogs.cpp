#include "model/dispatches/CEmailLogs.h"

#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "model/dispatches/CEmailLog.h"

CEmailLogs::CEmailLogs() : m_items("CEmailLogs") {}

void CEmailLogs::AddLog(const Entry& CEmItem, const QVariant& VarKey)
{
    guarded("CEmailLogs", "AddLog", [&] {
        if (CEmItem)
            m_items.add(CEmItem, VarKey);
    });
}

void CEmailLogs::Add(const QString& Recipient, const std::shared_ptr<IDateEx>& When, const QVariant& VarKey)
{
    guarded("CEmailLogs", "Add", [&] {
        auto entry = std::make_shared<CEmailLog>();
        entry->Create(Recipient, When);
        m_items.add(entry, VarKey);
    });
}

void CEmailLogs::Remove(const QVariant& VarIndex)
{
    guarded("CEmailLogs", "Remove", [&] { m_items.remove(VarIndex); });
}

CEmailLogs::Entry CEmailLogs::Item(const QVariant& VarIndex) const { return m_items.item(VarIndex); }

bool CEmailLogs::Exists(const QVariant& VarIndex) const { return Count() > 0 && Item(VarIndex) != nullptr; }

void CEmailLogs::Clear() { m_items.clear(); }

std::vector<CEmailLogs::Entry> CEmailLogs::NewEnum() const { return m_items.items(); }

QString CEmailLogs::IsisRepresentation() const
{
    return guarded("CEmailLogs", "IsisRepresentation", QString(), [&] {
        QString text;
        for (const Entry& entry : m_items.items())
            text += entry->IsisRepresentation() + QLatin1Char(',');
        return text;
    });
}

void CEmailLogs::LoadFromIsisRepresentation(const QString& IsisString)
{
    guarded("CEmailLogs", "LoadFromIsisRepresentation", [&] {
        m_items.clear();
        const auto pieces = CString(IsisString).Parse(QStringLiteral(","));
        if (!pieces)
            return;
        std::vector<Entry> entries;
        for (const QString& piece : pieces->NewEnum()) {
            auto entry = std::make_shared<CEmailLog>();
            entry->LoadFromIsisRepresentation(piece);
            entries.push_back(entry);
        }
        m_items.assign(entries);
    });
}
