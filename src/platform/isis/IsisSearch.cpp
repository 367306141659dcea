/*
 * Builds, loads and queries the inverted file that belongs to a space's master file, and keeps the
 * two in step. The loading path runs from a field select table through IsisRecLnk(), which gathers
 * keys in the space's link buffer, to IsisLnkIfLoad(), which hands them to the inverted file. A
 * search evaluates its query on the index from IsisSearchIndex::current() and stores the postings
 * in the application's log, from which the map functions copy ranges by search number. Stamps of
 * the master file tie it together: an index whose stamp differs is rebuilt before a search, and
 * WriteWatch updates indexes and stamps after single writes.
 */
#include "platform/isis/IsisSearch.h"

#include "platform/isis/IsisApplication.h"
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisEngine.h"
#include "platform/isis/IsisMasterFile.h"
#include "platform/isis/IsisRecord.h"
#include "platform/isis/IsisSpace.h"
#include "platform/isis/search/IsisFieldSelectTable.h"
#include "platform/isis/search/IsisInvertedFile.h"
#include "platform/isis/search/IsisLinkBuffer.h"
#include "platform/isis/search/IsisQuery.h"
#include "platform/isis/search/IsisSearchLog.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// A read error after a successful opening also gives false, and text may then hold the part that
// was read.
bool readTextFile(const QString& fileName, QString& text)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(f.readAll());
    return f.error() == QFileDevice::NoError;
}

// Makes an empty table on first use. The reference is good only as long as the space keeps this
// table.
IsisFieldSelectTable& tableOf(IsisSpace& s)
{
    if (!s.fieldSelectTable)
        s.fieldSelectTable = std::make_shared<IsisFieldSelectTable>();
    return *s.fieldSelectTable;
}

// The keys of the active records from..to of a master file.
int collectLinks(const IsisMasterFile& master, const IsisFieldSelectTable& table, int from, int to,
                 IsisLinkBuffer& buffer)
{
    const int next = master.nextMfn();
    if (next < 0)
        return next;
    const IsisMasterFile::Hold hold(master); // one look at the files for the whole scan
    IsisRecord record;
    std::vector<IsisLink> links;
    // The range is clipped to existing numbers: with next 11, a request for 1 to 0x7fffffff reads
    // records 1 to 10. Absent records are skipped, while any other error ends the scan and leaves
    // the keys gathered so far in the buffer.
    for (int mfn = std::max(from, 1); mfn <= std::min(to, next - 1); ++mfn) {
        const int rc = master.read(mfn, record);
        if (rc == IsisCode::RecordAbsent || rc == IsisCode::BadMfn)
            continue;
        if (rc < 0)
            return rc;
        links.clear();
        table.extract(record, links);
        buffer.add(links);
    }
    return IsisCode::Ok;
}

// Gathers every key before clearing the index, so a master file that cannot be read leaves the old
// keys in place. The keys come from the index's own table, not from the space's.
int rebuild(IsisInvertedFile& file, const IsisMasterFile& master)
{
    IsisLinkBuffer links;
    const int rc = collectLinks(master, file.fieldSelectTable(), 1, 0x7fffffff, links);
    if (rc < 0)
        return rc;
    file.clear();
    return file.load(links);
}

// The log is made on first use, so null means only that the application handle is bad.
IsisSearchLog* logOf(int app, int& code)
{
    IsisApplication* a = IsisEngine::application(app);
    if (!a) {
        code = IsisCode::BadApplication;
        return nullptr;
    }
    if (!a->searchLog)
        a->searchLog = std::make_shared<IsisSearchLog>();
    code = IsisCode::Ok;
    return a->searchLog.get();
}

// Items first .. first + count - 1 (from 1) of a logged search: take(search,
// first from 0, count) places them in out.
template <class T, class Take>
int copyRange(int app, int search, int first, int count, std::vector<T>& out, Take take)
{
    out.clear();
    int code = 0;
    const IsisSearchLog* log = logOf(app, code);
    if (!log)
        return code;
    const IsisSearchLog::Search* found = log->find(search);
    if (!found)
        return IsisCode::NoSuchSearch;
    if (first < 1 || count < 0)
        return IsisCode::BadArgument;
    // Callers count from 1, the log from 0: first 11 with count 10 asks for 10 items from index
    // 10. The result is the number of items take() really placed.
    take(*found, size_t(first - 1), size_t(count));
    return int(out.size());
}

} // namespace

// Hands the text of a file to the space's field select table.
template <class F>
int withTableText(int space, const QString& fileName, F&& use)
{
    // The file is read before tableOf() is called, so an unreadable one leaves the space's table
    // as it was.
    IsisSpace* s = IsisEngine::space(space);
    if (!s)
        return IsisCode::BadSpace;
    QString text;
    if (!readTextFile(fileName, text))
        return IsisCode::IoError;
    return use(tableOf(*s), text);
}

int IsisSpaFst(int space, const QString& fileName)
{
    return withTableText(space, fileName, [](IsisFieldSelectTable& table, const QString& text) {
        return table.parse(text) ? IsisCode::Ok : IsisCode::BadFieldSelectTable;
    });
}

int IsisSpaStw(int space, const QString& fileName)
{
    return withTableText(space, fileName, [](IsisFieldSelectTable& table, const QString& text) {
        table.setStopWords(text);
        return IsisCode::Ok;
    });
}

int IsisSpaIf(int space, const QString& name)
{
    IsisSpace* s = IsisEngine::space(space);
    if (!s)
        return IsisCode::BadSpace;
    // The name is kept even when the opening fails, because IsisSpaIfCreate() creates the file
    // under it and current() tries it again at the next search. An empty name detaches the index
    // and gives BadArgument.
    s->invertedFileName = name.trimmed();
    s->invertedFile.reset();
    if (s->invertedFileName.isEmpty())
        return IsisCode::BadArgument;
    int code = 0;
    s->invertedFile = IsisInvertedFile::open(s->invertedFileName, code);
    return code;
}

// Needs a name set by IsisSpaIf() beforehand and takes over the space's present field select
// table.
int IsisSpaIfCreate(int space)
{
    IsisSpace* s = IsisEngine::space(space);
    if (!s)
        return IsisCode::BadSpace;
    if (s->invertedFileName.isEmpty())
        return IsisCode::NoInvertedFile;
    int code = 0;
    auto file = IsisInvertedFile::create(s->invertedFileName, tableOf(*s), code);
    s->invertedFile = file;
    if (!file)
        return code;
    // With the stamp set, current() takes the index as matching the master file and does not
    // rebuild it until that file changes. The keys are expected from IsisRecLnk() and
    // IsisLnkIfLoad().
    if (s->masterFile()) {
        file->setMaster(s->masterFile()->path());
        file->setStamp(IsisInvertedFile::stampOf(s->masterFile()->path()));
        code = file->save();
    }
    return code;
}

int IsisSpaLnkFix(int space, int, int)
{
    IsisSpace* s = IsisEngine::space(space);
    if (!s)
        return IsisCode::BadSpace;
    // Starts a fresh buffer and drops keys gathered but not yet loaded. The two size arguments are
    // ignored.
    s->links = std::make_shared<IsisLinkBuffer>();
    return IsisCode::Ok;
}

int IsisRecLnk(int space, int fromMfn, int toMfn)
{
    IsisSpace* s = IsisEngine::space(space);
    if (!s)
        return IsisCode::BadSpace;
    if (!s->masterFile())
        return IsisCode::NoMasterFile;
    if (!s->links)
        s->links = std::make_shared<IsisLinkBuffer>();
    // The open index's own table goes first, so that the keys fit the index they will be loaded
    // into. Repeated calls add to the same buffer, which lets a caller gather several ranges
    // before one load.
    const IsisFieldSelectTable& table = s->invertedFile ? s->invertedFile->fieldSelectTable() : tableOf(*s);
    return collectLinks(*s->masterFile(), table, fromMfn, toMfn, *s->links);
}

int IsisLnkSort(int space)
{
    IsisSpace* s = IsisEngine::space(space);
    if (!s)
        return IsisCode::BadSpace;
    return IsisCode::Ok; // the buffer hands its keys over in order
}

int IsisLnkIfLoad(int space)
{
    IsisSpace* s = IsisEngine::space(space);
    if (!s)
        return IsisCode::BadSpace;
    if (!s->invertedFile)
        return IsisCode::NoInvertedFile;
    IsisInvertedFile& file = *s->invertedFile;
    if (s->masterFile()) {
        file.setMaster(s->masterFile()->path());
        file.setStamp(IsisInvertedFile::stampOf(s->masterFile()->path()));
    }
    if (s->links) {
        const int rc = file.load(*s->links);
        // The buffer is given up even when the load fails, so another attempt has to begin with
        // IsisRecLnk() again.
        s->links.reset();
        if (rc != 0)
            return rc;
    }
    return file.isDirty() ? file.save() : IsisCode::Ok;
}

// Returns the number of the logged search, or an error code. The header is reset first and carries
// the first 512 characters of the query even on failure; a query that does not parse is not
// logged.
int IsisSrcSearch(int space, int, const QString& query, IsisSrcHeader& header)
{
    header = IsisSrcHeader{};
    header.expression = query.left(512);
    IsisSpace* s = IsisEngine::space(space);
    if (!s)
        return IsisCode::BadSpace;
    int code = 0;
    IsisSearchLog* log = logOf(s->appHandle(), code);
    if (!log)
        return code;
    IsisQuery q;
    if (!q.parse(query))
        return IsisCode::SearchSyntax;
    // This may rebuild the whole index when the master file has changed. The shared pointer held
    // here keeps the index alive during the evaluation.
    const auto file = IsisSearchIndex::current(*s);
    if (!file)
        return IsisCode::NoInvertedFile;
    log->makeRoom();
    std::vector<IsisPosting> postings;
    q.evaluate(*file, postings);
    const int number = log->add(query, std::move(postings));
    const IsisSearchLog::Search* found = log->find(number);
    header.number = number;
    header.postings = qint32(found->postingCount());
    header.hits = qint32(found->recordCount());
    header.name = QFileInfo(file->name()).fileName().left(63);
    return number;
}

// Here first and count refer to records, in IsisSrcHitMap() to postings, matching hits and
// postings in the search header.
int IsisSrcMfnMap(int app, int, int search, int first, int count, std::vector<int>& mfns)
{
    return copyRange(app, search, first, count, mfns, [&](const IsisSearchLog::Search& s, size_t from, size_t n) {
        s.records(from, n, mfns);
    });
}

int IsisSrcHitMap(int app, int, int search, int first, int count, std::vector<IsisPosting>& postings)
{
    return copyRange(app, search, first, count, postings,
                     [&](const IsisSearchLog::Search& s, size_t from, size_t n) { s.postings(from, n, postings); });
}

int IsisSrcLogFileFlush(int app, int)
{
    int code = 0;
    IsisSearchLog* log = logOf(app, code);
    if (log)
        log->flush();
    return code;
}

namespace IsisSearchIndex {

std::shared_ptr<IsisInvertedFile> current(IsisSpace& space)
{
    // Opens the index on demand when only its name is known; if that fails the result is null.
    // Without a master file the index is returned with no check of its age.
    if (!space.invertedFile && !space.invertedFileName.isEmpty()) {
        int code = 0;
        space.invertedFile = IsisInvertedFile::open(space.invertedFileName, code);
    }
    const auto file = space.invertedFile;
    const IsisMasterFile* master = space.masterFile();
    if (!file || !master)
        return file;
    file->setMaster(master->path());
    // Taken before the rebuild: if the master file changes while it is being read, the stored
    // stamp is already out of date and the next call rebuilds again. After a failed rebuild the
    // old stamp stays, so the next call tries again.
    const IsisInvertedFile::Stamp stamp = IsisInvertedFile::stampOf(master->path());
    if (stamp != file->stamp() && rebuild(*file, *master) == IsisCode::Ok) {
        file->setStamp(stamp);
        file->save();
    }
    return file;
}

struct WriteWatch::Watched {
    std::shared_ptr<IsisInvertedFile> file;
    bool upToDate = false;
};

// Must be constructed before the write, since it compares each index's stamp with the master file
// as it is then. It watches the indexes that follow this master file, plus the space's own if it
// is not among them. Without a master file or an index the list stays empty and the other methods
// do nothing.
WriteWatch::WriteWatch(IsisSpace& space)
{
    if (!space.masterFile())
        return;
    m_master = space.masterFile()->path();
    std::vector<std::shared_ptr<IsisInvertedFile>> files = IsisInvertedFile::following(m_master);
    if (space.invertedFile && (space.invertedFile->masterPath().isEmpty()
                               || std::find(files.begin(), files.end(), space.invertedFile) == files.end())) {
        space.invertedFile->setMaster(m_master);
        files.push_back(space.invertedFile);
    }
    if (files.empty())
        return;
    const IsisInvertedFile::Stamp before = IsisInvertedFile::stampOf(m_master);
    for (auto& f : files)
        m_files.push_back(Watched{f, f->stamp() == before});
}

// Defined here because destroying the list needs the complete Watched type.
WriteWatch::~WriteWatch() = default;

// Call it after the record was written, with its final number: the stamp is taken anew, and the
// record's old keys are replaced under record.mfn.
void WriteWatch::written(const IsisRecord& record)
{
    if (m_files.empty())
        return;
    const IsisInvertedFile::Stamp after = IsisInvertedFile::stampOf(m_master);
    for (Watched& w : m_files) {
        std::vector<IsisLink> links;
        w.file->fieldSelectTable().extract(record, links);
        w.file->replaceRecord(record.mfn, std::move(links));
        // A file that had already missed a change stays stale, so that the
        // next search rebuilds it whole.
        if (w.upToDate)
            w.file->setStamp(after);
    }
}

// Moves the stamps without touching keys, so it fits only a change of the master file whose keys
// the indexes already hold. Indexes that were stale at construction stay stale.
void WriteWatch::restamp()
{
    if (m_files.empty())
        return;
    const IsisInvertedFile::Stamp after = IsisInvertedFile::stampOf(m_master);
    for (Watched& w : m_files)
        if (w.upToDate)
            w.file->setStamp(after);
}

int SpaceDatabase::lookup(const QString& key) const
{
    // The index is fetched once per object, and a missing one is remembered too. The result 0
    // means not found, as record numbers start at 1.
    if (!m_looked) {
        m_file = current(m_space);
        m_looked = true;
    }
    return m_file ? m_file->firstMfn(key) : 0;
}

bool SpaceDatabase::readRecord(int mfn, IsisRecord& record) const
{
    const IsisMasterFile* master = m_space.masterFile();
    // A logically deleted record also gives false, although its content has by then been read into
    // record.
    return master && master->read(mfn, record) == IsisCode::Ok && record.status == 0;
}

} // namespace IsisSearchIndex
