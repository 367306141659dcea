#pragma once

#include "dispatch/INewDispatchController.h"

// A new-dispatch wizard run that does nothing; test fakes override what they watch.
class NullNewDispatchRun : public INewDispatchController {
public:
    bool IsRunning() const override { return false; }
    void bringToFront() override {}
    void setLabelId(qint32) override {}
    void setJobTitle(const QString&) override {}
    void setRefCode(const QString&) override {}
    void setPostedIn(const QString&) override {}
    void setCompanyName(const QString&) override {}
    void setContactName(const QString&) override {}
    void setContactPosition(const QString&) override {}
    void setGreeting(const QString&) override {}
    void setAddress(const QString&) override {}
    void Create(const std::shared_ptr<CPersonalInfoComposite>&, EDispatchType, const std::shared_ptr<ICompanies>&,
                int) override
    {
    }
    void startWizard() override {}
};
