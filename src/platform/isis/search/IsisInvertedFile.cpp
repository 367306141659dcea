#include "platform/isis/search/IsisInvertedFile.h"

#include "platform/isis/IsisMasterFile.h"
#include "platform/isis/search/IsisLinkBuffer.h"
#include "platform/isis/search/IsisKeyOrder.h"

#include <QFile>
#include <QIODevice>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <filesystem>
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

void fileStamp(const QString& path, qint64& size, qint64& time)
{
    std::error_code ec;
    const std::filesystem::path p(path.toStdU16String());
    const auto s = std::filesystem::file_size(p, ec);
    size = ec ? -1 : qint64(s);
    const auto t = std::filesystem::last_write_time(p, ec);
    time = ec ? 0 : qint64(t.time_since_epoch().count());
}

// Writes through a buffer to a device, counting the bytes.
class Writer {
public:
    explicit Writer(QIODevice* out = nullptr) : m_out(out) {}
    ~Writer() { flush(); }
    void raw(const char* data, qsizetype n)
    {
        m_buffer.append(data, n);
        m_pos += n;
        if (m_out && m_buffer.size() >= (1 << 20))
            flush();
    }
    bool flush()
    {
        if (m_out && !m_buffer.isEmpty()) {
            m_ok = m_ok && m_out->write(m_buffer) == m_buffer.size();
            m_buffer.clear();
        }
        return m_ok;
    }
    qint64 pos() const { return m_pos; }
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
    QIODevice* m_out;
    QByteArray m_buffer;
    qint64 m_pos = 0;
    bool m_ok = true;
};

// Variable-length numbers: 7 bits a byte, low bits first; signed values
// zigzag-coded so that small negative ones stay short.
quint64 zigzag(qint64 v) { return (quint64(v) << 1) ^ quint64(v >> 63); }
qint64 unzigzag(quint64 v) { return qint64(v >> 1) ^ -qint64(v & 1); }

void putVarint(QByteArray& out, quint64 v)
{
    char b[10];
    int n = 0;
    while (v >= 0x80) {
        b[n++] = char(v | 0x80);
        v >>= 7;
    }
    b[n++] = char(v);
    out.append(b, n);
}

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

// The postings of one key as version 3 stores them.
void IsisInvertedFile::encodePostings(const std::vector<IsisPosting>& postings, QByteArray& out)
{
    out.clear();
    qint64 previous = 0;
    for (const IsisPosting& p : postings) {
        putVarint(out, zigzag(qint64(p.mfn) - previous));
        putVarint(out, zigzag(p.tag));
        putVarint(out, zigzag(p.occ));
        putVarint(out, zigzag(p.cnt));
        previous = p.mfn;
    }
}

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
        quint64 v[4];
        if (end - p >= 4 && ((p[0] | p[1] | p[2] | p[3]) & 0x80) == 0) {
            // The common posting: four numbers of one byte each.
            v[0] = p[0], v[1] = p[1], v[2] = p[2], v[3] = p[3];
            p += 4;
        } else if (!getVarint(p, end, v[0]) || !getVarint(p, end, v[1]) || !getVarint(p, end, v[2])
                   || !getVarint(p, end, v[3])) {
            whole = false;
            break;
        }
        const qint64 mfn = previous + unzigzag(v[0]);
        const qint64 tag = unzigzag(v[1]), occ = unzigzag(v[2]), cnt = unzigzag(v[3]);
        if (qint32(mfn) != mfn || qint32(tag) != tag || qint32(occ) != occ || qint32(cnt) != cnt) {
            whole = false;
            break;
        }
        *to = IsisPosting{qint32(mfn), qint32(tag), qint32(occ), qint32(cnt)};
        previous = mfn;
    }
    out.resize(size_t(to - out.data()));
    return whole && out.size() - first == count;
}

namespace {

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
    const IsisMasterFile master(masterBasePath); // finds the files whatever the case of their extensions
    fileStamp(master.mstPath(), s.mstSize, s.mstTime);
    fileStamp(master.xrfPath(), s.xrfSize, s.xrfTime);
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
    const QString master = absolutePath(masterBasePath);
    auto& files = registry();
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
    if (m_file && m_base)
        m_file->unmap(const_cast<uchar*>(m_base));
    m_file.reset();
    m_base = nullptr;
    m_baseSize = m_termCount = m_indexOffset = m_keysOffset = m_postingsOffset = 0;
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

// The key of entry `index` of the file; empty when the entry is damaged.
QByteArrayView IsisInvertedFile::baseKey(qint64 index) const
{
    if (index < 0 || index >= m_termCount)
        return {};
    const uchar* e = m_base + m_indexOffset + index * IndexEntrySize;
    const quint64 at = get64(e + 8);
    const quint64 len = get32(e + 20);
    const quint64 room = quint64(m_indexOffset - m_keysOffset);
    if (at > room || len > room - at)
        return {};
    return QByteArrayView(reinterpret_cast<const char*>(m_base + m_keysOffset + qint64(at)), qsizetype(len));
}

// The postings of entry `index` that still count, in record order.
void IsisInvertedFile::basePostings(qint64 index, std::vector<IsisPosting>& out) const
{
    out.clear();
    if (index < 0 || index >= m_termCount)
        return;
    const uchar* e = m_base + m_indexOffset + index * IndexEntrySize;
    const quint64 at = get64(e);
    const quint64 count = get32(e + 16);
    if (at < quint64(m_postingsOffset) || at > quint64(m_keysOffset))
        return;
    if (m_version >= 3) {
        // A key's postings end where the next key's begin.
        const quint64 end = index + 1 < m_termCount ? get64(e + IndexEntrySize) : quint64(m_keysOffset);
        if (end < at || end > quint64(m_keysOffset) || count > end - at) // a posting takes 4 bytes at least
            return;
        out.reserve(size_t(count));
        decodePostings(m_base + at, m_base + end, count, out);
        if (!m_changed.empty())
            std::erase_if(out, [&](const IsisPosting& p) { return m_changed.count(p.mfn) != 0; });
    } else {
        if (count > (quint64(m_keysOffset) - at) / PostingSize)
            return;
        const uchar* p = m_base + at;
        out.reserve(size_t(count));
        for (quint64 i = 0; i < count; ++i, p += PostingSize) {
            const IsisPosting posting{qint32(get32(p)), qint32(get32(p + 4)), qint32(get32(p + 8)),
                                      qint32(get32(p + 12))};
            if (m_changed.count(posting.mfn) == 0)
                out.push_back(posting);
        }
    }
    if (!std::is_sorted(out.begin(), out.end())) { // only a damaged file
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
}

qint64 IsisInvertedFile::baseLowerBound(QByteArrayView key) const
{
    qint64 lo = 0, hi = m_termCount;
    while (lo < hi) {
        const qint64 mid = lo + (hi - lo) / 2;
        if (compareKeys(baseKey(mid), key) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

template <class F>
void IsisInvertedFile::forEachTerm(F&& f) const
{
    qint64 i = 0;
    auto o = m_overlay.begin();
    std::vector<IsisPosting> base, merged;
    while (i < m_termCount || o != m_overlay.end()) {
        const QByteArrayView key = i < m_termCount ? baseKey(i) : QByteArrayView();
        const int c = i >= m_termCount ? 1 : (o == m_overlay.end() ? -1 : compareKeys(key, o->first));
        if (c < 0) {
            basePostings(i++, base);
            if (!base.empty())
                f(key, base);
        } else if (c > 0) {
            if (!o->second.empty())
                f(QByteArrayView(o->first), o->second);
            ++o;
        } else {
            basePostings(i++, base);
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
    const qint64 i = baseLowerBound(k);
    if (i < m_termCount && compareKeys(baseKey(i), k) == 0)
        basePostings(i, out);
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

void IsisInvertedFile::prefixPostings(const QString& prefix, std::vector<IsisPosting>& out) const
{
    out.clear();
    const QByteArray p = prefix.toUtf8();
    int sources = 0;
    std::vector<IsisPosting> one;
    for (qint64 i = baseLowerBound(p); i < m_termCount && startsWith(baseKey(i), p); ++i) {
        basePostings(i, one);
        out.insert(out.end(), one.begin(), one.end());
        ++sources;
    }
    for (auto o = m_overlay.lower_bound(p); o != m_overlay.end() && startsWith(QByteArrayView(o->first), p); ++o) {
        out.insert(out.end(), o->second.begin(), o->second.end());
        ++sources;
    }
    if (sources > 1) {
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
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
    const uchar* base = file->map(0, size);
    if (!base)
        return IsisCode::IoError;
    auto corrupt = [&]() {
        file->unmap(const_cast<uchar*>(base));
        return IsisCode::CorruptInvertedFile;
    };
    const uchar* t = base + size - TrailerSize;
    const quint64 postingsOffset = get64(t), keysOffset = get64(t + 8), indexOffset = get64(t + 16),
                  termCount = get64(t + 24);
    const quint64 indexRoom = quint64(size - TrailerSize);
    if (std::memcmp(t + 32, kEndMagic, 8) != 0 || postingsOffset > keysOffset || keysOffset > indexOffset
        || indexOffset > indexRoom || termCount != (indexRoom - indexOffset) / IndexEntrySize
        || (indexRoom - indexOffset) % IndexEntrySize != 0
        || (version == 2 && (keysOffset - postingsOffset) % PostingSize != 0))
        return corrupt();
    // The header: stamps, table and stop words, ending where the postings begin.
    const QByteArray header = QByteArray::fromRawData(reinterpret_cast<const char*>(base), qsizetype(postingsOffset));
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
    m_base = base;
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
    // What the index needs, kept flat: the keys one after another in a blob.
    struct Entry {
        quint64 postings;
        quint64 keyAt;
        quint32 count;
        quint32 keyLength;
    };
    std::vector<Entry> index;
    QByteArray keys;
    QByteArray encoded;
    {
        Writer w(&f);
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
            index.push_back(Entry{quint64(w.pos()), quint64(keys.size()), quint32(postings.size()),
                                  quint32(key.size())});
            keys.append(key);
            encodePostings(postings, encoded);
            w.raw(encoded.constData(), encoded.size());
        });
        const quint64 keysOffset = quint64(w.pos());
        w.raw(keys.constData(), keys.size());
        keys = QByteArray();
        const quint64 indexOffset = quint64(w.pos());
        for (const Entry& e : index) {
            w.u64(e.postings);
            w.u64(e.keyAt);
            w.u32(e.count);
            w.u32(e.keyLength);
        }
        w.u64(postingsOffset);
        w.u64(keysOffset);
        w.u64(indexOffset);
        w.u64(quint64(index.size()));
        w.raw(kEndMagic, 8);
        if (!w.flush() || !complete) {
            f.cancelWriting();
            return IsisCode::IoError;
        }
    }
    std::vector<Entry>().swap(index);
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
