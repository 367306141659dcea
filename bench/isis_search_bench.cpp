// The ISIS engine and SQLite (a table of the records and an FTS5 index of the
// same keys) side by side on the same 50,040 company-like records (another
// count of companies through BM_COMPANIES, e.g. BM_COMPANIES=200000) and 1,000
// queries, which find the same records on both sides: record reads, searches,
// opening for search, the full index build, a bulk load, a durable single
// write, a durable read-and-update, and the memory searching and indexing
// take. Files live on disk in the system's temporary folder; sync-bound
// measures run in wall-clock time.
//
// SQLite runs as an application would run it for the same promise: WAL
// journal, synchronous=FULL (a commit is durable when it returns: one sync of
// the log), prepared statements fed UTF-8 made before the timed loop. Both
// sides' fsync/fdatasync calls are counted (syncs_per_op).
#include "common/CompanyData.h"

#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisEngine.h"
#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisRecord.h"
#include "platform/isis/IsisSearch.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <malloc.h>
#include <memory>

// Every fsync and fdatasync of this process, the engine's and SQLite's
// (the program's own definitions come before the C library's).
std::atomic<long> g_syncs{0};

extern "C" int fdatasync(int fd)
{
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    ++g_syncs;
    return real(fd);
}

extern "C" int fsync(int fd)
{
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    ++g_syncs;
    return real(fd);
}

namespace {

using CompanyData::Queries;

// The records of the read, search, index and memory measures: the companies
// BM_COMPANIES names (50,000 when unset) and the sectors.
const int Records = [] {
    const int companies = qEnvironmentVariableIntValue("BM_COMPANIES");
    return (companies > 0 ? companies : CompanyData::Companies) + CompanyData::Sectors;
}();

// The record's fields as SQLite keeps them: one column per field of the
// companies database (repeated fields joined by a line break).
const char* const kColumns[] = {"f10", "f11", "f12", "f14", "f16", "f20", "f22", "f70", "f110", "f120", "f130", "f998"};
const int kTags[] = {10, 11, 12, 14, 16, 20, 22, 70, 110, 120, 130, 998};
constexpr int kColumnCount = int(std::size(kTags));

QString joined(const IsisRecord& r, int tag)
{
    QStringList parts;
    for (const IsisField& f : r.fields)
        if (f.tag == tag)
            parts << f.data;
    return parts.join(QLatin1Char('\n'));
}

// The text of subfield ^code of a field, in UTF-8.
QByteArrayView subfield(QByteArrayView field, char code)
{
    const char mark[2] = {'^', code};
    const qsizetype at = field.indexOf(QByteArrayView(mark, 2));
    if (at < 0)
        return {};
    const qsizetype end = field.indexOf('^', at + 2);
    return end < 0 ? field.sliced(at + 2) : field.sliced(at + 2, end - at - 2);
}

// A record as SQLite gets it, made before any timed loop: the column texts
// in UTF-8 and the FTS5 peer of the field select table (the words of fields
// 10, 11, 14^c and 130, the sector as one token, the record kind).
struct SqlRow {
    int id = 0;
    std::array<QByteArray, kColumnCount> columns;
    QByteArray sector;
    std::array<QByteArrayView, 6> fts; // name, street, city, text, sector, kind
};

void makeFts(const std::array<QByteArrayView, kColumnCount>& c, QByteArray& sector, std::array<QByteArrayView, 6>& fts)
{
    sector.clear();
    if (!c[7].isEmpty())
        sector.append("sec").append(c[7]);
    fts = {c[0], c[1], subfield(c[3], 'c'), c[10], sector, c[11]};
}

std::vector<SqlRow> sqlRows(const std::vector<IsisRecord>& records)
{
    std::vector<SqlRow> rows(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        SqlRow& row = rows[i];
        row.id = records[i].mfn;
        std::array<QByteArrayView, kColumnCount> views;
        for (int c = 0; c < kColumnCount; ++c) {
            row.columns[size_t(c)] = joined(records[i], kTags[c]).toUtf8();
            views[size_t(c)] = row.columns[size_t(c)];
        }
        makeFts(views, row.sector, row.fts);
    }
    return rows;
}

// A query of the ISIS language as an FTS5 query finding the same records.
QString ftsQuery(const QString& isis)
{
    static const QRegularExpression sector(QStringLiteral("^sec=(\\d+)/\\(70\\)$"));
    static const QRegularExpression kind(QStringLiteral("^(\\w+)/\\(998\\)$"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression name(QStringLiteral("^(\\w+)/\\(10\\)$"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    if (auto m = sector.match(isis); m.hasMatch())
        return QStringLiteral("sector : sec") + m.captured(1);
    if (auto m = kind.match(isis); m.hasMatch())
        return QStringLiteral("kind : ") + m.captured(1);
    if (auto m = name.match(isis); m.hasMatch())
        return QStringLiteral("name : \"") + m.captured(1) + QLatin1Char('"');
    QString q = isis;
    q.replace(QLatin1Char('$'), QLatin1Char('*'));
    q.replace(QStringLiteral(" + "), QStringLiteral(" OR "));
    q.replace(QStringLiteral(" * "), QStringLiteral(" AND "));
    q.replace(QStringLiteral(" ^ "), QStringLiteral(" NOT "));
    // Words in quotes (accented letters are not bare words to FTS5).
    static const QRegularExpression word(QStringLiteral("(\\w+)(\\*?)"), QRegularExpression::UseUnicodePropertiesOption);
    QString out;
    qsizetype last = 0;
    for (auto it = word.globalMatch(q); it.hasNext();) {
        const auto m = it.next();
        out += q.mid(last, m.capturedStart() - last);
        const QString w = m.captured(1);
        out += (w == u"OR" || w == u"AND" || w == u"NOT") ? w : QLatin1Char('"') + w + QLatin1Char('"') + m.captured(2);
        last = m.capturedEnd();
    }
    return out + q.mid(last);
}

bool isAndQuery(const QString& q)
{
    return q.contains(QStringLiteral(" * "));
}

class Sqlite {
public:
    // WAL and synchronous=FULL: a commit is durable when it returns.
    explicit Sqlite(const QString& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (flags & SQLITE_OPEN_READWRITE)
            exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
    }
    ~Sqlite() { sqlite3_close_v2(m_db); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;
    sqlite3* db() const { return m_db; }
    bool exec(const char* sql) const { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* m_db = nullptr;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }
    // The bytes must stay until the statement has run.
    void bind(int i, QByteArrayView text) { sqlite3_bind_text(m_stmt, i, text.data(), int(text.size()), SQLITE_STATIC); }
    // One step of a statement that returns no rows.
    bool run()
    {
        const bool done = sqlite3_step(m_stmt) == SQLITE_DONE;
        sqlite3_reset(m_stmt);
        return done;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

const char* const kTableSql =
    "CREATE TABLE companies(id INTEGER PRIMARY KEY, f10, f11, f12, f14, f16, f20, f22, f70, f110, f120, f130, f998)";
const char* const kFtsSql =
    "CREATE VIRTUAL TABLE fts USING fts5(name, street, city, text, sector, kind, "
    "content='', tokenize='unicode61 remove_diacritics 2')";
const char* const kInsertSql = "INSERT INTO companies VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)";
const char* const kInsertFtsSql = "INSERT INTO fts(rowid, name, street, city, text, sector, kind) VALUES(?,?,?,?,?,?,?)";

bool insertFts(Statement& fts, int id, const std::array<QByteArrayView, 6>& row)
{
    sqlite3_bind_int(fts.get(), 1, id);
    for (int i = 0; i < 6; ++i)
        fts.bind(i + 2, row[size_t(i)]);
    return fts.run();
}

bool insertRow(Statement& insert, const SqlRow& row, int id)
{
    sqlite3_bind_int(insert.get(), 1, id);
    for (int c = 0; c < kColumnCount; ++c)
        insert.bind(c + 2, row.columns[size_t(c)]);
    return insert.run();
}

// Inserts every row into the table (and the index when asked), one statement each.
bool insertRecords(const Sqlite& s, const std::vector<SqlRow>& rows, bool index)
{
    Statement insert(s.db(), kInsertSql);
    Statement fts(s.db(), kInsertFtsSql);
    for (const SqlRow& row : rows)
        if (!insertRow(insert, row, row.id) || (index && !insertFts(fts, row.id, row.fts)))
            return false;
    return true;
}

// The inverted file's side of the FTS5 index alone: rebuilt from the table.
bool buildFts(const Sqlite& s)
{
    if (!s.exec("BEGIN") || !s.exec("DROP TABLE IF EXISTS fts") || !s.exec(kFtsSql))
        return false;
    Statement all(s.db(), "SELECT * FROM companies");
    Statement fts(s.db(), kInsertFtsSql);
    std::array<QByteArrayView, kColumnCount> columns;
    QByteArray sector;
    std::array<QByteArrayView, 6> row;
    while (sqlite3_step(all.get()) == SQLITE_ROW) {
        for (int c = 0; c < kColumnCount; ++c)
            columns[size_t(c)] = QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(all.get(), c + 1)),
                                                sqlite3_column_bytes(all.get(), c + 1));
        makeFts(columns, sector, row);
        if (!insertFts(fts, sqlite3_column_int(all.get(), 0), row))
            return false;
    }
    return s.exec("COMMIT");
}

// Both databases, written once for the read and search measures.
struct Databases {
    QTemporaryDir dir;
    QString isis = dir.filePath("emp");
    QString sqlite = dir.filePath("emp.db");
    std::vector<IsisRecord> records = CompanyData::records(Records - CompanyData::Sectors);
    bool ok = false;

    Databases()
    {
        CompanyData::writeTableFiles(isis);
        const int app = IsisAppNew();
        const int space = IsisSpaNew(app);
        IsisSpaFst(space, isis + ".fst");
        IsisSpaStw(space, isis + ".stw");
        IsisSpaIf(space, isis);
        ok = CompanyData::writeMasterFile(space, isis, records, true) == 0 && CompanyData::invert(space) == 0;
        IsisAppDelete(app);
        Sqlite s(sqlite);
        ok = ok && s.exec(kTableSql) && s.exec(kFtsSql) && s.exec("BEGIN") && insertRecords(s, sqlRows(records), true)
             && s.exec("COMMIT");
    }
};

Databases& databases()
{
    static Databases d;
    return d;
}

// A space on the ISIS database, released at the end.
struct IsisSession {
    int app = IsisAppNew();
    int space = IsisSpaNew(app);
    explicit IsisSession(const QString& base, bool search = false)
    {
        IsisSpaMf(space, base);
        if (search)
            IsisSpaIf(space, base);
    }
    ~IsisSession() { IsisAppDelete(app); }
    // Runs the query and fetches every posting: the hits.
    int search(const QString& q, std::vector<IsisPosting>& postings)
    {
        IsisSrcHeader header;
        const int number = IsisSrcSearch(space, 0, q, header);
        if (number < 1)
            return -1;
        IsisSrcHitMap(app, 0, number, 1, header.postings, postings);
        IsisSrcLogFileFlush(app, 0); // the hits are taken: the log need not keep them
        return header.hits;
    }
};

int sqliteSearch(Statement& st, QByteArrayView ftsQuery)
{
    st.bind(1, ftsQuery);
    int hits = 0;
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_int(st.get(), 0));
        ++hits;
    }
    sqlite3_reset(st.get());
    return hits;
}

// The queries as FTS5 gets them, made before the timed loop.
std::vector<QByteArray> ftsQueries(const QStringList& queries)
{
    std::vector<QByteArray> out;
    for (const QString& q : queries)
        out.push_back(ftsQuery(q).toUtf8());
    return out;
}

const char* const kMatchSql = "SELECT rowid FROM fts WHERE fts MATCH ? ORDER BY rowid";

std::vector<int> randomIds(int n, int below = Records)
{
    CompanyData::Numbers numbers;
    std::vector<int> ids(static_cast<size_t>(n));
    for (int& id : ids)
        id = 1 + numbers.below(below);
    return ids;
}

void BM_ReadRecords_Isis(benchmark::State& state)
{
    Databases& d = databases();
    IsisSession s(d.isis);
    const std::vector<int> ids = randomIds(10000);
    for (auto _ : state)
        for (int id : ids)
            if (IsisRecRead(s.space, 0, id) != 0)
                state.SkipWithError("a read failed");
    state.SetItemsProcessed(state.iterations() * qint64(ids.size()));
}

// Every column's text taken, as the engine hands out every field.
bool readRow(Statement& st, int id)
{
    sqlite3_bind_int(st.get(), 1, id);
    if (sqlite3_step(st.get()) != SQLITE_ROW)
        return false;
    for (int c = 1; c <= kColumnCount; ++c) {
        benchmark::DoNotOptimize(sqlite3_column_text(st.get(), c));
        benchmark::DoNotOptimize(sqlite3_column_bytes(st.get(), c));
    }
    sqlite3_reset(st.get());
    return true;
}

void BM_ReadRecords_Sqlite(benchmark::State& state)
{
    Databases& d = databases();
    Sqlite s(d.sqlite, SQLITE_OPEN_READONLY);
    Statement st(s.db(), "SELECT * FROM companies WHERE id = ?");
    const std::vector<int> ids = randomIds(10000);
    for (auto _ : state)
        for (int id : ids)
            if (!readRow(st, id))
                state.SkipWithError("a read failed");
    state.SetItemsProcessed(state.iterations() * qint64(ids.size()));
}

// Every record in order, one call each, as a program lists a whole database.
void BM_ReadEveryRecord_Isis(benchmark::State& state)
{
    Databases& d = databases();
    IsisSession s(d.isis);
    for (auto _ : state)
        for (int mfn = 1; mfn <= Records; ++mfn)
            if (IsisRecRead(s.space, 0, mfn) != 0)
                state.SkipWithError("a read failed");
    state.SetItemsProcessed(state.iterations() * Records);
}

// Every row of the table, every column's text taken.
void BM_ReadEveryRecord_Sqlite(benchmark::State& state)
{
    Databases& d = databases();
    Sqlite s(d.sqlite, SQLITE_OPEN_READONLY);
    Statement st(s.db(), "SELECT * FROM companies ORDER BY id");
    for (auto _ : state) {
        int rows = 0;
        while (sqlite3_step(st.get()) == SQLITE_ROW) {
            for (int c = 1; c <= kColumnCount; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(st.get(), c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(st.get(), c));
            }
            ++rows;
        }
        sqlite3_reset(st.get());
        if (rows != Records)
            state.SkipWithError("a row is missing");
    }
    state.SetItemsProcessed(state.iterations() * Records);
}

// range(0): 0 every query, 1 the AND queries only, 2 the field-kind term
// query ("sec/(998)") only.
QStringList chosenQueries(const benchmark::State& state)
{
    QStringList qs = CompanyData::queries();
    if (state.range(0) == 1)
        qs.removeIf([](const QString& q) { return !isAndQuery(q); });
    if (state.range(0) == 2)
        qs.removeIf([](const QString& q) { return !q.endsWith(QStringLiteral("/(998)")); });
    return qs;
}

void BM_Search_Isis(benchmark::State& state)
{
    Databases& d = databases();
    IsisSession s(d.isis, true);
    const QStringList qs = chosenQueries(state);
    std::vector<IsisPosting> postings;
    double hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const QString& q : qs)
            hits += s.search(q, postings);
    }
    state.SetItemsProcessed(state.iterations() * qs.size());
    state.counters["hits"] = hits;
}

void BM_Search_Sqlite(benchmark::State& state)
{
    Databases& d = databases();
    Sqlite s(d.sqlite, SQLITE_OPEN_READONLY);
    Statement st(s.db(), kMatchSql);
    const std::vector<QByteArray> qs = ftsQueries(chosenQueries(state));
    double hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const QByteArray& q : qs)
            hits += sqliteSearch(st, q);
    }
    state.SetItemsProcessed(state.iterations() * qs.size());
    state.counters["hits"] = hits;
}

// Binding the files and the first query, from nothing open.
void BM_OpenForSearch_Isis(benchmark::State& state)
{
    Databases& d = databases();
    const QString first = CompanyData::queries().front();
    std::vector<IsisPosting> postings;
    for (auto _ : state) {
        IsisSession s(d.isis, true);
        if (s.search(first, postings) < 0)
            state.SkipWithError("the search failed");
    }
}

void BM_OpenForSearch_Sqlite(benchmark::State& state)
{
    Databases& d = databases();
    const QByteArray first = ftsQuery(CompanyData::queries().front()).toUtf8();
    for (auto _ : state) {
        Sqlite s(d.sqlite, SQLITE_OPEN_READONLY);
        Statement st(s.db(), kMatchSql);
        sqliteSearch(st, first);
    }
}

void BM_BuildIndex_Isis(benchmark::State& state)
{
    Databases& d = databases();
    for (auto _ : state) {
        IsisSession s(d.isis);
        IsisSpaFst(s.space, d.isis + ".fst");
        IsisSpaStw(s.space, d.isis + ".stw");
        IsisSpaIf(s.space, d.isis);
        if (CompanyData::invert(s.space) != 0)
            state.SkipWithError("the inversion failed");
    }
    state.SetItemsProcessed(state.iterations() * Records);
}

void BM_BuildIndex_Sqlite(benchmark::State& state)
{
    Databases& d = databases();
    Sqlite s(d.sqlite);
    for (auto _ : state)
        if (!buildFts(s))
            state.SkipWithError("the index build failed");
    state.SetItemsProcessed(state.iterations() * Records);
}

// The syncs of a measure, per operation.
class SyncCount {
public:
    explicit SyncCount(benchmark::State& state) : m_state(state), m_start(g_syncs) {}
    ~SyncCount() { m_state.counters["syncs_per_op"] = double(g_syncs - m_start) / double(std::max<qint64>(1, m_ops)); }
    void setOperations(qint64 n) { m_ops = n; }
    void restart() { m_start = g_syncs; }

private:
    benchmark::State& m_state;
    long m_start;
    qint64 m_ops = 1;
};

// Removing the files of a load (the disk freeing their blocks) is no part of it.
void removeUntimed(benchmark::State& state, std::unique_ptr<QTemporaryDir>& dir)
{
    state.PauseTiming();
    dir.reset();
    state.ResumeTiming();
}

// Every record into new files, made durable once; range(0) companies (and
// the sectors). bench/isis_bulkload.sh runs each size alone in a process of
// its own, as a program loads.
void BM_BulkLoad_Isis(benchmark::State& state)
{
    const std::vector<IsisRecord> records = CompanyData::records(int(state.range(0)));
    SyncCount syncs(state);
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        {
            IsisSession s(dir->filePath("load"));
            state.ResumeTiming();
            if (CompanyData::writeMasterFile(s.space, dir->filePath("load"), records, true) != 0)
                state.SkipWithError("the load failed");
        }
        removeUntimed(state, dir);
    }
    syncs.setOperations(state.iterations());
    state.SetItemsProcessed(state.iterations() * qint64(records.size()));
}

void BM_BulkLoad_Sqlite(benchmark::State& state)
{
    const std::vector<SqlRow> rows = sqlRows(CompanyData::records(int(state.range(0))));
    SyncCount syncs(state);
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        state.ResumeTiming();
        {
            Sqlite s(dir->filePath("load.db"));
            if (!s.exec(kTableSql) || !s.exec("BEGIN") || !insertRecords(s, rows, false) || !s.exec("COMMIT"))
                state.SkipWithError("the load failed");
        }
        removeUntimed(state, dir);
    }
    syncs.setOperations(state.iterations());
    state.SetItemsProcessed(state.iterations() * qint64(rows.size()));
}

// One new record at a time, each durable before the call returns. The syncs
// counted include closing the files.
void BM_DurableWrite_Isis(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::vector<IsisRecord> records = CompanyData::records();
    SyncCount syncs(state);
    {
        IsisSession s(dir.filePath("one"));
        IsisSpaMfCreate(s.space);
        syncs.restart();
        size_t i = 0;
        for (auto _ : state) {
            IsisRecord r = records[i++ % records.size()];
            r.mfn = 0;
            IsisEngine::replaceShelfRecord(s.space, 0, r);
            if (IsisRecWrite(s.space, 0) != 0)
                state.SkipWithError("the write failed");
        }
    }
    syncs.setOperations(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

void BM_DurableWrite_Sqlite(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::vector<SqlRow> rows = sqlRows(CompanyData::records());
    SyncCount syncs(state);
    {
        Sqlite s(dir.filePath("one.db"));
        s.exec(kTableSql);
        Statement insert(s.db(), kInsertSql);
        syncs.restart();
        int i = 0;
        for (auto _ : state) {
            const SqlRow& row = rows[size_t(i) % rows.size()];
            if (!insertRow(insert, row, ++i))
                state.SkipWithError("the write failed");
        }
    }
    syncs.setOperations(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

// Read a record, change one field, write it back durably, on a database of
// UpdateRecords records.
constexpr int UpdateRecords = 5000;

QString changedText(int i)
{
    return QStringLiteral("texto cambiado número %1 con palabras nuevas").arg(i);
}

void BM_DurableUpdate_Isis(benchmark::State& state)
{
    QTemporaryDir dir;
    std::vector<IsisRecord> records = CompanyData::records();
    records.resize(UpdateRecords);
    const std::vector<int> ids = randomIds(4096, UpdateRecords);
    std::vector<QString> commands;
    for (int i = 0; i < 4096; ++i)
        commands.push_back(QStringLiteral("d130a130#%1#").arg(changedText(i)));
    SyncCount syncs(state);
    {
        IsisSession s(dir.filePath("upd"));
        if (CompanyData::writeMasterFile(s.space, dir.filePath("upd"), records, true) != 0)
            state.SkipWithError("the load failed");
        syncs.restart();
        size_t i = 0;
        for (auto _ : state) {
            const size_t k = i++ % ids.size();
            if (IsisRecRead(s.space, 0, ids[k]) != 0 || IsisRecFieldUpdate(s.space, 0, commands[k]) != 0
                || IsisRecWrite(s.space, 0) != 0)
                state.SkipWithError("the update failed");
        }
    }
    syncs.setOperations(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

void BM_DurableUpdate_Sqlite(benchmark::State& state)
{
    QTemporaryDir dir;
    std::vector<IsisRecord> records = CompanyData::records();
    records.resize(UpdateRecords);
    const std::vector<SqlRow> rows = sqlRows(records);
    const std::vector<int> ids = randomIds(4096, UpdateRecords);
    std::vector<QByteArray> texts;
    for (int i = 0; i < 4096; ++i)
        texts.push_back(changedText(i).toUtf8());
    SyncCount syncs(state);
    {
        Sqlite s(dir.filePath("upd.db"));
        if (!s.exec(kTableSql) || !s.exec("BEGIN") || !insertRecords(s, rows, false) || !s.exec("COMMIT"))
            state.SkipWithError("the load failed");
        Statement read(s.db(), "SELECT * FROM companies WHERE id = ?");
        Statement update(s.db(), "UPDATE companies SET f130 = ? WHERE id = ?");
        syncs.restart();
        size_t i = 0;
        for (auto _ : state) {
            const size_t k = i++ % ids.size();
            update.bind(1, texts[k]);
            sqlite3_bind_int(update.get(), 2, ids[k]);
            if (!readRow(read, ids[k]) || !update.run())
                state.SkipWithError("the update failed");
        }
    }
    syncs.setOperations(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

// Memory: each measure runs in a fresh process (this program again, running
// only BM_MemoryWork), so that nothing an earlier measure left counts. What a
// measure needs beforehand (the records a load writes) is made first; then
// the peak is reset and the measure reports the highest resident size above
// its start ("peak_rss_kb": pages of files mapped into the process count
// there) and the highest anonymous memory above its start seen between
// queries, or at the end of a build or load ("peak_heap_kb").
qint64 statusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(strlen(field))).trimmed().split(' ').front().toLongLong();
    return -1;
}

// Sets the process's peak resident size back to its present size.
void resetPeakRss()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The searches run 3,000 queries (the 1,000 three times over). SearchIsis
// flushes the search log after each query; SearchIsisKept keeps it as the
// program does, flushed only when a search's number passes 9,000. The loads
// write every record of the database into new files in one batch or one
// transaction.
enum MemoryWork { SearchIsis, SearchSqlite, IndexIsis, IndexSqlite, SearchIsisKept, LoadIsis, LoadSqlite };
constexpr int SearchRounds = 3;

void runMemoryWork(MemoryWork work, const QString& isis, const QString& sqlite)
{
    std::vector<IsisRecord> records;
    std::vector<SqlRow> rows;
    if (work == LoadIsis)
        records = CompanyData::records(Records - CompanyData::Sectors);
    if (work == LoadSqlite)
        rows = sqlRows(CompanyData::records(Records - CompanyData::Sectors));
    QTemporaryDir loadDir;
    // Memory freed while making them goes back to the system: a measure
    // must not start with free heap the other side lacks.
    malloc_trim(0);
    resetPeakRss();
    const qint64 startRss = statusKb("VmRSS:");
    const qint64 startAnon = statusKb("RssAnon:");
    qint64 anon = 0;
    auto sample = [&] { anon = std::max(anon, statusKb("RssAnon:") - startAnon); };
    switch (work) {
    case SearchIsis: {
        IsisSession s(isis, true);
        for (int round = 0; round < SearchRounds; ++round)
            for (const QString& q : CompanyData::queries()) {
                std::vector<IsisPosting> postings; // taken and let go, as the program's ranking does
                s.search(q, postings);
                sample();
            }
        break;
    }
    case SearchIsisKept: {
        IsisSession s(isis, true);
        for (int round = 0; round < SearchRounds; ++round)
            for (const QString& q : CompanyData::queries()) {
                IsisSrcHeader header;
                const int number = IsisSrcSearch(s.space, 0, q, header);
                std::vector<IsisPosting> postings; // the program's ranking takes them and lets them go
                if (number >= 1)
                    IsisSrcHitMap(s.app, 0, number, 1, header.postings, postings);
                if (number > 9000)
                    IsisSrcLogFileFlush(s.app, 0);
                sample();
            }
        break;
    }
    case SearchSqlite: {
        Sqlite s(sqlite, SQLITE_OPEN_READONLY);
        Statement st(s.db(), kMatchSql);
        const std::vector<QByteArray> queries = ftsQueries(CompanyData::queries());
        for (int round = 0; round < SearchRounds; ++round)
            for (const QByteArray& q : queries) {
                sqliteSearch(st, q);
                sample();
            }
        break;
    }
    case IndexIsis: {
        IsisSession s(isis);
        IsisSpaFst(s.space, isis + ".fst");
        IsisSpaStw(s.space, isis + ".stw");
        IsisSpaIf(s.space, isis);
        CompanyData::invert(s.space);
        sample();
        break;
    }
    case IndexSqlite: {
        Sqlite s(sqlite);
        buildFts(s);
        sample();
        break;
    }
    case LoadIsis: {
        IsisSession s(loadDir.filePath("load"));
        CompanyData::writeMasterFile(s.space, loadDir.filePath("load"), records, true);
        sample();
        break;
    }
    case LoadSqlite: {
        Sqlite s(loadDir.filePath("load.db"));
        if (!s.exec(kTableSql) || !s.exec("BEGIN") || !insertRecords(s, rows, false) || !s.exec("COMMIT"))
            fprintf(stderr, "the load failed\n");
        sample();
        break;
    }
    }
    printf("MEMORY %lld %lld\n", statusKb("VmHWM:") - startRss, anon);
    fflush(stdout);
}

// In the child: the one measure its environment names.
const bool memoryChild = [] {
    if (!qEnvironmentVariableIsSet("BM_MEMORY_WORK"))
        return false;
    benchmark::RegisterBenchmark("BM_MemoryWork", [](benchmark::State& state) {
        for (auto _ : state)
            runMemoryWork(MemoryWork(qEnvironmentVariableIntValue("BM_MEMORY_WORK")),
                          qEnvironmentVariable("BM_MEMORY_ISIS"), qEnvironmentVariable("BM_MEMORY_SQLITE"));
    })->Iterations(1);
    return true;
}();

void BM_Memory(benchmark::State& state)
{
    Databases& d = databases();
    for (auto _ : state) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BM_MEMORY_WORK"), QString::number(state.range(0)));
        env.insert(QStringLiteral("BM_MEMORY_ISIS"), d.isis);
        env.insert(QStringLiteral("BM_MEMORY_SQLITE"), d.sqlite);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--benchmark_filter=^BM_MemoryWork/")});
        child.waitForFinished(-1);
        QList<QByteArray> words;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
            if (line.startsWith("MEMORY "))
                words = line.split(' ');
        if (words.size() != 3) {
            state.SkipWithError("the measuring process failed");
            break;
        }
        state.counters["peak_rss_kb"] = words[1].toDouble();
        state.counters["peak_heap_kb"] = words[2].toDouble();
    }
}

// The two sides find the same records for every query.
void BM_SameHits(benchmark::State& state)
{
    Databases& d = databases();
    IsisSession isis(d.isis, true);
    Sqlite s(d.sqlite, SQLITE_OPEN_READONLY);
    Statement st(s.db(), kMatchSql);
    std::vector<IsisPosting> postings;
    double differing = 0;
    for (auto _ : state) {
        differing = 0;
        for (const QString& q : CompanyData::queries())
            if (int a = isis.search(q, postings), b = sqliteSearch(st, ftsQuery(q).toUtf8()); a != b) {
                ++differing;
                if (qEnvironmentVariableIsSet("BM_SHOW_DIFFERENCES"))
                    qInfo("%s -> %d; %s -> %d", qPrintable(q), a, qPrintable(ftsQuery(q)), b);
            }
    }
    state.counters["queries_with_other_hits"] = differing;
    if (!d.ok)
        state.SkipWithError("the databases could not be made");
}

} // namespace

BENCHMARK(BM_SameHits)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRecords_Isis)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadRecords_Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadEveryRecord_Isis)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadEveryRecord_Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Search_Isis)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Search_Sqlite)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenForSearch_Isis)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenForSearch_Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildIndex_Isis)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildIndex_Sqlite)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BulkLoad_Isis)->Arg(5000)->Arg(50000)->Arg(200000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BulkLoad_Sqlite)->Arg(5000)->Arg(50000)->Arg(200000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DurableWrite_Isis)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DurableWrite_Sqlite)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DurableUpdate_Isis)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DurableUpdate_Sqlite)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();
// 0 searching (ISIS), 1 searching (SQLite), 2 indexing (ISIS), 3 indexing
// (SQLite), 4 searching (ISIS) with the search log kept as the program keeps
// it, 5 loading (ISIS), 6 loading (SQLite).
BENCHMARK(BM_Memory)->DenseRange(0, 6)->Iterations(1)->Unit(benchmark::kMillisecond);
