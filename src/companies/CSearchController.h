#pragma once

#include "core/CEvent.h"
#include "wizard/CWizardControllerBase.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QStringList>
#include <QVariant>
#include <memory>

class CHits;
class CSearchHits;
class CSet;
class CWizard;
class IHelpWindow;

// The company-search wizard: keywords, then sectors and provinces, then ranges
// of sales and employees, then a report. It keeps what the pages chose and the
// raw hits of the last keyword search; Finish hands the hits that passed every
// filter to its owner in FinishedSearch, Cancel (confirmed) hands none.
class CSearchController : public CWizardControllerBase, public std::enable_shared_from_this<CSearchController> {
public:
    CSearchController();
    ~CSearchController() override;

    // Builds and starts the wizard. vSectors, vStates: the database's names,
    // arrays from 0 (a name's position from 1 is its code).
    void Create(bool fNewSel, int hHitsSpace, int lHitsShelf, int hIsisApp, const QVariant& vSectors,
                const QVariant& vStates);
    // The window the wizard belongs to and stays in front of (before Create).
    void setOwnerWindow(QWidget* owner) { m_owner = owner; }
    void FilterBySalesAndEmployees(float lMaxSales, float lMinSales, float lMaxEmployees, float lMinEmployees,
                                   bool fNullSalesFilter, bool fNullEmployeesFilter);
    // Sets of positions from 1 in ListOfSectors / ListOfStates; none when nothing is checked.
    void FilterByStateAndSector(const std::shared_ptr<CSet>& rSectors, const std::shared_ptr<CSet>& rStates);
    // A new keyword search: its words become Keywords, its query drops the stop words.
    void KeywordSearch(const QString& sRawText);

    bool NewSelection() const { return m_newSelection; }
    int Space() const { return m_space; }
    int Shelf() const { return m_shelf; }
    int IsisApp() const { return m_app; }
    QStringList ListOfSectors() const { return m_sectors; }
    QStringList ListOfStates() const { return m_states; }
    QStringList Keywords() const { return m_keywords; }
    void setKeywords(const QStringList& value) { m_keywords = value; }
    // Empty lists stand for "no value".
    QStringList IncludedSectors() const { return m_includedSectors; }
    void setIncludedSectors(const QStringList& value) { m_includedSectors = value; }
    QStringList ExcludedSectors() const { return m_excludedSectors; }
    void setExcludedSectors(const QStringList& value) { m_excludedSectors = value; }
    QStringList IncludedStates() const { return m_includedStates; }
    void setIncludedStates(const QStringList& value) { m_includedStates = value; }
    QStringList ExcludedStates() const { return m_excludedStates; }
    void setExcludedStates(const QStringList& value) { m_excludedStates = value; }
    bool SalesQuery() const { return m_salesQuery; }
    void setSalesQuery(bool value) { m_salesQuery = value; }
    bool EmployeesQuery() const { return m_employeesQuery; }
    void setEmployeesQuery(bool value) { m_employeesQuery = value; }
    QString SalesFrom() const { return m_salesFrom; }
    void setSalesFrom(const QString& value) { m_salesFrom = value; }
    QString SalesTo() const { return m_salesTo; }
    void setSalesTo(const QString& value) { m_salesTo = value; }
    QString EmployeesFrom() const { return m_employeesFrom; }
    void setEmployeesFrom(const QString& value) { m_employeesFrom = value; }
    QString EmployeesTo() const { return m_employeesTo; }
    void setEmployeesTo(const QString& value) { m_employeesTo = value; }

    qint32 RawCount() const;
    qint32 StateAndSectorCount() const;
    qint32 SalesAndEmployeesCount() const;
    std::shared_ptr<CSearchHits> RawHits() const { return m_rawHits; }

    // The closing report (GSearchReport) of what the pages chose.
    QString makeReport() const;
    // The hits that passed both filters, in the raw hits' order (worst first).
    std::shared_ptr<CHits> SaveResults() const;

    // IWizardController
    bool beforeStep(int) override { return true; }
    bool OnCancel() override;
    void onTerminate() override;
    void startWizard() override {}

    // rHits: none when cancelled.
    CEvent<std::shared_ptr<CHits>, bool, bool> FinishedSearch;
    CEvent<std::shared_ptr<IHelpWindow>> beforeRedisplayingHelpWindow;

private:
    void helpRedisplayed() override;
    void closeWindows();

    bool m_newSelection = false;
    int m_space = 0;
    int m_shelf = 0;
    int m_app = 0;
    QStringList m_sectors, m_states, m_keywords;
    QStringList m_includedSectors, m_excludedSectors, m_includedStates, m_excludedStates;
    bool m_salesQuery = false;
    bool m_employeesQuery = false;
    QString m_salesFrom, m_salesTo, m_employeesFrom, m_employeesTo;
    std::shared_ptr<CSearchHits> m_rawHits;
    QPointer<QWidget> m_owner;
};
