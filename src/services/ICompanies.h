#pragma once

#include "core/GVariant.h"

#include <QList>
#include <QString>
#include <memory>

class CCompany;
class QListWidget;

// An ordered list of company references with one current company. The lists
// hold references: one company object may sit in several lists at once.
class ICompanies : public virtual IObject {
public:
    virtual bool Exists(qint32 Mfn) = 0;
    virtual qint32 Count() = 0;
    virtual void Add(const std::shared_ptr<CCompany>& Company) = 0;
    virtual void Remove(qint32 Mfn) = 0;
    virtual void RemoveAll() = 0;
    // Clears the list box, then one line per company (its name, with the record
    // number as the line's item data).
    virtual void FillListBox(QListWidget* rList) = 0;
    // By 1-based position (a number) or by key ("mfn=" + record number); no
    // company, without a report, when there is none.
    virtual std::shared_ptr<CCompany> Item(const QVariant& index) = 0;
    // The companies in their stored order.
    virtual QList<std::shared_ptr<CCompany>> NewEnum() = 0;
    virtual void MoveToPrevious() = 0;
    virtual void MoveToNext() = 0;
    virtual void MoveToFirst() = 0;
    virtual void MoveToLast() = 0;
    virtual void AddHead(const std::shared_ptr<CCompany>& Company) = 0;
    virtual std::shared_ptr<CCompany> Current() = 0;
    virtual void setCurrentByMfn(qint32 Mfn) = 0;
    virtual std::shared_ptr<ICompanies> DeepCopy() = 0;
    virtual bool isNull() = 0;
};
