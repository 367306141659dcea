/*
 * Binds one career-log database to a path and answers questions about the person from its stored
 * record. Most members fetch the database through personalInfoBoundDb inside guarded, so calls
 * made before Create, or after it failed, end in an error and the fallback value. Editing goes
 * through a wizard controller held in m_rWiz: its events are passed on to this object's own
 * observers, and it is let go once it reports that it has finished. Create has to come first,
 * since it sets the database the rest relies on.
 */
#include "model/careerdata/CPersonalInfo.h"

#include "model/careerdata/CJobSearchSituationPersister.h"
#include "model/careerdata/CName.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GPersonalInfoProviders.h"
#include "model/careerdata/GVelmIsisDB.h"
#include "model/careerdata/IPersonalInfoWizard.h"
#include "core/CException.h"
#include "core/CString.h"
#include "core/ErrorGuard.h"

namespace {

constexpr int Stored = CareerLogShelf::Stored;

// Turns a missing database into a raised error, which the guarded callers answer with their
// fallback instead of following a null pointer.
CVelmIsisDB& personalInfoBoundDb(const std::shared_ptr<CVelmIsisDB>& db)
{
    if (!db)
        raiseError(91, QStringLiteral("CPersonalInfo"), QStringLiteral("No career-log database"));
    return *db;
}

QString firstOccurrence(CVelmIsisDB& db, int tag, int shelf)
{
    const auto value = db.getField(tag, shelf, crlfAsStored);
    return value ? value->Text() : QString();
}

} // namespace

CPersonalInfo::CPersonalInfo() = default;

// The wizard's events hold lambdas that capture this, and others may share the controller, so they
// must be disconnected before this object goes.
CPersonalInfo::~CPersonalInfo()
{
    setWizard(nullptr);
}

// The connection ids belong to the controller that issued them, so the old one is disconnected
// before m_rWiz is replaced. Null just lets the current controller go.
void CPersonalInfo::setWizard(std::shared_ptr<IPersonalInfoWizard> controller)
{
    if (m_rWiz) {
        m_rWiz->PersonalInfoChanged.disconnect(m_wizChangedId);
        m_rWiz->beforeRedisplayingHelpWindow.disconnect(m_wizHelpId);
    }
    m_rWiz = std::move(controller);
    if (m_rWiz) {
        m_wizChangedId =
            m_rWiz->PersonalInfoChanged.connect([this](bool fSaved) { m_rWiz_PersonalInfoChanged(fSaved); });
        m_wizHelpId = m_rWiz->beforeRedisplayingHelpWindow.connect(
            [this](const ObjectRef& help) { m_rWiz_beforeRedisplayingHelpWindow(help); });
    }
}

void CPersonalInfo::Create(qint32 /*hIsisApp*/, const QString& sPathToMst)
{
    guarded("CPersonalInfo", "Create", [&] {
        m_fullPathToMst = sPathToMst;
        m_db = GVelmIsisDB::Factory(m_fullPathToMst);
        // m_db has to be set by now, because setJobSearchSituation writes through it.
        if (personalInfoBoundDb(m_db).IsEmpty())
            setJobSearchSituation(jssFirstJob);
        setWizard(GPersonalInfoProviders::makeWizard());
    });
}

QString CPersonalInfo::getFirstOcc(int lTag)
{
    return guarded("CPersonalInfo", "getFirstOcc", QString(),
                   [&] { return firstOccurrence(personalInfoBoundDb(m_db), lTag, Stored); });
}

QString CPersonalInfo::getRawData()
{
    return guarded("CPersonalInfo", "getRawData", QString(), [&] { return personalInfoBoundDb(m_db).dump(Stored); });
}

void CPersonalInfo::runWizard(const QVariantList& rPages, int situationOverride)
{
    guarded("CPersonalInfo", "RunWizard", [&] {
        // Every route that edits the log comes here: a log kept damaged is said
        // to be so before a page opens, and nothing typed can be lost.
        CVelmIsisDB& db = personalInfoBoundDb(m_db);
        // Noted before readyToWrite, which may begin a new log, so that the steps below still know
        // a damaged one was there.
        const bool keptDamaged = db.keptDamaged();
        if (!db.readyToWrite())
            return;
        if (keptDamaged) {
            // Begun anew: a new log starts as a first job, as at a first start.
            if (db.IsEmpty())
                setJobSearchSituation(jssFirstJob);
            PersonalInfoChanged.raise(this);
        }
        // Lets the previous controller go before another is made; if none can be made, m_rWiz
        // stays null and the run ends quietly.
        setWizard(nullptr);
        const auto controller = GPersonalInfoProviders::makeWizard();
        setWizard(controller);
        if (!controller)
            return;
        // The override is set before Create receives the pages. Observers of beforeRunningWizard
        // then get a controller that is set up but not yet started. The local pointer keeps the
        // controller alive if it reports a save during startWizard, since that handler clears
        // m_rWiz.
        controller->setJobSearchSituationOverride(situationOverride);
        controller->Create(this, rPages);
        beforeRunningWizard.raise(controller);
        controller->startWizard();
    });
}

void CPersonalInfo::m_rWiz_beforeRedisplayingHelpWindow(const ObjectRef& aHelpWindow)
{
    guarded("CPersonalInfo", "m_rWiz_beforeRedisplayingHelpWindow",
            [&] { beforeRedisplayingHelpWindow.raise(aHelpWindow); });
}

void CPersonalInfo::m_rWiz_PersonalInfoChanged(bool fSaved)
{
    guarded("CPersonalInfo", "m_rWiz_PersonalInfoChanged", [&] {
        // Observers are told while m_rWiz is still set, so WizardController() answers them. The
        // controller is let go afterwards, saved or not; this disconnects the very handler that is
        // running, which CEvent has to allow.
        if (fSaved)
            PersonalInfoChanged.raise(this);
        setWizard(nullptr);
    });
}

QString CPersonalInfo::AsIso()
{
    return guarded("CPersonalInfo", "AsIso", QString(), [&] { return personalInfoBoundDb(m_db).AsIso(); });
}

QString CPersonalInfo::Email()
{
    return guarded("CPersonalInfo", "Email", QString(),
                   [&] { return firstOccurrence(personalInfoBoundDb(m_db), CareerLogTag::Email, Stored); });
}

std::shared_ptr<CFastResumeMaker> CPersonalInfo::FastResumeMaker(const QString& sTheme,
                                                                 const QString& sStyleSheet,
                                                                 const QString& sName)
{
    return guarded("CPersonalInfo", "FastResumeMaker", std::shared_ptr<CFastResumeMaker>(), [&] {
        // The maker is given a plain pointer to this object, not a share in its ownership.
        return GPersonalInfoProviders::makeFastResumeMaker(this, sTheme, sStyleSheet, sName);
    });
}

bool CPersonalInfo::IsEmpty()
{
    // A failed test gives false, so a log that cannot be read counts as holding data.
    return guarded("CPersonalInfo", "IsEmpty", false, [&] { return personalInfoBoundDb(m_db).IsEmpty(); });
}

int CPersonalInfo::JobSearchSituation()
{
    // The fallback 0 is the same number as the first-job situation, so a caller cannot tell a
    // failure from it.
    return guarded("CPersonalInfo", "JobSearchSituation", 0,
                   [&] { return CJobSearchSituationPersister::groupReading(personalInfoBoundDb(m_db)); });
}

void CPersonalInfo::setJobSearchSituation(int newJss)
{
    guarded("CPersonalInfo", "JobSearchSituation",
            [&] { CJobSearchSituationPersister::store(personalInfoBoundDb(m_db), newJss); });
}

CName CPersonalInfo::Name()
{
    return guarded("CPersonalInfo", "Name", CName(), [&] {
        CString field(firstOccurrence(personalInfoBoundDb(m_db), CareerLogTag::Name, Stored));
        CName name;
        name.Create(field.SubField(NameSub::FirstName), field.SubField(NameSub::LastName),
                    field.SubField(NameSub::FormOfAddress), field.SubField(NameSub::Suffix),
                    eUndetermined);
        return name;
    });
}

// An absent field reads as "" and is empty. Plain text without subfields is not empty, and a field
// with subfields is empty when all of them are.
bool CPersonalInfo::IsFieldEmpty(int lTag, int eShelf)
{
    return guarded("CPersonalInfo", "isFieldEmpty", false, [&] {
        const CString field(firstOccurrence(personalInfoBoundDb(m_db), lTag, eShelf));
        if (field.Text().isEmpty())
            return true;
        return field.IsisFormated() && field.allSubFieldsEmpty();
    });
}

// Not guarded, unlike the other members, so an error leaves the remaining tags in place and
// reaches the caller. The ranges include both ends: 1000 to 1017 clears 18 tags. A tag outside
// these ranges and single values stays in the record, so a new runtime tag has to be added here
// too.
void CPersonalInfo::removeRuntimeFields(int eShelf)
{
    CVelmIsisDB& db = personalInfoBoundDb(m_db);
    auto zapRange = [&](int first, int last) {
        for (int tag = first; tag <= last; ++tag)
            db.zapField(tag, eShelf);
    };
    zapRange(1000, 1017);
    zapRange(1023, 1034);
    zapRange(1036, 1045);
    db.zapField(CareerLogRuntime::EditionId, eShelf);
    zapRange(2000, 2008);
    for (int tag : {2010, 2011, 2012, 2015})
        db.zapField(tag, eShelf);
}
