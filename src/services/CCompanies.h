#pragma once

#include "services/ICompanies.h"

#include <vector>

// The plain list of companies: each under the key "mfn=" + its record number,
// so a record number occurs once. Moves wrap around at either end; while no
// position is set the current company is an empty placeholder outside the list.
class CCompanies : public ICompanies {
public:
    CCompanies();

    bool Exists(qint32 Mfn) override;
    qint32 Count() override;
    // Appends; a record number already in the list is reported and changes nothing.
    void Add(const std::shared_ptr<CCompany>& Company) override;
    void Remove(qint32 Mfn) override;
    void RemoveAll() override;
    void FillListBox(QListWidget* rList) override;
    std::shared_ptr<CCompany> Item(const QVariant& index) override;
    QList<std::shared_ptr<CCompany>> NewEnum() override;
    void MoveToPrevious() override;
    void MoveToNext() override;
    void MoveToFirst() override;
    void MoveToLast() override;
    void AddHead(const std::shared_ptr<CCompany>& Company) override;
    std::shared_ptr<CCompany> Current() override;
    void setCurrentByMfn(qint32 Mfn) override;
    std::shared_ptr<ICompanies> DeepCopy() override;
    bool isNull() override { return false; }

    // The key a company is stored under.
    static QString keyFor(qint32 Mfn);
    // Appends like Add; False (and nothing changed) for a record number already held.
    bool append(const std::shared_ptr<CCompany>& Company);

private:
    struct Entry {
        QString key;
        std::shared_ptr<CCompany> company;
    };

    int indexOfKey(const QString& key) const;
    void moveTo(int position);
    void reset();

    std::vector<Entry> m_entries;
    int m_position = 0; // 1-based; 0 while none is set
    std::shared_ptr<CCompany> m_current;
};
