#pragma once

#include <QString>

struct IsisRecord;
namespace IsisMstLayout {
struct Control;
}

// A master file (.mst) with its cross-reference file (.xrf) in the classic
// CDS/ISIS layout (IsisMstLayout). Field data are UTF-8. Every routine returns
// IsisCode::Ok (or a count) or a negative IsisCode; none throws or loops on
// damaged files. The files are opened for each call, so several spaces bound
// to one file see each other's writes.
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

    // Ok when both files are there and the control record is sound;
    // NoMasterFile when the master file is missing; CorruptFile when the master
    // file is there but damaged or its cross-reference file is missing.
    int open() const;
    // Makes both files anew and empty, each replaced whole or not at all.
    int create();

    // The number the next new record gets (records are 1 .. nextMfn()-1), read
    // from the file each time; a negative IsisCode when it cannot be read.
    int nextMfn() const;
    // nextMfn() - 1, or the negative code.
    int recordCount() const;
    // The control record's fields: Ok, NoMasterFile, CorruptFile or IoError.
    int control(IsisMstLayout::Control& out) const;

    // Reads record mfn (status 1 when logically deleted): Ok, NoMasterFile,
    // BadMfn, RecordAbsent, CorruptFile or IoError.
    int read(int mfn, IsisRecord& out) const;

    // Writes the record: mfn 0 or nextMfn() appends a new record (record.mfn
    // is set), another existing mfn is updated; status 1 writes it logically
    // deleted. The new copy and the control record are written and synced
    // before the pointer moves, so a crash leaves the old or the new record.
    // Ok, NoMasterFile, BadMfn, CorruptFile or IoError.
    int write(IsisRecord& record);

    // Where a write stops as if the machine had crashed there (tests only).
    enum class CrashPoint { None, HalfCopy, BeforeControl, BeforePointer };
    static void setCrashPoint(CrashPoint point);

private:
    QString m_basePath;
};
