/*
 * Keeps one ISIS space open on the companies database and works through it on three shelves: the
 * browse record, the hit record and a scratch record for lookups. Create has to run first, because
 * it makes the space, opens both files and fills the sector map that the sector methods read. A
 * browse move loads a record and then tells the listeners, while a search puts a new hit list in
 * place for the hit methods to read. Searches add to a log in the ISIS application, which is
 * flushed here from time to time and must not be flushed while a search number is still needed.
 */
#include "companies/CCompanyDb.h"

#include "companies/CSearchController.h"
#include "companies/GRelevance.h"
#include "core/CMap.h"
#include "core/ErrorGuard.h"
#include "core/GCodePage.h"
#include "core/GString.h"
#include "core/QXUTIL.h"
#include "model/careerdata/CIsisSyntax.h"
#include "model/careerdata/GIsis.h"
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisFormat.h"
#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisSearch.h"
#include "services/CCompany.h"
#include "services/CCompanyDbObservers.h"
#include "services/CHits.h"
#include "services/GApp.h"
#include "services/GCompany.h"
#include "services/GPlainBox.h"
#include "wizard/IHelpWindow.h"

#include <QLocale>
#include <algorithm>
#include <QRandomGenerator>
#include <QWidget>

namespace {

const char* const kCCompanyDbModule = "CCompanyDb";
// The search log is emptied once a search number reaches these.
constexpr int kFlushAfterGetReg = 9001;
constexpr int kFlushAfterSearch = 9000;
// Big enough for a record's RTF with its longest texts: a cut RTF is unreadable.
constexpr int kFormatBuffer = 65536;

// A whole number grouped as the user's locale groups thousands; other text stays.
QString grouped(const QString& text)
{
    bool ok = false;
    // The conversion takes the whole text or nothing: "1234567" becomes "1,234,567" in an English
    // locale, while "", "12.5" or "about 300" fail it and come back as they were.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? QLocale().toString(value) : text;
}

} // namespace

// The sector map and the hit list are made empty here, so they can be asked before Create has run.
// m_perSector stays null, which is how CompaniesPerSector knows that it has not counted yet.
CCompanyDb::CCompanyDb(const QString& base)
    : m_base(base), m_observers(std::make_shared<CCompanyDbObservers>()), m_sectorMap(std::make_shared<CMap>()),
      m_hits(std::make_shared<CHits>())
{
}

CCompanyDb::~CCompanyDb()
{
    // The space number is still 0 when Create was not called, and then there is nothing to delete.
    if (m_space > 0)
        IsisSpaDelete(m_space);
}

QString CCompanyDb::translate(const QString& sText)
{
    // The syntax object is built from the word resource on each call and needs no open database,
    // which lets CSearchController test single words with it.
    CIsisSyntax syntax;
    syntax.Create(GString::rcFile(595, QStringLiteral("NOISE")));
    return syntax.Translate(sText);
}

qint32 CCompanyDb::Order() { return GApp::Order(); }

void CCompanyDb::setOrder(qint32 eNewValue)
{
    // The order is held by GApp, not by this object. Setting it does not move the browse record;
    // moveToCompany reads it at the next move.
    guarded(kCCompanyDbModule, "Order", [&] { GApp::setOrder(eNewValue); });
}

QString CCompanyDb::field(qint32 shelf, int tag, int size) const
{
    QString text;
    // Only the first occurrence of the tag is read. A result of 0 or less counts as a missing
    // field and gives a null string, so callers see no difference between an absent field and a
    // failed read.
    if (IsisRecField(m_space, shelf, tag, 1, text, size) <= 0)
        return {};
    return GString::upToNul(text);
}

bool CCompanyDb::reportNotOpened(int code)
{
    // Code 0 alone means opened. With any other code the flag is cleared, the message is shown and
    // true is returned, which makes Create stop at that step.
    if (code == 0)
        return false;
    m_isDbOk = false;
    GPlainBox::show(QStringLiteral("CCompanyDb.Create"), GPlainBox::Icon::Critical, GString::rcString(7902),
                    GString::rcString(7900) + GString::rcString(7905) + GString::rcString(7906));
    return true;
}

void CCompanyDb::Create(qint32 hIsisApp)
{
    guarded(kCCompanyDbModule, "ICompanyDB_Create", [&] {
        m_app = hIsisApp;
        m_space = IsisSpaNew(hIsisApp);
        // Three shelves give the numbers 0, 1 and 2 used by kBrowseShelf, kHitShelf and
        // kWorkShelf. A further shelf constant needs a higher count here.
        IsisSpaRecShelves(m_space, 3);
        IsisSpaTrmShelves(m_space, 3);
        // A given base serves for both files; without one, each path is taken from the settings
        // under its own index.
        const QString master = m_base.isEmpty() ? GApp::CompCipar(0) : m_base;
        const QString inverted = m_base.isEmpty() ? GApp::CompCipar(1) : m_base;
        if (reportNotOpened(IsisSpaMf(m_space, master)))
            return;
        // Without its inverted file the database can neither browse nor search.
        if (reportNotOpened(IsisSpaIf(m_space, inverted)))
            return;
        // formatCompany renders with the format set on the space here, so this has to come before
        // a record is shown.
        IsisSpaPftCisis(m_space, GString::rcFile(600, QStringLiteral("PFT")));
        // Set before loadCompanyOfTheDay tells the presenters, so that one asking IsDbOk from its
        // handler already gets true.
        m_isDbOk = true;
        buildSectorMap();
        m_hits = std::make_shared<CHits>();
        m_search = std::make_shared<CSearchController>();
        loadCompanyOfTheDay();
    });
}

void CCompanyDb::buildSectorMap()
{
    m_sectorMap = std::make_shared<CMap>();
    IsisSrcHeader header;
    const int number = IsisSrcSearch(m_space, 0, QStringLiteral("sec/(998)"), header);
    // A failed or empty search leaves the new map empty, not null, so lookups by name just find
    // nothing.
    if (number < 1 || header.postings < 1)
        return;
    std::vector<IsisPosting> postings;
    IsisSrcHitMap(m_app, 0, number, 1, header.postings, postings);
    for (size_t i = 0; i < postings.size(); ++i) {
        // An unreadable record is passed over, but its position still counts. If the second of
        // three postings cannot be read, the others get the codes 1 and 3, not 1 and 2.
        if (IsisRecRead(m_space, kWorkShelf, postings[i].mfn) != 0)
            continue;
        const QString name = field(kWorkShelf, 10, 100);
        // For a name that occurs twice the first position stays.
        if (!m_sectorMap->Exists(name))
            m_sectorMap->Add(name, QString::number(i + 1));
    }
}

void CCompanyDb::loadCompanyOfTheDay()
{
    IsisSrcHeader header;
    IsisSrcSearch(m_space, 0, QStringLiteral("txt/(998)"), header);
    const int n = std::max(0, int(header.hits));
    // The draw is used directly as a record number. With 250 hits, bounded gives 0 to 249 and r
    // runs from 1 to 250; with no hits, bounded is not called and record 1 is tried.
    const int r = 1 + (n > 0 ? int(QRandomGenerator::global()->bounded(n)) : 0);
    // Only a record that was really read sets the flag, which formatCompany later uses up. The
    // presenters are told in either case.
    if (IsisRecRead(m_space, kBrowseShelf, r) == 0)
        m_dayCompany = true;
    tellPresenters();
}

void CCompanyDb::tellPresenters()
{
    m_presenters.tellEach([this](IValuePresenter& p) { p.Changed(*this); });
}

void CCompanyDb::subscribeMe(const std::shared_ptr<IValuePresenter>& Observer)
{
    guarded(kCCompanyDbModule, "IValueModel_subscribeMe", [&] { m_presenters.subscribe(Observer, *this); });
}

void CCompanyDb::subscribeObserver(const std::shared_ptr<ICompanyDbObserver>& rObserver)
{
    guarded(kCCompanyDbModule, "subscribeObserver", [&] { m_observers->Add(rObserver); });
}

QString CCompanyDb::MapMfnToName(qint32 lMfn)
{
    return guarded(kCCompanyDbModule, "ICompanyDB_MapMfnToName", QString(), [&] {
        // The lookup goes through the work shelf, so the browse and hit records stay loaded, but
        // whatever the work shelf held before is lost.
        if (IsisRecRead(m_space, kWorkShelf, lMfn) != 0)
            return QString();
        return field(kWorkShelf, 10, 100);
    });
}

QString CCompanyDb::CurrentCompanyName()
{
    return guarded(kCCompanyDbModule, "ICompanyDB_CurrentCompanyName", QString(),
                   [&] { return field(kBrowseShelf, 10, 100); });
}

QString CCompanyDb::CurrentCompanyMfn()
{
    return guarded(kCCompanyDbModule, "ICompanyDB_CurrentCompanyMfn", QString(), [&] {
        IsisLeader leader;
        IsisRecLeaderMap(m_space, kBrowseShelf, leader);
        // A shelf without a valid record number gives an empty text, which CurrentCompany then
        // turns into record number 0.
        return leader.mfn > 0 ? QString::number(leader.mfn) : QString();
    });
}

QString CCompanyDb::CurrentSectorName()
{
    return guarded(kCCompanyDbModule, "ICompanyDB_CurrentSectorName", QString(), [&] {
        const QString code = field(kBrowseShelf, 70, 120);
        // The code in the company's field 70 becomes part of a key: code 12 asks for
        // "sec12/(998)". The sector's own record lands on the work shelf, so the company being
        // browsed stays in place.
        if (GIsis::isisGetReg(m_app, m_space, kWorkShelf, QStringLiteral("sec") + code + QStringLiteral("/(998)")) != 0)
            return QString();
        return field(kWorkShelf, 10, 120);
    });
}

qint32 CCompanyDb::CurrentHitMfn()
{
    return guarded(kCCompanyDbModule, "ICompanyDB_CurrentHitMfn", 0, [&] { return m_hits->Current()->Mfn(); });
}

QString CCompanyDb::CurrentHitName()
{
    return guarded(kCCompanyDbModule, "ICompanyDB_CurrentHitName", QString(), [&] {
        // The MoveTo...Hit methods change only the position in m_hits and load nothing, so the
        // hit's record has to be read before its name can be taken.
        if (IsisRecRead(m_space, kHitShelf, CurrentHitMfn()) != 0)
            return QString();
        return field(kHitShelf, 10, 100);
    });
}

qint32 CCompanyDb::HitCount()
{
    return guarded(kCCompanyDbModule, "ICompanyDB_HitCount", 0, [&] { return m_hits->Count(); });
}

QByteArray CCompanyDb::CurrentCompany()
{
    return guarded(kCCompanyDbModule, "ICompanyDB_CurrentCompany", QByteArray(), [&] {
        return formatCompany(CurrentCompanyMfn().toInt(), m_space, kBrowseShelf, false);
    });
}

QByteArray CCompanyDb::CurrentHit()
{
    return guarded(kCCompanyDbModule, "ICompanyDB_CurrentHit", QByteArray(),
                   [&] { return formatCompany(CurrentHitMfn(), m_space, kHitShelf, true); });
}

QByteArray CCompanyDb::FormatRecord(qint32 lMfn, qint32& lSpace, qint32& lShelf)
{
    return guarded(kCCompanyDbModule, "ICompanyDB_FormatRecord", QByteArray(), [&] {
        // A space of 0 means that the caller has none of its own. The shelf passed in is then
        // ignored, and the record goes through this database's work shelf.
        if (lSpace != 0)
            return formatCompany(lMfn, lSpace, lShelf, false);
        return formatCompany(lMfn, m_space, kWorkShelf, false);
    });
}

QByteArray CCompanyDb::formatCompany(qint32 lMfn, qint32 lSpace, qint32 lShelf, bool fShowRelevance)
{
    return guarded(kCCompanyDbModule, "formatCompany", QByteArray(), [&] {
        // Reading the record afresh replaces what is on the shelf. Without it, the fields appended
        // below would pile up from one rendering to the next.
        if (IsisRecRead(lSpace, lShelf, lMfn) != 0)
            return QByteArray();
        for (const int tag : {110, 120}) {
            QString text;
            if (IsisRecField(lSpace, lShelf, tag, 1, text, 250) <= 0 || GString::upToNul(text).isEmpty())
                continue;
            const QString shown = grouped(GString::upToNul(text));
            // The stored number is deleted before the grouped one is appended, so that the format
            // finds a single value: "12500" gives way to "12,500" in an English locale. Only the
            // copy on the shelf changes.
            IsisRecFieldUpdate(lSpace, lShelf, QStringLiteral("d") + QString::number(tag));
            IsisRecFieldAppend(lSpace, lShelf, tag, shown);
        }
        qint32 relevance = 0;
        // The score is taken from the current hit, not looked up by lMfn, so a caller asking for
        // relevance must pass the current hit's number. A score of 30 against a maximum of 40
        // gives 3000 / 40 = 75. The product is made in 64 bits so that it cannot overflow 32, and
        // a maximum of 0 leaves the relevance at 0 instead of dividing by it.
        if (fShowRelevance && m_hits->MaxScore() > 0)
            relevance = qint32(qint64(m_hits->Current()->Score()) * 100 / m_hits->MaxScore());
        // The runtime fields, never written to the master file.
        const std::pair<int, QString> runtime[] = {
            {853, GString::rcString(9853)},
            {855, GString::rcString(9855)},
            {856, GString::rcString(9856)},
            {854, GString::rcString(9854)},
            {857, GString::rcString(9857)},
            {858, GString::rcString(9858)},
            {859, GString::rcString(9859)},
            {851, QStringLiteral("ES")},
            {860, QStringLiteral("^a15^b37^c20")},
            {861, QString::number(relevance)},
        };
        for (const auto& [tag, text] : runtime)
            IsisRecFieldAppend(lSpace, lShelf, tag, text);
        // The flag lasts for one rendering: the first call to get this far adds field 852 and
        // clears it. A record that could not be read returned earlier and leaves it set.
        if (m_dayCompany) {
            IsisRecFieldAppend(lSpace, lShelf, 852, GString::rcString(9852));
            m_dayCompany = false;
        }
        QString out;
        const int length = IsisRecFormatCisis(lSpace, lShelf, out, kFormatBuffer);
        // A failed rendering gives an array of size 0, without the closing zero byte, so callers
        // can tell it from a rendered record by its size.
        if (length < 1)
            return QByteArray();
        QByteArray bytes = GCodePage::toAnsi(out.left(length));
        bytes.append('\0');
        return bytes;
    });
}

QString CCompanyDb::SectorId(const QVariant& sSectorName)
{
    return guarded(kCCompanyDbModule, "ICompanyDB_SectorId", QString(), [&] {
        const QString name = sSectorName.toString();
        return m_sectorMap->Exists(name) ? m_sectorMap->Item(name).toString() : QString();
    });
}

std::shared_ptr<CMap> CCompanyDb::CompaniesPerSector()
{
    return guarded(kCCompanyDbModule, "ICompanyDB_CompaniesPerSector", std::shared_ptr<CMap>(), [&] {
        // The sectors are counted once, and the same map object is handed out from then on, so a
        // change made by one caller is seen by the others.
        if (m_perSector)
            return m_perSector;
        auto map = std::make_shared<CMap>();
        // The loop runs one search per sector. Emptying the log before and after it keeps those
        // searches from adding to its numbers, but search numbers obtained earlier are no longer
        // usable.
        IsisSrcLogFileFlush(m_app, 0);
        for (const QVariant& key : GVariant::elements(m_sectorMap->Keys())) {
            IsisSrcHeader header;
            IsisSrcSearch(m_space, 0, QStringLiteral("sec=") + m_sectorMap->Item(key).toString() + QStringLiteral("/(70)"),
                          header);
            // A negative hit count, as after a failed search, is stored as 0.
            map->Add(key, qint32(std::max(0, int(header.hits))));
        }
        IsisSrcLogFileFlush(m_app, 0);
        m_perSector = map;
        return map;
    });
}

void CCompanyDb::moveToCompany(int direction)
{
    guarded(kCCompanyDbModule, "moveToCompany", [&] {
        // The order doubles as the tag of the field holding the links. Next (2) and previous (3)
        // take subfield n or p from the record being browsed; first (0) and last (1) take t or b
        // from the record found under "top/(999)", read on the work shelf so that the browse
        // record survives. The link text is itself the query that finds the target.
        const int tag = Order();
        QString query;
        if (direction == 2 || direction == 3) {
            query = QXUTIL::GetSubFieldAnyCase(field(kBrowseShelf, tag, 50), direction == 2 ? u'n' : u'p');
        } else if (direction == 0 || direction == 1) {
            if (GIsis::isisGetReg(m_app, m_space, kWorkShelf, QStringLiteral("top/(999)")) == 0)
                query = QXUTIL::GetSubFieldAnyCase(field(kWorkShelf, tag, 50), direction == 0 ? u't' : u'b');
        }
        // With no link to follow, the browse record stays where it is, yet the observers and
        // presenters are told all the same.
        if (!query.isEmpty())
            GIsis::isisGetReg(m_app, m_space, kBrowseShelf, query);
        m_observers->CompanyChanged(*this);
        tellPresenters();
    });
}

void CCompanyDb::MoveToSector(const QString& sSectorName)
{
    try {
        const QString code = m_sectorMap->Exists(sSectorName) ? m_sectorMap->Item(sSectorName).toString() : QString();
        IsisSrcHeader header;
        const int number =
            IsisSrcSearch(m_space, 0, QStringLiteral("sec=") + code + QStringLiteral("/(70)"), header);
        if (number >= 1 && header.hits >= 1) {
            std::vector<int> mfns;
            // Only the first hit is asked for (from 1 to 1), as one record is enough to land in
            // the sector.
            if (IsisSrcMfnMap(m_app, 0, number, 1, 1, mfns) > 0)
                IsisRecRead(m_space, kBrowseShelf, mfns.front());
        }
        // The flush must follow IsisSrcMfnMap, which still needs this search number.
        if (number >= kFlushAfterGetReg)
            IsisSrcLogFileFlush(m_app, 0);
        m_observers->CompanyChanged(*this);
    } catch (...) {
        // Moving to a sector is a convenience: a failure leaves the browse record as it was.
    }
}

QVariant CCompanyDb::listOf(const QString& kind)
{
    IsisSrcHeader header;
    const int number = IsisSrcSearch(m_space, 0, kind + QStringLiteral("/(998)"), header);
    // Finding nothing gives the Empty variant, not an array without names.
    if (number < 1 || header.postings < 1)
        return GVariant::Empty();
    std::vector<int> mfns;
    IsisSrcMfnMap(m_app, 0, number, 1, header.hits, mfns);
    QVariantList names;
    for (const int mfn : mfns)
        if (IsisRecRead(m_space, kWorkShelf, mfn) == 0)
            names << field(kWorkShelf, 10, 64);
    return GVariant::array(names);
}

QVariant CCompanyDb::ListOfSectors()
{
    return guarded(kCCompanyDbModule, "ICompanyDB_ListOfSectors", QVariant(), [&] { return listOf(QStringLiteral("sec")); });
}

QVariant CCompanyDb::ListOfStates()
{
    return guarded(kCCompanyDbModule, "ICompanyDB_ListOfStates", QVariant(), [&] { return listOf(QStringLiteral("sta")); });
}

void CCompanyDb::SetCurrentHit(qint32 lMfn)
{
    guarded(kCCompanyDbModule, "ICompanyDB_SetCurrentHit", [&] {
        // A record number outside the hit list is ignored, and no observer hears of it.
        if (!m_hits->Exists(lMfn))
            return;
        m_hits->setCurrentByMfn(lMfn);
        IsisRecRead(m_space, kHitShelf, lMfn);
        // Picking a hit by its number sends true; stepping through the hits and finishing Search
        // send false.
        m_observers->HitChanged(*this, true);
    });
}

void CCompanyDb::MoveToFirstHit()
{
    guarded(kCCompanyDbModule, "ICompanyDB_MoveToFirstHit", [&] {
        // An empty list has no hit to move to, so the call ends without telling the observers. The
        // other three moves keep the same rule.
        if (m_hits->Count() == 0)
            return;
        m_hits->MoveToFirst();
        m_observers->HitChanged(*this, false);
    });
}

void CCompanyDb::MoveToPreviousHit()
{
    guarded(kCCompanyDbModule, "ICompanyDB_MoveToPreviousHit", [&] {
        if (m_hits->Count() == 0)
            return;
        m_hits->MoveToPrevious();
        m_observers->HitChanged(*this, false);
    });
}

void CCompanyDb::MoveToNextHit()
{
    guarded(kCCompanyDbModule, "ICompanyDB_MoveToNextHit", [&] {
        if (m_hits->Count() == 0)
            return;
        m_hits->MoveToNext();
        m_observers->HitChanged(*this, false);
    });
}

void CCompanyDb::MoveToLastHit()
{
    guarded(kCCompanyDbModule, "ICompanyDB_MoveToLastHit", [&] {
        if (m_hits->Count() == 0)
            return;
        m_hits->MoveToLast();
        m_observers->HitChanged(*this, false);
    });
}

std::shared_ptr<CHits> CCompanyDb::searchInDB(const QString& sQuery, bool fUpdateState, bool fIsNaturalLanguage)
{
    return guarded(kCCompanyDbModule, "searchInDB", std::make_shared<CHits>(), [&] {
        const QString query = fIsNaturalLanguage ? translate(sQuery) : sQuery;
        auto hits = std::make_shared<CHits>();
        // The callback reaches the observers while the search is still running, and only for a
        // search that is to change this object's state.
        const GRelevance::RankedSearch search = GRelevance::searchAndRank(m_app, m_space, query, [&] {
            if (fUpdateState)
                m_observers->RankingResults(*this);
        });
        // Both flags follow the postings found, not the number of records kept after ranking. A
        // search made for ReturnHits leaves them untouched.
        if (fUpdateState)
            m_hasSearches = m_hasHits = search.postings > 0;
        for (const CWeightedRecord& r : search.kept) {
            // Each name is read through the hit shelf, which therefore ends up holding the last
            // record read, not the current hit. Records that cannot be read drop out of the list.
            if (IsisRecRead(m_space, kHitShelf, r.mfn) != 0)
                continue;
            hits->Add(GCompany::makeHit(field(kHitShelf, 10, 100), r.mfn, r.score));
        }
        if (search.number >= kFlushAfterSearch)
            IsisSrcLogFileFlush(m_app, 0);
        hits->MoveToFirst();
        return hits;
    });
}

void CCompanyDb::Search(const QString& sQuery)
{
    guarded(kCCompanyDbModule, "ICompanyDB_Search", [&] {
        // The new list is in place before the observers are told, so their handlers already read
        // the new hits. HitChanged follows only if there is a hit to show.
        m_hits = searchInDB(sQuery, true, true);
        m_observers->FinishedNewSearch(*this);
        if (m_hits->Count() > 0)
            m_observers->HitChanged(*this, false);
    });
}

std::shared_ptr<CHits> CCompanyDb::ReturnHits(const QString& sQuery, bool fIsNaturalLanguage)
{
    // The caller gets a list of its own: m_hits and the search flags stay as they are, although
    // the hit shelf is reused for the names.
    return guarded(kCCompanyDbModule, "ICompanyDB_ReturnHits", std::make_shared<CHits>(),
                   [&] { return searchInDB(sQuery, false, fIsNaturalLanguage); });
}

void CCompanyDb::FillListboxWithHits(QListWidget* rList)
{
    guarded(kCCompanyDbModule, "ICompanyDB_FillListboxWithHits", [&] { m_hits->FillListBox(rList); });
}

void CCompanyDb::SearchWizard()
{
    guarded(kCCompanyDbModule, "ICompanyDB_SearchWizard", [&] {
        if (!m_isDbOk)
            return;
        // A wizard that is still open is brought forward, so a second call does not start another
        // one or lose the choices made so far.
        if (m_search && m_search->hWndWizard() != 0) {
            m_search->bringToFront();
            return;
        }
        m_search = std::make_shared<CSearchController>();
        // This object owns the controller, and the controller keeps these handlers. A shared
        // pointer in them would form a cycle that keeps both alive, so they hold a weak one and do
        // nothing once the database is gone.
        std::weak_ptr<CCompanyDb> self = weak_from_this();
        m_search->FinishedSearch.connect([self](const std::shared_ptr<CHits>& hits, bool cancel, bool newSel) {
            if (const auto db = self.lock())
                db->m_rSearch_FinishedSearch(hits, cancel, newSel);
        });
        m_search->beforeRedisplayingHelpWindow.connect([self](const std::shared_ptr<IHelpWindow>& help) {
            if (const auto db = self.lock())
                db->m_rSearch_beforeRedisplayingHelpWindow(help);
        });
        // The handlers are connected before this call because Create already starts the pages.
        m_search->Create(false, Space(), kHitShelf, m_app, ListOfSectors(), ListOfStates());
        m_observers->beforeRunningWizard(m_search);
        m_search->startWizard();
    });
}

void CCompanyDb::m_rSearch_FinishedSearch(const std::shared_ptr<CHits>& rHits, bool fCancel, bool fNewSelection)
{
    guarded(kCCompanyDbModule, "m_rSearch_FinishedSearch", [&] {
        if (fCancel) {
            m_hasSearches = m_hasHits = false;
            return;
        }
        // Hits gathered for a new selection do not replace the current list or its flags.
        if (fNewSelection)
            return;
        m_hasSearches = true;
        m_hasHits = rHits && rHits->Count() > 0;
        // A null list is replaced by an empty one, since the hit methods use m_hits without
        // testing for null.
        m_hits = rHits ? rHits : std::make_shared<CHits>();
        m_hits->MoveToFirst();
        m_observers->FinishedNewSearch(*this);
    });
}

void CCompanyDb::m_rSearch_beforeRedisplayingHelpWindow(const std::shared_ptr<IHelpWindow>& aHelpWindow)
{
    guarded(kCCompanyDbModule, "m_rSearch_beforeRedisplayingHelpWindow", [&] {
        // The cast gives null for a help window that is not an IObject, and the observers then
        // receive that null.
        m_observers->beforeRedisplayingHelpWindow(std::dynamic_pointer_cast<IObject>(aHelpWindow));
    });
}
