#pragma once

#include "model/dispatches/CDispatchRecord.h"
#include "model/dispatches/EDispatchType.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class CPrinterDevice;
class CAttachment;
class CAttachmentFolder;
class CAttachments;
class CEmailView;
class CEmailLogs;
class CIsisPointers;
class CLabels;
class ICompanies;
class QListWidget;
class CPersonalInfoComposite;
class CPrintOutput;
class CPrintProgress;
class CSet;
class IAddressList;
class ICompanyDB;
class CSearchController;
class IDateEx;
class IDispatchWordProcessor;
class INewDispatchController;
struct CNewDispatchData;

// One dispatch: the package of one application (résumé, cover letter with its
// merge fields, recipient, job offer, label sheet, theme, career-log selection
// and the log of the e-mails sent), kept in a folder of its own under the
// dispatches folder. A dispatch of type 4 with an empty name is the null
// dispatch: saving, closing and storing documents do nothing on it.
class CDispatch : public QObject {
    Q_OBJECT

public:
    explicit CDispatch(QObject* parent = nullptr);
    ~CDispatch() override;

    void Create(qint32 hIsisApp, const std::shared_ptr<CPersonalInfoComposite>& rPersonalInfo,
                const std::shared_ptr<ICompanyDB>& rCompanyDb, const std::shared_ptr<CLabels>& rLabels);

    // ---- Making, opening, saving, closing
    // Starts the new-dispatch wizard for the type (1, 2, 3, 5); vSectors and vStates are not used.
    void newDispatch(const QString& sTemplateQuery, EDispatchType eType, const QVariant& vSectors = {},
                     const QVariant& vStates = {});
    // Types 5 and 6: starts the wizard with the recipient given.
    void NewExternalDispatch(EDispatchType eType, const QString& sJobTitle, const QString& sRefCode,
                             const QString& sJobSource, const QString& sCompanyName, const QString& sContactTitle,
                             const QString& sContactname, const QString& sCompanyAddress);
    // A one-step dispatch with the résumé given and an empty cover letter.
    void newTolvanterDispatch(const QString& sName, const QString& ResumeAsRTF);
    // The handler of the wizard's end.
    void onNewDispatchFinished(const CNewDispatchData& data);
    // A damaged career log kept as it is holds nothing to make a résumé of: True
    // when it is so, and the person was told, with how to begin a new log.
    bool refuseWhileLogKeptDamaged() const;
    bool OpenDispatch(const QString& sName);
    // The ini and both documents; a failed document write is told to the user and
    // leaves the dispatch dirty. True when everything was written. Windows that hold
    // edits not yet handed over are asked for them first (aboutToSave).
    bool save();
    void saveAs(const QString& sNewName);
    void CloseDispatch();
    // Reads the folder of that name in the older form (a small ISIS database of its
    // own beside the two documents) and writes its ini beside it; a folder whose
    // master file or header record cannot be read gets none. The dispatch is
    // cleared afterwards so that one object serves every folder.
    bool convertToIni(const QString& sName);

    // ---- Plain data
    QString Name() const { return m_name; }
    // The person the documents are of, first name and surnames, as their files
    // name them; empty without a career log.
    QString personName() const;
    void setName(const QString& value) { m_name = value; }
    EDispatchType DispatchType() const { return m_type; }
    void setDispatchType(EDispatchType value) { m_type = value; }
    QString DispatchTypeName() const;
    QString CreateDate() const { return m_createDate.value_or(QString()); }
    void setCreateDate(const QString& value) { m_createDate = value; }
    QString PrintDate() const { return m_printDate.value_or(QString()); }
    void setPrintDate(const QString& value) { m_printDate = value; }
    qint32 LabelId() const { return m_labelId; }
    void setLabelId(qint32 value) { m_labelId = value; }
    QString JobTitle() const { return m_jobTitle.value_or(QString()); }
    void setJobTitle(const QString& value) { m_jobTitle = value; }
    QString ReferenceCode() const { return m_referenceCode.value_or(QString()); }
    void setReferenceCode(const QString& value) { m_referenceCode = value; }
    QString CompanyName() const { return m_companyName.value_or(QString()); }
    void setCompanyName(const QString& value) { m_companyName = value; }
    QString CurrentCompanyName() const { return CompanyName(); }
    QString ContactName() const { return m_contactName.value_or(QString()); }
    void setContactName(const QString& value) { m_contactName = value; }
    QString ContactPosition() const { return m_contactPosition.value_or(QString()); }
    void setContactPosition(const QString& value) { m_contactPosition = value; }
    // Line breaks held as "\par ".
    QString Address() const { return m_address.value_or(QString()); }
    void setAddress(const QString& value) { m_address = value; }
    QString PostedIn() const { return m_postedIn.value_or(QString()); }
    // The letter's salutation as the new-dispatch wizard made it; unset in
    // dispatches made before it was kept.
    std::optional<QString> Greeting() const { return m_greeting; }
    QString ThemeName() const { return m_themeName; }
    void setThemeName(const QString& value) { m_themeName = value; }
    QString ThemeKey() const { return m_themeKey.value_or(QString()); }
    void setThemeKey(const QString& value) { m_themeKey = value; }
    std::shared_ptr<CIsisPointers> DataSelection() const { return m_dataSelection; }
    void setDataSelection(const std::shared_ptr<CIsisPointers>& value);
    bool HasSelectedData() const;
    bool UseEntireCareerLog() const { return m_useEntireCareerLog; }
    void setUseEntireCareerLog(bool value) { m_useEntireCareerLog = value; }
    std::shared_ptr<CEmailLogs> EmailLogs() const { return m_emailLogs; }
    void setEmailLogs(const std::shared_ptr<CEmailLogs>& value);
    void AddEmailLog(const QString& Recipient, const std::shared_ptr<IDateEx>& When);
    bool IsDirty() const { return m_isDirty; }
    void setIsDirty(bool value) { m_isDirty = value; }
    // What closing now would lose: an edit a window still holds, or data or a
    // document that differs from what was last read from or written to the folder.
    enum EUnsaved : int { unsavedResume = 1, unsavedCover = 2, unsavedData = 4 };
    int UnsavedChanges();
    bool HasUnsavedChanges() { return UnsavedChanges() != 0; }
    bool HasValidDispatch() const { return m_hasValidDispatch; }
    bool HasLabels() const { return dispatchTypeHasRecipient(m_type); }
    qint32 Space() const { return m_space; }
    std::shared_ptr<IAddressList> AddressList() const { return m_addressList; }
    // The recipient a label preview shows: the company the letter is written to
    // (the current one of a database dispatch), on a list of its own that printing
    // does not move.
    std::shared_ptr<IAddressList> PreviewAddressList() const;
    QByteArray Report();
    // Last write of the older format's master file "<name>.mst" in the folder.
    std::shared_ptr<IDateEx> LastModified() const;

    // ---- The two documents
    QString Resume() const { return m_resume; }
    QString ResumeAsRTF() const { return m_resume; }
    // Stores the résumé and writes both documents (not the ini); nothing on the null dispatch.
    void setResume(const QString& value);
    // The cover letter in the word processor's native format, with its merge
    // fields' placeholders.
    QString Cover() const { return m_cover; }
    // The cover letter as RTF; a database dispatch's letter shows its current
    // company merged into the merge fields.
    QString CoverAsRtf();
    // Stores the letter and writes both documents; a database dispatch's merge
    // fields get their placeholders back, whatever company they showed.
    void setCover(const QString& value);

    // For as long as one lives, the dispatch's documents read as an editor holds
    // them: the résumé as RTF, the letter in the word processor's native format
    // (an empty text leaves the stored document). A preview or a print shows what
    // the person sees, saved or not; nothing is written or marked changed.
    class EditedDocuments {
    public:
        EditedDocuments(CDispatch* dispatch, const QString& resumeRtf, const QString& coverNative);
        ~EditedDocuments();
        EditedDocuments(const EditedDocuments&) = delete;
        EditedDocuments& operator=(const EditedDocuments&) = delete;

    private:
        QPointer<CDispatch> m_dispatch;
        QString m_resume, m_cover;   // as stored
        // A document stored meanwhile (an editor's autosave) stays as stored.
        quint64 m_resumeStores = 0, m_coverStores = 0;
        bool m_set = false;
    };

    // ---- Editing in an outside word processor, with one undo step per document
    QString ResumeForExternalEditor();
    void setResumeForExternalEditor(const QString& rtf);
    QString CoverForExternalEditor();
    void setCoverForExternalEditor(const QString& rtf);
    bool CanUndoExternalEdit(EDocType eDocType) const;
    void UndoExternalEdit(EDocType eDocType);

    // ---- Target companies (kept by database dispatches only)
    qint32 NumOfCompanies() const;
    // Type 0 only: adds the company unless its record number is held; with toHead
    // the address list is rebuilt and AddressListChanged raised in any case.
    bool AddCompany(const QString& sName, qint32 lMfn, bool toHead);
    void RemoveCompanies(const QList<qint32>& aMfns);
    bool FindCompany(qint32 lMfn) const;
    qint32 CurrentMfn() const;
    void setCurrentMfn(qint32 lMfn);
    QString CurrentName() const;
    // Makes the company current for the person: an editor hands over what it
    // holds first, and the letter is shown again with that company merged.
    void showCompany(qint32 lMfn);
    void MoveToPreviousCompany();
    void MoveToFirstCompany();
    void MoveToNextCompany();
    void MoveToLastCompany();
    // A copy of the company list.
    std::shared_ptr<ICompanies> Companies() const;
    // The company search of a new target-companies dispatch, while there is one.
    std::shared_ptr<CSearchController> searchController() const { return m_search; }
    // Brings a list box of the companies (record number as item data) back in line
    // with the list after removals.
    void SyncListboxWithSelection(QListWidget* rList);
    void FillListboxWithSelection(QListWidget* rList);
    // The company search's end: a new selection starts the new-dispatch wizard.
    void onFinishedSearch(const std::shared_ptr<ICompanies>& rHits, bool fCancel, bool fNewSelection);

    // The mail merge of a database dispatch, run before each cover letter is printed:
    // the current company's record read from the companies database, completed with
    // the contact, position and salutation fields, and its texts put into the cover
    // letter's merge fields (in the hidden word processor, not in the stored letter).
    void loadCompanyForPrinting();
    // The cover letter as the hidden word processor holds it now, as RTF.
    QString MergedCoverAsRtf();

    // ---- Printing
    // One run: the targets (1 résumés, 2 cover letters, 3 labels) in ascending
    // order, each document a printer job of its own, with a progress window that
    // can cancel the rest of the run. Without an output the jobs go to the
    // default printer. The print date is set even when nothing is ticked.
    void PrintDispatch(const CSet& PrintTargets, const std::shared_ptr<CPrintOutput>& output = {});
    // Whether the last run was cancelled by the user.
    bool PrintingCancelled() const { return m_cancelPrinting; }

    // ---- E-mail
    // Asks the format, builds the body and the attachment files and opens the
    // compose window; nothing for a dispatch that is not valid.
    void sendByEmail(const QString& FromAddress, const QString& ToAddress, const QString& Subj);
    // The compose window of the last sendByEmail (none before, or once it was closed).
    CEmailView* EmailView() const;
    // A mail to the recipient (not the copy to self) enters the e-mail log.
    void m_rEmailView_SentEmail(const QString& FromAddress, const QString& ToAddress, const QString& Subject,
                                const QString& Body, const std::shared_ptr<CAttachments>& Attachments,
                                bool IsCopyToSelf);
    // The career log whose documents the dispatch holds.
    std::shared_ptr<CPersonalInfoComposite> CareerLog() const { return m_careerLog; }
    // The progress window of the run under way; none between runs.
    CPrintProgress* PrintProgress() const;

    // For each merge field the ids of the cover letter's fields that stand for it.
    QMap<int, QList<int>> FieldIds() const { return m_fieldIds; }
    // The merge fields: 0 company name, 1 address, 2 contact, 3 salutation, 4 the contact's position,
    // 5 the closing, which agrees with the salutation (one contact or the company's people).
    static constexpr int kMergeFields = 6;
    // The placeholder texts of the merge fields, by number.
    static QString mergeFieldText(int number);
    // The closing's texts: to one contact ("le saluda"), to the company's people ("les saluda").
    static constexpr int kClosingToOne = 48347, kClosingToMany = 48348;

signals:
    void beforeRunningWizard(QObject* WizardController);
    void beforeRedisplayingHelpWindow(QObject* aHelpWindow);
    void CompanyChanged(CDispatch* rSender, bool fLetCurrentName);
    void Created(CDispatch* rSender);
    void SavedAs(CDispatch* rSender);
    void Opened(CDispatch* rSender);
    void Terminated(CDispatch* rSender);
    void AddressListChanged(CDispatch* rSender);
    void FinishedPrinting(CDispatch* rSender);
    void resumeChanged(CDispatch* rSender);
    void coverLetterChanged(CDispatch* rSender);
    // Raised before the documents are written: an editor hands over what it holds.
    void aboutToSave(CDispatch* rSender);
    // An editor holding an edit not yet handed over adds its document (unsavedResume
    // or unsavedCover) to pending.
    void queryPendingEdits(CDispatch* rSender, int& pending);

private:
    IDispatchWordProcessor* wordProcessor();
    // The word processor's format codes for load and save.
    static constexpr int kNative = 3;
    static constexpr int kRtf = 5;
    static void showError(const char* kind, int stringId, const QString& argument);
    // A file of the dispatch that could not be written, with the reason.
    void showNotSaved(const QString& text) const;
    // A document file that is there but does not hold one whole RTF group.
    static bool isCutShort(const QString& path, const QString& rtf);
    // Says that the damaged documents (kResumeDoc, kCoverDoc or both) are
    // damaged, in one question; True to make them again.
    bool askRemake(int kinds) const;
    QString remadeResume() const;
    // A damaged document (kResumeDoc or kCoverDoc) at path, which the person asked
    // to have made again: the file is kept aside first and rtf becomes the new
    // document. What to say once it is saved goes to done, why it could not be
    // made to failed.
    bool remakeDamaged(int kind, const QString& path, QString& rtf, QStringList& done, QStringList& failed);
    // The document made again from the career log as the new-dispatch wizard made it,
    // with a line in notStored for each thing the dispatch did not keep and the
    // document was made without; empty when it cannot be made.
    QString remadeDocument(int kind, QStringList& notStored);
    struct NewDispatch;
    bool createNewDispatch(const NewDispatch& d);
    void startWizard(EDispatchType eType, const std::function<void(INewDispatchController&)>& preset,
                     const std::shared_ptr<ICompanies>& hits = {});
    void moveCompany(void (ICompanies::*move)());
    void rebuildAddressList();
    bool refuseWhileWizardRuns();
    void startCompanySearch();
    void clearAll();
    // What the ini holds of the dispatch, and the dispatch filled from it.
    CDispatchRecord storedRecord() const;
    void applyRecord(const CDispatchRecord& record);
    // The print date and the e-mail log tell what was done with the dispatch, not
    // an edit: they are written into the ini at once, and nothing else of it.
    void keepHistory();
    static constexpr int kResumeDoc = 1, kCoverDoc = 2;
    bool saveDocs(int which = kResumeDoc | kCoverDoc);
    std::shared_ptr<CAttachment> makeTempResume(int format, CAttachmentFolder& folder);
    std::shared_ptr<CAttachment> makeTempCover(int format, CAttachmentFolder& folder);
    void readDocs();
    void insertAllFields();
    void getFieldIds();
    void insertMetaStringsInFields();
    // The letter in the hidden word processor with its fields found; merged with
    // the current company when asked and the dispatch is a database dispatch.
    void loadCover(bool merged);
    // The merge fields' texts when the company's record cannot be read.
    void mergeKnownName();
    void fillField(int number, const QString& text);
    // A letter stored before the closing was a merge field gets its closing as one.
    void makeClosingField();
    // The target companies kept in the ini, and the list made again from it.
    void companiesToRecord(CDispatchRecord& record) const;
    void companiesFromRecord(const CDispatchRecord& record);
    void addMailMergeFields(int space, int shelf);
    void mergeData(int space, int shelf);
    std::shared_ptr<IAddressList> makeAddressList() const;
    QString folder() const;
    // The folder the dispatch's files are written under: the dispatches folder, or
    // the hidden folder a new dispatch is made in until it is whole.
    QString root() const;
    void openSpace();
    void closeSpace();
    void initPrinting();
    void printResumes();
    void printCoverLetters();
    // The documents of one target (1 or 2): one job per copy.
    void printDocuments(int target);
    void printMailingLablesHelper(bool fLabelsOnly);
    // Ends a print job (withdrawn when printing was cancelled); true when it failed,
    // which is told and stops the run.
    // documentId: what the job holds, for the message when a printer does not take it
    // (48419 the résumé, 48420 the cover letter, 48222 the labels).
    bool finishJob(CPrinterDevice& printer, int documentId);
    void m_rPrintingStatus_OnCancelPrint();

    QString m_name;
    QString m_newRoot;
    EDispatchType m_type = dtNone;
    std::optional<QString> m_createDate;
    std::optional<QString> m_printDate;
    // A job of the print run under way was taken: the run is a print.
    bool m_printTaken = false;
    qint32 m_labelId = 0;
    // How often each document was stored, for the lent documents above.
    quint64 m_resumeStores = 0;
    quint64 m_coverStores = 0;
    QString m_resume;
    QString m_cover;
    std::optional<QString> m_jobTitle;
    std::optional<QString> m_referenceCode;
    std::optional<QString> m_companyName;
    std::optional<QString> m_contactName;
    std::optional<QString> m_contactPosition;
    std::optional<QString> m_address;
    std::optional<QString> m_postedIn;
    std::optional<QString> m_greeting;
    QString m_themeName;
    std::optional<QString> m_themeKey;
    std::shared_ptr<CIsisPointers> m_dataSelection;
    bool m_useEntireCareerLog = false;
    std::shared_ptr<CEmailLogs> m_emailLogs;
    std::shared_ptr<IAddressList> m_addressList;
    std::shared_ptr<ICompanies> m_companies;
    bool m_isDirty = false;
    bool m_saving = false; // inside save(), which writes the documents itself
    bool m_quietFailures = false; // the caller tells of a failed write itself
    // The ini and the documents as last read from or written to the folder.
    CDispatchRecord m_savedRecord;
    QString m_savedResume;
    QString m_savedCover;
    bool m_hasValidDispatch = false;
    qint32 m_space = 0;
    QString m_resumeUndo;
    QString m_coverUndo;
    QMap<int, QList<int>> m_fieldIds;
    // Made at its first need: the empty dispatch of the start never needs one.
    std::unique_ptr<IDispatchWordProcessor> m_wordProcessor;
    QByteArray m_reportCache;
    bool m_cancelPrinting = false;
    QPointer<CPrintProgress> m_printProgress;
    std::shared_ptr<CPrintOutput> m_printOutput;
    QPointer<CEmailView> m_emailView;

    qint32 m_hIsisApp = 0;
    std::shared_ptr<CPersonalInfoComposite> m_careerLog;
    std::shared_ptr<ICompanyDB> m_companyDb;
    std::shared_ptr<CLabels> m_labels;
    std::shared_ptr<INewDispatchController> m_wizard;
    // The company search that chooses a database dispatch's target companies.
    std::shared_ptr<CSearchController> m_search;
};
