#pragma once

#include "core/GVariant.h"

#include <QByteArray>
#include <QString>
#include <memory>

class CHits;
class CMap;
class QListWidget;

// The companies database as the rest of the program sees it: handles and shelves,
// the browse order, formatted records, the current company and search hit,
// browsing and searching.
class ICompanyDB : public virtual IObject {
public:
    virtual qint32 Space() = 0;
    virtual qint32 TempShelf() = 0;
    virtual qint32 HitsSpace() = 0;
    virtual qint32 Order() = 0;
    virtual void setOrder(qint32 eNewValue) = 0;
    // The record rendered as RTF (ANSI bytes ending in one zero byte); empty when nothing could be.
    virtual QByteArray FormatRecord(qint32 lMfn, qint32& lSpace, qint32& lShelf) = 0;
    virtual QString MapMfnToName(qint32 lMfn) = 0;
    virtual QByteArray CurrentCompany() = 0;
    virtual QString CurrentCompanyName() = 0;
    virtual QString CurrentCompanyMfn() = 0;
    virtual QByteArray CurrentHit() = 0;
    virtual QString CurrentSectorName() = 0;
    virtual QString CurrentHitName() = 0;
    virtual qint32 CurrentHitMfn() = 0;
    virtual qint32 HitCount() = 0;
    virtual bool HasSearches() = 0;
    virtual bool HasHits() = 0;
    virtual bool IsDbOk() = 0;
    virtual QString SectorId(const QVariant& sSectorName) = 0;
    // Sector name -> number of companies.
    virtual std::shared_ptr<CMap> CompaniesPerSector() = 0;
    virtual void Create(qint32 hIsisApp) = 0;
    virtual void SetCurrentHit(qint32 lMfn) = 0;
    virtual void MoveToFirstCompany() = 0;
    virtual void MoveToPreviousCompany() = 0;
    virtual void MoveToNextCompany() = 0;
    virtual void MoveToLastCompany() = 0;
    virtual void MoveToSector(const QString& sSectorName) = 0;
    virtual void MoveToFirstHit() = 0;
    virtual void MoveToPreviousHit() = 0;
    virtual void MoveToNextHit() = 0;
    virtual void MoveToLastHit() = 0;
    virtual void Search(const QString& sQuery) = 0;
    virtual void SearchWizard() = 0;
    // A ranked hit list, leaving the database's own state alone.
    virtual std::shared_ptr<CHits> ReturnHits(const QString& sQuery, bool fIsNaturalLanguage) = 0;
    // Fills the list best hit first.
    virtual void FillListboxWithHits(QListWidget* rList) = 0;
    virtual qint32 HitsShelf() = 0;
    // Arrays of texts, or Empty.
    virtual QVariant ListOfSectors() = 0;
    virtual QVariant ListOfStates() = 0;
    virtual bool isNull() = 0;
};
