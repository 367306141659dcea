#pragma once

#include <QString>
#include <memory>

struct IsisRecord;
namespace IsisMstLayout {
struct Control;
}

// A master file (.mst) with its cross-reference file (.xrf) in the classic
// CDS/ISIS layout (IsisMstLayout). Field data are UTF-8. Every routine returns
// IsisCode::Ok (or a count) or a negative IsisCode; none throws or loops on
// damaged files.
//
// Both files stay open between calls, and reads take the record's pointer
// and bytes out of shared read-only mappings of them, so the writes of other
// spaces and processes are seen at once. A file replaced under the same name
// (a new inode) is opened again: at the next read after this process replaced
// a file (GSafeFile), else within a tick of the coarse clock (a few
// milliseconds); a write always looks first.
class IsisMasterFile {
public:
    // ReadOnly: the files are opened for reading only, and nothing is ever
    // written into them (not even the mending of a stopped write, which a
    // writable opening does first): for files the program keeps as they are
    // (a backup, a damaged log) and only looks at. Writes then fail (IoError).
    enum class Access { ReadWrite, ReadOnly };
    explicit IsisMasterFile(const QString& basePath, Access access = Access::ReadWrite);
    ~IsisMasterFile();
    IsisMasterFile(const IsisMasterFile&) = delete;
    IsisMasterFile& operator=(const IsisMasterFile&) = delete;

    // Path without extension.
    QString path() const { return m_basePath; }
    // The files on disk: the extension in any case ("BIBL.MST" as DOS-era
    // tools name it), else the lower-case one.
    QString mstPath() const;
    QString xrfPath() const;

    // Ok when both files are there and the control record is sound;
    // NoMasterFile when the master file is missing; CorruptFile when the master
    // file is there but damaged or its cross-reference file is missing.
    int open() const;
    // Makes both files anew and empty, each replaced whole or not at all.
    int create();
    // Reads both files through: Ok when the control record, every record copy
    // from the first to the next free position and every pointer check out, and
    // each copy is byte for byte what this engine writes for the record it holds
    // (so bytes changed inside a copy show); else CorruptFile, NoMasterFile or
    // IoError. For files of a modest size (a career log): both are read whole.
    int check() const;

    // The number the next new record gets (records are 1 .. nextMfn()-1);
    // a negative IsisCode when it cannot be read.
    int nextMfn() const;
    // nextMfn() - 1, or the negative code.
    int recordCount() const;
    // The control record's fields: Ok, NoMasterFile, CorruptFile or IoError.
    int control(IsisMstLayout::Control& out) const;

    // Reads record mfn (status 1 when logically deleted) into out, which
    // stays as it was unless Ok: Ok, NoMasterFile, BadMfn, RecordAbsent,
    // CorruptFile or IoError.
    int read(int mfn, IsisRecord& out) const;

    // Writes the record: mfn 0 or nextMfn() appends a new record (record.mfn
    // is set), another existing mfn is updated; status 1 writes it logically
    // deleted. The new copy and the control record are written and synced
    // (one sync) before the pointer moves, so a crash leaves the old or the
    // new record; the pointer is synced later (at the latest when the object
    // goes), and a crash before that is mended by the next writer from the
    // control record. Ok, NoMasterFile, BadMfn, CorruptFile or IoError.
    int write(IsisRecord& record);

    // Batch mode for loads and imports: between beginBatch() and the matching
    // endBatch() writes are not synced one by one. The new copies go to the
    // master file in pieces of about a megabyte (at the latest when the batch
    // reads a record or ends), the pointers wait in memory; endBatch() writes
    // the rest of the copies and the control record, syncs the master file,
    // then writes and syncs the pointers. A crash leaves every record of the
    // batch old or new, as a single write does. Reads through this object see
    // the batch's records; other readers see them after endBatch(). Batches
    // nest. The files are looked at once per batch: one replaced under its
    // name meanwhile makes endBatch() fail. (When the cross-reference file
    // must grow, its new empty blocks are synced first.)
    void beginBatch();
    // Ok, or the code of a failed commit (the batch's records then read as
    // before it).
    int endBatch();
    bool inBatch() const;

    // While a Hold lives, reads take the files as they were when it began
    // (no look for a file replaced under the same name) and read ahead, a
    // few kilobytes at a time instead of out of the mappings: for a scan of
    // many records that writes nothing meanwhile. Holds nest.
    class Hold {
    public:
        explicit Hold(const IsisMasterFile& file);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        const IsisMasterFile& m_file;
    };

    // Where a write stops as if the machine had crashed there (tests only).
    enum class CrashPoint { None, HalfCopy, BeforeControl, BeforePointer };
    static void setCrashPoint(CrashPoint point);

private:
    struct Files;
    int attach(bool forWrite) const;
    int loadControl() const;
    int pointerOf(int mfn, qint32& out) const;
    int commitBatch();
    int checkpoint();
    void recover() const;

    QString m_basePath;
    Access m_access = Access::ReadWrite;
    std::unique_ptr<Files> m_files;
};
