/*
 * Holds one dispatch in memory, with its résumé, cover letter and data, and moves it between its
 * files, the editors and an external word processor, announcing changes by signals. OpenDispatch
 * reads the record and then the documents; save writes the documents and then the record. Unsaved
 * work is found by comparing current values with the m_saved copies, so a successful write has to
 * refresh its copy. The résumé is kept as RTF, the letter in the word processor's native form,
 * turned into RTF for its file. Type dtNone means that no dispatch is open.
 */
#include "dispatch/CDispatch.h"

#include "core/CNever.h"
#include "core/ErrorGuard.h"
#include "core/GCodePage.h"
#include "core/GSafeFile.h"
#include "core/GString.h"
#include "dispatch/CAddressList.h"
#include "dispatch/CNullAddressList.h"
#include "dispatch/CSingleAddressList.h"
#include "dispatch/IDispatchWordProcessor.h"
#include "model/careerdata/CIsisPointers.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/dispatches/CDispatchIniPersister.h"
#include "model/dispatches/CDispatchRecord.h"
#include "model/dispatches/CEmailLogs.h"
#include "model/dispatches/GDispatchFiles.h"
#include "model/documents/GRtf.h"
#include "model/documents/GThemeDocs.h"
#include "generation/CFastResumeMaker.h"
#include "platform/isis/IsisLib.h"
#include "services/CCompanies.h"
#include "services/CCurrentResumePathSwitcher.h"
#include "services/CNullCompanies.h"
#include "services/GApp.h"
#include "services/GError.h"
#include "services/GFileSystem.h"
#include "services/GPlainBox.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

void CDispatch::showNotSaved(const QString& text) const
{
    // Silences only the message; the save that failed still returns false.
    if (m_quietFailures)
        return;
    GPlainBox::show(QStringLiteral("CDispatch.notSaved"), GPlainBox::Icon::Critical, GString::rcString(8700), text);
}

void CDispatch::showError(const char* kind, int stringId, const QString& argument)
{
    QString text = GString::rcString(stringId);
    text.replace(QStringLiteral("%1"), argument);
    GPlainBox::show(QString::fromLatin1(kind), GPlainBox::Icon::Critical, GString::rcString(8700), text);
}

// These members start as empty objects, not null pointers, because storedRecord and
// makeAddressList call them without a test.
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


QString CDispatch::folder() const { return GDispatchFiles::folder(GApp::DispatchPath(), m_name); }

// Decides where save and saveDocs write. Reading, keepHistory and folder() use
// GApp::DispatchPath() whatever m_newRoot holds.
QString CDispatch::root() const { return m_newRoot.isEmpty() ? GApp::DispatchPath() : m_newRoot; }

// Has to cover the same fields as applyRecord. UnsavedChanges compares what this returns, so a
// field left out here would be neither written nor noticed as changed.
CDispatchRecord CDispatch::storedRecord() const
{
    CDispatchRecord r;
    r.name = m_name;
    r.type = m_type;
    r.createDate = m_createDate;
    r.printDate = m_printDate;
    r.emailLog = m_emailLogs->IsisRepresentation();
    r.labelId = m_labelId;
    r.referenceCode = m_referenceCode;
    r.jobTitle = m_jobTitle;
    r.companyName = m_companyName;
    r.address = m_address;
    r.contactName = m_contactName;
    r.contactPosition = m_contactPosition;
    r.postedIn = m_postedIn;
    r.greeting = m_greeting;
    r.themeKey = m_themeKey;
    r.dataSelection = m_dataSelection->TextRepresentation();
    companiesToRecord(r);
    return r;
}

void CDispatch::applyRecord(const CDispatchRecord& r)
{
    m_name = r.name;
    m_type = r.type;
    m_createDate = r.createDate;
    m_printDate = r.printDate;
    // The e-mail log and, below, the data selection are refilled in place, so whoever shares these
    // objects sees the new content.
    m_emailLogs->LoadFromIsisRepresentation(r.emailLog);
    m_labelId = r.labelId;
    m_referenceCode = r.referenceCode;
    m_jobTitle = r.jobTitle;
    m_companyName = r.companyName;
    m_address = r.address;
    m_contactName = r.contactName;
    m_contactPosition = r.contactPosition;
    m_postedIn = r.postedIn;
    m_greeting = r.greeting;
    m_themeKey = r.themeKey;
    m_dataSelection->FromTextRepresentation(r.dataSelection);
    companiesFromRecord(r);
}

void CDispatch::openSpace()
{
    const int space = IsisSpaNew(m_hIsisApp);
    // A failed IsisSpaNew is kept as 0, which closeSpace and clearAll read as "no space".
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
        // Dropped here, so the next call of wordProcessor() makes a new one.
        m_wordProcessor.reset();
        m_companies = std::make_shared<CCompanies>();
        m_fieldIds.clear();
        if (hIsisApp > 0)
            openSpace();
        m_type = dtNone;
        m_cancelPrinting = false;
        emit Created(this);
    });
}

IDispatchWordProcessor* CDispatch::wordProcessor()
{
    // Made at first use. The one word processor serves each conversion in this class, so loading a
    // text replaces what an earlier step left in it.
    if (!m_wordProcessor)
        m_wordProcessor = GDispatchWordProcessor::make();
    return m_wordProcessor.get();
}

// ---- Opening, saving, closing

bool CDispatch::OpenDispatch(const QString& sName)
{
    return guarded("CDispatch", "OpenDispatch", false, [&] {
        m_name = sName;
        bool opened = false;
        CDispatchRecord record;
        if (GDispatchFiles::read(GApp::DispatchPath(), sName, record)) {
            // clearAll empties the name and resets the type, so it has to run before applyRecord
            // sets them. The address list and readDocs come after, since they need the type and
            // the name.
            clearAll();
            applyRecord(record);
            m_addressList = makeAddressList();
            readDocs();
            // The copies are taken from the loaded state, not from the record as read. Merge
            // fields that readDocs put into the letter therefore do not count as an unsaved
            // change.
            m_savedRecord = storedRecord();
            m_savedResume = m_resume;
            m_savedCover = m_cover;
            m_hasValidDispatch = true;
            m_isDirty = false;
            opened = true;
        } else {
            // A dispatch that cannot be read still closes the one that was open. Opened is emitted
            // in both cases, so listeners cannot take the signal alone for success.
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
        {
            // The editors hand their edits over; the documents are written once, below.
            const QScopedValueRollback<bool> saving(m_saving, true);
            // While m_saving is set, saveDocs returns true without writing, so setResume or
            // setCover called from a slot only stores its text. The flag falls back at the end of
            // this block, before the real saveDocs below.
            emit aboutToSave(this);
        }
        // The documents first: a failure names the document the person was saving.
        if (!saveDocs())
            return false;
        const CDispatchRecord record = storedRecord();
        const QString iniPath = GDispatchFiles::iniPath(root(), m_name);
        if (!GDispatchFiles::write(root(), record)) {
            m_isDirty = true;
            showNotSaved(GString::rcString(48421).arg(QDir::toNativeSeparators(iniPath), GSafeFile::lastReason()));
            return false;
        }
        // Reached only when the record was written; after a failure the old copy stays, and
        // UnsavedChanges goes on reporting the difference.
        m_savedRecord = record;
        return true;
    });
}

void CDispatch::keepHistory()
{
    if (m_type == dtNone)
        return;
    // Starts from the last saved record and takes only the print date and the e-mail log from
    // memory. Other unsaved edits thus neither reach the file nor pass for saved.
    CDispatchRecord saved = m_savedRecord;
    saved.printDate = m_printDate;
    saved.emailLog = m_emailLogs->IsisRepresentation();
    // Not written (a full disk, a folder that takes no changes): it stays to be saved.
    if (GDispatchFiles::write(GApp::DispatchPath(), saved, {QStringLiteral("dates"), QStringLiteral("emailRecipients")}))
        m_savedRecord = saved;
}

int CDispatch::UnsavedChanges()
{
    // The answer is a set of flags: a changed résumé and a changed letter give unsavedResume |
    // unsavedCover. If the check itself fails, the answer is unsavedData, so the caller hears of
    // changes and not of none.
    return guarded("CDispatch", "HasUnsavedChanges", int(unsavedData), [&] {
        if (m_type == dtNone)
            return 0;
        int unsaved = 0;
        emit queryPendingEdits(this, unsaved);
        if (m_resume != m_savedResume)
            unsaved |= unsavedResume;
        if (m_cover != m_savedCover)
            unsaved |= unsavedCover;
        if (CDispatchIniPersister::state(storedRecord()) != CDispatchIniPersister::state(m_savedRecord))
            unsaved |= unsavedData;
        return unsaved;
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
        // A plain file of that name would block the new folder just as a folder does, so both are
        // looked for.
        if (GFileSystem::directoryExists(newFolder) || GFileSystem::FileExists(newFolder)) {
            showError("CDispatch.saveAs", 7915, sNewName);
            return;
        }
        if (!GFileSystem::createDir(newFolder)) {
            showError("CDispatch.saveAs", 7921, GError::LastDllError());
            return;
        }
        // Only the name changes; the files under the old name are left alone. In the new folder
        // saveDocs finds no documents and so writes both, even those without a change.
        m_name = sNewName;
        save();
        emit SavedAs(this);
    });
}

// Writes nothing, so edits not yet saved are lost. A caller who wants to keep them asks
// UnsavedChanges and saves first.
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
    m_postedIn.reset();
    m_greeting.reset();
    m_address.reset();
    m_addressList = std::make_shared<CNullAddressList>();
    // A new space replaces the old one, which drops what the last dispatch left in it. The handle
    // may differ afterwards, so a copy of m_space must not be kept across this call.
    if (m_space > 0) {
        closeSpace();
        openSpace();
    }
    // The undo texts belong to the dispatch being closed and must not be offered for the next one.
    m_resumeUndo.clear();
    m_coverUndo.clear();
    m_type = dtNone;
    // Also emitted while another dispatch is being opened, because OpenDispatch clears the old one
    // through here.
    emit Terminated(this);
}

// ---- Documents on disk

bool CDispatch::saveDocs(int which)
{
    return guarded("CDispatch.cls", "saveDocs", false, [&] {
        if (m_saving)
            return true;
        const QString root = this->root();
        // The letter has to pass through the word processor to become RTF; this replaces the text
        // loaded there before.
        wordProcessor()->loadText(m_cover, kNative);
        const QString coverRtf = wordProcessor()->saveText(kRtf);
        // Each file is replaced whole (written aside, synced, then renamed over the old
        // one) or left as it was, in plain ASCII RTF so that any word processor reads it
        // the same. What was not written stays in memory, unsaved.
        const struct {
            int kind;
            QString path;
            QString text;
            // Compared with the copy in memory, not with the file's content. The loop also asks
            // whether the file exists, and writes an unchanged document when it does not.
            bool unchanged;
            // The string that names the document in the failure message.
            int what;
        } docs[] = {{kResumeDoc, GDispatchFiles::resumePath(root, m_name), GRtf::escapeToAscii(m_resume),
                     m_resume == m_savedResume, 48419},
                    {kCoverDoc, GDispatchFiles::coverPath(root, m_name), GRtf::escapeToAscii(coverRtf),
                     m_cover == m_savedCover, 48420}};
        // The first failure ends the loop, and neither saved copy is refreshed. If the letter
        // fails after the résumé was written, a changed résumé still counts as unsaved and is
        // written again next time.
        for (const auto& doc : docs) {
            // Only the documents asked for, and of those only what differs from the file.
            if (!(which & doc.kind) || (doc.unchanged && QFileInfo(doc.path).isFile()))
                continue;
            // An empty path is treated like a failed write.
            if (!doc.path.isEmpty() && GSafeFile::write(doc.path, doc.text.toUtf8()))
                continue;
            m_isDirty = true;
            showNotSaved(GString::rcString(48410).arg(GString::rcString(doc.what), m_name, GSafeFile::lastReason(),
                                                     GSafeFile::adviceFor(GSafeFile::lastReason())));
            return false;
        }
        if (which & kResumeDoc)
            m_savedResume = m_resume;
        if (which & kCoverDoc)
            m_savedCover = m_cover;
        return true;
    });
}

bool CDispatch::isCutShort(const QString& path, const QString& rtf)
{
    // A file that does not exist is not damaged, but one that exists and is empty is, since it
    // lacks the opening "{\rtf".
    if (!QFileInfo::exists(path))
        return false;
    // Whole RTF is one group: "{\rtf" ... its closing brace, then at most blanks.
    if (!rtf.startsWith(QLatin1String("{\\rtf")))
        return true;
    // Counts open groups. In "{\rtf1 a\}b}" the first brace makes the depth 1, the escaped one is
    // skipped, and the last brings it to 0 and sets the end. Without that last brace the end stays
    // -1, and the document counts as cut short.
    int depth = 0;
    qsizetype end = -1;
    for (qsizetype i = 0; i < rtf.size() && end < 0; ++i) {
        const QChar c = rtf.at(i);
        if (c == QLatin1Char('\\'))
            ++i; // an escaped brace or backslash
        else if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}') && --depth == 0)
            end = i;
    }
    // A line break and a NUL after the closing brace still pass as whole; further text there does
    // not.
    return end < 0 || !rtf.mid(end + 1).trimmed().remove(QChar(0)).isEmpty();
}

// Expects at least one kind. Both together get one question of their own; a single one is named in
// the shared question. The preset answer is No, which leaves the files as they are.
bool CDispatch::askRemake(int kinds) const
{
    const QString text = kinds == (kResumeDoc | kCoverDoc)
        ? GString::rcString(48479).arg(m_name)
        : GString::rcString(48417).arg(GString::rcString(kinds == kResumeDoc ? 48419 : 48420), m_name);
    return GPlainBox::askYesNo(QStringLiteral("CDispatch.damaged"), GPlainBox::Icon::Warning, GString::rcString(8700), text,
                             EDefaultAnswer::No)
        == 6;
}

QString CDispatch::remadeResume() const
{
    // The chronological résumé of the career log, as the quick résumé makes it.
    if (!m_careerLog)
        return QString();
    const QStringList themes = GThemeDocs::groups(GThemeDocs::themeIndex().trimmed());
    // The position counts from 1, so 1 takes themes.at(0). Text that is no number gives 0 and is
    // turned away by the range test below, with an empty result meaning that no résumé could be
    // made.
    const int position = GString::rcString(2524).toInt();
    if (position < 1 || position > themes.size())
        return QString();
    const QString styleSheet = GString::rcFile(GString::rcString(2523).toInt(), QStringLiteral("RTFSS")).trimmed();
    const auto maker = m_careerLog->FastResumeMaker(themes.at(position - 1).trimmed(), styleSheet, m_name);
    return maker ? maker->makeResumeAsRTF(2) : QString();
}

void CDispatch::readDocs()
{
    guarded("CDispatch.cls", "readDocs", [&] {
        const QString root = GApp::DispatchPath();
        // A missing file gives an empty text and is not treated as an error.
        auto read = [](const QString& path) {
            return GFileSystem::FileExists(path) ? GFileSystem::loadFileToString(path) : QString();
        };
        const QString resumePath = GDispatchFiles::resumePath(root, m_name);
        const QString coverPath = GDispatchFiles::coverPath(root, m_name);
        m_resume = read(resumePath);
        QString coverRtf = read(coverPath);
        // A document cut short is said to be so (both in one question); its file
        // stays as it is unless the person has it made again, and then it is kept aside.
        const int damaged = (isCutShort(resumePath, m_resume) ? kResumeDoc : 0)
            | (isCutShort(coverPath, coverRtf) ? kCoverDoc : 0);
        QStringList done, failed;
        int remade = 0;
        if (damaged && askRemake(damaged)) {
            if ((damaged & kResumeDoc) && remakeDamaged(kResumeDoc, resumePath, m_resume, done, failed))
                remade |= kResumeDoc;
            if ((damaged & kCoverDoc) && remakeDamaged(kCoverDoc, coverPath, coverRtf, done, failed))
                remade |= kCoverDoc;
        }
        wordProcessor()->loadText(coverRtf, kRtf);
        // A letter whose merge fields are already marked only has their ids collected; any other
        // gets the fields put in.
        if (wordProcessor()->hasMarkedFields())
            getFieldIds();
        else
            insertAllFields();
        // Read back from the word processor so that the fields just inserted are part of the
        // letter. It has to happen before saveDocs below, which writes m_cover.
        m_cover = wordProcessor()->saveText(kNative);
        // What was made again (once it is saved) and what could not be, in one message.
        const QStringList told = remade && saveDocs(remade) ? done + failed : failed;
        if (!told.isEmpty())
            GPlainBox::show(failed.isEmpty() ? QStringLiteral("CDispatch.remade") : QStringLiteral("CDispatch.damaged"),
                            failed.isEmpty() ? GPlainBox::Icon::Information : GPlainBox::Icon::Warning,
                            GString::rcString(8700), told.join(QStringLiteral("\n\n")));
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
        // Lets an EditedDocuments object that is alive now see that a new text was stored, so that
        // it does not put its older copy back.
        ++m_resumeStores;
        // Written at once, except while save() is collecting edits. After a failed write the text
        // stays in memory and differs from m_savedResume.
        saveDocs(kResumeDoc);
        emit resumeChanged(this);
    });
}

QString CDispatch::CoverAsRtf()
{
    return guarded("CDispatch", "CoverAsRtf", QString(), [&] {
        loadCover(true);
        return wordProcessor()->saveText(kRtf);
    });
}

void CDispatch::setCover(const QString& value)
{
    guarded("CDispatch", "Cover", [&] {
        if (m_type == dtNone)
            return;
        m_isDirty = true;
        m_cover = value;
        ++m_coverStores;
        // A database dispatch stores its letter with placeholders in the merge fields, not with
        // the data of one company. The ids are collected from the text just loaded, and the
        // placeholders go in before the text is read back.
        if (m_type == dtDatabase) {
            wordProcessor()->loadText(value, kNative);
            getFieldIds();
            insertMetaStringsInFields();
            m_cover = wordProcessor()->saveText(kNative);
        }
        saveDocs(kCoverDoc);
        emit coverLetterChanged(this);
    });
}

// Puts the editors' current texts in place of the stored ones for as long as this object lives,
// without writing files or sending signals. An empty argument keeps the stored text of that
// document.
CDispatch::EditedDocuments::EditedDocuments(CDispatch* dispatch, const QString& resumeRtf, const QString& coverNative)
    : m_dispatch(dispatch)
{
    if (!dispatch || dispatch->m_type == dtNone)
        return;
    m_resume = dispatch->m_resume;
    m_cover = dispatch->m_cover;
    m_resumeStores = dispatch->m_resumeStores;
    m_coverStores = dispatch->m_coverStores;
    // Set once the copies are complete and before anything is replaced, so the destructor puts
    // texts back only when it has some, even if a step below fails.
    m_set = true;
    guarded("CDispatch", "EditedDocuments", [&] {
        if (!resumeRtf.isEmpty())
            dispatch->m_resume = resumeRtf;
        if (coverNative.isEmpty())
            return;
        dispatch->m_cover = coverNative;
        // As the letter is stored: its merge fields hold their placeholders.
        if (dispatch->m_type == dtDatabase) {
            dispatch->wordProcessor()->loadText(coverNative, kNative);
            dispatch->getFieldIds();
            dispatch->insertMetaStringsInFields();
            dispatch->m_cover = dispatch->wordProcessor()->saveText(kNative);
        }
    });
}

CDispatch::EditedDocuments::~EditedDocuments()
{
    if (!m_dispatch || !m_set)
        return;
    // If the counter was 3 at the start and setResume ran meanwhile, it is now 4, and the newly
    // stored résumé stays. An unchanged counter brings the old text back. The letter is judged by
    // its own counter.
    if (m_dispatch->m_resumeStores == m_resumeStores)
        m_dispatch->m_resume = m_resume;
    if (m_dispatch->m_coverStores == m_coverStores)
        m_dispatch->m_cover = m_cover;
}

QString CDispatch::ResumeForExternalEditor()
{
    // The copy that UndoExternalEdit goes back to. There is one level only: handing the résumé out
    // again replaces it.
    m_resumeUndo = m_resume;
    return m_resume;
}

void CDispatch::setResumeForExternalEditor(const QString& rtf)
{
    // Goes through setResume, so the text from the other program is also written to its file and
    // announced.
    guarded("CDispatch", "ResumeForExternalEditor", [&] { setResume(GRtf::fixNonStandardImplementation(rtf)); });
}

QString CDispatch::CoverForExternalEditor()
{
    return guarded("CDispatch", "CoverForExternalEditor", QString(), [&] {
        if (m_type == dtNone)
            return QString();
        // Taken before loadCover, as the letter stood when it was handed out.
        m_coverUndo = m_cover;
        // The placeholders themselves: the other program must keep them.
        loadCover(false);
        return wordProcessor()->saveText(kRtf);
    });
}

void CDispatch::setCoverForExternalEditor(const QString& rtf)
{
    guarded("CDispatch", "CoverForExternalEditor", [&] {
        if (m_type == dtNone)
            return;
        // The other program returns RTF, so the text is loaded as such and read back in native
        // form. For a database dispatch the merge fields are put in again, as readDocs does for a
        // letter without marked fields.
        wordProcessor()->loadText(GRtf::fixNonStandardImplementation(rtf), kRtf);
        if (m_type == dtDatabase)
            insertAllFields();
        m_cover = wordProcessor()->saveText(kNative);
        emit coverLetterChanged(this);
    });
}

// An empty copy means that there is nothing to undo, so an edit that began with an empty document
// cannot be taken back.
bool CDispatch::CanUndoExternalEdit(EDocType eDocType) const
{
    if (eDocType == dtResume)
        return !m_resumeUndo.isEmpty();
    if (eDocType == dtCoverLetter)
        return !m_coverUndo.isEmpty();
    return false;
}

// Call it only when CanUndoExternalEdit answers true: the copy is used without a test, and an
// empty one would empty the document. The copy is cleared afterwards, so a second undo is not
// offered.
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
    // Null becomes an empty selection, because HasSelectedData and storedRecord use the member
    // without a test.
    m_dataSelection = value ? value : std::make_shared<CIsisPointers>();
}

bool CDispatch::HasSelectedData() const { return !m_dataSelection->TextRepresentation().trimmed().isEmpty(); }

void CDispatch::setEmailLogs(const std::shared_ptr<CEmailLogs>& value)
{
    // Null is ignored and the present log kept, since AddEmailLog and storedRecord rely on having
    // one.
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
        // A named local, so it lives until the date has been read. If reading throws, the answer
        // is a CNever.
        const CCurrentResumePathSwitcher inFolder;
        return GFileSystem::LastWriteDate(GDispatchFiles::filePath(GApp::DispatchPath(), m_name, QStringLiteral(".mst")));
    });
}

std::shared_ptr<IAddressList> CDispatch::PreviewAddressList() const
{
    if (m_type != dtDatabase)
        return makeAddressList();
    return guarded("CDispatch.cls", "PreviewAddressList",
                   std::shared_ptr<IAddressList>(std::make_shared<CNullAddressList>()), [&]() -> std::shared_ptr<IAddressList> {
                       auto list = std::make_shared<CAddressList>();
                       // Starts at the current company, where makeAddressList starts at the first.
                       // The list walks its own copy of the companies, so moving through it does
                       // not disturb m_companies.
                       list->Create(m_companies->DeepCopy(), m_companyDb, CurrentMfn());
                       return list;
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
        // An answer to a post with reference A12, contact N and position P gives string 2225 with
        // "A12", then "N (P)", then the address, each on a line of its own. Other types leave the
        // reference out.
        QString text;
        if ((m_type == dtAnswerToPost || m_type == dtExternalWantAd) && !ReferenceCode().isEmpty())
            text = GString::rcString(2225) + QLatin1Char(' ') + ReferenceCode() + QStringLiteral("\r\n");
        if (!ContactPosition().isEmpty())
            text += ContactName() + QStringLiteral(" (") + ContactPosition() + QLatin1Char(')');
        else
            text += ContactName();
        // With no reference and no contact the address stands alone, without a line break before
        // it.
        text = text.isEmpty() ? Address() : text + QStringLiteral("\r\n") + Address();
        auto list = std::make_shared<CSingleAddressList>();
        list->Create(CompanyName(), text);
        return list;
    });
}
