#pragma once

#include <QString>

struct IsisRecord;

// A master file (.mst) with its cross-reference file (.xrf) in the classic
// CDS/ISIS layout. Field data are UTF-8. Every routine returns IsisCode::Ok or
// a negative IsisCode; none throws, whatever the files hold.
class IsisMasterFile {
public:
    explicit IsisMasterFile(const QString& basePath);
    ~IsisMasterFile();
    IsisMasterFile(const IsisMasterFile&) = delete;
    IsisMasterFile& operator=(const IsisMasterFile&) = delete;

    // Path without extension.
    QString path() const { return m_basePath; }
    QString mstPath() const { return m_basePath + ".mst"; }
    QString xrfPath() const { return m_basePath + ".xrf"; }

    // Checks that both files exist and the control record is sound.
    int open();
    // Makes both files anew and empty (replacing any there).
    int create();

    // The number the next new record gets (records are 1 .. nextMfn()-1), read
    // from the file each time so that two spaces on one file agree; a negative
    // IsisCode when the file cannot be read.
    int nextMfn() const;
    // nextMfn() - 1, or the negative code.
    int recordCount() const;

    // Reads record mfn (status 1 when logically deleted): Ok, BadMfn,
    // RecordAbsent, CorruptFile or IoError.
    int read(int mfn, IsisRecord& out) const;

    // Writes the record: mfn 0 (or nextMfn()) appends a new record and sets
    // record.mfn; an existing mfn is updated. Ok, BadMfn, IoError.
    int write(IsisRecord& record);

private:
    QString m_basePath;
};
