#pragma once

#include "services/ICompanies.h"

class CCompanies;

// The ranked hit list of a search. Hits are added worst first and read best
// first: the first hit is the last one stored, and the moves run the stored
// list backwards.
class CHits : public ICompanies {
public:
    CHits();
    ~CHits() override;

    bool Exists(qint32 Mfn) override;
    qint32 Count() override;
    // Raises MaxScore to the hit's score when that is greater, then appends it.
    void Add(const std::shared_ptr<CCompany>& Company) override;
    void Remove(qint32 Mfn) override;
    void RemoveAll() override;
    // Best first.
    void FillListBox(QListWidget* rList) override;
    // On the stored order: position 1 is the worst hit.
    std::shared_ptr<CCompany> Item(const QVariant& index) override;
    QList<std::shared_ptr<CCompany>> NewEnum() override;
    void MoveToPrevious() override;
    void MoveToNext() override;
    void MoveToFirst() override;
    void MoveToLast() override;
    // At the worst end; MaxScore stays.
    void AddHead(const std::shared_ptr<CCompany>& Company) override;
    std::shared_ptr<CCompany> Current() override;
    void setCurrentByMfn(qint32 Mfn) override;
    // A plain list in stored order (worst first).
    std::shared_ptr<ICompanies> DeepCopy() override;
    bool isNull() override { return false; }

    qint32 MaxScore() const { return m_maxScore; }
    // A plain list, best first; its current company is its last (the worst hit).
    std::shared_ptr<CCompanies> makeCompaniesInstance();

private:
    std::shared_ptr<CCompanies> m_list;
    qint32 m_maxScore = 0;
};
