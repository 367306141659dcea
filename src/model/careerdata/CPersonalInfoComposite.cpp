/*
 * Keeps several career logs in a map and forwards the personal-data calls to the one that is
 * active. activate is the single place where the active log changes, and it moves the three event
 * connections along with it. Wizard events are raised again to this object's own observers, while
 * a change in the data becomes a Changed call to the subscribed presenters. Create or
 * loadMultipleCareerLog has to run before the forwarding members can answer; until then active()
 * raises an error and guarded returns the fallback.
 */
#include "model/careerdata/CPersonalInfoComposite.h"

#include "model/careerdata/CName.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/GCareerLogConversion.h"
#include "core/CException.h"
#include "core/CMap.h"
#include "core/CSet.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/CValuePresenters.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "model/careerdata/GModelHost.h"
#include "core/GFileSystemCore.h"

#include <QFile>
#include <QFileInfo>

CPersonalInfoComposite::CPersonalInfoComposite() : m_presenters(std::make_unique<CValuePresenters>()) {}

// getActive hands out shared pointers, so the career log may outlive this object; its events must
// not keep lambdas that capture this.
CPersonalInfoComposite::~CPersonalInfoComposite()
{
    activate(nullptr);
}

void CPersonalInfoComposite::Create(qint32 hIsisApp)
{
    // Each step runs even when the one before failed; nothing is reported here.
    try {
        m_rCareerLogs = std::make_unique<CMap>();
    } catch (...) {
    }
    try {
        loadSingleDefaultCareerLog(hIsisApp);
    } catch (...) {
    }
}

void CPersonalInfoComposite::loadSingleDefaultCareerLog(qint32 hIsisApp)
{
    guarded("CPersonalInfoComposite", "loadSingleDefaultCareerLog", [&] {
        const auto careerLog = std::make_shared<CPersonalInfo>();
        // Made active before it is bound: if the path or the map then fails, there is still an
        // active career log, and its members answer with their fallbacks.
        activate(careerLog);
        const QString path = GModelHost::settings().CareerLogPath();
        careerLog->Create(hIsisApp, path);
        if (!m_rCareerLogs)
            raiseError(91, QStringLiteral("CPersonalInfoComposite"),
                       QStringLiteral("Object variable not set"));
        // The key here is the whole path, while loadMultipleCareerLog uses folder names; setActive
        // needs the key in the matching form.
        m_rCareerLogs->Add(path, GVariant::fromObject(careerLog));
    });
}

void CPersonalInfoComposite::loadMultipleCareerLog(qint32 hIsisApp)
{
    guarded("CPersonalInfoComposite", "loadMultipleCareerLog", [&] {
        const QString folder = GModelHost::settings().MultipleCareerLogPath();
        const auto folders = GFileSystem::getFullPathFolders(folder, QStringLiteral("*"));
        // With no folders the user is told and the loop below does nothing, so the log that was
        // active stays active.
        if (folders->Count() == 0) {
            const QString caption = GString::rcString(8700);
            const QString text = QStringLiteral("No hay ninguna bitácora en ") + folder;
            GModelHost::tellUser(caption, text);
        }
        // An existing map is kept, so the logs found here join those already loaded.
        if (!m_rCareerLogs)
            m_rCareerLogs = std::make_unique<CMap>();
        // A folder ".../Ana" is bound to ".../Ana/CareerLog" and kept under "Ana". Each round
        // replaces the active log, which leaves the last one active. Presenters are not told here,
        // as they are in setActive.
        for (const QVariant& path : folders->AsCollection()) {
            const auto careerLog = std::make_shared<CPersonalInfo>();
            activate(careerLog);
            careerLog->Create(hIsisApp, path.toString() + QStringLiteral("/CareerLog"));
            m_rCareerLogs->Add(QFileInfo(path.toString()).fileName(), GVariant::fromObject(careerLog));
        }
    });
}

// Without a ".mst" file it returns with neither an error nor a marker, so a caller that must know
// the outcome has to ask isConvertedToVelmIsis.
void CPersonalInfoComposite::convertToVelmIsis(const QString& sPath)
{
    if (!QFileInfo::exists(sPath + QStringLiteral(".mst")))
        return;
    GCareerLogConversion::convertInto(sPath, sPath);
    // The marker is written after convertInto has returned, so a conversion that throws leaves no
    // new marker behind. Fewer than the two bytes of "ok" written counts as a failure.
    QFile marker(sPath + QStringLiteral(".converted"));
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate) || marker.write("ok") != 2)
        raiseError(75, QStringLiteral("convertToVelmIsis"),
                   QStringLiteral("Path/File access error: ") + marker.fileName());
}

// Tests that the marker exists; its content is not read.
bool CPersonalInfoComposite::isConvertedToVelmIsis(const QString& sPath)
{
    return QFileInfo::exists(sPath + QStringLiteral(".converted"));
}

// Disconnects from the old log before the pointer changes, because the ids were issued by that
// log's events. Activating the same log again therefore does not connect it twice. Null leaves no
// log active.
void CPersonalInfoComposite::activate(const std::shared_ptr<CPersonalInfo>& careerLog)
{
    if (m_rActive) {
        m_rActive->PersonalInfoChanged.disconnect(m_changedId);
        m_rActive->beforeRunningWizard.disconnect(m_wizardId);
        m_rActive->beforeRedisplayingHelpWindow.disconnect(m_helpId);
    }
    m_rActive = careerLog;
    if (!m_rActive)
        return;
    m_changedId = m_rActive->PersonalInfoChanged.connect(
        [this](CPersonalInfo* sender) { m_rActive_PersonalInfoChanged(sender); });
    m_wizardId = m_rActive->beforeRunningWizard.connect(
        [this](const std::shared_ptr<IWizardController>& c) { m_rActive_beforeRunningWizard(c); });
    m_helpId = m_rActive->beforeRedisplayingHelpWindow.connect(
        [this](const ObjectRef& help) { m_rActive_beforeRedisplayingHelpWindow(help); });
}

// Gives the forwarding members a reference that is not null, or raises an error for their guarded
// call to handle.
CPersonalInfo& CPersonalInfoComposite::active()
{
    if (!m_rActive)
        raiseError(91, QStringLiteral("CPersonalInfoComposite"), QStringLiteral("No active career log"));
    return *m_rActive;
}

QString CPersonalInfoComposite::getFolderAndFile(const QString& AbsolutePath)
{
    return guarded("CPersonalInfoComposite", "getFolderAndFile", QString(), [&] {
        const QString separator = QStringLiteral("/");
        // For "/data/Ana/CareerLog" removeTail takes off "CareerLog", after which GetTail sees
        // "Ana", giving "Ana/CareerLog". The order matters, as GetTail reads what is last at that
        // moment. The path is split at "/" alone.
        const auto parts = CString(AbsolutePath).Parse(separator);
        const QString file = parts->removeTail();
        return parts->GetTail() + separator + file;
    });
}

QString CPersonalInfoComposite::getRelativePathToMst(const QString& path)
{
    return guarded("CPersonalInfoComposite", "getRelativePathToMst", QString(),
                   [&] { return GFileSystem::GetFileTitle(path); });
}

QString CPersonalInfoComposite::getFirstOcc(int lTag)
{
    return guarded("CPersonalInfoComposite", "getFirstOcc", QString(),
                   [&] { return active().getFirstOcc(lTag); });
}

QString CPersonalInfoComposite::getRawData()
{
    return guarded("CPersonalInfoComposite", "getRawData", QString(),
                   [&] { return active().getRawData(); });
}

void CPersonalInfoComposite::runWizard(const QVariantList& rPages, int situationOverride)
{
    guarded("CPersonalInfoComposite", "runWizard", [&] { active().runWizard(rPages, situationOverride); });
}

void CPersonalInfoComposite::m_rActive_beforeRedisplayingHelpWindow(const ObjectRef& aHelpWindow)
{
    guarded("CPersonalInfoComposite", "m_rActive_beforeRedisplayingHelpWindow",
            [&] { beforeRedisplayingHelpWindow.raise(aHelpWindow); });
}

void CPersonalInfoComposite::m_rActive_beforeRunningWizard(
    const std::shared_ptr<IWizardController>& WizardController)
{
    guarded("CPersonalInfoComposite", "m_rActive_beforeRunningWizard",
            [&] { beforeRunningWizard.raise(WizardController); });
}

// The sender is not needed: activate connects the active log alone, and presenters receive this
// composite to read from.
void CPersonalInfoComposite::m_rActive_PersonalInfoChanged(CPersonalInfo* /*rSender*/)
{
    guarded("CPersonalInfoComposite", "m_rActive_PersonalInfoChanged", [&] {
        m_presenters->tellEach([this](IValuePresenter& presenter) { presenter.Changed(*this); });
    });
}

std::shared_ptr<CPersonalInfo> CPersonalInfoComposite::getActive()
{
    return m_rActive;
}

void CPersonalInfoComposite::setActive(const QString& sPathToMst)
{
    guarded("CPersonalInfoComposite", "setActive", [&] {
        // Checked before anything changes, so an unknown key leaves the active log and its
        // connections as they were.
        if (!m_rCareerLogs || !m_rCareerLogs->Exists(sPathToMst))
            raiseError(vbObjectError + 1, QStringLiteral("CPersonalInfoComposite"),
                       sPathToMst + QStringLiteral(" was not found in m_rCareerLogs map!"));
        const auto careerLog = GVariant::toObject<CPersonalInfo>(m_rCareerLogs->Item(sPathToMst));
        activate(careerLog);
        // Switching logs raises no PersonalInfoChanged, so the handler is called directly to make
        // presenters show the new log.
        m_rActive_PersonalInfoChanged(careerLog.get());
    });
}

QString CPersonalInfoComposite::Email()
{
    return guarded("CPersonalInfoComposite", "Email", QString(), [&] { return active().Email(); });
}

bool CPersonalInfoComposite::IsEmpty()
{
    return guarded("CPersonalInfoComposite", "IsEmpty", false, [&] { return active().IsEmpty(); });
}

bool CPersonalInfoComposite::keptDamaged()
{
    return guarded("CPersonalInfoComposite", "keptDamaged", false, [&] {
        const auto db = active().DB();
        // A career log whose Create failed has no database and gives false here, without the error
        // that its own members would raise.
        return db && db->keptDamaged();
    });
}

int CPersonalInfoComposite::JobSearchSituation()
{
    return guarded("CPersonalInfoComposite", "JobSearchSituation", 0,
                   [&] { return active().JobSearchSituation(); });
}

// Stores the value and tells no presenter; whoever sets it has to refresh what is shown.
void CPersonalInfoComposite::setJobSearchSituation(int newJss)
{
    guarded("CPersonalInfoComposite", "JobSearchSituation",
            [&] { active().setJobSearchSituation(newJss); });
}

CName CPersonalInfoComposite::Name()
{
    return guarded("CPersonalInfoComposite", "name", CName(), [&] { return active().Name(); });
}

QString CPersonalInfoComposite::AsIso()
{
    return guarded("CPersonalInfoComposite", "AsIso", QString(), [&] { return active().AsIso(); });
}

std::shared_ptr<CFastResumeMaker> CPersonalInfoComposite::FastResumeMaker(const QString& sTheme,
                                                                          const QString& sStyleSheet,
                                                                          const QString& sName)
{
    return guarded("CPersonalInfoComposite", "FastResumeMaker", std::shared_ptr<CFastResumeMaker>(),
                   [&] { return active().FastResumeMaker(sTheme, sStyleSheet, sName); });
}

void CPersonalInfoComposite::subscribeMe(const std::shared_ptr<IValuePresenter>& Observer)
{
    guarded("CPersonalInfoComposite", "subscribeMe", [&] {
        if (!Observer)
            raiseError(91, QStringLiteral("CPersonalInfoComposite"),
                       QStringLiteral("Object variable not set"));
        // The presenter is brought up to date before it joins the list; if its Changed throws, it
        // is not subscribed.
        Observer->Changed(*this);
        m_presenters->Add(Observer);
    });
}

// Required by IValueModel, but there is no single value to give: presenters read the data through
// the named members, such as Name and Email.
QVariant CPersonalInfoComposite::Value() const
{
    return QVariant();
}

void CPersonalInfoComposite::setValue(const QVariant& /*value*/) {}

void CPersonalInfoComposite::setValue(const ObjectRef& /*value*/) {}
