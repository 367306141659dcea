#pragma once

#include "core/CValuePresenters.h"
#include "core/IValueModel.h"
#include "services/ICompanyDB.h"

#include <QString>
#include <functional>
#include <memory>

class CCompanyDbObservers;
class CHits;
class CMap;
class CSearchController;
class ICompanyDbObserver;
class IHelpWindow;

// The companies database over the ISIS master file "emp" and its inverted
// file: browsing company by company along the link fields of one of five
// orders, by sector, or through the hits of a keyword search; records shown
// as RTF by print format 600. A database that cannot be opened is reported
// and stays disabled (IsDbOk False); the program goes on without it.
class CCompanyDb : public ICompanyDB, public IValueModel, public std::enable_shared_from_this<CCompanyDb> {
public:
    // base: the path of the master and inverted files without extension;
    // empty takes the program's settings (GApp::CompCipar).
    explicit CCompanyDb(const QString& base = QString());
    ~CCompanyDb() override;
    CCompanyDb(const CCompanyDb&) = delete;
    CCompanyDb& operator=(const CCompanyDb&) = delete;

    // ICompanyDB
    qint32 Space() override { return m_space; }
    qint32 TempShelf() override { return kWorkShelf; }
    qint32 HitsSpace() override { return kHitShelf; }
    qint32 Order() override;
    void setOrder(qint32 eNewValue) override;
    QByteArray FormatRecord(qint32 lMfn, qint32& lSpace, qint32& lShelf) override;
    QString MapMfnToName(qint32 lMfn) override;
    QByteArray CurrentCompany() override;
    QString CurrentCompanyName() override;
    QString CurrentCompanyMfn() override;
    QByteArray CurrentHit() override;
    QString CurrentSectorName() override;
    QString CurrentHitName() override;
    qint32 CurrentHitMfn() override;
    qint32 HitCount() override;
    bool HasSearches() override { return m_hasSearches; }
    bool HasHits() override { return m_hasHits; }
    bool IsDbOk() override { return m_isDbOk; }
    QString SectorId(const QVariant& sSectorName) override;
    std::shared_ptr<CMap> CompaniesPerSector() override;
    void Create(qint32 hIsisApp) override;
    void SetCurrentHit(qint32 lMfn) override;
    void MoveToFirstCompany() override { moveToCompany(0); }
    void MoveToPreviousCompany() override { moveToCompany(3); }
    void MoveToNextCompany() override { moveToCompany(2); }
    void MoveToLastCompany() override { moveToCompany(1); }
    void MoveToSector(const QString& sSectorName) override;
    void MoveToFirstHit() override;
    void MoveToPreviousHit() override;
    void MoveToNextHit() override;
    void MoveToLastHit() override;
    void Search(const QString& sQuery) override;
    void SearchWizard() override;
    std::shared_ptr<CHits> ReturnHits(const QString& sQuery, bool fIsNaturalLanguage) override;
    void FillListboxWithHits(QListWidget* rList) override;
    qint32 HitsShelf() override { return kHitShelf; }
    QVariant ListOfSectors() override;
    QVariant ListOfStates() override;
    bool isNull() override { return false; }

    // IValueModel: presenters hear of every browse move; the value itself is empty.
    void subscribeMe(const std::shared_ptr<IValuePresenter>& Observer) override;
    QVariant Value() const override { return {}; }
    void setValue(const QVariant&) override {}
    void setValue(const ObjectRef&) override {}

    void subscribeObserver(const std::shared_ptr<ICompanyDbObserver>& rObserver);
    // The search wizard's two events.
    void m_rSearch_FinishedSearch(const std::shared_ptr<CHits>& rHits, bool fCancel, bool fNewSelection);
    void m_rSearch_beforeRedisplayingHelpWindow(const std::shared_ptr<IHelpWindow>& aHelpWindow);

    // The search wizard last made (none before the first SearchWizard).
    std::shared_ptr<CSearchController> searchController() const { return m_search; }
    // The record on a shelf rendered by the space's print format, as ANSI bytes
    // ending in one zero byte; with the relevance of the current hit when asked.
    QByteArray formatCompany(qint32 lMfn, qint32 lSpace, qint32 lShelf, bool fShowRelevance);
    // The query the stop words leave of free text ("" when none is left).
    static QString translate(const QString& sText);

    static constexpr qint32 kBrowseShelf = 0;
    static constexpr qint32 kHitShelf = 1;
    static constexpr qint32 kWorkShelf = 2;

private:
    void moveToCompany(int direction);
    void tellPresenters();
    void buildSectorMap();
    void loadCompanyOfTheDay();
    QVariant listOf(const QString& kind);
    std::shared_ptr<CHits> searchInDB(const QString& sQuery, bool fUpdateState, bool fIsNaturalLanguage);
    QString field(qint32 shelf, int tag, int size) const;
    bool reportNotOpened(int code);

    QString m_base;
    qint32 m_app = 0;
    qint32 m_space = 0;
    CValuePresenters m_presenters;
    std::shared_ptr<CCompanyDbObservers> m_observers;
    bool m_isDbOk = false;
    bool m_hasSearches = false;
    bool m_hasHits = false;
    bool m_dayCompany = false;
    std::shared_ptr<CMap> m_sectorMap;
    std::shared_ptr<CMap> m_perSector;
    std::shared_ptr<CHits> m_hits;
    std::shared_ptr<CSearchController> m_search;
};
