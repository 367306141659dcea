/*
 * Moves the program from one dispatch to the next by replacing the dispatch object instead of
 * reusing it. Starting one goes through closeIfOpenDispatch, which asks observers, saves if told
 * to, closes and installs an empty dispatch for the new one to use; setActive checks the files
 * first and then takes the same steps itself. installNewActive makes the object and wires it to
 * this model's signals. Create must run before a dispatch is started, opened or removed, because
 * m_active is null until then. The recent list is read on construction and written back on
 * destruction.
 */
#include "dispatch/CDispatchesModel.h"

#include "core/CSet.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "dispatch/CDispatch.h"
#include "services/GActiveDispatch.h"
#include "core/registry/RegistryStore.h"
#include "services/CToAppSwitcher.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"
#include "services/GPlainBox.h"
#include "services/GUrl.h"
#include "core/GString.h"
#include "model/dispatches/GDispatchFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Answers the current-dispatch folder guard with the active dispatch's name.
class ActiveName : public IActiveDispatchName {
public:
    explicit ActiveName(const CDispatchesModel* model) : m_model(model) {}
    // Gives an empty name while the model has no dispatch. The model is a plain pointer and must
    // outlive calls made here.
    QString ActiveDispatchName() override { return m_model->Active() ? m_model->Active()->Name() : QString(); }

private:
    const CDispatchesModel* m_model;
};

const QString kMru = QStringLiteral("MRU");

} // namespace

CDispatchesModel::CDispatchesModel(QObject* parent) : QObject(parent), m_mru(std::make_shared<CStringList>())
{
    readMru();
}

CDispatchesModel::~CDispatchesModel()
{
    saveMru();
    // The lambdas connected in installNewActive capture this model, and the QObject base would
    // drop them only after m_active is destroyed. Cutting them here keeps a signal sent during the
    // dispatch's own destruction from reaching a half-destroyed model.
    if (m_active)
        disconnect(m_active.get(), nullptr, this, nullptr);
}

void CDispatchesModel::Create(qint32 hIsisApp, const std::shared_ptr<CPersonalInfoComposite>& careerLog,
                              const std::shared_ptr<ICompanyDB>& rCompanies, const std::shared_ptr<CLabels>& rLabels)
{
    guarded("CDispatchesModel", "Create", [&] {
        m_hIsisApp = hIsisApp;
        m_careerLog = careerLog;
        m_companies = rCompanies;
        m_labels = rLabels;
        m_nameSource = std::make_shared<ActiveName>(this);
        GActiveDispatch::setSource(m_nameSource);
        newNullDispatch();
    });
}

void CDispatchesModel::installNewActive()
{
    auto dispatch = std::make_unique<CDispatch>();
    CDispatch* d = dispatch.get();
    connect(d, &CDispatch::beforeRunningWizard, this, [this](QObject* c) { emit beforeRunningWizard(this, c); });
    connect(d, &CDispatch::beforeRedisplayingHelpWindow, this,
            [this](QObject* w) { emit beforeRedisplayingHelpWindow(this, w); });
    connect(d, &CDispatch::CompanyChanged, this, [this](CDispatch*, bool f) { emit CompanyChanged(this, f); });
    connect(d, &CDispatch::Created, this, [this] { emit Created(this); });
    connect(d, &CDispatch::SavedAs, this, [this] { emit SavedAs(this); });
    connect(d, &CDispatch::Opened, this, [this] { emit Opened(this); });
    connect(d, &CDispatch::Terminated, this, [this] { emit Terminated(this); });
    connect(d, &CDispatch::AddressListChanged, this, [this] { emit AddressListChanged(this); });
    connect(d, &CDispatch::FinishedPrinting, this, [this] { emit FinishedPrinting(this); });
    connect(d, &CDispatch::resumeChanged, this, [this] { emit resumeChanged(this); });
    connect(d, &CDispatch::coverLetterChanged, this, [this] { emit coverLetterChanged(this); });
    connect(d, &CDispatch::aboutToSave, this, [this] { emit aboutToSave(this); });
    // The count travels by reference, so an observer's change reaches the dispatch that asked.
    // This needs a direct connection, as a queued one could not carry the answer back.
    connect(d, &CDispatch::queryPendingEdits, this,
            [this](CDispatch*, int& pending) { emit queryPendingEdits(this, pending); });
    if (m_active)
        disconnect(m_active.get(), nullptr, this, nullptr);
    // Frees the dispatch retired one change earlier and keeps the one just replaced: going from A
    // to B to C, A is deleted when C comes in, while B waits in m_retired.
    m_retired = std::move(m_active);
    m_active = std::move(dispatch);
    // Runs after the connections and the move, so an event raised while creating is passed on and
    // an observer calling Active() already gets the new dispatch.
    d->Create(m_hIsisApp, m_careerLog, m_companies, m_labels);
}

void CDispatchesModel::newNullDispatch()
{
    guarded("CDispatchesModel", "newNullDispatch", [&] { installNewActive(); });
}

bool CDispatchesModel::Exists(const QString& sName) const
{
    return guarded("CDispatchesModel", "Exists", false, [&] {
        return GFileSystem::isValidFileOrFolderName(sName)
            && GFileSystem::directoryExists(GApp::DispatchPath() + sName);
    });
}

int CDispatchesModel::Count() const
{
    return guarded("CDispatchesModel", "Count", 0, [&] {
        const CToAppSwitcher toApp;
        return int(GFileSystem::getFolders(GApp::DispatchPath(), QStringLiteral("*.*"))->Count());
    });
}

bool CDispatchesModel::closeIfOpenDispatch()
{
    return guarded("CDispatchesModel", "closeIfOpenDispatch", true, [&] {
        if (!m_active || m_active->DispatchType() == dtNone)
            return true;
        // Both answers start False, so with no observer connected the dispatch is closed without
        // saving.
        bool goAhead = false;
        bool cancel = false;
        emit QuerySaveBeforeClose(this, goAhead, cancel);
        // A failed save was told to the user; closing now would lose the documents.
        if (cancel || (goAhead && !m_active->save()))
            return false;
        m_active->CloseDispatch();
        // Replaces the object behind m_active, so a caller must not keep a pointer from Active()
        // across this call but read it again, as startNew does.
        newNullDispatch();
        return true;
    });
}

bool CDispatchesModel::startNew(int eType)
{
    // Said before the open one is closed for nothing.
    if (m_active->refuseWhileLogKeptDamaged() || !closeIfOpenDispatch())
        return false;
    // Reached with the null dispatch active, either because none was open or because
    // closeIfOpenDispatch has just put one in.
    m_active->newDispatch(QString(), EDispatchType(eType), 0, 0);
    return true;
}

void CDispatchesModel::newAnswerToPostDispatch()
{
    guarded("CDispatchesModel", "newAnswerToPostDispatch", [&] { startNew(dtAnswerToPost); });
}

void CDispatchesModel::newDBDispatch(const QString& sTemplateQuery, const QVariant& vSectors, const QVariant& vStates)
{
    guarded("CDispatchesModel", "newDBDispatch", [&] {
        if (!m_active->refuseWhileLogKeptDamaged() && closeIfOpenDispatch())
            m_active->newDispatch(sTemplateQuery, dtDatabase, vSectors, vStates);
    });
}

void CDispatchesModel::newQuickDispatch()
{
    guarded("CDispatchesModel", "newQuickDispatch", [&] { startNew(dtQuick); });
}

void CDispatchesModel::newDirectSolicitation()
{
    guarded("CDispatchesModel", "newDirectSolicitation", [&] { startNew(dtDirectSolicitation); });
}

void CDispatchesModel::newTolvanterDispatch(const QString& sResumeAsRTF, const QString& sName)
{
    guarded("CDispatchesModel", "newTolvanterDispatch", [&] {
        // The dispatch takes the name before the text, the reverse of this method's order; both
        // are strings, so a swap would still compile.
        if (closeIfOpenDispatch())
            m_active->newTolvanterDispatch(sName, sResumeAsRTF);
    });
}

bool CDispatchesModel::setActive(const QString& sName)
{
    return guarded("CDispatchesModel", "setActive", false, [&] {
        if (!Exists(sName))
            return false;
        if (m_active->Name() == sName)
            return true;
        if (!openable(sName))
            return false;
        if (m_active->DispatchType() != dtNone) {
            bool goAhead = false;
            bool cancel = false;
            emit QuerySaveBeforeClose(this, goAhead, cancel);
            if (cancel || (goAhead && !m_active->save()))
                return false;
        }
        m_active->CloseDispatch();
        installNewActive();
        return m_active->OpenDispatch(sName);
    });
}

bool CDispatchesModel::openable(const QString& sName)
{
    return guarded("CDispatchesModel", "openable", false, [&] {
        const QString root = GApp::DispatchPath();
        const GDispatchFiles::Problem problem = GDispatchFiles::problem(root, sName);
        if (problem == GDispatchFiles::Problem::None)
            return true;
        // What still works: its documents, each as it is, in the person's word processor.
        QStringList documents;
        // isFile() follows symbolic links, so links need a test of their own to be left out of the
        // offer.
        for (const QString& path : {GDispatchFiles::resumePath(root, sName), GDispatchFiles::coverPath(root, sName)})
            if (QFileInfo(path).isFile() && !QFileInfo(path).isSymLink())
                documents << path;
        const bool resume = documents.contains(GDispatchFiles::resumePath(root, sName));
        // Chooses the sentence that says what can be opened. With only the letter there, documents
        // has one entry and resume is False, so 48657 is used; with both there, 48655.
        const int offer = documents.isEmpty() ? 48658 : documents.size() == 2 ? 48655 : resume ? 48656 : 48657;
        // Filling all four places in one arg call keeps a percent sign in a name or path from
        // being taken for a later placeholder.
        const QString text = GString::rcString(48654).arg(
            sName, GDispatchFiles::problemWords(problem, sName),
            GString::unbrokenPath(QDir::toNativeSeparators(GDispatchFiles::folder(root, sName))), GString::rcString(offer));
        if (documents.isEmpty()) {
            GPlainBox::show(QStringLiteral("CDispatchesModel.unreadable"), GPlainBox::Icon::Warning,
                            GString::rcString(8700), text);
            return false;
        }
        // 6 is the Yes answer of a Windows message box. Opening the documents does not open the
        // dispatch, so the method still answers False afterwards.
        if (GPlainBox::askYesNo(QStringLiteral("CDispatchesModel.unreadable"), GPlainBox::Icon::Warning,
                                GString::rcString(8700), text)
            == 6)
            for (const QString& path : documents)
                GUrl::RunUrl(path);
        return false;
    });
}

bool CDispatchesModel::Remove(const QString& sName)
{
    try {
        const CToAppSwitcher toApp;
        bool goAhead = false;
        emit QueryDelete(this, goAhead);
        if (!goAhead || !Exists(sName))
            return false;
        // The open dispatch is closed before its folder goes, and without the save question, as
        // its documents are about to be deleted.
        if (m_active->Name() == sName) {
            m_active->CloseDispatch();
            newNullDispatch();
        }
        return GFileSystem::removeChildFolder(GApp::DispatchPath(), sName);
    } catch (...) {
        return false;
    }
}

void CDispatchesModel::notifyExternalChange()
{
    guarded("CDispatchesModel", "notifyExternalChange", [&] { emit ExternalChange(this); });
}

void CDispatchesModel::subscribeMe(const std::shared_ptr<IValuePresenter>&) {}

void CDispatchesModel::readMru()
{
    guarded("CDispatchesModel", "readMru", [&] {
        m_mru->loadFromRegistry(HKEY_CURRENT_USER, GApp::RegistryRootKey(), kMru, QStringLiteral("#"));
    });
}

void CDispatchesModel::saveMru()
{
    // Also runs from the destructor, where an escaping exception would end the program, so a
    // failed write is dropped.
    try {
        if (m_mru)
            m_mru->saveToRegistry(HKEY_CURRENT_USER, GApp::RegistryRootKey(), kMru, QStringLiteral("#"));
    } catch (...) {
    }
}

void CDispatchesModel::addToMru(const QString& sName)
{
    guarded("CDispatchesModel", "addToMru", [&] {
        const int found = m_mru->Find(sName);
        if (found > 0)
            m_mru->Remove(found);
        m_mru->AddHead(sName);
        while (m_mru->Count() > 10)
            m_mru->removeTail();
    });
}
