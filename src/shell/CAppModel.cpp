/*
 * Starts the ISIS library, builds the application's data models with the handle it returns, and
 * holds one observed value. Building goes from the independent models to the dispatches model,
 * which is handed the career log, the company database and the labels and so must come last. A
 * failed step is caught on its own, so later steps have to cope with an absent model. The value
 * part is separate: both setters pass through one routine that tells the subscribed presenters
 * before and after the change.
 */
#include "shell/CAppModel.h"

#include "model/careerdata/CPersonalInfoComposite.h"
#include "services/ICompanyDB.h"
#include "core/CException.h"
#include "core/CValuePresenters.h"
#include "core/ErrorGuard.h"
#include "platform/isis/IsisLib.h"
#include "services/GApp.h"
#include "dispatch/CCatalogueLabelSheets.h"
#include "dispatch/CDispatchesModel.h"
#include "printing/CLabels.h"
#include "dispatch/CFakeAddressList.h"
#include "shell/CDemoUser.h"
#include "shell/CDemoUsers.h"
#include "shell/GDemo.h"

CAppModel::CAppModel() = default;

CAppModel::~CAppModel()
{
    // Released in a fixed order; the ISIS handle stays open for the process.
    guardedRelease("CAppModel", "Class_Terminate", [&] { m_labels.reset(); });
    guardedRelease("CAppModel", "Class_Terminate", [&] { m_addressList.reset(); });
    guardedRelease("CAppModel", "Class_Terminate", [&] { m_careerLog.reset(); });
    guardedRelease("CAppModel", "Class_Terminate", [&] { m_demoUsers.reset(); });
    guardedRelease("CAppModel", "Class_Terminate", [&] { m_companyDb.reset(); });
    guardedRelease("CAppModel", "Class_Terminate", [&] { m_dispatches.reset(); });
}

void CAppModel::Create()
{
    guarded("CAppModel", "Create", [&] {
        // Guarded apart from the models: when the library does not start, the error ends here and
        // makeComponents still runs.
        guarded("CAppModel", "initIsis", [&] { initIsis(); });
        makeComponents();
    });
}

void CAppModel::initIsis()
{
    m_isisApp = IsisAppNew();
    if (m_isisApp <= 0)
        raiseError(kIsisStartError, QStringLiteral("CAppModel"),
                   QStringLiteral("Unable to load isis.dll. IsisAppNew() returned ") + QString::number(m_isisApp));
    IsisAppDebug(m_isisApp, 1);
}

void CAppModel::makeComponents()
{
    // Each step on its own guard: a model whose making failed stays absent.
    guarded("CAppModel", "makeComponents", [&] {
        guarded("CAppModel", "makeLabels", [&] { makeLabels(); });
        guarded("CAppModel", "initAddressList", [&] { initAddressList(); });
        makeCareerLog();
        guarded("CAppModel", "makeDemoUsers", [&] { makeDemoUsers(); });
        guarded("CAppModel", "makeCompanyDb", [&] { makeCompanyDb(); });
        guarded("CAppModel", "makeDispatches", [&] { makeDispatches(); });
    });
}

void CAppModel::makeLabels()
{
    // Built in a local and stored only after Create succeeds, so a half-made object never shows
    // through Labels().
    auto labels = std::make_shared<CLabels>();
    labels->Create(m_isisApp, GApp::LabelsPath());
    m_labels = labels;
    // The new-dispatch wizard's sheet page reads the same catalogue.
    GLabelSheets::setSource(std::make_shared<CCatalogueLabelSheets>(labels));
}

void CAppModel::initAddressList() { m_addressList = std::make_shared<CFakeAddressList>(); }

void CAppModel::makeCareerLog()
{
    // Has its own guard because it is public and can be called outside makeComponents.
    guarded("CAppModel", "makeCareerLog", [&] {
        auto careerLog = std::make_shared<CPersonalInfoComposite>();
        careerLog->Create(m_isisApp);
        m_careerLog = careerLog;
    });
}

ObjectRef CAppModel::makeDemoUser(qint32 key) { return GDemo::makeDemoUser(key); }

void CAppModel::makeDemoUsers()
{
    auto demoUsers = std::make_shared<CDemoUsers>();
    // Stored before the loop: if making one user throws, the users already added stay available.
    m_demoUsers = demoUsers;
    for (qint32 key = 784; key <= 787; ++key)
        demoUsers->Add(makeDemoUser(key), key);
}

void CAppModel::makeCompanyDb() { m_companyDb = GApp::CompanyDb(m_isisApp); }

void CAppModel::makeDispatches()
{
    auto dispatches = std::make_shared<CDispatchesModel>();
    dispatches->Create(m_isisApp, m_careerLog, m_companyDb, m_labels);
    m_dispatches = dispatches;
}

void CAppModel::subscribeMe(const std::shared_ptr<IValuePresenter>& Observer)
{
    guarded("CAppModel", "IValueModel_subscribeMe", [&] {
        // Made on the first subscription, which is why store checks for it.
        if (!m_presenters)
            m_presenters = std::make_unique<CValuePresenters>();
        m_presenters->Add(Observer);
    });
}

void CAppModel::store(const QVariant& value)
{
    // Presenters told here still read the old value through Value(); those told after the
    // assignment read the new one. Equal values are not filtered out, so storing the same value
    // again notifies twice as well.
    if (m_presenters)
        m_presenters->tellEach([&](IValuePresenter& p) { p.beforeChange(*this); });
    m_value = value;
    if (m_presenters)
        m_presenters->tellEach([&](IValuePresenter& p) { p.Changed(*this); });
}

void CAppModel::setValue(const QVariant& value)
{
    guarded("CAppModel", "IValueModel_Value", [&] { store(value); });
}

void CAppModel::setValue(const ObjectRef& value)
{
    guarded("CAppModel", "IValueModel_Value", [&] { store(GVariant::fromObject(value)); });
}
