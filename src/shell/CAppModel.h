#pragma once

#include "core/IValueModel.h"

#include <memory>

class CDispatchesModel;
class CLabels;
class CPersonalInfoComposite;
class CValuePresenters;
class IAddressList;
class ICompanyDB;
class IDemoUsers;

// The root of the application's data: opens the ISIS application handle and
// builds, in a fixed order, the label sheets, the sample recipient list, the
// career log, the sample users, the companies database and the dispatches
// model, each step on its own guard; it owns them for the run.
class CAppModel : public IValueModel {
public:
    CAppModel();
    ~CAppModel() override;
    CAppModel(const CAppModel&) = delete;
    CAppModel& operator=(const CAppModel&) = delete;

    // Opens the ISIS handle, then builds the models. Runs once.
    void Create();
    void makeCareerLog();

    // Each gives what was made, or no object (0 for IsisApp) when making it failed.
    std::shared_ptr<CDispatchesModel> Dispatches() const { return m_dispatches; }
    std::shared_ptr<ICompanyDB> CompanyDb() const { return m_companyDb; }
    std::shared_ptr<IAddressList> AddressList() const { return m_addressList; }
    std::shared_ptr<CLabels> Labels() const { return m_labels; }
    std::shared_ptr<CPersonalInfoComposite> careerLog() const { return m_careerLog; }
    std::shared_ptr<IDemoUsers> DemoUsers() const { return m_demoUsers; }
    qint32 IsisApp() const { return m_isisApp; }

    void subscribeMe(const std::shared_ptr<IValuePresenter>& Observer) override;
    QVariant Value() const override { return m_value; }
    void setValue(const QVariant& value) override;
    void setValue(const ObjectRef& value) override;

    // The error raised when the ISIS library does not start.
    static constexpr qint32 kIsisStartError = 31001;

protected:
    // The build steps, in the order Create runs them.
    virtual void initIsis();
    virtual void makeLabels();
    virtual void initAddressList();
    virtual void makeDemoUsers();
    virtual void makeCompanyDb();
    virtual void makeDispatches();
    // One sample user for the key (784 to 787).
    virtual ObjectRef makeDemoUser(qint32 key);

private:
    void makeComponents();
    void store(const QVariant& value);

    qint32 m_isisApp = 0;
    std::shared_ptr<CLabels> m_labels;
    std::shared_ptr<IAddressList> m_addressList;
    std::shared_ptr<CPersonalInfoComposite> m_careerLog;
    std::shared_ptr<IDemoUsers> m_demoUsers;
    std::shared_ptr<ICompanyDB> m_companyDb;
    std::shared_ptr<CDispatchesModel> m_dispatches;
    std::unique_ptr<CValuePresenters> m_presenters;
    QVariant m_value;
};
