/*
 * Keeps one record in an ISIS master file and lets callers read, change and print it on numbered
 * shelves in memory. Create, load or loadFromIso must bind a file first; they also fill shelf 0
 * and set up the work shelves. Field changes are sent as command text through addToShelf, which
 * marks the shelves as changed, and the formatting methods drop their cached output on that mark.
 * Library reads land in one shared buffer, so a result has to be cut out before the next read.
 * Errors raised inside a guarded method end it with its fallback value.
 */
#include "model/careerdata/CVelmIsisDB.h"

#include "model/careerdata/CJobSearchSituationPersister.h"
#include "model/careerdata/GIsis.h"
#include "model/careerdata/GPersonalInfo.h"
#include "model/careerdata/GVelmIsisDB.h"
#include "core/CException.h"
#include "core/CMemoMap.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/GRtfSpec.h"
#include "core/QXUTIL.h"
#include "platform/isis/IsisFormat.h"
#include "platform/isis/IsisLib.h"
#include "core/GFileSystemCore.h"
#include "core/GSafeFile.h"
#include "model/careerdata/GCareerLogFiles.h"
#include "model/careerdata/GModelHost.h"
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisMasterFile.h"
#include "platform/isis/IsisRecord.h"

#include <QFile>

namespace {

constexpr int kReadBufferSize = 0x400000; // every read gets the full buffer
// Create takes this result of binding as leave to make the file; IsEmpty answers False to it
// without raising an error.
constexpr int kNoSuchFile = -209;
constexpr int kAbsentField = -507;
constexpr int kPieceCacheLimit = 500;
constexpr int kLanguageLevels = 2284; // the wizard's list of language levels
const QLatin1String kCVelmIsisDBModule("CVelmIsisDB");

// A library result the operation checks: raised with its absolute value.
using CVelmIsisDBErrors::raiseLibrary;

// Cuts the ending only on an exact, case-sensitive match: "log.mst" becomes "log", while "log.MST"
// and "log" come back unchanged.
QString withoutExtension(const QString& path, const QString& extension)
{
    return path.endsWith(extension) ? path.left(path.size() - extension.size()) : path;
}

// One spy for the whole process, shared by every database; being local to the function, it is
// built at the first call and does not depend on start-up order.
std::function<void(int, const QString&)>& updateSpy()
{
    static std::function<void(int, const QString&)> spy;
    return spy;
}

} // namespace

namespace CVelmIsisDBTesting {
void setUpdateSpy(std::function<void(int shelf, const QString& commands)> spy)
{
    updateSpy() = std::move(spy);
}
} // namespace CVelmIsisDBTesting

CVelmIsisDB::CVelmIsisDB()
{
    // No result is looked at here: a handle of 0 makes every later update a no-op.
    m_app = qMax(IsisAppNew(), 0);
    IsisAppDebug(m_app, 0);
    m_space = qMax(IsisSpaNew(m_app), 0);
    // One shelf each for Stored, Working and CoverLetter; a further shelf needs a higher number
    // here and a place in zapAll.
    IsisSpaRecShelves(m_space, 3);
    m_buffer.reserve(kReadBufferSize);
}

CVelmIsisDB::~CVelmIsisDB()
{
    // The space was made inside the application, so it is given back first.
    if (m_space)
        IsisSpaDelete(m_space);
    if (m_app)
        IsisAppDelete(m_app);
}

bool CVelmIsisDB::Commit()
{
    // Cleared before anything else, so that CommitFailure() does not tell of an earlier attempt.
    m_commitFailure.clear();
    if (m_keptDamaged) {
        // Nothing goes into a log kept as it is.
        m_commitFailure = GString::rcString(48451);
        return false;
    }
    return guarded("CVelmIsisDB", "Commit", false, [&] {
        const int r = IsisRecWrite(m_space, CareerLogShelf::Stored);
        // The reason is kept before raising, because guarded turns the raised error into a plain
        // False.
        if (r != 0) {
            // The file keeps the record as it was; why, in the person's words.
            m_commitFailure = GSafeFile::reasonAt(m_masterFile.isEmpty() ? QString() : m_masterFile + QStringLiteral(".mst"));
            raiseLibrary("IsisRecWrite", r);
        }
        return true;
    });
}

bool CVelmIsisDB::commitPage(const QString& title)
{
    if (m_keptDamaged || m_masterFile.isEmpty())
        return Commit();
    // The page's title and the record about to be stored are noted first, and the note is closed
    // whether Commit gives True or False. A run that stops between the two calls leaves the note
    // open, and Create asks for it through unfinishedPage. The dump also sorts shelf 0 by tag.
    GCareerLogFiles::beginPage(m_masterFile, title, dump(CareerLogShelf::Stored));
    const bool written = Commit();
    GCareerLogFiles::endPage(m_masterFile);
    return written;
}

bool CVelmIsisDB::Revert()
{
    return guarded("CVelmIsisDB", "Revert", false, [&] {
        m_changed = true;
        const int read = IsisRecRead(m_space, CareerLogShelf::Stored, 1);
        if (read == 0) {
            readRetiredValues();
            return true;
        }
        // Never written: the record is new again.
        const int made = IsisRecNew(m_space, CareerLogShelf::Stored);
        if (made <= 0)
            raiseLibrary("IsisRecNew", made);
        return true;
    });
}

void CVelmIsisDB::copyField(int FieldTag, int FromShelf, int ToShelf)
{
    guarded("CVelmIsisDB", "copyField", [&] {
        const auto occurrences = getFields(FieldTag, FromShelf, crlfAsStored);
        setFields(*occurrences, FieldTag, false, ToShelf);
    });
}

void CVelmIsisDB::copyShelf(int FromShelf, int ToShelf)
{
    guarded("CVelmIsisDB", "copyShelf", [&] {
        const int r = IsisRecCopy(m_space, FromShelf, m_space, ToShelf);
        if (r != 0)
            raiseLibrary("IsisRecCopy", r);
        m_changed = true; // the target shelf changed: cached format output is stale
    });
}

void CVelmIsisDB::copyFieldOcc(int FieldTag, int Occ, int FromShelf, int ToShelf)
{
    guarded("CVelmIsisDB", "copyFieldOcc", [&] {
        // The stored text is passed on without decoding or encoding. Unlike readOccurrence, this
        // raises an absent occurrence as a failure, because its result is negative.
        const int n = IsisRecField(m_space, FromShelf, FieldTag, Occ, m_buffer, kReadBufferSize);
        if (n < 0)
            raiseLibrary("IsisRecField", n);
        addToShelf(QLatin1Char('a') + QString::number(FieldTag) + updateChar() + m_buffer.left(n)
                       + updateChar(),
                   ToShelf);
    });
}

void CVelmIsisDB::copyFieldToTemp(int FieldTag)
{
    guarded("CVelmIsisDB", "copyFieldToTemp",
            [&] { copyField(FieldTag, CareerLogShelf::Stored, CareerLogShelf::Working); });
}

// Works in a fixed order: repair or restore the files, bind or make the master file, fill shelf 0,
// tell of an unfinished page, back up, bring old content up to date, then set up the work shelves.
// A raised error ends it with False.
bool CVelmIsisDB::Create(const QString& Path)
{
    return guarded("CVelmIsisDB", "Create", false, [&] {
        const QString name = withoutExtension(Path, QStringLiteral(".mst"));
        // Stays set even when opening fails below: readyToWrite uses it to try again, and Commit
        // to find the reason for a failed write.
        m_masterFile = name;
        m_keptDamaged = false;
        // A log that is there but does not open and read is kept aside and its
        // backup put in its place (or, when the person agrees, a new one is begun);
        // a missing or empty one is as good as damaged while its backup is there.
        if (QFile::exists(name + QStringLiteral(".mst")) && !opensAndReads(name)
            && GCareerLogFiles::repairDamaged(name) != GCareerLogFiles::Repair::Done) {
            // From here on Commit refuses and readyToWrite asks again. The flag must be set before
            // the raise, which leaves the method.
            m_keptDamaged = true;
            raiseError(75, QStringLiteral("CVelmIsisDB.Create"), QStringLiteral("The career log cannot be read: ") + name);
        }
        if (!GCareerLogFiles::restoreMissing(name))
            raiseError(75, QStringLiteral("CVelmIsisDB.Create"),
                       QStringLiteral("The career log's backup cannot be put in its place: ") + name);
        const int bound = IsisSpaMf(m_space, name);
        bool isNew = bound == kNoSuchFile;
        if (isNew) {
            // Never made anew over a master file that is there but unreadable.
            if (QFile::exists(name + QStringLiteral(".mst")))
                raiseLibrary("IsisSpaMf", bound);
            const int created = IsisSpaMfCreate(m_space);
            if (created != 0)
                raiseLibrary("IsisSpaMfCreate", created);
        } else {
            if (bound < 0)
                raiseLibrary("IsisSpaMf", bound);
            // A file made by an earlier run that never committed holds no record yet.
            IsisControl control;
            // The result is the number the next record will get: 1 means the file holds none, so
            // shelf 0 gets a new record; from 2 on record 1 has been given out and is read.
            const int next = IsisRecControlMap(m_space, control);
            if (next < 1)
                raiseLibrary("IsisRecControlMap", next);
            isNew = next == 1;
        }
        if (isNew) {
            const int made = IsisRecNew(m_space, CareerLogShelf::Stored);
            if (made <= 0)
                raiseLibrary("IsisRecNew", made);
        } else {
            const int read = IsisRecRead(m_space, CareerLogShelf::Stored, 1);
            if (read != 0)
                raiseLibrary("IsisRecRead", read);
        }
        // A page a stopped run was writing and the log does not hold is told, by its title.
        if (const auto page = GCareerLogFiles::unfinishedPage(name, isNew ? QString() : dump(CareerLogShelf::Stored)))
            GModelHost::tellUser(GString::rcString(8700), page->isEmpty() ? GString::rcString(48665)
                                                                          : GString::rcString(48664).arg(*page));
        // The backup comes first so that it holds the log as it was opened, since
        // ensureJobSearchSituation may commit. readRetiredValues comes last and changes only the
        // shelf.
        if (!isNew) {
            backupFiles(name);
            ensureJobSearchSituation();
            readRetiredValues();
        }
        makeWorkShelves();
        return true;
    });
}

bool CVelmIsisDB::readyToWrite()
{
    return guarded("CVelmIsisDB", "readyToWrite", false, [&] {
        if (!m_keptDamaged)
            return true;
        // The files are looked at again, as they may have become readable or gone since Create;
        // only a log that still cannot be read goes to repairDamaged. Create then starts over and
        // clears m_keptDamaged itself.
        if (QFile::exists(m_masterFile + QStringLiteral(".mst")) && !opensAndReads(m_masterFile)
            && GCareerLogFiles::repairDamaged(m_masterFile, true) != GCareerLogFiles::Repair::Done)
            return false;
        return Create(m_masterFile);
    });
}

void CVelmIsisDB::makeWorkShelves()
{
    for (int shelf : {CareerLogShelf::Working, CareerLogShelf::CoverLetter}) {
        const int r = IsisRecDummy(m_space, shelf);
        if (r < 0)
            raiseLibrary("IsisRecDummy", r);
    }
}

void CVelmIsisDB::backupFiles(const QString& name)
{
    // Only a log that reads back whole replaces the backup, and the pair is replaced whole.
    GCareerLogFiles::backup(name);
}

// A file without a record passes too: its next record number is 1, so there is nothing to read.
// Otherwise record 1 must be readable.
bool CVelmIsisDB::opensAndReads(const QString& name)
{
    // Only looked at: a damaged log the person keeps stays as it was.
    const IsisMasterFile file(name, IsisMasterFile::Access::ReadOnly);
    IsisRecord record;
    return file.open() == IsisCode::Ok && (file.nextMfn() == 1 || file.read(1, record) == IsisCode::Ok);
}

// The six flags are joined and trimmed, so one flag with some text in it is enough to leave the
// log alone. Only when all are blank is the default situation set and committed.
void CVelmIsisDB::ensureJobSearchSituation()
{
    using namespace CareerLogTag;
    QString joined;
    for (int tag : {FlagUnrelatedExperience, FlagErraticJobs, FlagFirstJob, FlagSomeExperience,
                    FlagLongTermUnemployed, FlagPeriodsOfUnemployment})
        joined += getField(tag, CareerLogShelf::Stored, crlfAsStored)->Text();
    if (!QXUTIL::TrimEx(joined).isEmpty())
        return;
    // Bound to this database without owning it: the persister lives only here.
    CJobSearchSituationPersister persister;
    persister.Create(std::shared_ptr<CVelmIsisDB>(std::shared_ptr<CVelmIsisDB>(), this));
    persister.setJobSearchSituation(jssLongConsistentHistory);
    Commit();
}

// A language level that the wizard's list offered before in a word that is not
// Spanish ("Fluente") is read as the list's word now, everywhere the log shows it;
// the file takes the new word at the next commit.
void CVelmIsisDB::readRetiredValues()
{
    static const QString retired = QStringLiteral("Fluente");
    // The level in the place the retired word held in the list.
    const QString current = GString::rcString(kLanguageLevels).split(QLatin1Char('#')).value(2);
    // The list is one string cut at "#": from "a#b#c" value(2) takes "c", and from a shorter list
    // it takes an empty string. Nothing is replaced then, nor when the list itself offers the
    // retired word.
    if (current.isEmpty() || current.compare(retired, Qt::CaseInsensitive) == 0)
        return;
    const auto languages = getFields(CareerLogTag::Languages, CareerLogShelf::Stored, crlfAsStored);
    if (!languages)
        return;
    CStringList read;
    bool changed = false;
    for (const QString& text : languages->NewEnum()) {
        CString occurrence(text);
        if (occurrence.SubField(SkillLevelSub::Level).trimmed().compare(retired, Qt::CaseInsensitive) == 0) {
            occurrence.setSubField(SkillLevelSub::Level, current);
            changed = true;
        }
        read.AddTail(occurrence.Text());
    }
    // Overwriting deletes the whole field first, so `read` has to carry the untouched occurrences
    // as well, in their order. Without a changed level the shelf is left alone.
    if (changed)
        setFields(read, CareerLogTag::Languages, true, CareerLogShelf::Stored);
}

QString CVelmIsisDB::format(const QString& FormatSpec, int Shelf, bool fDecodeRTFChars, int eDecodeCrLf)
{
    return guarded("CVelmIsisDB", "format", QString(), [&] {
        return GPersonalInfo::removeDoublePunctuation(formatted(FormatSpec, Shelf, fDecodeRTFChars, eDecodeCrLf));
    });
}

QString CVelmIsisDB::formatAsIs(const QString& FormatSpec, int Shelf, bool fDecodeRTFChars, int eDecodeCrLf)
{
    return guarded("CVelmIsisDB", "formatAsIs", QString(),
                   [&] { return formatted(FormatSpec, Shelf, fDecodeRTFChars, eDecodeCrLf); });
}

QString CVelmIsisDB::formatted(const QString& FormatSpec, int Shelf, bool fDecodeRTFChars, int eDecodeCrLf)
{
    // formatBigSpec relies on the same flag. Since it is cleared here, the piece cache must be
    // emptied here too, or the next formatBigSpec would find m_changed false and give out stale
    // pieces.
    if (m_changed) {
        zapCache();
        m_changed = false;
    }
    // The format is compiled into the space, and IsisRecFormat then runs the one the space holds,
    // so no other format may be compiled in between.
    const int compiled = IsisSpaPft(m_space, FormatSpec);
    if (compiled != 0)
        raiseLibrary("IsisSpaPft", compiled);
    const int n = IsisRecFormat(m_space, Shelf, m_buffer, kReadBufferSize);
    if (n < 0)
        raiseLibrary("IsisRecFormat", n);
    return decode(m_buffer.left(n), eDecodeCrLf, fDecodeRTFChars);
}

QString CVelmIsisDB::formatBigSpec(const CStringList& FormatSpecs, int Shelf, bool fDecodeRTFChars,
                                   int eDecodeCrLf)
{
    return guarded("CVelmIsisDB", "formatBigSpec", QString(), [&] {
        if (m_changed || !m_pieceCache) {
            m_pieceCache = std::make_unique<CMemoMap>();
            m_pieceCache->Create(kPieceCacheLimit);
            m_changed = false;
        }
        // The same piece gives another output on another shelf or with other decoding.
        const QString keyHead = QString::number(Shelf) + QLatin1Char('|') + QString::number(fDecodeRTFChars ? 1 : 0)
            + QLatin1Char('|') + QString::number(eDecodeCrLf) + QLatin1Char('|');
        QString result;
        // Each piece goes through format on its own, so doubled punctuation is cleaned inside a
        // piece but not where two pieces meet.
        for (const QString& piece : FormatSpecs.NewEnum()) {
            // On shelf 1, with RTF decoding and line-break representation 2, a piece P gets the
            // key "1|1|2|P".
            const QString key = keyHead + piece;
            if (m_pieceCache->Exists(key)) {
                result += m_pieceCache->Item(key).toString();
                continue;
            }
            const QString output = format(piece, Shelf, fDecodeRTFChars, eDecodeCrLf);
            m_pieceCache->Add(key, output);
            result += output;
        }
        return result;
    });
}

// Occurrences count from 1. The text stays in m_buffer, so the caller must cut out its n
// characters before the next read overwrites them.
int CVelmIsisDB::readOccurrence(int tag, int shelf, int occ)
{
    const int n = IsisRecField(m_space, shelf, tag, occ, m_buffer, kReadBufferSize);
    if (n == kAbsentField || n == 0)
        return 0;
    if (n < 0)
        raiseLibrary("IsisRecField", n);
    return n;
}

std::shared_ptr<CString> CVelmIsisDB::getField(int FieldTag, int Shelf, int DecodeCrLf)
{
    return guarded("CVelmIsisDB", "getField", std::make_shared<CString>(), [&] {
        const int n = readOccurrence(FieldTag, Shelf, 1);
        if (n <= 0)
            return std::make_shared<CString>();
        return std::make_shared<CString>(decode(m_buffer.left(n), DecodeCrLf, true));
    });
}

std::shared_ptr<CStringList> CVelmIsisDB::getFields(int FieldTag, int Shelf, int DecodeCrLf)
{
    return guarded("CVelmIsisDB", "getFields", std::make_shared<CStringList>(), [&] {
        auto list = getRawFields(FieldTag, Shelf);
        auto decoded = std::make_shared<CStringList>();
        for (const QString& item : list->NewEnum())
            decoded->AddTail(decode(item, DecodeCrLf, true));
        return decoded;
    });
}

std::shared_ptr<CStringList> CVelmIsisDB::getRawFields(int FieldTag, int Shelf)
{
    auto list = std::make_shared<CStringList>();
    const int count = IsisRecFieldOcc(m_space, Shelf, FieldTag);
    for (int occ = 1; occ <= count; ++occ) {
        // An empty occurrence is passed over; the others are still read.
        const int n = readOccurrence(FieldTag, Shelf, occ);
        if (n > 0)
            list->AddTail(m_buffer.left(n));
    }
    return list;
}

void CVelmIsisDB::loadFromIso(const QString& IsoPath, const QString& MstPath)
{
    guarded("CVelmIsisDB", "loadFromIso", [&] {
        const QString iso = withoutExtension(IsoPath, QStringLiteral(".iso"));
        const QString mst = withoutExtension(MstPath, QStringLiteral(".mst"));
        // The order counts: the space is bound to the target name, the new file is made there, and
        // then the ISO file is attached and its record read onto shelf 0. m_masterFile is not set,
        // so commitPage after this is a plain Commit unless Create has run.
        IsisSpaMf(m_space, mst);
        const int created = IsisSpaMfCreate(m_space);
        if (created != 0)
            raiseLibrary("IsisSpaMfCreate", created);
        IsisSpaIsoIn(m_space, iso);
        IsisRecIsoRead(m_space, CareerLogShelf::Stored);
        makeWorkShelves();
        dump(CareerLogShelf::Stored); // leaves shelf 0 sorted by tag
    });
}

bool CVelmIsisDB::load(const QString& Path)
{
    return guarded("CVelmIsisDB", "load", false, [&] {
        const int bound = IsisSpaMf(m_space, withoutExtension(Path, QStringLiteral(".mst")));
        if (bound != 0)
            raiseLibrary("IsisSpaMf", bound);
        const int made = IsisRecNew(m_space, CareerLogShelf::Stored);
        if (made <= 0)
            raiseLibrary("IsisRecNew", made);
        makeWorkShelves();
        return isVelmIsisDb();
    });
}

// A next record number of 2 means that just record 1 has been given out; 1 would be a file without
// records, 3 one with two.
bool CVelmIsisDB::isVelmIsisDb()
{
    return guarded("CVelmIsisDB", "isVelmIsisDb", false, [&] {
        if (!m_app || !m_space)
            return false;
        IsisControl control;
        const int next = IsisRecControlMap(m_space, control);
        if (next < 1)
            raiseLibrary("IsisRecControlMap", next);
        return next == 2;
    });
}

void CVelmIsisDB::setField(const CString& Content, int FieldTag, int Shelf)
{
    setField(Content.Text(), FieldTag, Shelf);
}

void CVelmIsisDB::setField(const QString& Content, int FieldTag, int Shelf)
{
    guarded("CVelmIsisDB", "setField", [&] {
        // The field is deleted before the test for empty content, which is how an empty content
        // clears it. With # standing for updateChar(), "x" in tag 70 is sent as "d70" and then
        // "a70#x#".
        zapField(FieldTag, Shelf);
        if (Content.isEmpty())
            return;
        addToShelf(QLatin1Char('a') + QString::number(FieldTag) + updateChar()
                       + storedForm(Content) + updateChar(),
                   Shelf);
    });
}

QVariant CVelmIsisDB::setFields(const CStringList& Contents, int FieldTag, bool Overwrite, int Shelf)
{
    guarded("CVelmIsisDB", "setFields", [&] {
        if (Overwrite)
            zapField(FieldTag, Shelf);
        // Items "x", "" and "y" for tag 70 become "a70#x#a70#y#", with # standing for
        // updateChar(). When no item has text the string stays empty and addToShelf does nothing,
        // so with Overwrite the field is just cleared.
        const QString head = QLatin1Char('a') + QString::number(FieldTag) + updateChar();
        QString commands;
        for (const QString& item : Contents.NewEnum()) {
            if (item.isEmpty())
                continue;
            commands += head + storedForm(item) + updateChar();
        }
        addToShelf(commands, Shelf);
    });
    return GVariant::Empty();
}

void CVelmIsisDB::zapAll()
{
    guarded("CVelmIsisDB", "zapAll", [&] {
        for (int shelf : {CareerLogShelf::Stored, CareerLogShelf::Working, CareerLogShelf::CoverLetter})
            zapShelf(shelf);
    });
}

void CVelmIsisDB::zapField(int FieldTag, int Shelf)
{
    guarded("CVelmIsisDB", "zapField", [&] {
        zapCache();
        addToShelf(QLatin1Char('d') + QString::number(FieldTag), Shelf);
    });
}

void CVelmIsisDB::zapShelf(int Shelf)
{
    guarded("CVelmIsisDB", "zapShelf", [&] {
        zapCache();
        addToShelf(QStringLiteral("d*"), Shelf);
    });
}

QString CVelmIsisDB::AsIso()
{
    return guarded("CVelmIsisDB", "AsIso", QString(), [&] {
        Commit();
        // The library gets the name without an ending, and the text is read from the one with
        // ".iso". Both names are removed only after the text is in memory.
        const QString name = GFileSystem::newTempName(QString());
        const QString isoPath = name + QStringLiteral(".iso");
        IsisSpaIsoOut(m_space, name);
        // The committed shelf is record 1; it is not read back, so a failed commit
        // cannot throw away edits not yet stored.
        IsisRecIsoWrite(m_space, CareerLogShelf::Stored);
        const QString iso = GFileSystem::loadFileToString(isoPath);
        QFile::remove(isoPath);
        QFile::remove(name);
        return iso;
    });
}

QString CVelmIsisDB::dump(int Shelf)
{
    return guarded("CVelmIsisDB", "dump", QString(), [&] {
        // The sort counts as a change: addToShelf sets m_changed, so even a dump made only for
        // reading drops cached format output.
        addToShelf(QStringLiteral("s"), Shelf);
        const int n = IsisRecDump(m_space, Shelf, m_buffer, kReadBufferSize);
        if (n < 0)
            raiseLibrary("IsisRecDump", n);
        return m_buffer.left(n);
    });
}

bool CVelmIsisDB::IsEmpty()
{
    return guarded("CVelmIsisDB", "IsEmpty", false, [&] {
        IsisLeader leader;
        const int fields = IsisRecLeaderMap(m_space, CareerLogShelf::Stored, leader);
        if (fields == kNoSuchFile)
            return false;
        if (fields < 0)
            raiseLibrary("IsisRecLeaderMap", fields);
        // Job-search flags and runtime fields do not make a career log non-empty.
        int bookkeeping = 0;
        for (int tag : CareerLogRuntime::bookkeepingTags()) {
            const int occs = IsisRecFieldOcc(m_space, CareerLogShelf::Stored, tag);
            bookkeeping += qMax(occs, 0);
        }
        // With 7 fields, all 7 of them bookkeeping, the log is empty; one field of another kind
        // makes it 8 against 7, and it is not.
        return fields <= bookkeeping;
    });
}

QString CVelmIsisDB::updateChar() const
{
    return GIsis::updateChar();
}

// Counts empty occurrences too, which getFields leaves out, so the two can differ.
int CVelmIsisDB::getNumOccs(int FieldTag, int Shelf)
{
    return guarded("CVelmIsisDB", "getNumOccs", 0, [&] {
        const int count = IsisRecFieldOcc(m_space, Shelf, FieldTag);
        if (count < 0)
            raiseLibrary("IsisRecFieldOcc", count);
        return count;
    });
}

void CVelmIsisDB::zapCache()
{
    guarded("CVelmIsisDB", "zapCache", [&] {
        if (m_pieceCache)
            m_pieceCache->RemoveAll();
    });
}

QString CVelmIsisDB::encode(const QString& text) const
{
    return guarded("CVelmIsisDB", "encode", QString(),
                   [&] { return GRtfSpec::encodeEvilChars(QXUTIL::EncodeIsisEvilChars(text)); });
}

QString CVelmIsisDB::storedForm(const QString& text) const
{
    // Qt's text boxes break lines with a bare LF; every break is stored as "\par ".
    QString lines = encode(text);
    // CR LF is folded first; if the lone CR came first, each pair would give two breaks.
    // "a\r\nb\rc" becomes "a\nb\nc" and then "a\par b\par c". The marks go in after encode, which
    // therefore does not see their backslash.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines.replace(QLatin1Char('\n'), GVelmIsisDB::CrLfRepr(crlfPar));
}

QString CVelmIsisDB::decode(const QString& text, int representation, bool undoRtf) const
{
    return guarded("CVelmIsisDB", "decode", QString(), [&] {
        QString plain = QXUTIL::DecodeIsisEvilChars(text);
        if (undoRtf)
            plain = GRtfSpec::decodeEvilChars(plain);
        return GVelmIsisDB::translateCrLf(plain, crlfPar, representation);
    });
}

bool CVelmIsisDB::addToShelf(const QString& text, int shelf)
{
    return guarded("CVelmIsisDB", "addToShelf", false, [&] {
        // The commands sent here are "a" to add an occurrence, "d" to delete a field, "d*" to
        // delete all fields and "s" to sort by tag. A handle of 0 or an empty text gives False
        // without an error, and m_changed stays as it was.
        if (!m_app || !m_space || text.isEmpty())
            return false;
        if (updateSpy())
            updateSpy()(shelf, text);
        const int r = IsisRecFieldUpdate(m_space, shelf, text);
        if (r != 0)
            raiseLibrary("IsisRecFieldUpdate", r);
        m_changed = true;
        return true;
    });
}

// Text "x" with tag 70 gives "<70>x</70>" and a CR LF; the text is not escaped here.
QString CVelmIsisDB::toRecDumpFormat(const QString& text, int tag) const
{
    return guarded("CVelmIsisDB", "toRecDumpFormat", QString(), [&] {
        const QString t = QString::number(tag);
        return QLatin1Char('<') + t + QLatin1Char('>') + text + QStringLiteral("</") + t + QStringLiteral(">\r\n");
    });
}

namespace CVelmIsisDBErrors {
// A result of -507 from IsisRecField is raised as number 507 with the description "IsisRecField
// returned -507", so the sign survives only in the description.
void raiseLibrary(const char* routine, int result)
{
    raiseError(qAbs(result), kCVelmIsisDBModule, QLatin1String(routine) + QStringLiteral(" returned ") + QString::number(result));
}
} // namespace CVelmIsisDBErrors
