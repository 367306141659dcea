#include "dispatch/CDispatch.h"

#include "model/careerdata/CIsisPointers.h"
#include "model/careerdata/CNameParser.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/GIsis.h"
#include "companies/CSearchController.h"
#include "controls/GListBox.h"
#include "core/CDateEx.h"
#include "core/CNever.h"
#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "core/GCodePage.h"
#include "core/GString.h"
#include "dispatch/CAddressList.h"
#include "dispatch/CDispatchIniPersister.h"
#include "dispatch/CEmailLogs.h"
#include "dispatch/CNewDispatchData.h"
#include "dispatch/CNullAddressList.h"
#include "dispatch/CSingleAddressList.h"
#include "dispatch/IDispatchWordProcessor.h"
#include "dispatch/INewDispatchController.h"
#include "model/documents/GRtf.h"
#include "platform/isis/IsisFormat.h"
#include "platform/isis/IsisLib.h"
#include "services/CCompanies.h"
#include "services/CCompany.h"
#include "services/CCurrentResumePathSwitcher.h"
#include "services/CHits.h"
#include "services/CNullCompanies.h"
#include "services/GApp.h"
#include "services/GCompany.h"
#include "services/GError.h"
#include "services/GFileSystem.h"
#include "services/ICompanyDB.h"
#include "services/GPlainBox.h"
#include "services/GUtil.h"

#include <QListWidget>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int kNative = 3;
constexpr int kRtf = 5;

// What the dispatch keeps of a typed recipient text: the two characters that
// delimit ISIS subfields and field updates are dropped; the rest stays as typed.
QString encodeString(const QString& text) { return GIsis::removeForbiddenChars(text); }

QString today() { return CDateEx().ISODateFormat(); }

void showError(const char* kind, int stringId, const QString& argument)
{
    QString text = GString::rcString(stringId);
    text.replace(QStringLiteral("%1"), argument);
    GPlainBox::show(QString::fromLatin1(kind), GPlainBox::Icon::Critical, GString::rcString(8700), text);
}

} // namespace

// The arguments of createNewDispatch, in its order.
struct CDispatch::NewDispatch {
    QString name;
    EDispatchType type = dtNone;
    std::shared_ptr<ICompanies> companies;
    qint32 labelId = 0;
    QString resume;
    QString cover;
    QString jobTitle;
    QString refCode;
    QString companyName;
    QString contactName;
    QString contactPosition;
    QString address;
    QString postedIn;
    bool keepCover = false;
};

CDispatch::CDispatch(QObject* parent)
    : QObject(parent),
      m_dataSelection(std::make_shared<CIsisPointers>()),
      m_emailLogs(std::make_shared<CEmailLogs>()),
      m_addressList(std::make_shared<CNullAddressList>()),
      m_companies(std::make_shared<CNullCompanies>())
{
}

CDispatch::~CDispatch()
{
    guardedRelease("CDispatch", "Class_Terminate", [&] {
        closeSpace();
        m_wizard.reset();
    });
}

QString CDispatch::mergeFieldText(int number)
{
    switch (number) {
    case 0:
        return QStringLiteral("[@company_name]");
    case 1:
        return QStringLiteral("[@company_address]");
    case 2:
        return QStringLiteral("[@contact_name]");
    case 3:
        return QStringLiteral("[@greeting]");
    default:
        return {};
    }
}

QString CDispatch::folder() const { return GApp::DispatchPath() + m_name; }

QString CDispatch::iniPath() const { return folder() + QLatin1Char('/') + m_name + QStringLiteral(".ini"); }

void CDispatch::openSpace()
{
    const int space = IsisSpaNew(m_hIsisApp);
    m_space = space > 0 ? space : 0;
}

void CDispatch::closeSpace()
{
    if (m_space > 0)
        IsisSpaDelete(m_space);
    m_space = 0;
}

void CDispatch::Create(qint32 hIsisApp, const std::shared_ptr<CPersonalInfoComposite>& rPersonalInfo,
                       const std::shared_ptr<ICompanyDB>& rCompanyDb, const std::shared_ptr<CLabels>& rLabels)
{
    guarded("CDispatch", "Create", [&] {
        m_hIsisApp = hIsisApp;
        m_companyDb = rCompanyDb;
        m_careerLog = rPersonalInfo;
        m_labels = rLabels;
        m_wordProcessor = GDispatchWordProcessor::make();
        m_companies = std::make_shared<CCompanies>();
        m_fieldIds.clear();
        if (hIsisApp > 0)
            openSpace();
        m_type = dtNone;
        m_cancelPrinting = false;
        emit Created(this);
    });
}

// ---- Making a new dispatch

bool CDispatch::refuseWhileWizardRuns()
{
    const bool searchRuns = m_search && m_search->hWndWizard() != 0 && m_search->NewSelection();
    if ((!m_wizard || !m_wizard->IsRunning()) && !searchRuns)
        return false;
    if (m_wizard && m_wizard->IsRunning())
        m_wizard->bringToFront();
    else
        m_search->bringToFront();
    QString text = GString::rcString(7300);
    GPlainBox::show(QStringLiteral("CDispatch.newDispatch"), GPlainBox::Icon::Information, GString::rcString(8700),
                    text);
    return true;
}

void CDispatch::startWizard(EDispatchType eType, const std::function<void(INewDispatchController&)>& preset,
                            const std::shared_ptr<ICompanies>& hits)
{
    std::shared_ptr<INewDispatchController> wizard = GNewDispatchWizard::make();
    if (!wizard)
        return;
    INewDispatchController* w = wizard.get();
    connect(w, &INewDispatchController::NewDispatchFinished, this, &CDispatch::onNewDispatchFinished);
    connect(w, &INewDispatchController::beforeRedisplayingHelpWindow, this, &CDispatch::beforeRedisplayingHelpWindow);
    m_wizard = std::move(wizard);
    if (preset)
        preset(*w);
    w->Create(m_careerLog, eType, hits ? hits : std::make_shared<CHits>(),
              m_careerLog ? m_careerLog->JobSearchSituation() : 0);
    // Types 5 and 6 get their recipient after Create and raise nothing.
    if (eType == dtSingleExternal || eType == dtExternalWantAd)
        return;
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
        if (refuseWhileWizardRuns())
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
    m_search = search;
    // Only a real companies database can run the search; the null one has nothing to choose from.
    if (m_companyDb && !m_companyDb->isNull() && m_companyDb->IsDbOk())
        search->Create(true, m_companyDb->Space(), m_companyDb->HitsShelf(), m_hIsisApp,
                       m_companyDb->ListOfSectors(), m_companyDb->ListOfStates());
}

void CDispatch::NewExternalDispatch(EDispatchType eType, const QString& sJobTitle, const QString& sRefCode,
                                    const QString& sJobSource, const QString& sCompanyName,
                                    const QString& sContactTitle, const QString& sContactname,
                                    const QString& sCompanyAddress)
{
    guarded("CDispatch", "NewExternalDispatch", [&] {
        if (eType != dtSingleExternal && eType != dtExternalWantAd)
            return;
        if (refuseWhileWizardRuns())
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
        QString address = sCompanyAddress;
        m_wizard->setAddress(address.replace(QStringLiteral("\r\n"), QStringLiteral("\\par ")));
    });
}

void CDispatch::onNewDispatchFinished(const CNewDispatchData& data)
{
    guarded("CDispatch", "m_NewDispatchController_NewDispatchFinished", [&] {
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
        d.jobTitle = encodeString(data.JobTitle);
        d.refCode = encodeString(data.RefCode);
        d.companyName = encodeString(data.CompanyName);
        d.contactName = encodeString(data.ContactName);
        d.contactPosition = encodeString(data.ContactPosition);
        d.address = encodeString(data.Address);
        d.postedIn = encodeString(data.PostedIn);
        createNewDispatch(d);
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
        m_wordProcessor->loadText(QString(), kRtf);
        d.cover = m_wordProcessor->saveText(kRtf);
        createNewDispatch(d);
    });
}

bool CDispatch::createNewDispatch(const NewDispatch& d)
{
    return guarded("CDispatch", "createNewDispatch", false, [&] {
        // The folder comes first: a name that cannot be a folder, or whose folder
        // cannot be made, leaves nothing behind and the dispatch as it was.
        if (!GFileSystem::isValidFileOrFolderName(d.name)) {
            GFileSystem::reportWrongFileName(d.name);
            return false;
        }
        if (!GFileSystem::createDir(GApp::DispatchPath() + d.name)) {
            showError("CDispatch.createNewDispatch", 7915, d.name);
            return false;
        }
        m_name = d.name;
        m_type = d.type;
        m_companies = d.companies ? d.companies : std::make_shared<CCompanies>();
        m_companies->MoveToFirst();
        m_labelId = d.labelId;
        m_createDate = today();
        m_resume = d.resume;
        if (!d.keepCover) {
            m_wordProcessor->loadText(d.cover, kRtf);
            insertAllFields();
            m_cover = m_wordProcessor->saveText(kNative);
        }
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
            break;
        case dtDirectSolicitation:
        case dtSingleExternal:
            m_companyName = d.companyName;
            m_contactName = d.contactName;
            m_contactPosition = d.contactPosition;
            m_address = d.address;
            break;
        case dtQuick:
        case dtTolvanter: {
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
        save();
        m_hasValidDispatch = true;
        m_isDirty = true;
        m_addressList = makeAddressList();
        emit Created(this);
        emit Opened(this);
        return true;
    });
}

// ---- Opening, saving, closing

bool CDispatch::OpenDispatch(const QString& sName)
{
    return guarded("CDispatch", "OpenDispatch", false, [&] {
        m_name = sName;
        bool opened = false;
        if (GFileSystem::isValidFileOrFolderName(sName) && GFileSystem::FileExists(iniPath())) {
            const QString path = iniPath();
            clearAll();
            CDispatchIniPersister().load(*this, sName, path);
            m_addressList = makeAddressList();
            readDocs(folder());
            m_hasValidDispatch = true;
            m_isDirty = false;
            opened = true;
        } else {
            clearAll();
            m_hasValidDispatch = false;
        }
        emit Opened(this);
        return opened;
    });
}

bool CDispatch::save()
{
    return guarded("CDispatch", "save", false, [&] {
        if (m_type == dtNone || !GFileSystem::isValidFileOrFolderName(m_name))
            return false;
        emit aboutToSave(this);
        CDispatchIniPersister().save(*this, m_name, iniPath());
        return saveDocs(folder());
    });
}

void CDispatch::saveAs(const QString& sNewName)
{
    guarded("CDispatch", "saveAs", [&] {
        if (m_type == dtNone)
            return;
        if (!GFileSystem::isValidFileOrFolderName(sNewName)) {
            GFileSystem::reportWrongFileName(sNewName);
            return;
        }
        const QString newFolder = GApp::DispatchPath() + sNewName;
        if (GFileSystem::directoryExists(newFolder) || GFileSystem::FileExists(newFolder)) {
            showError("CDispatch.saveAs", 7915, sNewName);
            return;
        }
        if (!GFileSystem::createDir(newFolder)) {
            showError("CDispatch.saveAs", 7921, GError::LastDllError());
            return;
        }
        m_name = sNewName;
        save();
        emit SavedAs(this);
    });
}

void CDispatch::CloseDispatch()
{
    guarded("CDispatch", "CloseDispatch", [&] {
        if (m_type == dtNone)
            return;
        m_hasValidDispatch = false;
        clearAll();
    });
}

void CDispatch::clearAll()
{
    m_name.clear();
    m_createDate.reset();
    m_printDate.reset();
    m_isDirty = false;
    m_companies = std::make_shared<CNullCompanies>();
    m_jobTitle.reset();
    m_referenceCode.reset();
    m_companyName.reset();
    m_contactName.reset();
    m_contactPosition.reset();
    m_address.reset();
    m_addressList = std::make_shared<CNullAddressList>();
    if (m_space > 0) {
        closeSpace();
        openSpace();
    }
    m_resumeUndo.clear();
    m_coverUndo.clear();
    m_type = dtNone;
    emit Terminated(this);
}

// ---- Documents on disk

bool CDispatch::saveDocs(const QString& folder)
{
    return guarded("CDispatch.cls", "saveDocs", false, [&] {
        const QString base = folder + QLatin1Char('/') + m_name;
        m_wordProcessor->loadText(m_cover, kNative);
        const QString coverRtf = m_wordProcessor->saveText(kRtf);
        // Each file is replaced whole (written aside, then renamed over the old one), in
        // plain ASCII RTF so that any word processor reads it the same.
        const bool resumeWritten =
            GFileSystem::saveStringToFile(base + QStringLiteral("_cv.rtf"), GRtf::escapeToAscii(m_resume), false);
        const bool coverWritten =
            GFileSystem::saveStringToFile(base + QStringLiteral("_cover.rtf"), GRtf::escapeToAscii(coverRtf), false);
        if (resumeWritten && coverWritten)
            return true;
        m_isDirty = true;
        showError("CDispatch.saveDocs", 7922, m_name);
        return false;
    });
}

void CDispatch::readDocs(const QString& folder)
{
    guarded("CDispatch.cls", "readDocs", [&] {
        const QString base = folder + QLatin1Char('/') + m_name;
        auto read = [](const QString& path) {
            return GFileSystem::FileExists(path) ? GFileSystem::loadFileToString(path) : QString();
        };
        m_resume = read(base + QStringLiteral("_cv.rtf"));
        const QString coverRtf = read(base + QStringLiteral("_cover.rtf"));
        m_wordProcessor->loadText(coverRtf, kRtf);
        if (m_wordProcessor->hasMarkedFields())
            getFieldIds();
        else
            insertAllFields();
        m_cover = m_wordProcessor->saveText(kNative);
    });
}

// ---- Merge fields

void CDispatch::insertAllFields()
{
    guarded("CDispatch.cls", "insertAllFields", [&] {
        m_fieldIds.clear();
        for (int number = 0; number <= 3; ++number)
            m_fieldIds.insert(number, m_wordProcessor->insertField(mergeFieldText(number), true));
    });
}

void CDispatch::getFieldIds()
{
    guarded("CDispatch.cls", "getFieldIds", [&] {
        m_fieldIds.clear();
        for (int number : {0, 2, 1, 3})
            m_fieldIds.insert(number, {});
        for (int id = m_wordProcessor->nextField(0); id != 0; id = m_wordProcessor->nextField(id)) {
            const QString text = m_wordProcessor->fieldText(id);
            for (int number = 0; number <= 3; ++number) {
                if (text == mergeFieldText(number)) {
                    m_fieldIds[number].append(id);
                    break;
                }
            }
        }
    });
}

void CDispatch::insertMetaStringsInFields()
{
    guarded("CDispatch.cls", "insertMetaStringsInFields", [&] {
        for (int number : {0, 1, 3, 2})
            m_wordProcessor->setFieldText(m_fieldIds.value(number), mergeFieldText(number));
    });
}

namespace {

constexpr int kIsisBuffer = 8192;

QString dispatchUpToNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

// The record on the shelf run through a format; empty when nothing came out.
QString formatRecord(int space, int shelf, const QString& format)
{
    QString out;
    if (IsisSpaPftCisis(space, format) != 0 || IsisRecFormatCisis(space, shelf, out, kIsisBuffer) <= 0)
        return {};
    return dispatchUpToNul(out);
}

// The companies database's own record format becomes the space's format again.
void restoreRecordFormat(int space)
{
    if (!GString::resourcePath(600, QStringLiteral("PFT")).isEmpty())
        IsisSpaPftCisis(space, GString::rcFile(600, QStringLiteral("PFT")));
}

} // namespace

void CDispatch::loadCompanyForPrinting()
{
    guarded("CDispatch.cls", "loadCompanyForPrinting", [&] {
        if (m_type != dtDatabase || !m_companyDb)
            return;
        const auto company = m_companies->Current();
        const int space = m_companyDb->Space();
        const int shelf = m_companyDb->TempShelf();
        if (!company || IsisRecRead(space, shelf, company->Mfn()) != 0)
            return;
        addMailMergeFields(space, shelf);
        mergeData(space, shelf);
    });
}

QString CDispatch::MergedCoverAsRtf()
{
    return guarded("CDispatch.cls", "MergedCoverAsRtf", QString(), [&] { return m_wordProcessor->saveText(kRtf); });
}

void CDispatch::addMailMergeFields(int space, int shelf)
{
    guarded("CDispatch.cls", "addMailMergeFields", [&] {
        QString dump;
        if (IsisRecDump(space, shelf, dump, kIsisBuffer) < 0)
            dump.clear();
        dump = dispatchUpToNul(dump);
        const QString crlf = QStringLiteral("\r\n");
        const QString contact = formatRecord(space, shelf, GString::rcString(9860));
        if (contact.isEmpty()) {
            dump += QStringLiteral("<865>") + GString::rcString(9863) + QStringLiteral("</865>") + crlf;
        } else {
            CNameParser name;
            name.Parse(contact);
            dump += QStringLiteral("<862>^t") + name.Treatment() + QStringLiteral("^n") + name.Forename()
                + QStringLiteral("^a") + name.Surname() + QStringLiteral("^s") + name.SUFFIX() + QStringLiteral("</862>")
                + crlf;
            QString greeting = GString::rcString(9862);
            greeting.replace(QStringLiteral("%1"), name.Treatment() + QLatin1Char(' ') + name.Surname());
            dump += QStringLiteral("<865>") + greeting + QStringLiteral("</865>") + crlf;
            restoreRecordFormat(space);
        }
        dump += QStringLiteral("<864>") + GString::rcString(9861) + QStringLiteral("</864>") + crlf;
        dump += QStringLiteral("<851>ES</851>") + crlf;
        IsisRecUpdate(space, shelf, dump);
    });
}

void CDispatch::mergeData(int space, int shelf)
{
    guarded("CDispatch.cls", "mergeData", [&] {
        m_wordProcessor->setFieldText(m_fieldIds.value(0), formatRecord(space, shelf, QStringLiteral("v10")));
        QString address = formatRecord(space, shelf, GString::rcFile(601, QStringLiteral("PFT")));
        m_wordProcessor->setFieldText(m_fieldIds.value(1), address.replace(QStringLiteral(" \\par "), QStringLiteral("\r\n")));
        m_wordProcessor->setFieldText(m_fieldIds.value(3), formatRecord(space, shelf, QStringLiteral("v865")));
        QString field;
        QString contactName;
        if (IsisRecField(space, shelf, 862, 1, field, kIsisBuffer) > 0) {
            const CString parts(dispatchUpToNul(field));
            QStringList words;
            for (const char* letter : {"t", "n", "a", "s"}) {
                const QString part = parts.SubField(QLatin1String(letter));
                if (!part.isEmpty())
                    words << part;
            }
            contactName = words.join(QLatin1Char(' '));
        }
        m_wordProcessor->setFieldText(m_fieldIds.value(2), contactName);
        if (m_type == dtDatabase)
            restoreRecordFormat(space);
    });
}

// ---- Documents in memory

void CDispatch::setResume(const QString& value)
{
    guarded("CDispatch", "Resume", [&] {
        if (m_type == dtNone)
            return;
        m_isDirty = true;
        m_resume = value;
        saveDocs(folder());
        emit resumeChanged(this);
    });
}

QString CDispatch::CoverAsRtf()
{
    return guarded("CDispatch", "CoverAsRtf", QString(), [&] {
        m_wordProcessor->loadText(m_cover, kNative);
        return m_wordProcessor->saveText(kRtf);
    });
}

void CDispatch::setCover(const QString& value)
{
    guarded("CDispatch", "Cover", [&] {
        if (m_type == dtNone)
            return;
        m_isDirty = true;
        m_cover = value;
        saveDocs(folder());
        emit coverLetterChanged(this);
    });
}

QString CDispatch::ResumeForExternalEditor()
{
    m_resumeUndo = m_resume;
    return m_resume;
}

void CDispatch::setResumeForExternalEditor(const QString& rtf)
{
    guarded("CDispatch", "ResumeForExternalEditor", [&] { setResume(GRtf::fixNonStandardImplementation(rtf)); });
}

QString CDispatch::CoverForExternalEditor()
{
    return guarded("CDispatch", "CoverForExternalEditor", QString(), [&] {
        if (m_type == dtNone)
            return QString();
        m_coverUndo = m_cover;
        return CoverAsRtf();
    });
}

void CDispatch::setCoverForExternalEditor(const QString& rtf)
{
    guarded("CDispatch", "CoverForExternalEditor", [&] {
        if (m_type == dtNone)
            return;
        m_wordProcessor->loadText(GRtf::fixNonStandardImplementation(rtf), kRtf);
        if (m_type == dtDatabase)
            insertAllFields();
        m_cover = m_wordProcessor->saveText(kNative);
        emit coverLetterChanged(this);
    });
}

bool CDispatch::CanUndoExternalEdit(EDocType eDocType) const
{
    if (eDocType == dtResume)
        return !m_resumeUndo.isEmpty();
    if (eDocType == dtCoverLetter)
        return !m_coverUndo.isEmpty();
    return false;
}

void CDispatch::UndoExternalEdit(EDocType eDocType)
{
    guarded("CDispatch", "UndoExternalEdit", [&] {
        if (eDocType == dtResume) {
            m_resume = m_resumeUndo;
            m_resumeUndo.clear();
            emit resumeChanged(this);
        } else if (eDocType == dtCoverLetter) {
            m_cover = m_coverUndo;
            m_coverUndo.clear();
            emit coverLetterChanged(this);
        }
    });
}

// ---- Other data

QString CDispatch::DispatchTypeName() const
{
    if (m_type == dtAnswerToPost)
        return GString::rcString(40361);
    if (m_type == dtDirectSolicitation)
        return GString::rcString(40360);
    return {};
}

void CDispatch::setDataSelection(const std::shared_ptr<CIsisPointers>& value)
{
    m_dataSelection = value ? value : std::make_shared<CIsisPointers>();
}

bool CDispatch::HasSelectedData() const { return !m_dataSelection->TextRepresentation().trimmed().isEmpty(); }

void CDispatch::setEmailLogs(const std::shared_ptr<CEmailLogs>& value)
{
    if (value)
        m_emailLogs = value;
}

void CDispatch::AddEmailLog(const QString& Recipient, const std::shared_ptr<IDateEx>& When)
{
    guarded("CDispatch", "AddEmailLog", [&] { m_emailLogs->Add(Recipient, When); });
}

QByteArray CDispatch::Report()
{
    return guarded("CDispatch", "Report", QByteArray(), [&] {
        // The dispatch report itself has no content yet: an empty text and its NUL.
        if (m_isDirty)
            m_reportCache = GCodePage::toAnsi(QString()) + QByteArray(1, '\0');
        return m_reportCache;
    });
}

std::shared_ptr<IDateEx> CDispatch::LastModified() const
{
    return guarded("CDispatch", "LastModified", std::shared_ptr<IDateEx>(std::make_shared<CNever>()), [&] {
        const CCurrentResumePathSwitcher inFolder;
        return GFileSystem::LastWriteDate(folder() + QLatin1Char('/') + m_name + QStringLiteral(".mst"));
    });
}

std::shared_ptr<IAddressList> CDispatch::makeAddressList() const
{
    return guarded("CDispatch.cls", "makeAddressList", std::shared_ptr<IAddressList>(std::make_shared<CNullAddressList>()),
                   [&]() -> std::shared_ptr<IAddressList> {
        if (m_type == dtDatabase) {
            auto list = std::make_shared<CAddressList>();
            list->Create(m_companies->DeepCopy(), m_companyDb);
            return list;
        }
        QString text;
        if ((m_type == dtAnswerToPost || m_type == dtExternalWantAd) && !ReferenceCode().isEmpty())
            text = GString::rcString(2225) + QLatin1Char(' ') + ReferenceCode() + QStringLiteral("\r\n");
        if (!ContactPosition().isEmpty())
            text += ContactName() + QStringLiteral(" (") + ContactPosition() + QLatin1Char(')');
        else
            text += ContactName();
        text = text.isEmpty() ? Address() : text + QStringLiteral("\r\n") + Address();
        auto list = std::make_shared<CSingleAddressList>();
        list->Create(CompanyName(), text);
        return list;
    });
}

// ---- Target companies

qint32 CDispatch::NumOfCompanies() const
{
    return guarded("CDispatch.cls", "NumOfCompanies", 0, [&] { return m_companies->Count(); });
}

void CDispatch::rebuildAddressList()
{
    m_addressList = makeAddressList();
    emit AddressListChanged(this);
}

bool CDispatch::AddCompany(const QString& sName, qint32 lMfn, bool toHead)
{
    return guarded("CDispatch.cls", "AddCompany", false, [&] {
        if (m_type != dtDatabase)
            return false;
        bool added = false;
        if (!m_companies->Exists(lMfn)) {
            const auto company = GCompany::makeCompany(sName, lMfn);
            if (toHead)
                m_companies->AddHead(company);
            else
                m_companies->Add(company);
            m_isDirty = true;
            added = true;
        }
        if (toHead)
            rebuildAddressList();
        return added;
    });
}

void CDispatch::RemoveCompanies(const QList<qint32>& aMfns)
{
    guarded("CDispatch.cls", "RemoveCompanies", [&] {
        const auto first = m_companies->Item(1);
        const qint32 firstMfn = first ? first->Mfn() : 0;
        for (const qint32 mfn : aMfns)
            m_companies->Remove(mfn);
        // An emptied list has lost its head too.
        const auto head = m_companies->Item(1);
        if ((head ? head->Mfn() : 0) != firstMfn)
            rebuildAddressList();
    });
}

bool CDispatch::FindCompany(qint32 lMfn) const
{
    return guarded("CDispatch.cls", "FindCompany", false, [&] { return m_companies->Exists(lMfn); });
}

qint32 CDispatch::CurrentMfn() const
{
    return guarded("CDispatch.cls", "CurrentMfn", 0, [&] {
        const auto current = m_companies->Current();
        return current ? current->Mfn() : 0;
    });
}

void CDispatch::setCurrentMfn(qint32 lMfn)
{
    guarded("CDispatch.cls", "CurrentMfn", [&] {
        m_companies->setCurrentByMfn(lMfn);
        emit CompanyChanged(this, true);
    });
}

QString CDispatch::CurrentName() const
{
    return guarded("CDispatch.cls", "CurrentName", QString(), [&] {
        const auto current = m_companies->Current();
        return current ? current->Name() : QString();
    });
}

void CDispatch::moveCompany(void (ICompanies::*move)())
{
    guarded("CDispatch.cls", "MoveToCompany", [&] {
        (m_companies.get()->*move)();
        emit CompanyChanged(this, false);
    });
}

void CDispatch::MoveToPreviousCompany() { moveCompany(&ICompanies::MoveToPrevious); }
void CDispatch::MoveToFirstCompany() { moveCompany(&ICompanies::MoveToFirst); }
void CDispatch::MoveToNextCompany() { moveCompany(&ICompanies::MoveToNext); }
void CDispatch::MoveToLastCompany() { moveCompany(&ICompanies::MoveToLast); }

std::shared_ptr<ICompanies> CDispatch::Companies() const
{
    return guarded("CDispatch.cls", "Companies", std::shared_ptr<ICompanies>(), [&] { return m_companies->DeepCopy(); });
}

void CDispatch::FillListboxWithSelection(QListWidget* rList)
{
    guarded("CDispatch.cls", "FillListboxWithSelection", [&] { m_companies->FillListBox(rList); });
}

void CDispatch::SyncListboxWithSelection(QListWidget* rList)
{
    guarded("CDispatch.cls", "SyncListboxWithSelection", [&] {
        if (m_type == dtNone || !rList)
            return;
        GUtil::SetRedraw(rList, false);
        const qint32 companies = m_companies->Count();
        if (rList->count() > companies) {
            if (rList->count() / 2 >= companies) {
                FillListboxWithSelection(rList);
            } else {
                qint32 i = 1;
                int j = 0;
                while (i <= companies && j < rList->count()) {
                    const auto company = m_companies->Item(i);
                    if (company && company->Mfn() == rList->item(j)->data(Qt::UserRole).toInt()) {
                        ++i;
                        ++j;
                    } else {
                        delete rList->takeItem(j);
                    }
                }
                if (j < rList->count())
                    GListBox::removeTail(rList, j);
            }
        }
        GUtil::SetRedraw(rList, true);
        rList->update();
    });
}

void CDispatch::onFinishedSearch(const std::shared_ptr<ICompanies>& rHits, bool fCancel, bool fNewSelection)
{
    guarded("CDispatch", "m_SearchController_FinishedSearch", [&] {
        if (fCancel || !fNewSelection)
            return;
        startWizard(dtDatabase, {}, rHits);
    });
}
