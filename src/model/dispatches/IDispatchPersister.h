#pragma once

#include <QString>

struct CDispatchRecord;

// Where a dispatch's data is kept.
class IDispatchPersister {
public:
    virtual ~IDispatchPersister() = default;
    // Writes the dispatch's data to the file at path.
    virtual void save(const CDispatchRecord& record, const QString& path) = 0;
    // Fills the record from the file at path and gives it the name.
    virtual void load(CDispatchRecord& record, const QString& name, const QString& path) = 0;
};
