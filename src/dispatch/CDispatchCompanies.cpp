// The target companies of a database dispatch.

#include "dispatch/CDispatch.h"

#include "controls/GListBox.h"
#include "core/ErrorGuard.h"
#include "model/dispatches/CDispatchRecord.h"
#include "services/CCompanies.h"
#include "services/CCompany.h"
#include "services/GCompany.h"
#include "services/GUtil.h"
#include "services/ICompanyDB.h"

#include <QListWidget>

// Keeps the target companies in m_companies and makes changes to them known through signals. When
// the head of the list is added or lost, the address list is rebuilt and AddressListChanged goes
// out; when the current company is set or moved, CompanyChanged goes out, with true for a choice
// by number and false for a step. The list and the current number travel to and from storage
// through CDispatchRecord, where a number of 0 means no current company.
qint32 CDispatch::NumOfCompanies() const
{
    return guarded("CDispatch.cls", "NumOfCompanies", 0, [&] { return m_companies->Count(); });
}

void CDispatch::rebuildAddressList()
{
    m_addressList = makeAddressList();
    emit AddressListChanged(this);
}

// Returns true only when the number was new to the list. A duplicate changes neither the list nor
// m_isDirty: adding 12 to 5, 12 gives false and keeps the order.
bool CDispatch::AddCompany(const QString& sName, qint32 lMfn, bool toHead)
{
    return guarded("CDispatch.cls", "AddCompany", false, [&] {
        if (m_type != dtDatabase)
            return false;
        bool added = false;
        if (!m_companies->Exists(lMfn)) {
            const auto company = GCompany::makeCompany(sName, lMfn);
            if (toHead)
                m_companies->AddHead(company);
            else
                m_companies->Add(company);
            m_isDirty = true;
            added = true;
        }
        if (toHead)
            rebuildAddressList();
        return added;
    });
}

void CDispatch::RemoveCompanies(const QList<qint32>& aMfns)
{
    guarded("CDispatch.cls", "RemoveCompanies", [&] {
        const auto first = m_companies->Item(1);
        // Positions count from 1, and 0 stands for no head. Removing 7 from 5, 7, 9 leaves head 5
        // and stays silent; removing 5 makes 7 the head and rebuilds once, after the whole loop.
        const qint32 firstMfn = first ? first->Mfn() : 0;
        for (const qint32 mfn : aMfns)
            m_companies->Remove(mfn);
        // An emptied list has lost its head too.
        const auto head = m_companies->Item(1);
        if ((head ? head->Mfn() : 0) != firstMfn)
            rebuildAddressList();
    });
}

bool CDispatch::FindCompany(qint32 lMfn) const
{
    return guarded("CDispatch.cls", "FindCompany", false, [&] { return m_companies->Exists(lMfn); });
}

qint32 CDispatch::CurrentMfn() const
{
    return guarded("CDispatch.cls", "CurrentMfn", 0, [&] {
        const auto current = m_companies->Current();
        return current ? current->Mfn() : 0;
    });
}

void CDispatch::setCurrentMfn(qint32 lMfn)
{
    guarded("CDispatch.cls", "CurrentMfn", [&] {
        m_companies->setCurrentByMfn(lMfn);
        emit CompanyChanged(this, true);
    });
}

void CDispatch::showCompany(qint32 lMfn)
{
    guarded("CDispatch.cls", "showCompany", [&] {
        if (m_type != dtDatabase || !m_companies->Exists(lMfn))
            return;
        // What an editor holds is stored before the letter shows another company.
        emit aboutToSave(this);
        // This raises CompanyChanged, so listeners get aboutToSave, CompanyChanged and
        // coverLetterChanged in that order.
        setCurrentMfn(lMfn);
        m_isDirty = true;
        emit coverLetterChanged(this);
    });
}

void CDispatch::companiesToRecord(CDispatchRecord& record) const
{
    record.companies.clear();
    record.currentCompany = 0;
    if (m_type != dtDatabase)
        return;
    for (const auto& company : m_companies->NewEnum())
        record.companies.append({company->Mfn(), company->Name()});
    const auto current = m_companies->Current();
    record.currentCompany = current ? current->Mfn() : 0;
}

void CDispatch::companiesFromRecord(const CDispatchRecord& record)
{
    auto list = std::make_shared<CCompanies>();
    // The fresh list is put in place before the type check, so a record of another type leaves an
    // empty list, not a null pointer or the previous companies.
    m_companies = list;
    if (record.type != dtDatabase)
        return;
    const bool named = m_companyDb && m_companyDb->Space() > 0;
    for (const CDispatchRecord::Company& c : record.companies) {
        // The database's name when it is open; the stored one otherwise.
        const QString fromDb = named ? m_companyDb->MapMfnToName(c.mfn) : QString();
        list->append(GCompany::makeCompany(fromDb.isEmpty() ? c.name : fromDb, c.mfn));
    }
    // Gives the list a starting position before the stored number, which may be 0, is looked up.
    list->MoveToFirst();
    list->setCurrentByMfn(record.currentCompany);
}

QString CDispatch::CurrentName() const
{
    return guarded("CDispatch.cls", "CurrentName", QString(), [&] {
        const auto current = m_companies->Current();
        return current ? current->Name() : QString();
    });
}

// The signal follows each move without a check that the position really changed.
void CDispatch::moveCompany(void (ICompanies::*move)())
{
    guarded("CDispatch.cls", "MoveToCompany", [&] {
        (m_companies.get()->*move)();
        emit CompanyChanged(this, false);
    });
}

void CDispatch::MoveToPreviousCompany() { moveCompany(&ICompanies::MoveToPrevious); }
void CDispatch::MoveToFirstCompany() { moveCompany(&ICompanies::MoveToFirst); }
void CDispatch::MoveToNextCompany() { moveCompany(&ICompanies::MoveToNext); }
void CDispatch::MoveToLastCompany() { moveCompany(&ICompanies::MoveToLast); }

// Callers get what DeepCopy returns, so the target list itself is edited through AddCompany and
// RemoveCompanies.
std::shared_ptr<ICompanies> CDispatch::Companies() const
{
    return guarded("CDispatch.cls", "Companies", std::shared_ptr<ICompanies>(), [&] { return m_companies->DeepCopy(); });
}

void CDispatch::FillListboxWithSelection(QListWidget* rList)
{
    guarded("CDispatch.cls", "FillListboxWithSelection", [&] { m_companies->FillListBox(rList); });
}

// Drops the rows of removed companies. Row by row this works only if rows and companies stand in
// the same order.
void CDispatch::SyncListboxWithSelection(QListWidget* rList)
{
    guarded("CDispatch.cls", "SyncListboxWithSelection", [&] {
        if (m_type == dtNone || !rList)
            return;
        GUtil::SetRedraw(rList, false);
        const qint32 companies = m_companies->Count();
        if (rList->count() > companies) {
            // When at least half the rows are gone, a refill replaces the single deletions: 10
            // rows and 5 companies refill, 10 rows and 6 do not.
            if (rList->count() / 2 >= companies) {
                FillListboxWithSelection(rList);
            } else {
                qint32 i = 1;
                int j = 0;
                while (i <= companies && j < rList->count()) {
                    const auto company = m_companies->Item(i);
                    if (company && company->Mfn() == rList->item(j)->data(Qt::UserRole).toInt()) {
                        ++i;
                        ++j;
                    } else {
                        // takeItem hands over ownership, hence the delete. The next row slides
                        // into j, so j stays: with rows 5, 7, 9 and companies 5, 9, row 7 goes and
                        // 9 is compared next.
                        delete rList->takeItem(j);
                    }
                }
                // Rows left after the last company matched belong to removed companies.
                if (j < rList->count())
                    GListBox::removeTail(rList, j);
            }
        }
        GUtil::SetRedraw(rList, true);
        rList->update();
    });
}

void CDispatch::onFinishedSearch(const std::shared_ptr<ICompanies>& rHits, bool fCancel, bool fNewSelection)
{
    guarded("CDispatch", "m_SearchController_FinishedSearch", [&] {
        if (fCancel || !fNewSelection)
            return;
        startWizard(dtDatabase, {}, rHits);
    });
}
