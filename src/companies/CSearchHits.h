#pragma once

#include "core/GVariant.h"

#include <QString>
#include <memory>
#include <vector>

class CSet;

// One company found by the search wizard's keyword search, with the figures
// its filters look at and the two marks they set.
class CSearchHit : public IObject {
public:
    void Create(qint32 lMfn, float lSales, float lEmployees, qint32 lSectorCode, qint32 lStateCode,
                qint32 lRelevance, const QString& sName);
    qint32 Mfn() const { return m_mfn; }
    float Sales() const { return m_sales; }
    float Employees() const { return m_employees; }
    QString Name() const { return m_name; }
    qint32 StateCode() const { return m_stateCode; }
    qint32 SectorCode() const { return m_sectorCode; }
    qint32 Relevance() const { return m_relevance; }
    bool DiscardedBySalesOrEmployees() const { return m_bySalesOrEmployees; }
    void setDiscardedBySalesOrEmployees(bool value) { m_bySalesOrEmployees = value; }
    bool DiscardedByStateOrSector() const { return m_byStateOrSector; }
    void setDiscardedByStateOrSector(bool value) { m_byStateOrSector = value; }

private:
    qint32 m_mfn = 0;
    float m_sales = 0;
    float m_employees = 0;
    qint32 m_sectorCode = 0;
    qint32 m_stateCode = 0;
    qint32 m_relevance = 0;
    QString m_name;
    bool m_bySalesOrEmployees = false;
    bool m_byStateOrSector = false;
};

// A growable array of hits, positions from 1; its room grows 256 at a time.
class CSearchHitVector {
public:
    CSearchHitVector() { m_items.reserve(kGrowth); }
    void Add(const std::shared_ptr<CSearchHit>& NewHit);
    qint32 Count() const { return qint32(m_items.size()); }
    // None for a position outside 1 to Count.
    std::shared_ptr<CSearchHit> Item(qint32 index) const;
    size_t Room() const { return m_items.capacity(); }

    static constexpr size_t kGrowth = 256;

private:
    std::vector<std::shared_ptr<CSearchHit>> m_items;
};

// The raw hits of the search wizard's keyword search, worst first, and the
// wizard's two filters over them.
class CSearchHits : public IObject {
public:
    // Searches the ready ISIS query and loads the best hits with their figures.
    void Create(int hApp, int hSpace, int hShelf, const QString& sSearchString);
    qint32 RawCount() const { return m_hits.Count(); }
    qint32 Count() const { return m_hits.Count(); }
    qint32 StateAndSectorCount() const;
    qint32 SalesAndEmployeesCount() const;
    // Sets every hit's state-or-sector mark; a missing set marks every hit.
    void FilterByStateAndSector(const std::shared_ptr<CSet>& rSectors, const std::shared_ptr<CSet>& rStates);
    // Sets every hit's sales-or-employees mark; bounds included.
    void FilterBySalesAndEmployees(float lMaxSales, float lMinSales, float lMaxEmployees, float lMinEmployees,
                                   bool fNullSalesFilter, bool fNullEmployeesFilter);
    void nullFilter();
    void normalFilter(float lMaxSales, float lMinSales, float lMaxEmployees, float lMinEmployees,
                      bool fNullSalesFilter, bool fNullEmployeesFilter);
    std::shared_ptr<CSearchHit> Item(qint32 lIndex) const { return m_hits.Item(lIndex); }

private:
    CSearchHitVector m_hits;
};
