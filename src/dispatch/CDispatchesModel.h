#pragma once

#include "core/IValueModel.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

class CDispatch;
class CLabels;
class CPersonalInfoComposite;
class CStringList;
class ICompanyDB;
class IActiveDispatchName;

// The model of all dispatches: it holds the one active dispatch (the null
// dispatch, type 4, while none is open), starts new ones, opens and closes them,
// and raises every event of the active dispatch again as its own, so windows
// observe one object that never changes. It keeps the recent list "MRU".
class CDispatchesModel : public QObject, public IValueModel {
    Q_OBJECT
public:
    explicit CDispatchesModel(QObject* parent = nullptr);
    ~CDispatchesModel() override;

    void Create(qint32 hIsisApp, const std::shared_ptr<CPersonalInfoComposite>& careerLog,
                const std::shared_ptr<ICompanyDB>& rCompanies, const std::shared_ptr<CLabels>& rLabels);

    CDispatch* Active() const { return m_active.get(); }
    // Whether a dispatch folder of that name exists; False for a name that cannot be one.
    bool Exists(const QString& sName) const;
    // The number of dispatch folders.
    int Count() const;
    const CStringList& RecentList() const { return *m_mru; }

    void newAnswerToPostDispatch();
    void newDBDispatch(const QString& sTemplateQuery, const QVariant& vSectors, const QVariant& vStates);
    void newQuickDispatch();
    void newTolvanterDispatch(const QString& sResumeAsRTF, const QString& sName);
    void newDirectSolicitation();
    // Deletes the dispatch folder when an observer agrees; True when it was removed.
    bool Remove(const QString& sName);
    // Opens the dispatch of that name; True when it is the open one. One whose data
    // cannot be read is not opened (openable) and the open one stays as it was.
    bool setActive(const QString& sName);
    // Whether the dispatch can be opened. When its data cannot be read, the person
    // is told which one, why, and that its files are kept where they are, and is
    // offered its documents that are there, opened with their word processor.
    bool openable(const QString& sName);
    // Closes the open dispatch after asking whether to save it. False when the user
    // cancelled or the save failed: the dispatch then stays open as it was.
    bool closeIfOpenDispatch();
    void notifyExternalChange();

    // IValueModel: the model reports through its events only.
    void subscribeMe(const std::shared_ptr<IValuePresenter>& Observer) override;
    QVariant Value() const override { return {}; }
    void setValue(const QVariant&) override {}
    void setValue(const ObjectRef&) override {}

signals:
    // GoAhead saves before closing; Cancel keeps the dispatch open.
    void QuerySaveBeforeClose(CDispatchesModel* rSender, bool& GoAhead, bool& Cancel);
    void QueryDelete(CDispatchesModel* rSender, bool& GoAhead);
    void beforeRunningWizard(CDispatchesModel* rSender, QObject* WizardController);
    void beforeRedisplayingHelpWindow(CDispatchesModel* rSender, QObject* aHelpWindow);
    void CompanyChanged(CDispatchesModel* rSender, bool fLetCurrentName);
    void Created(CDispatchesModel* rSender);
    void SavedAs(CDispatchesModel* rSender);
    void Opened(CDispatchesModel* rSender);
    void Terminated(CDispatchesModel* rSender);
    void AddressListChanged(CDispatchesModel* rSender);
    void FinishedPrinting(CDispatchesModel* rSender);
    void resumeChanged(CDispatchesModel* rSender);
    void coverLetterChanged(CDispatchesModel* rSender);
    void ExternalChange(CDispatchesModel* rSender);
    void aboutToSave(CDispatchesModel* rSender);
    void queryPendingEdits(CDispatchesModel* rSender, int& pending);

private:
    void newNullDispatch();
    // Makes a new dispatch the observed active one (the old one is kept aside until
    // the next change, as its own event may still be running), then creates it.
    void installNewActive();
    bool startNew(int eType);
    void readMru();
    void saveMru();
    void addToMru(const QString& sName);

    qint32 m_hIsisApp = 0;
    std::shared_ptr<CPersonalInfoComposite> m_careerLog;
    std::shared_ptr<ICompanyDB> m_companies;
    std::shared_ptr<CLabels> m_labels;
    std::unique_ptr<CDispatch> m_active;
    std::unique_ptr<CDispatch> m_retired;
    std::shared_ptr<CStringList> m_mru;
    std::shared_ptr<IActiveDispatchName> m_nameSource;
};
