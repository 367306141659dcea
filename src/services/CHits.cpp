/*
 * Wraps a plain company list whose stored order runs from worst to best, and turns it round for
 * reading. Lookups and removal pass straight through, while moves and list filling go backwards.
 * m_maxScore only rises, whatever is removed later.
 */
#include "services/CHits.h"

#include "services/CCompanies.h"
#include "services/CCompany.h"
#include "core/ErrorGuard.h"

#include <QListWidget>

CHits::CHits() : m_list(std::make_shared<CCompanies>()) {}
CHits::~CHits() = default;

bool CHits::Exists(qint32 Mfn) { return m_list->Exists(Mfn); }
qint32 CHits::Count() { return m_list->Count(); }

// The score is compared before the list takes the hit, since afterwards Exists would find it.
// MaxScore starts at 0, so negative scores do not show in it.
void CHits::Add(const std::shared_ptr<CCompany>& Company)
{
    // A hit refused for its record number leaves MaxScore as it was.
    if (Company && !m_list->Exists(Company->Mfn()) && Company->Score() > m_maxScore)
        m_maxScore = Company->Score();
    m_list->Add(Company);
}

void CHits::Remove(qint32 Mfn) { m_list->Remove(Mfn); }
void CHits::RemoveAll() { m_list->RemoveAll(); }

void CHits::FillListBox(QListWidget* rList)
{
    guarded("CHits", "ICompanies_FillListBox", [&] {
        if (!rList)
            return;
        rList->clear();
        const auto hits = m_list->NewEnum();
        for (auto it = hits.crbegin(); it != hits.crend(); ++it) {
            auto* item = new QListWidgetItem((*it)->Name(), rList);
            item->setData(Qt::UserRole, (*it)->Mfn());
        }
    });
}

std::shared_ptr<CCompany> CHits::Item(const QVariant& index) { return m_list->Item(index); }
QList<std::shared_ptr<CCompany>> CHits::NewEnum() { return m_list->NewEnum(); }
// Each move calls its opposite: with scores 10, 40, 90 stored, MoveToFirst lands on 90 at position
// 3 and MoveToNext then goes to 40.
void CHits::MoveToPrevious() { m_list->MoveToNext(); }
void CHits::MoveToNext() { m_list->MoveToPrevious(); }
void CHits::MoveToFirst() { m_list->MoveToLast(); }
void CHits::MoveToLast() { m_list->MoveToFirst(); }
void CHits::AddHead(const std::shared_ptr<CCompany>& Company) { m_list->AddHead(Company); }
std::shared_ptr<CCompany> CHits::Current() { return m_list->Current(); }
void CHits::setCurrentByMfn(qint32 Mfn) { m_list->setCurrentByMfn(Mfn); }
std::shared_ptr<ICompanies> CHits::DeepCopy() { return m_list->DeepCopy(); }

std::shared_ptr<CCompanies> CHits::makeCompaniesInstance()
{
    return guarded("CHits", "makeCompaniesInstance", std::shared_ptr<CCompanies>(), [&] {
        auto companies = std::make_shared<CCompanies>();
        const auto hits = m_list->NewEnum();
        // Adding in reverse to an empty list leaves the last one added current; the CCompany
        // objects are shared, not copied.
        for (auto it = hits.crbegin(); it != hits.crend(); ++it)
            companies->Add(*it);
        return companies;
    });
}
