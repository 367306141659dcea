#include "platform/isis/search/IsisInvertedFile.h"

#include "platform/isis/IsisMasterFile.h"
#include "platform/isis/search/IsisLinkBuffer.h"
#include "platform/isis/search/IsisKeyOrder.h"

#include <QFile>
#include <QIODevice>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

// Version 1 held everything in one stream read whole; version 2 is read in
// place, its postings 16 bytes each; version 3 (written now) keeps each key's
// postings as variable-length numbers: the record number's step from the
// previous posting, then tag, occurrence and place.
const char kMagicV1[8] = {'B', 'M', 'I', 'F', 'P', '0', '0', '1'};
const char kMagicV2[8] = {'B', 'M', 'I', 'F', 'P', '0', '0', '2'};
const char kMagic[8] = {'B', 'M', 'I', 'F', 'P', '0', '0', '3'};
const char kEndMagic[8] = {'B', 'M', 'I', 'F', 'E', 'N', 'D', '2'};
constexpr qint64 PostingSize = 16;  // version 2
constexpr qint64 IndexEntrySize = 24; // postings offset u64, key offset u64, count u32, key length u32
constexpr qint64 TrailerSize = 40;    // postings, keys and index offsets, term count, end magic
constexpr size_t MergeThreshold = size_t(1) << 20; // postings held in memory before the file is rewritten

std::map<QString, std::weak_ptr<IsisInvertedFile>>& registry()
{
    static std::map<QString, std::weak_ptr<IsisInvertedFile>> files;
    return files;
}

QString absolutePath(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

// Size and modification time (the file clock's count, as std::filesystem
// gives it) with one look at the file; false when it is not there.
bool fileStamp(const QString& path, qint64& size, qint64& time)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        size = -1;
        time = 0;
        return false;
    }
    using namespace std::chrono;
    size = S_ISREG(st.st_mode) ? qint64(st.st_size) : -1;
    const sys_time<nanoseconds> modified(seconds(st.st_mtim.tv_sec) + nanoseconds(st.st_mtim.tv_nsec));
    time = qint64(duration_cast<nanoseconds>(file_clock::from_sys(modified).time_since_epoch()).count());
    return true;
}

// Writes through a buffer of fixed size to a device, counting the bytes.
class Writer {
public:
    static constexpr size_t Capacity = size_t(1) << 16;
    explicit Writer(QIODevice* out) : m_out(out) { m_buffer.reserve(Capacity); }
    ~Writer() { flush(); }
    void setDevice(QIODevice* out) { m_out = out; }
    void raw(const char* data, qsizetype n)
    {
        m_pos += n;
        if (m_buffer.size() + size_t(n) > Capacity) {
            flush();
            if (size_t(n) >= Capacity) {
                put(data, n);
                return;
            }
        }
        m_buffer.insert(m_buffer.end(), data, data + n);
    }
    bool flush()
    {
        if (!m_buffer.empty()) {
            put(m_buffer.data(), qsizetype(m_buffer.size()));
            m_buffer.clear();
        }
        return m_ok;
    }
    qint64 pos() const { return m_pos; }
    const std::vector<char>& buffered() const { return m_buffer; }
    void u32(quint32 v)
    {
        const quint32 le = qToLittleEndian(v);
        raw(reinterpret_cast<const char*>(&le), 4);
    }
    void i32(qint32 v) { u32(quint32(v)); }
    void i64(qint64 v)
    {
        const qint64 le = qToLittleEndian(v);
        raw(reinterpret_cast<const char*>(&le), 8);
    }
    void text(const QString& s)
    {
        const QByteArray utf8 = s.toUtf8();
        u32(quint32(utf8.size()));
        raw(utf8.constData(), utf8.size());
    }
    void u64(quint64 v)
    {
        const quint64 le = qToLittleEndian(v);
        raw(reinterpret_cast<const char*>(&le), 8);
    }

private:
    void put(const char* data, qsizetype n) { m_ok = m_ok && m_out && m_out->write(data, n) == n; }

    QIODevice* m_out;
    std::vector<char> m_buffer;
    qint64 m_pos = 0;
    bool m_ok = true;
};

// Bytes that go into the file after others not yet written: kept in memory
// while they are few, past one buffer in a temporary file, so that writing a
// large file holds no more than a few buffers.
class Spool {
public:
    Writer& writer(qsizetype coming)
    {
        if (!m_file && m_writer.pos() + coming > qint64(Writer::Capacity)) {
            m_file = std::make_unique<QTemporaryFile>();
            m_ok = m_file->open();
            m_writer.setDevice(m_file.get());
        }
        return m_writer;
    }
    // Appends what was spooled to out.
    bool copyTo(Writer& out)
    {
        if (!m_file) {
            out.raw(m_writer.buffered().data(), qsizetype(m_writer.buffered().size()));
            return true;
        }
        if (!m_ok || !m_writer.flush() || !m_file->seek(0))
            return false;
        std::vector<char> chunk(Writer::Capacity);
        qint64 copied = 0, got = 0;
        while ((got = m_file->read(chunk.data(), qint64(chunk.size()))) > 0) {
            out.raw(chunk.data(), qsizetype(got));
            copied += got;
        }
        return got == 0 && copied == m_writer.pos();
    }

private:
    std::unique_ptr<QTemporaryFile> m_file;
    Writer m_writer{nullptr};
    bool m_ok = true;
};

// Variable-length numbers: 7 bits a byte, low bits first; signed values
// zigzag-coded so that small negative ones stay short.
quint64 zigzag(qint64 v) { return (quint64(v) << 1) ^ quint64(v >> 63); }
qint64 unzigzag(quint64 v) { return qint64(v >> 1) ^ -qint64(v & 1); }

// False at the end of [p, end) or on a number longer than 64 bits.
bool getVarint(const uchar*& p, const uchar* end, quint64& v)
{
    v = 0;
    for (int shift = 0; shift < 64 && p < end; shift += 7) {
        const uchar b = *p++;
        v |= quint64(b & 0x7F) << shift;
        if (!(b & 0x80))
            return true;
    }
    return false;
}

} // namespace

namespace {

// Postings [first, last) as version 3 stores them, from the record number
// `previous` on, into o (room for 40 bytes a posting); the end written.
uchar* encodeRange(const IsisPosting* first, const IsisPosting* last, qint64& previous, uchar* o)
{
    auto put = [&o](quint64 v) {
        while (v >= 0x80) {
            *o++ = uchar(v | 0x80);
            v >>= 7;
        }
        *o++ = uchar(v);
    };
    for (; first != last; ++first) {
        put(zigzag(qint64(first->mfn) - previous));
        put(zigzag(first->tag));
        put(zigzag(first->occ));
        put(zigzag(first->cnt));
        previous = first->mfn;
    }
    return o;
}

constexpr qsizetype MaxPostingBytes = 40; // four numbers of at most ten bytes

} // namespace

// The postings of one key as version 3 stores them.
void IsisInvertedFile::encodePostings(const std::vector<IsisPosting>& postings, QByteArray& out)
{
    out.resize(qsizetype(postings.size()) * MaxPostingBytes);
    qint64 previous = 0;
    uchar* const begin = reinterpret_cast<uchar*>(out.data());
    const uchar* end = encodeRange(postings.data(), postings.data() + postings.size(), previous, begin);
    out.truncate(qsizetype(end - begin));
}

namespace {

// One number, the short forms (one or two bytes: nearly every number of a
// posting) without a loop.
inline bool nextVarint(const uchar*& p, const uchar* end, quint64& v)
{
    if (end - p >= 2) {
        if (p[0] < 0x80) {
            v = *p++;
            return true;
        }
        if (p[1] < 0x80) {
            v = quint64(p[0] & 0x7F) | quint64(p[1]) << 7;
            p += 2;
            return true;
        }
    }
    return getVarint(p, end, v);
}

} // namespace

// Up to count postings from [p, end): false when the bytes end early or hold
// a number no posting has (a damaged file); what was read is kept.
bool IsisInvertedFile::decodePostings(const uchar* p, const uchar* end, quint64 count, std::vector<IsisPosting>& out)
{
    // Every posting takes four bytes at least: no more room than the bytes allow.
    const size_t first = out.size();
    out.resize(first + size_t(std::min<quint64>(count, quint64(end - p) / 4)));
    IsisPosting* to = out.data() + first;
    IsisPosting* const last = out.data() + out.size();
    qint64 previous = 0;
    bool whole = true;
    for (; to != last; ++to) {
        quint64 v0, v1, v2, v3;
        if (!nextVarint(p, end, v0) || !nextVarint(p, end, v1) || !nextVarint(p, end, v2) || !nextVarint(p, end, v3)) {
            whole = false;
            break;
        }
        const qint64 mfn = previous + unzigzag(v0);
        const qint64 tag = unzigzag(v1), occ = unzigzag(v2), cnt = unzigzag(v3);
        if (qint32(mfn) != mfn || qint32(tag) != tag || qint32(occ) != occ || qint32(cnt) != cnt) {
            whole = false;
            break;
        }
        to->mfn = qint32(mfn);
        to->tag = qint32(tag);
        to->occ = qint32(occ);
        to->cnt = qint32(cnt);
        previous = mfn;
    }
    out.resize(size_t(to - out.data()));
    return whole && out.size() - first == count;
}

namespace {

// out holds sorted runs [runs[i], runs[i + 1]): merged in place in pairs,
// round after round, into one sorted run, each posting once. A merge takes
// room for the smaller run of its pair only, not a second copy of out.
void mergeRuns(std::vector<IsisPosting>& out, std::vector<size_t>& runs)
{
    std::vector<size_t> next;
    while (runs.size() > 2) {
        next.assign(1, 0);
        for (size_t r = 0; r + 1 < runs.size(); r += 2) {
            if (r + 2 < runs.size()) {
                const auto from = out.begin();
                std::inplace_merge(from + qsizetype(runs[r]), from + qsizetype(runs[r + 1]), from + qsizetype(runs[r + 2]));
                next.push_back(runs[r + 2]);
            } else {
                next.push_back(runs[r + 1]);
            }
        }
        runs.swap(next);
    }
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

bool byMfn(const IsisPosting& p, int mfn)
{
    return p.mfn < mfn;
}


bool startsWith(QByteArrayView text, QByteArrayView prefix)
{
    return text.size() >= prefix.size() && compareKeys(text.first(prefix.size()), prefix) == 0;
}

quint64 get64(const uchar* p) { return qFromLittleEndian<quint64>(p); }
quint32 get32(const uchar* p) { return qFromLittleEndian<quint32>(p); }

// a and b sorted: their union into out.
void mergeInto(const std::vector<IsisPosting>& a, const std::vector<IsisPosting>& b, std::vector<IsisPosting>& out)
{
    out.clear();
    out.reserve(a.size() + b.size());
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
}

} // namespace

// Reads what Writer wrote; every read checks the bounds, so a damaged file
// gives ok() == false, never a crash or a huge allocation.
class IsisInvertedFile::Reader {
public:
    explicit Reader(const QByteArray& data) : m_data(data) {}
    bool ok() const { return m_ok; }
    qsizetype remaining() const { return m_data.size() - m_pos; }
    bool take(char* out, qsizetype n)
    {
        if (!m_ok || n < 0 || remaining() < n)
            return m_ok = false;
        std::memcpy(out, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        return true;
    }
    quint32 u32()
    {
        quint32 v = 0;
        take(reinterpret_cast<char*>(&v), 4);
        return qFromLittleEndian(v);
    }
    qint32 i32() { return qint32(u32()); }
    qint64 i64()
    {
        qint64 v = 0;
        take(reinterpret_cast<char*>(&v), 8);
        return qFromLittleEndian(v);
    }
    qsizetype pos() const { return m_pos; }
    QString text()
    {
        const quint32 n = u32();
        if (!m_ok || remaining() < qsizetype(n)) {
            m_ok = false;
            return QString();
        }
        const QString s = QString::fromUtf8(m_data.constData() + m_pos, qsizetype(n));
        m_pos += n;
        return s;
    }

private:
    const QByteArray& m_data;
    qsizetype m_pos = 0;
    bool m_ok = true;
};


IsisInvertedFile::Stamp IsisInvertedFile::stampOf(const QString& masterBasePath)
{
    Stamp s;
    // The lower-case names first; else the files whatever the case of their extensions.
    const bool plain = fileStamp(masterBasePath + QStringLiteral(".mst"), s.mstSize, s.mstTime)
                       && fileStamp(masterBasePath + QStringLiteral(".xrf"), s.xrfSize, s.xrfTime);
    if (!plain) {
        const IsisMasterFile master(masterBasePath);
        fileStamp(master.mstPath(), s.mstSize, s.mstTime);
        fileStamp(master.xrfPath(), s.xrfSize, s.xrfTime);
    }
    return s;
}

IsisInvertedFile::IsisInvertedFile(const QString& name) : m_name(absolutePath(name))
{
}

IsisInvertedFile::~IsisInvertedFile()
{
    if (m_dirty)
        save(); // a failure leaves the file stale; its stamp makes the next search rebuild it
}

std::shared_ptr<IsisInvertedFile> IsisInvertedFile::open(const QString& name, int& code)
{
    const QString key = absolutePath(name);
    auto& files = registry();
    if (auto it = files.find(key); it != files.end()) {
        if (auto live = it->second.lock()) {
            code = 0;
            return live;
        }
        files.erase(it);
    }
    if (!QFileInfo::exists(key + QStringLiteral(".ifp"))) {
        code = IsisCode::NoInvertedFile;
        return nullptr;
    }
    std::shared_ptr<IsisInvertedFile> file(new IsisInvertedFile(key));
    code = file->read();
    if (code != 0)
        return nullptr;
    files[key] = file;
    return file;
}

std::shared_ptr<IsisInvertedFile> IsisInvertedFile::create(const QString& name, const IsisFieldSelectTable& table,
                                                           int& code)
{
    const QString key = absolutePath(name);
    auto& files = registry();
    std::shared_ptr<IsisInvertedFile> file;
    if (auto it = files.find(key); it != files.end())
        file = it->second.lock();
    if (!file) {
        file.reset(new IsisInvertedFile(key));
        files[key] = file;
    }
    file->clear();
    file->m_table = table;
    file->m_stamp = Stamp{};
    code = file->save();
    return code == 0 ? file : nullptr;
}

std::vector<std::shared_ptr<IsisInvertedFile>> IsisInvertedFile::following(const QString& masterBasePath)
{
    std::vector<std::shared_ptr<IsisInvertedFile>> out;
    auto& files = registry();
    if (files.empty())
        return out; // every record write asks: no path is made when nothing is open
    const QString master = absolutePath(masterBasePath);
    for (auto it = files.begin(); it != files.end();) {
        auto live = it->second.lock();
        if (!live) {
            it = files.erase(it);
            continue;
        }
        if (live->m_masterPath == master)
            out.push_back(live);
        ++it;
    }
    return out;
}

void IsisInvertedFile::setMaster(const QString& masterBasePath)
{
    m_masterPath = masterBasePath.isEmpty() ? QString() : absolutePath(masterBasePath);
}

void IsisInvertedFile::dropBase()
{
    m_file.reset();
    m_fd = -1;
    m_baseSize = m_termCount = m_indexOffset = m_keysOffset = m_postingsOffset = 0;
    const std::lock_guard<std::mutex> lock(m_probeMutex);
    m_probeKeys.clear();
}

void IsisInvertedFile::clear()
{
    dropBase();
    m_changed.clear();
    m_overlay.clear();
    m_overlayKeys.clear();
    m_overlayPostings = 0;
    m_dirty = true;
}

struct IsisInvertedFile::Slab {
    qint64 first = 0;
    qint64 count = 0;
    QByteArray entries;   // count entries, and the next one's when there is one
    QByteArray keys;      // the keys' bytes from keysFrom (relative to the keys region)
    quint64 keysFrom = 0;
    bool holds(qint64 index) const { return index >= first && index < first + count; }
};

namespace {
constexpr qint64 SlabEntries = 64;          // what a look-up reads of the index
constexpr qint64 ScanSlabEntries = 1024;    // what a walk over many keys reads at once
constexpr quint64 MaxSlabKeyBytes = quint64(1) << 24; // more only in a damaged file
} // namespace

bool IsisInvertedFile::readAt(quint64 offset, char* out, quint64 n) const
{
    if (m_fd < 0 || offset > quint64(m_baseSize) || n > quint64(m_baseSize) - offset)
        return false;
    while (n > 0) {
        const ssize_t got = ::pread(m_fd, out, size_t(n), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        out += got;
        offset += quint64(got);
        n -= quint64(got);
    }
    return true;
}

bool IsisInvertedFile::loadSlab(qint64 first, qint64 count, Slab& slab) const
{
    slab = Slab{};
    if (first < 0 || first >= m_termCount)
        return false;
    count = std::min(count, m_termCount - first);
    const qint64 withNext = count + (first + count < m_termCount ? 1 : 0);
    slab.entries.resize(withNext * IndexEntrySize);
    if (!readAt(quint64(m_indexOffset + first * IndexEntrySize), slab.entries.data(), quint64(slab.entries.size())))
        return false;
    slab.first = first;
    slab.count = count;
    // The keys lie one after another in the file's order: one read for all.
    const quint64 room = quint64(m_indexOffset - m_keysOffset);
    quint64 from = room, to = 0;
    for (qint64 i = 0; i < count; ++i) {
        const uchar* e = reinterpret_cast<const uchar*>(slab.entries.constData()) + i * IndexEntrySize;
        const quint64 at = get64(e + 8), len = get32(e + 20);
        if (at > room || len > room - at)
            continue; // damaged: read as an empty key
        from = std::min(from, at);
        to = std::max(to, at + len);
    }
    if (from < to && to - from <= MaxSlabKeyBytes) {
        slab.keys.resize(qsizetype(to - from));
        if (!readAt(quint64(m_keysOffset) + from, slab.keys.data(), to - from))
            slab.keys.clear();
        slab.keysFrom = from;
    }
    return true;
}

// The key of entry `index` of the slab; empty when the entry is damaged.
QByteArrayView IsisInvertedFile::slabKey(const Slab& slab, qint64 index) const
{
    if (!slab.holds(index))
        return {};
    const uchar* e = reinterpret_cast<const uchar*>(slab.entries.constData()) + (index - slab.first) * IndexEntrySize;
    const quint64 at = get64(e + 8), len = get32(e + 20);
    if (at < slab.keysFrom || at - slab.keysFrom > quint64(slab.keys.size())
        || len > quint64(slab.keys.size()) - (at - slab.keysFrom))
        return {};
    return QByteArrayView(slab.keys.constData() + (at - slab.keysFrom), qsizetype(len));
}

// The key of entry `index`, kept: the binary search probes the same entries first for every key.
QByteArray IsisInvertedFile::probeKey(qint64 index) const
{
    {
        const std::lock_guard<std::mutex> lock(m_probeMutex);
        auto it = m_probeKeys.find(index);
        if (it != m_probeKeys.end())
            return it->second;
    }
    Slab one;
    QByteArray key;
    if (loadSlab(index, 1, one))
        key = slabKey(one, index).toByteArray();
    const std::lock_guard<std::mutex> lock(m_probeMutex);
    m_probeKeys.emplace(index, key);
    return key;
}

// Where entry `index`'s postings lie and how many it names; false when the
// slab lacks it or the entry is damaged.
bool IsisInvertedFile::entryPostings(const Slab& slab, qint64 index, quint64& at, quint64& end, quint64& count) const
{
    if (!slab.holds(index))
        return false;
    const uchar* e = reinterpret_cast<const uchar*>(slab.entries.constData()) + (index - slab.first) * IndexEntrySize;
    at = get64(e);
    count = get32(e + 16);
    if (at < quint64(m_postingsOffset) || at > quint64(m_keysOffset))
        return false;
    if (m_version >= 3) {
        // A key's postings end where the next key's begin.
        const bool next = (index - slab.first + 1) * IndexEntrySize < slab.entries.size();
        end = next ? get64(e + IndexEntrySize) : quint64(m_keysOffset);
        return end >= at && end <= quint64(m_keysOffset) && count <= end - at; // a posting takes 4 bytes at least
    }
    end = at + count * PostingSize;
    return count <= (quint64(m_keysOffset) - at) / PostingSize;
}

// Appends the postings of entry `index` that still count, in record order.
void IsisInvertedFile::appendBasePostings(const Slab& slab, qint64 index, std::vector<IsisPosting>& out) const
{
    quint64 at = 0, end = 0, count = 0;
    if (!entryPostings(slab, index, at, end, count))
        return;
    const size_t first = out.size();
    std::vector<uchar> bytes(size_t(end - at));
    if (!readAt(at, reinterpret_cast<char*>(bytes.data()), end - at))
        return;
    if (m_version >= 3) {
        decodePostings(bytes.data(), bytes.data() + bytes.size(), count, out);
    } else {
        const uchar* p = bytes.data();
        out.resize(first + size_t(count));
        for (IsisPosting* to = out.data() + first; to != out.data() + out.size(); ++to, p += PostingSize)
            *to = IsisPosting{qint32(get32(p)), qint32(get32(p + 4)), qint32(get32(p + 8)), qint32(get32(p + 12))};
    }
    const auto from = out.begin() + qsizetype(first);
    if (!m_changed.empty())
        out.erase(std::remove_if(from, out.end(), [&](const IsisPosting& p) { return m_changed.count(p.mfn) != 0; }),
                  out.end());
    if (!std::is_sorted(out.begin() + qsizetype(first), out.end())) { // only a damaged file
        std::sort(out.begin() + qsizetype(first), out.end());
        out.erase(std::unique(out.begin() + qsizetype(first), out.end()), out.end());
    }
}

qint64 IsisInvertedFile::baseLowerBound(QByteArrayView key, Slab& slab) const
{
    qint64 lo = 0, hi = m_termCount;
    while (hi - lo > SlabEntries) {
        const qint64 mid = lo + (hi - lo) / 2;
        if (compareKeys(probeKey(mid), key) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo >= m_termCount || !loadSlab(lo, hi - lo, slab))
        return lo < m_termCount ? m_termCount : lo; // unreadable: found nothing
    while (lo < hi) {
        const qint64 mid = lo + (hi - lo) / 2;
        if (compareKeys(slabKey(slab, mid), key) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < m_termCount && !slab.holds(lo))
        loadSlab(lo, SlabEntries, slab);
    return lo;
}

template <class F>
void IsisInvertedFile::forEachTerm(F&& f) const
{
    qint64 i = 0;
    auto o = m_overlay.begin();
    std::vector<IsisPosting> base, merged;
    Slab slab;
    while (i < m_termCount || o != m_overlay.end()) {
        if (i < m_termCount && !slab.holds(i))
            loadSlab(i, ScanSlabEntries, slab);
        const QByteArrayView key = i < m_termCount ? slabKey(slab, i) : QByteArrayView();
        const int c = i >= m_termCount ? 1 : (o == m_overlay.end() ? -1 : compareKeys(key, o->first));
        if (c < 0) {
            base.clear();
            appendBasePostings(slab, i++, base);
            if (!base.empty())
                f(key, base);
        } else if (c > 0) {
            if (!o->second.empty())
                f(QByteArrayView(o->first), o->second);
            ++o;
        } else {
            base.clear();
            appendBasePostings(slab, i++, base);
            mergeInto(base, o->second, merged);
            if (!merged.empty())
                f(key, merged);
            ++o;
        }
    }
}

size_t IsisInvertedFile::termCount() const
{
    size_t n = 0;
    forEachTerm([&](QByteArrayView, const std::vector<IsisPosting>&) { ++n; });
    return n;
}

size_t IsisInvertedFile::postingCount() const
{
    size_t n = 0;
    forEachTerm([&](QByteArrayView, const std::vector<IsisPosting>& p) { n += p.size(); });
    return n;
}

std::map<QString, std::vector<IsisPosting>> IsisInvertedFile::terms() const
{
    std::map<QString, std::vector<IsisPosting>> out;
    forEachTerm([&](QByteArrayView key, const std::vector<IsisPosting>& p) { out[QString::fromUtf8(key)] = p; });
    return out;
}

void IsisInvertedFile::forgetRecord(int mfn)
{
    m_dirty = true;
    m_changed.insert(mfn);
    auto keys = m_overlayKeys.find(mfn);
    if (keys == m_overlayKeys.end())
        return;
    for (const QByteArray& key : keys->second) {
        auto term = m_overlay.find(key);
        if (term == m_overlay.end())
            continue;
        std::vector<IsisPosting>& postings = term->second;
        auto first = std::lower_bound(postings.begin(), postings.end(), mfn, byMfn);
        auto last = std::lower_bound(first, postings.end(), mfn + 1, byMfn);
        m_overlayPostings -= size_t(last - first);
        postings.erase(first, last);
        if (postings.empty())
            m_overlay.erase(term);
    }
    m_overlayKeys.erase(keys);
}

int IsisInvertedFile::load(IsisLinkBuffer& links)
{
    m_dirty = true;
    if (m_termCount == 0 && m_overlay.empty()) {
        // A full inversion: straight from the buffer into a new file.
        const int rc = writeFile([&](const auto& term) { return links.drain(term); });
        if (rc != 0)
            m_stamp = Stamp{}; // what the buffer held is gone: the next search rebuilds
        return rc;
    }
    // Records already in the file get their postings replaced: first every
    // record the buffer names is forgotten, then its keys come in.
    std::vector<std::pair<QByteArray, std::vector<IsisPosting>>> entries;
    links.drain([&](QByteArrayView key, std::vector<IsisPosting>& postings) {
        entries.emplace_back(key.toByteArray(), std::move(postings));
    });
    std::vector<int> mfns;
    for (const auto& e : entries)
        for (const IsisPosting& p : e.second)
            mfns.push_back(p.mfn);
    std::sort(mfns.begin(), mfns.end());
    mfns.erase(std::unique(mfns.begin(), mfns.end()), mfns.end());
    for (int mfn : mfns)
        forgetRecord(mfn);
    std::vector<IsisPosting> merged;
    for (auto& [key, postings] : entries) {
        for (const IsisPosting& p : postings) {
            std::vector<QByteArray>& keys = m_overlayKeys[p.mfn];
            if (keys.empty() || keys.back() != key)
                keys.push_back(key);
        }
        std::vector<IsisPosting>& into = m_overlay[key];
        mergeInto(into, postings, merged);
        m_overlayPostings += merged.size() - into.size();
        into.swap(merged);
    }
    return 0;
}

void IsisInvertedFile::removeRecord(int mfn)
{
    forgetRecord(mfn);
}

void IsisInvertedFile::replaceRecord(int mfn, std::vector<IsisLink> links)
{
    forgetRecord(mfn);
    std::vector<QByteArray>* keys = nullptr;
    for (const IsisLink& l : links) {
        if (l.posting.mfn != mfn)
            continue;
        const QByteArray key = l.key.toUtf8();
        std::vector<IsisPosting>& postings = m_overlay[key];
        auto at = std::lower_bound(postings.begin(), postings.end(), l.posting);
        if (at != postings.end() && *at == l.posting)
            continue;
        postings.insert(at, l.posting);
        ++m_overlayPostings;
        if (!keys)
            keys = &m_overlayKeys[mfn];
        if (std::find(keys->begin(), keys->end(), key) == keys->end())
            keys->push_back(key);
    }
    // Many changes since the file was written: merge them into it.
    if (m_overlayPostings > MergeThreshold)
        save();
}

void IsisInvertedFile::postings(const QString& key, std::vector<IsisPosting>& out) const
{
    out.clear();
    const QByteArray k = key.toUtf8();
    Slab slab;
    const qint64 i = baseLowerBound(k, slab);
    if (i < m_termCount && compareKeys(slabKey(slab, i), k) == 0)
        appendBasePostings(slab, i, out);
    auto o = m_overlay.find(k);
    if (o != m_overlay.end() && !o->second.empty()) {
        if (out.empty()) {
            out = o->second;
        } else {
            std::vector<IsisPosting> merged;
            mergeInto(out, o->second, merged);
            out.swap(merged);
        }
    }
}

size_t IsisInvertedFile::postingBound(const QString& key) const
{
    const QByteArray k = key.toUtf8();
    Slab slab;
    size_t n = 0;
    const qint64 i = baseLowerBound(k, slab);
    quint64 at = 0, end = 0, count = 0;
    if (i < m_termCount && compareKeys(slabKey(slab, i), k) == 0 && entryPostings(slab, i, at, end, count))
        n = size_t(count);
    if (auto o = m_overlay.find(k); o != m_overlay.end())
        n += o->second.size();
    return n;
}

void IsisInvertedFile::prefixPostings(const QString& prefix, std::vector<IsisPosting>& out) const
{
    out.clear();
    const QByteArray p = prefix.toUtf8();
    // The keys are walked twice, first to make room for all their postings at once.
    auto forEachKey = [&](auto&& fromFile, auto&& fromMemory) {
        Slab slab;
        for (qint64 i = baseLowerBound(p, slab); i < m_termCount; ++i) {
            if (!slab.holds(i))
                loadSlab(i, ScanSlabEntries, slab);
            if (!startsWith(slabKey(slab, i), p))
                break;
            fromFile(slab, i);
        }
        for (auto o = m_overlay.lower_bound(p); o != m_overlay.end() && startsWith(QByteArrayView(o->first), p); ++o)
            fromMemory(o->second);
    };
    size_t room = 0;
    forEachKey(
        [&](const Slab& slab, qint64 i) {
            quint64 at = 0, end = 0, count = 0;
            if (entryPostings(slab, i, at, end, count))
                room += size_t(count);
        },
        [&](const std::vector<IsisPosting>& postings) { room += postings.size(); });
    emptyWithRoom(out, room);
    // Each key's postings are a sorted run; the runs are merged in pairs.
    std::vector<size_t> runs{0};
    auto endRun = [&] {
        if (out.size() > runs.back())
            runs.push_back(out.size());
    };
    forEachKey(
        [&](const Slab& slab, qint64 i) {
            appendBasePostings(slab, i, out);
            endRun();
        },
        [&](const std::vector<IsisPosting>& postings) {
            out.insert(out.end(), postings.begin(), postings.end());
            endRun();
        });
    if (runs.size() > 2)
        mergeRuns(out, runs);
}

int IsisInvertedFile::firstMfn(const QString& key) const
{
    std::vector<IsisPosting> p;
    postings(key, p);
    return p.empty() ? 0 : p.front().mfn;
}

// The header both versions share: magic, stamps, table and stop words.
bool IsisInvertedFile::readHeader(Reader& r, Stamp& stamp, IsisFieldSelectTable& table)
{
    char magic[8] = {};
    r.take(magic, 8);
    stamp.mstSize = r.i64();
    stamp.mstTime = r.i64();
    stamp.xrfSize = r.i64();
    stamp.xrfTime = r.i64();
    const QString tableText = r.text();
    const QString stopWords = r.text();
    if (!r.ok() || !table.parse(tableText))
        return false;
    table.setStopWords(stopWords);
    return true;
}

int IsisInvertedFile::read()
{
    auto file = std::make_unique<QFile>(filePath());
    if (!file->open(QIODevice::ReadOnly))
        return IsisCode::IoError;
    const qint64 size = file->size();
    if (size < 8)
        return IsisCode::CorruptInvertedFile;
    char magic[8];
    if (file->peek(magic, 8) != 8)
        return IsisCode::IoError;
    if (std::memcmp(magic, kMagicV1, 8) == 0) {
        const QByteArray data = file->readAll();
        return readLegacy(data);
    }
    const int version = std::memcmp(magic, kMagic, 8) == 0 ? 3 : std::memcmp(magic, kMagicV2, 8) == 0 ? 2 : 0;
    if (version == 0 || size < 8 + 32 + 8 + TrailerSize)
        return IsisCode::CorruptInvertedFile;
    uchar t[TrailerSize];
    if (!file->seek(size - TrailerSize) || file->read(reinterpret_cast<char*>(t), TrailerSize) != TrailerSize)
        return IsisCode::IoError;
    auto corrupt = [] { return IsisCode::CorruptInvertedFile; };
    const quint64 postingsOffset = get64(t), keysOffset = get64(t + 8), indexOffset = get64(t + 16),
                  termCount = get64(t + 24);
    const quint64 indexRoom = quint64(size - TrailerSize);
    if (std::memcmp(t + 32, kEndMagic, 8) != 0 || postingsOffset > keysOffset || keysOffset > indexOffset
        || indexOffset > indexRoom || termCount != (indexRoom - indexOffset) / IndexEntrySize
        || (indexRoom - indexOffset) % IndexEntrySize != 0
        || (version == 2 && (keysOffset - postingsOffset) % PostingSize != 0))
        return corrupt();
    // The header: stamps, table and stop words, ending where the postings begin.
    if (!file->seek(0))
        return IsisCode::IoError;
    const QByteArray header = file->read(qint64(postingsOffset));
    if (header.size() != qsizetype(postingsOffset))
        return IsisCode::IoError;
    Reader r(header);
    Stamp stamp;
    IsisFieldSelectTable table;
    if (!readHeader(r, stamp, table) || r.remaining() != 0)
        return corrupt();

    dropBase();
    m_changed.clear();
    m_overlay.clear();
    m_overlayKeys.clear();
    m_overlayPostings = 0;
    m_table = std::move(table);
    m_stamp = stamp;
    m_file = std::move(file);
    m_fd = m_file->handle();
    m_baseSize = size;
    m_postingsOffset = qint64(postingsOffset);
    m_keysOffset = qint64(keysOffset);
    m_indexOffset = qint64(indexOffset);
    m_termCount = qint64(termCount);
    m_version = version;
    m_dirty = false;
    return 0;
}

// A file of the first version: read whole into memory (written anew in the
// current form on the next save).
int IsisInvertedFile::readLegacy(const QByteArray& data)
{
    Reader r(data);
    Stamp stamp;
    IsisFieldSelectTable table;
    if (!readHeader(r, stamp, table))
        return IsisCode::CorruptInvertedFile;
    Overlay terms;
    const quint32 count = r.u32();
    for (quint32 i = 0; i < count && r.ok(); ++i) {
        QByteArray key = r.text().toUtf8();
        const quint32 n = r.u32();
        if (!r.ok() || r.remaining() / 16 < qsizetype(n))
            return IsisCode::CorruptInvertedFile;
        std::vector<IsisPosting> postings(n);
        for (IsisPosting& p : postings) {
            p.mfn = r.i32();
            p.tag = r.i32();
            p.occ = r.i32();
            p.cnt = r.i32();
        }
        std::sort(postings.begin(), postings.end());
        postings.erase(std::unique(postings.begin(), postings.end()), postings.end());
        std::vector<IsisPosting>& into = terms[key];
        std::vector<IsisPosting> merged;
        mergeInto(into, postings, merged);
        into.swap(merged);
    }
    if (!r.ok() || r.remaining() != 0)
        return IsisCode::CorruptInvertedFile;
    clear();
    m_table = std::move(table);
    m_stamp = stamp;
    m_overlay = std::move(terms);
    for (const auto& [key, postings] : m_overlay) {
        m_overlayPostings += postings.size();
        for (const IsisPosting& p : postings) {
            std::vector<QByteArray>& keys = m_overlayKeys[p.mfn];
            if (keys.empty() || keys.back() != key)
                keys.push_back(key);
        }
    }
    m_dirty = false;
    return 0;
}

int IsisInvertedFile::save()
{
    return writeFile([this](const auto& term) {
        forEachTerm(term);
        return true;
    });
}

template <class Terms>
int IsisInvertedFile::writeFile(Terms&& terms)
{
    QSaveFile f(filePath());
    if (!f.open(QIODevice::WriteOnly))
        return IsisCode::IoError;
    {
        // The postings go out as they come; the keys and the index, which
        // follow them in the file, are spooled meanwhile.
        Writer w(&f);
        Spool keys, index;
        qint64 keyBytes = 0, entries = 0;
        constexpr size_t PiecePostings = 1024; // a key's postings encoded this many at a time
        std::vector<uchar> encoded(PiecePostings * MaxPostingBytes);
        w.raw(kMagic, 8);
        w.i64(m_stamp.mstSize);
        w.i64(m_stamp.mstTime);
        w.i64(m_stamp.xrfSize);
        w.i64(m_stamp.xrfTime);
        w.text(m_table.text());
        w.text(m_table.stopWordsText());
        const quint64 postingsOffset = quint64(w.pos());
        const bool complete = terms([&](QByteArrayView key, const std::vector<IsisPosting>& postings) {
            if (postings.empty())
                return;
            Writer& entry = index.writer(IndexEntrySize);
            entry.u64(quint64(w.pos()));
            entry.u64(quint64(keyBytes));
            entry.u32(quint32(postings.size()));
            entry.u32(quint32(key.size()));
            keys.writer(key.size()).raw(key.data(), key.size());
            keyBytes += key.size();
            ++entries;
            qint64 previous = 0;
            for (size_t at = 0; at < postings.size(); at += PiecePostings) {
                const IsisPosting* first = postings.data() + at;
                const IsisPosting* last = first + std::min(PiecePostings, postings.size() - at);
                const uchar* end = encodeRange(first, last, previous, encoded.data());
                w.raw(reinterpret_cast<const char*>(encoded.data()), qsizetype(end - encoded.data()));
            }
        });
        const quint64 keysOffset = quint64(w.pos());
        bool spooled = keys.copyTo(w);
        const quint64 indexOffset = quint64(w.pos());
        spooled = spooled && index.copyTo(w);
        w.u64(postingsOffset);
        w.u64(keysOffset);
        w.u64(indexOffset);
        w.u64(quint64(entries));
        w.raw(kEndMagic, 8);
        // The file's own buffer is flushed here: a full disk met at commit would go unseen.
        if (!w.flush() || !f.flush() || !complete || !spooled) {
            f.cancelWriting();
            return IsisCode::IoError;
        }
    }
    if (!f.commit())
        return IsisCode::IoError;
    // Read in place what was just written; the changes kept in memory are in it.
    const Stamp stamp = m_stamp;
    const int rc = read();
    if (rc != 0) {
        m_stamp = stamp;
        return rc;
    }
    return 0;
}
