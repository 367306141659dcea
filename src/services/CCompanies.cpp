/*
 * Keeps companies in insertion order next to a movable current position. Each entry stores the key
 * computed when it was added, and key lookups scan from the front. m_position and m_current belong
 * together: moveTo sets both from an entry and reset sets both to the state without a position.
 * The move methods do nothing until an append or setCurrentByMfn has set a position.
 */
#include "services/CCompanies.h"

#include "services/CCompany.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"

#include <QListWidget>

CCompanies::CCompanies() { reset(); }

QString CCompanies::keyFor(qint32 Mfn) { return QStringLiteral("mfn=") + QString::number(Mfn); }

// Gives a 1-based position so that it fits m_position and Item; 0 means not found.
int CCompanies::indexOfKey(const QString& key) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].key == key)
            return static_cast<int>(i) + 1;
    return 0;
}

void CCompanies::reset()
{
    m_position = 0;
    m_current = std::make_shared<CCompany>();
}

// Needs a position from 1 to Count(); there is no check here, so the callers ensure it.
void CCompanies::moveTo(int position)
{
    m_position = position;
    m_current = m_entries[static_cast<size_t>(position - 1)].company;
}

bool CCompanies::Exists(qint32 Mfn)
{
    try {
        return indexOfKey(keyFor(Mfn)) > 0;
    } catch (...) {
        return false;
    }
}

qint32 CCompanies::Count() { return static_cast<qint32>(m_entries.size()); }

// Runs outside a guard, so a null company raises error 91 straight to a direct caller; Add wraps
// the call and turns False into error 457.
bool CCompanies::append(const std::shared_ptr<CCompany>& Company)
{
    if (!Company)
        raiseError(91, QStringLiteral("CCompanies.Add"), QStringLiteral("no company"));
    const QString key = keyFor(Company->Mfn());
    if (indexOfKey(key) > 0)
        return false;
    m_entries.push_back({key, Company});
    // Steps on by one rather than jumping to the new entry: filling an empty list gives 1, 2, 3,
    // so the newest is current, but adding to three entries at position 1 gives 2.
    moveTo(m_position == 0 ? 1 : m_position + 1);
    return true;
}

void CCompanies::Add(const std::shared_ptr<CCompany>& Company)
{
    guarded("CCompanies", "ICompanies_Add", [&] {
        if (!append(Company))
            raiseError(457, QStringLiteral("CCompanies.Add"),
                       QStringLiteral("This key is already associated with an element of this collection"));
    });
}

void CCompanies::AddHead(const std::shared_ptr<CCompany>& Company)
{
    guarded("CCompanies", "ICompanies_AddHead", [&] {
        if (!Company)
            raiseError(91, QStringLiteral("CCompanies.AddHead"), QStringLiteral("no company"));
        const QString key = keyFor(Company->Mfn());
        if (indexOfKey(key) > 0)
            raiseError(457, QStringLiteral("CCompanies.AddHead"),
                       QStringLiteral("This key is already associated with an element of this collection"));
        m_entries.insert(m_entries.begin(), {key, Company});
        // The existing entries moved up one place, so the position follows to keep the same
        // company current. With none set it stays 0, even for the first entry.
        if (m_position > 0)
            ++m_position;
    });
}

void CCompanies::Remove(qint32 Mfn)
{
    guarded("CCompanies", "ICompanies_Remove", [&] {
        const int index = indexOfKey(keyFor(Mfn));
        if (index == 0)
            return;
        // Steps off the company before it is erased; at the last entry this wraps to the first.
        if (m_position > 0 && m_current->Mfn() == Mfn)
            MoveToNext();
        m_entries.erase(m_entries.begin() + (index - 1));
        if (m_entries.empty()) {
            reset();
            return;
        }
        // Erasing shifts later entries down, so the position is found again by object. With A, B,
        // C and B current, removing B first moves to C at 3, then finds C at 2.
        if (m_position > 0) {
            m_position = 0;
            for (size_t i = 0; i < m_entries.size(); ++i)
                if (m_entries[i].company == m_current)
                    m_position = static_cast<int>(i) + 1;
            if (m_position == 0)
                reset();
        }
    });
}

void CCompanies::RemoveAll()
{
    m_entries.clear();
    reset();
}

void CCompanies::FillListBox(QListWidget* rList)
{
    guarded("CCompanies", "ICompanies_FillListBox", [&] {
        if (!rList)
            return;
        rList->clear();
        for (const Entry& e : m_entries) {
            auto* item = new QListWidgetItem(e.company->Name(), rList);
            item->setData(Qt::UserRole, e.company->Mfn());
        }
    });
}

std::shared_ptr<CCompany> CCompanies::Item(const QVariant& index)
{
    // A number is a position, not a record number; record 42 is found by the text "mfn=42".
    if (GVariant::isNumber(index)) {
        bool ok = false;
        const int position = index.toInt(&ok);
        if (!ok || position < 1 || position > Count())
            return nullptr;
        return m_entries[static_cast<size_t>(position - 1)].company;
    }
    const int position = indexOfKey(index.toString());
    return position > 0 ? m_entries[static_cast<size_t>(position - 1)].company : nullptr;
}

QList<std::shared_ptr<CCompany>> CCompanies::NewEnum()
{
    QList<std::shared_ptr<CCompany>> companies;
    for (const Entry& e : m_entries)
        companies.append(e.company);
    return companies;
}

void CCompanies::MoveToFirst()
{
    if (m_position > 0 && !m_entries.empty())
        moveTo(1);
}

void CCompanies::MoveToLast()
{
    if (m_position > 0 && !m_entries.empty())
        moveTo(Count());
}

void CCompanies::MoveToNext()
{
    if (m_position == 0 || m_entries.empty())
        return;
    if (m_position < Count())
        moveTo(m_position + 1);
    else
        MoveToFirst();
}

void CCompanies::MoveToPrevious()
{
    if (m_position == 0 || m_entries.empty())
        return;
    if (m_position >= 2)
        moveTo(m_position - 1);
    else
        MoveToLast();
}

std::shared_ptr<CCompany> CCompanies::Current() { return m_current; }

void CCompanies::setCurrentByMfn(qint32 Mfn)
{
    if (!Exists(Mfn))
        return;
    for (int position = 1; position <= Count(); ++position)
        if (m_entries[static_cast<size_t>(position - 1)].company->Mfn() == Mfn) {
            moveTo(position);
            return;
        }
}

// The copy has its own entries and position but shares the CCompany objects. Adding leaves its
// last company current, so the source's current one is selected afterwards.
std::shared_ptr<ICompanies> CCompanies::DeepCopy()
{
    return guarded("CCompanies", "ICompanies_DeepCopy", std::shared_ptr<ICompanies>(), [&] {
        auto copy = std::make_shared<CCompanies>();
        for (const Entry& e : m_entries)
            copy->Add(e.company);
        copy->setCurrentByMfn(m_current->Mfn());
        return std::static_pointer_cast<ICompanies>(copy);
    });
}
