#pragma once

#include "platform/isis/IsisCodes.h"
#include "platform/isis/search/IsisFieldSelectTable.h"
#include "platform/isis/search/IsisPosting.h"

class IsisLinkBuffer;
class QFile;

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The inverted file of a master file (our own format, one file name + ".ifp"):
// every key the field select table makes, with its postings in record order.
// It keeps the field select table and stop words it was built with, so that it
// can follow later record writes by itself, and a stamp of the master file as
// it last saw it, so that a write it did not see is noticed.
//
// The file is read in place: opening it reads only its header, and a
// look-up reads (pread, no mapping) a few index entries near its key and its
// key's postings; the keys the binary search starts with are kept. So the
// memory it takes hardly grows with the file or with the searches made. Records changed since the file was written are kept
// in memory beside it (their postings in the file no longer count) until the
// file is written again, which merges the two.
//
// One object per file in the process: every space that binds the same file
// shares it. A changed object is written when its last user lets it go.
class IsisInvertedFile {
public:
    // The master file's state: sizes and modification times of .mst and .xrf.
    struct Stamp {
        qint64 mstSize = -1, mstTime = 0, xrfSize = -1, xrfTime = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    static Stamp stampOf(const QString& masterBasePath);

    // The object of name + ".ifp", read from disk unless already open.
    // NoInvertedFile when there is no such file, CorruptInvertedFile, IoError.
    static std::shared_ptr<IsisInvertedFile> open(const QString& name, int& code);
    // Makes the file anew and empty with this table (an open object of the
    // same file is emptied in place, so its other users see it too).
    static std::shared_ptr<IsisInvertedFile> create(const QString& name, const IsisFieldSelectTable& table,
                                                    int& code);
    // Every open object that follows the master file at this path.
    static std::vector<std::shared_ptr<IsisInvertedFile>> following(const QString& masterBasePath);

    ~IsisInvertedFile();
    IsisInvertedFile(const IsisInvertedFile&) = delete;
    IsisInvertedFile& operator=(const IsisInvertedFile&) = delete;

    QString name() const { return m_name; }
    QString filePath() const { return m_name + QStringLiteral(".ifp"); }
    const IsisFieldSelectTable& fieldSelectTable() const { return m_table; }

    // The master file followed (absolute path without extension) and its stamp.
    const QString& masterPath() const { return m_masterPath; }
    void setMaster(const QString& masterBasePath);
    const Stamp& stamp() const { return m_stamp; }
    void setStamp(const Stamp& stamp) { m_stamp = stamp; m_dirty = true; }

    // Content.
    void clear();
    // Adds the buffer's keys (the buffer is emptied); records already in the
    // file get their postings replaced. Into an empty file the keys go
    // straight to disk, so a full inversion never holds them all in memory.
    // 0, or IoError when the new file could not be written (it is then stale).
    int load(IsisLinkBuffer& links);
    void replaceRecord(int mfn, std::vector<IsisLink> links);
    void removeRecord(int mfn);

    // Look-ups (keys already upper-cased): the postings in record order.
    void postings(const QString& key, std::vector<IsisPosting>& out) const;
    void prefixPostings(const QString& prefix, std::vector<IsisPosting>& out) const;
    // The most postings postings(key) can give (no more than the file names),
    // without reading them: room to make beforehand.
    size_t postingBound(const QString& key) const;
    int firstMfn(const QString& key) const;
    // The whole content (tests and statistics; builds it in memory).
    std::map<QString, std::vector<IsisPosting>> terms() const;
    size_t termCount() const;
    size_t postingCount() const;

    // Writes the file (atomically) and reads it in place again: 0 or IoError.
    int save();
    bool isDirty() const { return m_dirty; }

    // A key's postings as the file keeps them (sorted postings: small steps
    // of the record number, each number in as few bytes as it needs), and
    // back: decode appends up to count postings, false on damaged bytes.
    static void encodePostings(const std::vector<IsisPosting>& postings, QByteArray& out);
    static bool decodePostings(const uchar* p, const uchar* end, quint64 count, std::vector<IsisPosting>& out);

private:
    explicit IsisInvertedFile(const QString& name);
    int read();
    int readLegacy(const QByteArray& data);
    class Reader;
    static bool readHeader(Reader& r, Stamp& stamp, IsisFieldSelectTable& table);
    void dropBase();
    void forgetRecord(int mfn);
    // Writes the file from terms(take): take(key, postings) for every key in
    // order; terms gives false when its source failed. Then reads it in place.
    template <class Terms>
    int writeFile(Terms&& terms);
    // Calls f(key, postings) for every key with postings, in key order.
    template <class F>
    void forEachTerm(F&& f) const;
    // A stretch of the file's index read at once, with its keys.
    struct Slab;
    bool readAt(quint64 offset, char* out, quint64 n) const;
    bool loadSlab(qint64 first, qint64 count, Slab& slab) const;
    QByteArrayView slabKey(const Slab& slab, qint64 index) const;
    // Where entry `index` (in the slab) keeps its postings, [at, end), and how
    // many it names; false when the slab lacks it or it is damaged.
    bool entryPostings(const Slab& slab, qint64 index, quint64& at, quint64& end, quint64& count) const;
    // Appends the postings of entry `index` (in the slab) that still count.
    void appendBasePostings(const Slab& slab, qint64 index, std::vector<IsisPosting>& out) const;
    // The first entry whose key is not below `key`; the slab then holds it
    // unless it is m_termCount.
    qint64 baseLowerBound(QByteArrayView key, Slab& slab) const;
    QByteArray probeKey(qint64 index) const;

    // Keys are UTF-8, in byte order (the file's order).
    using Overlay = std::map<QByteArray, std::vector<IsisPosting>>;
    QString m_name;
    QString m_masterPath;
    IsisFieldSelectTable m_table;
    Stamp m_stamp;

    // The file as last written, open for reading.
    std::unique_ptr<QFile> m_file;
    int m_fd = -1;
    qint64 m_baseSize = 0;
    qint64 m_termCount = 0;
    qint64 m_indexOffset = 0;
    qint64 m_keysOffset = 0;
    qint64 m_postingsOffset = 0;
    int m_version = 3;
    // Keys of the entries the binary search probes first (the same ones for
    // every key), so that a look-up reads one slab.
    mutable std::mutex m_probeMutex;
    mutable std::unordered_map<qint64, QByteArray> m_probeKeys;

    // Records whose postings in the file are void, and their postings now.
    std::unordered_set<int> m_changed;
    Overlay m_overlay;
    std::unordered_map<int, std::vector<QByteArray>> m_overlayKeys; // record -> its keys in m_overlay
    size_t m_overlayPostings = 0;
    bool m_dirty = false;
};
