#pragma once

#include "core/CKeyedList.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class CEmailLog;
class IDateEx;

// The log of the e-mails a dispatch was sent in, in the order they were sent;
// positions count from 1, keys are optional and unique. Its text form is every
// entry's text form followed by ",".
class CEmailLogs {
public:
    CEmailLogs();

    using Entry = std::shared_ptr<CEmailLog>;

    void AddLog(const Entry& CEmItem, const QVariant& VarKey = {});
    void Add(const QString& Recipient, const std::shared_ptr<IDateEx>& When, const QVariant& VarKey = {});
    // VarIndex: a position from 1, or a key.
    void Remove(const QVariant& VarIndex);
    // Nothing when there is no such entry (no report).
    Entry Item(const QVariant& VarIndex) const;
    bool Exists(const QVariant& VarIndex) const;
    int Count() const { return m_items.Count(); }
    void Clear();
    std::vector<Entry> NewEnum() const;

    QString IsisRepresentation() const;
    // Replaces every entry by the pieces of the text split at ",".
    void LoadFromIsisRepresentation(const QString& IsisString);

private:
    CKeyedList<Entry> m_items;
};
