#pragma once

#include "services/ICompanyDB.h"

// The companies database that holds nothing and does nothing: its callers find no
// record and carry on with empty names and addresses.
class CCompanyDbNull : public ICompanyDB {
public:
    qint32 Space() override { return 0; }
    qint32 TempShelf() override { return 0; }
    qint32 HitsSpace() override { return 0; }
    qint32 Order() override { return 711; }
    void setOrder(qint32) override {}
    QByteArray FormatRecord(qint32, qint32&, qint32&) override { return {}; }
    QString MapMfnToName(qint32) override { return {}; }
    QByteArray CurrentCompany() override { return {}; }
    QString CurrentCompanyName() override { return {}; }
    QString CurrentCompanyMfn() override { return {}; }
    QByteArray CurrentHit() override { return {}; }
    QString CurrentSectorName() override { return {}; }
    QString CurrentHitName() override { return {}; }
    qint32 CurrentHitMfn() override { return 0; }
    qint32 HitCount() override { return 0; }
    bool HasSearches() override { return false; }
    bool HasHits() override { return false; }
    bool IsDbOk() override { return true; }
    QString SectorId(const QVariant&) override { return {}; }
    // A new empty map on every read.
    std::shared_ptr<CMap> CompaniesPerSector() override;
    void Create(qint32) override {}
    void SetCurrentHit(qint32) override {}
    void MoveToFirstCompany() override {}
    void MoveToPreviousCompany() override {}
    void MoveToNextCompany() override {}
    void MoveToLastCompany() override {}
    void MoveToSector(const QString&) override {}
    void MoveToFirstHit() override {}
    void MoveToPreviousHit() override {}
    void MoveToNextHit() override {}
    void MoveToLastHit() override {}
    void Search(const QString&) override {}
    void SearchWizard() override {}
    // A new empty hit list on every call.
    std::shared_ptr<CHits> ReturnHits(const QString&, bool) override;
    // The list is not touched.
    void FillListboxWithHits(QListWidget*) override {}
    qint32 HitsShelf() override { return 0; }
    QVariant ListOfSectors() override { return {}; }
    QVariant ListOfStates() override { return {}; }
    bool isNull() override { return true; }
};
