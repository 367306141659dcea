#include "platform/isis/search/IsisInvertedFile.h"

#include "platform/isis/IsisMasterFile.h"
#include "platform/isis/search/IsisLinkBuffer.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>

namespace {

const char kMagic[8] = {'B', 'M', 'I', 'F', 'P', '0', '0', '1'};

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

class Writer {
public:
    void raw(const char* data, qsizetype n) { m_buffer.append(data, n); }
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
    QByteArray& buffer() { return m_buffer; }

private:
    QByteArray m_buffer;
};

// Reads what Writer wrote; every read checks the bounds, so a damaged file
// gives ok() == false, never a crash or a huge allocation.
class Reader {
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

bool byMfn(const IsisPosting& p, int mfn)
{
    return p.mfn < mfn;
}

bool byKeyAndPosting(const IsisLink& a, const IsisLink& b)
{
    const int c = a.key.compare(b.key);
    return c != 0 ? c < 0 : a.posting < b.posting;
}

} // namespace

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

void IsisInvertedFile::clear()
{
    m_terms.clear();
    m_forward.clear();
    m_forwardValid = true;
    m_dirty = true;
}

size_t IsisInvertedFile::postingCount() const
{
    size_t n = 0;
    for (const auto& t : m_terms)
        n += t.second.size();
    return n;
}

void IsisInvertedFile::load(IsisLinkBuffer& links)
{
    links.sort();
    m_dirty = true;
    if (!m_terms.empty())
        for (int mfn : links.records())
            removePostingsOf(mfn);
    auto hint = m_terms.end();
    for (const IsisLinkBuffer::Entry& e : links.entries()) {
        auto it = m_terms.try_emplace(hint, e.first);
        std::vector<IsisPosting>& postings = it->second;
        if (postings.empty()) {
            postings = e.second;
        } else {
            std::vector<IsisPosting> merged;
            merged.reserve(postings.size() + e.second.size());
            std::set_union(postings.begin(), postings.end(), e.second.begin(), e.second.end(),
                           std::back_inserter(merged));
            postings.swap(merged);
        }
        hint = std::next(it);
    }
    m_forward.clear();
    m_forwardValid = false;
}

void IsisInvertedFile::ensureForward()
{
    if (m_forwardValid)
        return;
    m_forward.clear();
    for (auto it = m_terms.begin(); it != m_terms.end(); ++it) {
        int last = 0;
        for (const IsisPosting& p : it->second) {
            if (p.mfn != last)
                m_forward[p.mfn].push_back(it);
            last = p.mfn;
        }
    }
    m_forwardValid = true;
}

void IsisInvertedFile::removePostingsOf(int mfn)
{
    ensureForward();
    auto f = m_forward.find(mfn);
    if (f == m_forward.end())
        return;
    for (Terms::iterator term : f->second) {
        std::vector<IsisPosting>& postings = term->second;
        auto first = std::lower_bound(postings.begin(), postings.end(), mfn, byMfn);
        auto last = std::lower_bound(first, postings.end(), mfn + 1, byMfn);
        postings.erase(first, last);
        if (postings.empty())
            m_terms.erase(term);
    }
    m_forward.erase(f);
    m_dirty = true;
}

void IsisInvertedFile::removeRecord(int mfn)
{
    removePostingsOf(mfn);
}

void IsisInvertedFile::replaceRecord(int mfn, std::vector<IsisLink> links)
{
    removePostingsOf(mfn);
    m_dirty = true;
    std::sort(links.begin(), links.end(), byKeyAndPosting);
    std::vector<Terms::iterator>* keys = nullptr;
    for (const IsisLink& l : links) {
        if (l.posting.mfn != mfn)
            continue;
        auto [term, inserted] = m_terms.try_emplace(l.key);
        std::vector<IsisPosting>& postings = term->second;
        auto at = std::lower_bound(postings.begin(), postings.end(), l.posting);
        if (at != postings.end() && *at == l.posting)
            continue;
        postings.insert(at, l.posting);
        if (!keys)
            keys = &m_forward[mfn];
        if (keys->empty() || keys->back() != term)
            keys->push_back(term);
    }
}

const std::vector<IsisPosting>* IsisInvertedFile::postings(const QString& key) const
{
    auto it = m_terms.find(key);
    return it == m_terms.end() ? nullptr : &it->second;
}

void IsisInvertedFile::prefixPostings(const QString& prefix, std::vector<IsisPosting>& out) const
{
    out.clear();
    int terms = 0;
    for (auto it = m_terms.lower_bound(prefix); it != m_terms.end() && it->first.startsWith(prefix); ++it) {
        out.insert(out.end(), it->second.begin(), it->second.end());
        ++terms;
    }
    if (terms > 1) {
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
}

int IsisInvertedFile::firstMfn(const QString& key) const
{
    const auto* p = postings(key);
    return p && !p->empty() ? p->front().mfn : 0;
}

int IsisInvertedFile::read()
{
    QFile f(filePath());
    if (!f.open(QIODevice::ReadOnly))
        return IsisCode::IoError;
    const QByteArray data = f.readAll();
    Reader r(data);
    char magic[8] = {};
    if (!r.take(magic, 8) || std::memcmp(magic, kMagic, 8) != 0)
        return IsisCode::CorruptInvertedFile;
    m_stamp.mstSize = r.i64();
    m_stamp.mstTime = r.i64();
    m_stamp.xrfSize = r.i64();
    m_stamp.xrfTime = r.i64();
    const QString tableText = r.text();
    const QString stopWords = r.text();
    IsisFieldSelectTable table;
    if (!r.ok() || !table.parse(tableText))
        return IsisCode::CorruptInvertedFile;
    table.setStopWords(stopWords);
    Terms terms;
    const quint32 count = r.u32();
    auto hint = terms.end();
    for (quint32 i = 0; i < count && r.ok(); ++i) {
        QString key = r.text();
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
        if (!std::is_sorted(postings.begin(), postings.end()))
            std::sort(postings.begin(), postings.end());
        hint = std::next(terms.insert_or_assign(hint, std::move(key), std::move(postings)));
    }
    if (!r.ok() || r.remaining() != 0)
        return IsisCode::CorruptInvertedFile;
    m_table = std::move(table);
    m_terms = std::move(terms);
    m_forward.clear();
    m_forwardValid = false;
    m_dirty = false;
    return 0;
}

int IsisInvertedFile::save()
{
    Writer w;
    w.raw(kMagic, 8);
    w.i64(m_stamp.mstSize);
    w.i64(m_stamp.mstTime);
    w.i64(m_stamp.xrfSize);
    w.i64(m_stamp.xrfTime);
    w.text(m_table.text());
    w.text(m_table.stopWordsText());
    quint32 count = 0;
    for (const auto& t : m_terms)
        count += t.second.empty() ? 0 : 1;
    w.u32(count);
    for (const auto& t : m_terms) {
        if (t.second.empty())
            continue;
        w.text(t.first);
        w.u32(quint32(t.second.size()));
        for (const IsisPosting& p : t.second) {
            w.i32(p.mfn);
            w.i32(p.tag);
            w.i32(p.occ);
            w.i32(p.cnt);
        }
    }
    QSaveFile f(filePath());
    if (!f.open(QIODevice::WriteOnly) || f.write(w.buffer()) != w.buffer().size() || !f.commit())
        return IsisCode::IoError;
    m_dirty = false;
    return 0;
}
