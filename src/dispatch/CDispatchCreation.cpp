// Making a new dispatch: the wizard, the company search, and the folder with its
// first documents.

#include "dispatch/CDispatch.h"

#include "companies/CSearchController.h"
#include "core/CDateEx.h"
#include "core/ErrorGuard.h"
#include "core/GSafeFile.h"
#include "core/GString.h"
#include "dispatch/CNewDispatchData.h"
#include "dispatch/IDispatchWordProcessor.h"
#include "dispatch/INewDispatchController.h"
#include "model/careerdata/CIsisPointers.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/GIsis.h"
#include "model/dispatches/GDispatchFiles.h"
#include "services/CCompanies.h"
#include "services/CHits.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"
#include "services/GPlainBox.h"
#include "services/ICompanyDB.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

// What the dispatch keeps of a typed recipient text: the two characters that
// delimit ISIS subfields and field updates are dropped; the rest stays as typed.
QString encodeString(const QString& text) { return GIsis::removeForbiddenChars(text); }

QString today() { return CDateEx().ISODateFormat(); }

} // namespace

// The arguments of createNewDispatch, in its order.
struct CDispatch::NewDispatch {
    QString name;
    EDispatchType type = dtNone;
    // May be null; createNewDispatch then uses an empty list.
    std::shared_ptr<ICompanies> companies;
    qint32 labelId = 0;
    QString resume;
    // Expected as RTF. createNewDispatch loads it, inserts the fields and keeps the result in the
    // native format.
    QString cover;
    QString jobTitle;
    QString refCode;
    QString companyName;
    QString contactName;
    QString contactPosition;
    QString address;
    QString postedIn;
    QString greeting;
    // When true, m_cover stays as it is and the cover text above is not used.
    bool keepCover = false;
};

// Returns true when a wizard or a company search is still open, after bringing it to the front and
// telling the user. Callers must then stop, since startWizard would replace the running m_wizard.
bool CDispatch::refuseWhileWizardRuns()
{
    // m_search outlives its window, so the controller's mere existence does not count: it must
    // have a wizard window and be making a new selection.
    const bool searchRuns = m_search && m_search->hWndWizard() != 0 && m_search->NewSelection();
    if ((!m_wizard || !m_wizard->IsRunning()) && !searchRuns)
        return false;
    // If no wizard runs, only a running search can have led here, so m_search is not null in the
    // else branch.
    if (m_wizard && m_wizard->IsRunning())
        m_wizard->bringToFront();
    else
        m_search->bringToFront();
    QString text = GString::rcString(7300);
    GPlainBox::show(QStringLiteral("CDispatch.newDispatch"), GPlainBox::Icon::Information, GString::rcString(8700),
                    text);
    return true;
}

bool CDispatch::refuseWhileLogKeptDamaged() const
{
    if (!m_careerLog || !m_careerLog->keptDamaged())
        return false;
    GPlainBox::show(QStringLiteral("CDispatch.damagedLog"), GPlainBox::Icon::Warning, GString::rcString(8700),
                    GString::rcString(48672));
    return true;
}

// Makes a new controller and puts it in m_wizard in place of the previous one. The preset runs
// before Create, so it can only set values that do not depend on Create having run.
void CDispatch::startWizard(EDispatchType eType, const std::function<void(INewDispatchController&)>& preset,
                            const std::shared_ptr<ICompanies>& hits)
{
    std::shared_ptr<INewDispatchController> wizard = GNewDispatchWizard::make();
    if (!wizard)
        return;
    // Taken before the move below empties the local pointer; m_wizard then keeps the controller
    // alive.
    INewDispatchController* w = wizard.get();
    connect(w, &INewDispatchController::NewDispatchFinished, this, &CDispatch::onNewDispatchFinished);
    connect(w, &INewDispatchController::beforeRedisplayingHelpWindow, this, &CDispatch::beforeRedisplayingHelpWindow);
    m_wizard = std::move(wizard);
    if (preset)
        preset(*w);
    // Null hits become an empty selection, and without a career log the job search situation is 0.
    w->Create(m_careerLog, eType, hits ? hits : std::make_shared<CHits>(),
              m_careerLog ? m_careerLog->JobSearchSituation() : 0);
    // Types 5 and 6 get their recipient after Create and raise nothing.
    if (eType == dtSingleExternal || eType == dtExternalWantAd)
        return;
    // For a database dispatch the handlers of beforeRunningWizard run before the wizard starts;
    // for the other types that get this far they run after startWizard has returned.
    if (eType == dtDatabase) {
        emit beforeRunningWizard(w);
        w->startWizard();
        return;
    }
    w->startWizard();
    emit beforeRunningWizard(w);
}

void CDispatch::newDispatch(const QString& sTemplateQuery, EDispatchType eType, const QVariant&, const QVariant&)
{
    guarded("CDispatch", "newDispatch", [&] {
        // The refusals come before all else, so a running wizard or damaged log is reported even
        // for a call that would start nothing. The wizard check goes first, so only one message is
        // shown.
        if (refuseWhileWizardRuns() || refuseWhileLogKeptDamaged())
            return;
        if (!sTemplateQuery.isEmpty())
            return;
        switch (eType) {
        case dtAnswerToPost:
        case dtDirectSolicitation:
        case dtSingleExternal:
            startWizard(eType, {});
            break;
        case dtQuick:
            // A quick dispatch gets its recipient from resource strings, set on the wizard before
            // Create. The label number is text there too, and toInt gives 0 if it is not a number.
            startWizard(eType, [](INewDispatchController& w) {
                w.setLabelId(GString::rcString(2360).toInt());
                w.setCompanyName(GString::rcString(2361));
                w.setContactName(GString::rcString(2362));
                w.setContactPosition(GString::rcString(2363));
                w.setGreeting(GString::rcString(2364));
                w.setAddress(GString::rcString(2365));
            });
            break;
        case dtDatabase:
            // No wizard yet: it starts only when the search ends with a new selection.
            startCompanySearch();
            break;
        default:
            break;
        }
    });
}

void CDispatch::startCompanySearch()
{
    auto search = std::make_shared<CSearchController>();
    // The connection is not tied to the lifetime of this object, so the handler asks a QPointer,
    // which turns null when the dispatch is destroyed.
    QPointer<CDispatch> self(this);
    // A finished selection becomes the target companies of a new database dispatch.
    search->FinishedSearch.connect([self](const std::shared_ptr<CHits>& hits, bool fCancel, bool fNewSelection) {
        if (!self || fCancel || !fNewSelection || !hits)
            return;
        // After the search wizard has closed, not from inside its Finish.
        QTimer::singleShot(0, self, [self, hits] {
            if (self)
                self->startWizard(dtDatabase, {}, hits);
        });
    });
    // Keeps the controller alive after this method returns and lets refuseWhileWizardRuns find it.
    m_search = search;
    // Only a real companies database can run the search; the null one has nothing to choose from.
    search->setOwnerWindow(GNewDispatchWizard::mainWindow());
    if (m_companyDb && !m_companyDb->isNull() && m_companyDb->IsDbOk())
        search->Create(true, m_companyDb->Space(), m_companyDb->HitsShelf(), m_hIsisApp,
                       m_companyDb->ListOfSectors(), m_companyDb->ListOfStates());
}

// Starts a wizard for a recipient that comes from outside. The values are set after startWizard,
// because for these two types it returns right after Create.
void CDispatch::NewExternalDispatch(EDispatchType eType, const QString& sJobTitle, const QString& sRefCode,
                                    const QString& sJobSource, const QString& sCompanyName,
                                    const QString& sContactTitle, const QString& sContactname,
                                    const QString& sCompanyAddress)
{
    guarded("CDispatch", "NewExternalDispatch", [&] {
        if (eType != dtSingleExternal && eType != dtExternalWantAd)
            return;
        if (refuseWhileWizardRuns() || refuseWhileLogKeptDamaged())
            return;
        startWizard(eType, {});
        if (!m_wizard)
            return;
        m_wizard->setJobTitle(sJobTitle);
        m_wizard->setRefCode(sRefCode);
        m_wizard->setPostedIn(sJobSource);
        m_wizard->setCompanyName(sCompanyName);
        m_wizard->setContactPosition(sContactTitle);
        m_wizard->setContactName(sContactname);
        // A copy, because replace works in place and the parameter is const.
        QString address = sCompanyAddress;
        // Line breaks become RTF paragraph marks: "Street 1\r\nTown" turns into "Street 1\par
        // Town". A lone "\n" is not matched and stays.
        m_wizard->setAddress(address.replace(QStringLiteral("\r\n"), QStringLiteral("\\par ")));
    });
}

void CDispatch::onNewDispatchFinished(const CNewDispatchData& data)
{
    guarded("CDispatch", "m_NewDispatchController_NewDispatchFinished", [&] {
        // Theme and data selection are taken over before the Cancel check, so they are kept even
        // when the user gives up. A null selection leaves the earlier one in place.
        m_themeName = data.ThemeName;
        m_themeKey = data.ThemeKey;
        if (data.SelectedPointers)
            m_dataSelection = data.SelectedPointers;
        if (data.Cancel)
            return;
        NewDispatch d;
        d.name = data.Name;
        d.companies = data.Selection;
        d.type = data.DispatchType;
        d.labelId = data.LabelId;
        d.resume = data.Resume;
        d.cover = data.Cover;
        // Only the typed recipient texts are filtered. The name is checked as a folder name in
        // createNewDispatch, and the two documents pass through unchanged.
        d.jobTitle = encodeString(data.JobTitle);
        d.refCode = encodeString(data.RefCode);
        d.companyName = encodeString(data.CompanyName);
        d.contactName = encodeString(data.ContactName);
        d.contactPosition = encodeString(data.ContactPosition);
        d.address = encodeString(data.Address);
        d.postedIn = encodeString(data.PostedIn);
        d.greeting = encodeString(data.Greeting);
        // sender() is set only while a signal is being delivered, so a direct call of this slot
        // reports the failure to no wizard.
        if (!createNewDispatch(d))
            if (auto* wizard = qobject_cast<INewDispatchController*>(sender()))
                wizard->commitFailed();
    });
}

void CDispatch::newTolvanterDispatch(const QString& sName, const QString& ResumeAsRTF)
{
    guarded("CDispatch", "newTolvanterDispatch", [&] {
        NewDispatch d;
        d.name = sName;
        d.type = dtTolvanter;
        d.resume = ResumeAsRTF;
        d.companies = std::make_shared<CCompanies>();
        // Loading an empty text and saving it as RTF gives an empty but well-formed document,
        // which createNewDispatch can load as a cover like any other.
        wordProcessor()->loadText(QString(), kRtf);
        d.cover = wordProcessor()->saveText(kRtf);
        createNewDispatch(d);
    });
}

// Checks the name, makes a hidden folder, fills the fields, saves into that folder and renames it.
// A refusal before the fields are filled leaves the open dispatch untouched; a failed save or
// rename clears it. Created and Opened are raised only after the rename has succeeded.
bool CDispatch::createNewDispatch(const NewDispatch& d)
{
    return guarded("CDispatch", "createNewDispatch", false, [&] {
        // The folder comes first: a name that cannot be a folder, or whose folder
        // cannot be made, leaves nothing behind and the dispatch as it was.
        if (!GFileSystem::isValidFileOrFolderName(d.name)) {
            GFileSystem::reportWrongFileName(d.name);
            return false;
        }
        const QString folder = GDispatchFiles::folder(GApp::DispatchPath(), d.name);
        const auto tellNotCreated = [&](const QString& reason) {
            GPlainBox::show(QStringLiteral("CDispatch.createNewDispatch"), GPlainBox::Icon::Critical,
                            GString::rcString(8700), GString::rcString(48411).arg(d.name, reason, GSafeFile::adviceFor(reason)));
        };
        // exists() follows links and is false for a link whose target is gone, so the link itself
        // is tested too; either way the name is taken.
        if (QFileInfo::exists(folder) || QFileInfo(folder).isSymLink()) {
            showError("CDispatch.createNewDispatch", 7915, d.name);
            return false;
        }
        // Made whole in a hidden folder, then put in its place with one rename: the
        // lists never see it half made, whenever the run stops. A folder that cannot be
        // made (a full disk, a folder that takes no changes) is told with its reason.
        const QString newRoot = GDispatchFiles::beginNew(GApp::DispatchPath(), d.name);
        if (newRoot.isEmpty()) {
            tellNotCreated(GSafeFile::lastReason());
            return false;
        }
        // Declared before the scope guard, which reads it by reference when the lambda ends. Until
        // the rename succeeds, each way out, an exception included, drops the hidden folder.
        bool placed = false;
        const auto dropUnplaced = qScopeGuard([&] {
            if (!placed)
                GDispatchFiles::dropNew(newRoot, d.name);
        });
        m_name = d.name;
        m_type = d.type;
        m_companies = d.companies ? d.companies : std::make_shared<CCompanies>();
        m_companies->MoveToFirst();
        m_labelId = d.labelId;
        m_createDate = today();
        m_resume = d.resume;
        if (!d.keepCover) {
            wordProcessor()->loadText(d.cover, kRtf);
            insertAllFields();
            m_cover = wordProcessor()->saveText(kNative);
        }
        // Each type takes over only the fields it uses; a database dispatch takes none, as its
        // recipients are in m_companies.
        switch (d.type) {
        case dtAnswerToPost:
        case dtExternalWantAd:
            m_jobTitle = d.jobTitle;
            m_referenceCode = d.refCode;
            m_companyName = d.companyName;
            m_contactName = d.contactName;
            m_contactPosition = d.contactPosition;
            m_address = d.address;
            m_postedIn = d.postedIn;
            m_greeting = d.greeting;
            break;
        case dtDirectSolicitation:
        case dtSingleExternal:
            m_companyName = d.companyName;
            m_contactName = d.contactName;
            m_contactPosition = d.contactPosition;
            m_address = d.address;
            m_greeting = d.greeting;
            break;
        case dtQuick:
        case dtTolvanter: {
            // One placeholder text fills all four recipient fields, and what the argument carries
            // for them is not used.
            const QString unknown = GString::rcString(2366);
            m_companyName = unknown;
            m_contactName = unknown;
            m_contactPosition = unknown;
            m_address = unknown;
            break;
        }
        default:
            break;
        }
        bool saved = false;
        {
            // Both values hold only inside this block: m_newRoot names the hidden folder while
            // save() runs. They are restored before the rename, also if save() throws.
            const QScopedValueRollback<QString> hidden(m_newRoot, newRoot);
            const QScopedValueRollback<bool> quiet(m_quietFailures, true);
            saved = save();
        }
        // The rename is tried only after a complete save, so a failed save never reaches the
        // dispatch folder.
        placed = saved && GDispatchFiles::finishNew(GApp::DispatchPath(), newRoot, d.name);
        if (!placed) {
            // Nothing half made stays: the hidden folder goes, and no dispatch is open.
            const QString reason = GSafeFile::lastReason();
            // The reason has already been copied, so nothing done while clearing can change what
            // the user is told.
            clearAll();
            m_hasValidDispatch = false;
            tellNotCreated(reason);
            return false;
        }
        m_hasValidDispatch = true;
        m_isDirty = true;
        // Set before the two signals so that their handlers find a valid dispatch with its address
        // list. It is assigned directly, so AddressListChanged is not raised here.
        m_addressList = makeAddressList();
        emit Created(this);
        emit Opened(this);
        return true;
    });
}
