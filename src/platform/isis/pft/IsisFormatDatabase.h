#pragma once

#include <QString>

struct IsisRecord;

// What a print format may reach beyond its own record: the records of its own
// database through ref() and the keys of its inverted file through l().
// Nothing else (no file, no command) is reachable from a format.
class IsisFormatDatabase {
public:
    virtual ~IsisFormatDatabase() = default;
    // The first record posted under the key (already upper-cased), 0 when none.
    virtual int lookup(const QString& key) const = 0;
    // Record mfn; false when there is no such active record.
    virtual bool readRecord(int mfn, IsisRecord& record) const = 0;
};
