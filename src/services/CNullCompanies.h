#pragma once

#include "services/ICompanies.h"

// The list that is always empty and ignores every change.
class CNullCompanies : public ICompanies {
public:
    bool Exists(qint32) override { return false; }
    qint32 Count() override { return 0; }
    void Add(const std::shared_ptr<CCompany>&) override {}
    void Remove(qint32) override {}
    void RemoveAll() override {}
    void FillListBox(QListWidget*) override {}
    // A new empty company on every call.
    std::shared_ptr<CCompany> Item(const QVariant& index) override;
    QList<std::shared_ptr<CCompany>> NewEnum() override { return {}; }
    void MoveToPrevious() override {}
    void MoveToNext() override {}
    void MoveToFirst() override {}
    void MoveToLast() override {}
    void AddHead(const std::shared_ptr<CCompany>&) override {}
    // A new empty company on every call.
    std::shared_ptr<CCompany> Current() override;
    void setCurrentByMfn(qint32) override {}
    std::shared_ptr<ICompanies> DeepCopy() override;
    bool isNull() override { return true; }
};
