#pragma once

#include "model/careerdata/IPersonalInfoWizard.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>

class CPersonalInfo;
class CStringList;
class CVRepeatableFieldNavigator;
class CWizard;
class IHelpWindow;
class UImageBox;
class QWidget;

// The controller of the personal-information wizard: it builds the step window
// with its help window and the edition's pages, writes the career log to disk
// after every step and when the window closes, tells the career log when the
// user has finished, and offers the pages their field reading and writing.
class CPersonalInfoController : public IPersonalInfoWizard,
                                public std::enable_shared_from_this<CPersonalInfoController> {
public:
    CPersonalInfoController();
    ~CPersonalInfoController() override;

    // Page helpers.
    void ActivatePictureBox(UImageBox* rPicture, int lOldResId);
    void DeactivatePictureBox(UImageBox* rPicture, int lOldResId);
    // careerLog: the personal information to edit (it outlives the controller);
    // rPages: the page list, CPair objects of key and page.
    void Create(CPersonalInfo* careerLog, const QVariantList& rPages) override;
    // The first occurrence on the stored shelf, line breaks as CR LF; "" when absent.
    QString getNonRepField(int lTag) const;
    QString getNonRepSubField(int lTag, const QString& sSubfield) const;
    std::shared_ptr<CStringList> getSimpleRepField(int lTag) const;
    // A change in a control of a section: a repeatable field without occurrences
    // gets its first one, then the section's picture turns active.
    void processChange(CVRepeatableFieldNavigator* rNav, UImageBox* rImage, int lResId);
    // Spreads the lines of the text over the boxes, the surplus joined into the last.
    void saveAchievements(const QString& sRawText, const QList<QWidget*>& vTxtBoxes);
    void saveDuties(const QString& sRawText, const QList<QWidget*>& vTxtBoxes) { saveAchievements(sRawText, vTxtBoxes); }
    void saveBooleanField(int lTag, bool fValue);
    // The field becomes one occurrence of the text; an empty text removes it.
    void SaveNonRepField(int lTag, const QString& sContents);
    // One occurrence per CR LF line, replacing the field.
    void saveSimpleRepField(const QString& sOccs, int lTag);
    void showAchievements(QWidget* target, const QList<QWidget*>& vTxtBoxes);
    void showDuties(QWidget* target, const QList<QWidget*>& vTxtBoxes) { showAchievements(target, vTxtBoxes); }
    // Saves the current page, tells the career log and closes both windows.
    void silentClose();
    std::shared_ptr<IHelpWindow> Help() const { return m_help; }
    CPersonalInfo* careerLog() const { return m_careerLog; }
    bool setOptionButton(int lTag) const;
    static QString formatSamples(const QString& OldText, const QString& newSampleText);

    // The job-search situation the pages set themselves up for: the one the
    // wizard was started with, or else the stored one read exactly.
    int JobSearchSituation() const;
    void setJobSearchSituationOverride(int situation) override;
    int JobSearchSituationOverride() const override { return m_situationOverride; }

    // IWizardController
    void beforeUILoad() override;
    bool beforeStep(int) override { return true; }
    void afterStep() override;
    void onRequestHelp() override;
    void updateHelp(int helpTopic) override;
    bool OnCancel() override;
    std::shared_ptr<CWizard> WizardContainer() const override { return m_wizard; }
    std::shared_ptr<IHelpWindow> HelpWindow() const override { return m_help; }
    qintptr hWndWizard() const override { return m_hWnd; }
    void onTerminate() override;
    void onUpdateTimer() override;
    void startWizard() override;
    // The focus in the first box of the field's section on the page shown (a wizard
    // opened to edit one section starts there, not in the page's first box).
    void focusField(int tag);
    void stopWizard(const std::shared_ptr<IAction>& AfterAction) override;

    // Writes the career log as a page is left for another; on a failure says why
    // and gives False, so that the wizard stays on the page.
    bool commitStep();

    // The page list as it was handed over.
    const QVariantList& Pages() const { return m_pages; }

    void raisePersonalInfoChanged(bool fSaved) override;
    void raiseBeforeRedisplayingHelpWindow(const ObjectRef& aHelpWindow) override;

private:
    void close(const std::shared_ptr<IAction>& afterAction, bool tell);
    // The stored record as it is now, to tell whether the run changed it.
    QString storedRecord() const;
    // Each write below happens only when the run changed the stored record: a visit
    // that changed nothing leaves the file as it was, byte for byte. False when a
    // needed write failed.
    bool commit();
    // Writes the career log; on a failure says why and gives False.
    bool commitOrTell();
    // Before the window closes: the values written, or (when that fails and the
    // person agrees) dropped, so that nothing looks saved that is not.
    bool commitBeforeClosing();
    void saveCurrentPage();
    void unloadHelp();

    CPersonalInfo* m_careerLog = nullptr;
    // The stored record as the run found it or last wrote it (dump text).
    QString m_committedRecord;
    QVariantList m_pages;
    std::shared_ptr<CWizard> m_wizard;
    std::shared_ptr<IHelpWindow> m_help;
    qintptr m_hWnd = 0;
    int m_situationOverride = -1;
    bool m_stepCommitted = false;
    bool m_closeRefused = false; // the last close stopped: the person kept the unsaved values
};
