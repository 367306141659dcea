#include "companies/CSearchHits.h"

#include "companies/GRelevance.h"
#include "core/CSet.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/QXUTIL.h"
#include "platform/isis/IsisLib.h"

namespace {

const char* const kCSearchHitsModule = "CSearchHits";
constexpr int kFieldBuffer = 150;

QString field(int space, int shelf, int tag)
{
    QString text;
    if (IsisRecField(space, shelf, tag, 1, text, kFieldBuffer) <= 0)
        return {};
    return GString::upToNul(text);
}

// A missing or non-numeric value reads as 0, so one bad record does not stop the load.
qint64 wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

void CSearchHit::Create(qint32 lMfn, float lSales, float lEmployees, qint32 lSectorCode, qint32 lStateCode,
                        qint32 lRelevance, const QString& sName)
{
    m_mfn = lMfn;
    m_sales = lSales;
    m_employees = lEmployees;
    m_sectorCode = lSectorCode;
    m_stateCode = lStateCode;
    m_relevance = lRelevance;
    m_name = sName;
}

void CSearchHitVector::Add(const std::shared_ptr<CSearchHit>& NewHit)
{
    if (m_items.size() == m_items.capacity())
        m_items.reserve(m_items.size() + 1 + kGrowth);
    m_items.push_back(NewHit);
}

std::shared_ptr<CSearchHit> CSearchHitVector::Item(qint32 index) const
{
    if (index < 1 || index > Count())
        return {};
    return m_items[size_t(index - 1)];
}

void CSearchHits::Create(int hApp, int hSpace, int hShelf, const QString& sSearchString)
{
    guarded(kCSearchHitsModule, "Create", [&] {
        const GRelevance::RankedSearch search = GRelevance::searchAndRank(hApp, hSpace, sSearchString);
        if (search.postings < 1)
            return;
        m_hits = CSearchHitVector();
        for (const CWeightedRecord& r : search.kept) {
            if (IsisRecRead(hSpace, hShelf, r.mfn) != 0)
                continue;
            auto hit = std::make_shared<CSearchHit>();
            hit->Create(r.mfn, float(wholeNumber(field(hSpace, hShelf, 110))),
                        float(wholeNumber(field(hSpace, hShelf, 120))), qint32(wholeNumber(field(hSpace, hShelf, 70))),
                        qint32(wholeNumber(QXUTIL::GetSubFieldAnyCase(field(hSpace, hShelf, 14), u'p'))), r.score,
                        field(hSpace, hShelf, 10));
            m_hits.Add(hit);
        }
    });
}

qint32 CSearchHits::StateAndSectorCount() const
{
    qint32 n = 0;
    for (qint32 i = 1; i <= m_hits.Count(); ++i)
        n += m_hits.Item(i)->DiscardedByStateOrSector() ? 0 : 1;
    return n;
}

qint32 CSearchHits::SalesAndEmployeesCount() const
{
    qint32 n = 0;
    for (qint32 i = 1; i <= m_hits.Count(); ++i) {
        const auto hit = m_hits.Item(i);
        n += hit->DiscardedByStateOrSector() || hit->DiscardedBySalesOrEmployees() ? 0 : 1;
    }
    return n;
}

void CSearchHits::FilterByStateAndSector(const std::shared_ptr<CSet>& rSectors, const std::shared_ptr<CSet>& rStates)
{
    guarded(kCSearchHitsModule, "FilterByStateAndSector", [&] {
        for (qint32 i = 1; i <= m_hits.Count(); ++i) {
            const auto hit = m_hits.Item(i);
            const bool kept = rSectors && rStates && rStates->Exists(QVariant(hit->StateCode())) &&
                              rSectors->Exists(QVariant(hit->SectorCode()));
            hit->setDiscardedByStateOrSector(!kept);
        }
    });
}

void CSearchHits::FilterBySalesAndEmployees(float lMaxSales, float lMinSales, float lMaxEmployees, float lMinEmployees,
                                            bool fNullSalesFilter, bool fNullEmployeesFilter)
{
    guarded(kCSearchHitsModule, "FilterBySalesAndEmployees", [&] {
        if (fNullSalesFilter && fNullEmployeesFilter) {
            nullFilter();
            return;
        }
        if (fNullSalesFilter || fNullEmployeesFilter)
            nullFilter();
        normalFilter(lMaxSales, lMinSales, lMaxEmployees, lMinEmployees, fNullSalesFilter, fNullEmployeesFilter);
    });
}

void CSearchHits::nullFilter()
{
    for (qint32 i = 1; i <= m_hits.Count(); ++i)
        m_hits.Item(i)->setDiscardedBySalesOrEmployees(false);
}

void CSearchHits::normalFilter(float lMaxSales, float lMinSales, float lMaxEmployees, float lMinEmployees,
                               bool fNullSalesFilter, bool fNullEmployeesFilter)
{
    for (qint32 i = 1; i <= m_hits.Count(); ++i) {
        const auto hit = m_hits.Item(i);
        const bool salesOk = lMinSales <= hit->Sales() && hit->Sales() <= lMaxSales;
        const bool employeesOk = lMinEmployees <= hit->Employees() && hit->Employees() <= lMaxEmployees;
        bool kept = salesOk && employeesOk;
        if (fNullSalesFilter)
            kept = employeesOk;
        else if (fNullEmployeesFilter)
            kept = salesOk;
        hit->setDiscardedBySalesOrEmployees(!kept);
    }
}
