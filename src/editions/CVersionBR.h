#pragma once

#include "editions/CVersionWrapper.h"

class CAppModel;

// The Brazil edition (edition id "BR"): its own model root, no address layout,
// Brazilian salutations and forms of address; the rest as the default edition.
class CVersionBR : public CVersionWrapper {
public:
    CVersionBR();
    ~CVersionBR() override;

    std::shared_ptr<IValueModel> AppModel() override;
    std::shared_ptr<IAddressDisplayer> AddressDisplayer() override;
    std::shared_ptr<IGreeting> Greeting() override;
    std::shared_ptr<INameTitle> NameTitle() override;
    bool HasSalaryCom() override { return false; }
    float FirstVersionNumber() override { return 4; }
    void setCountryNames(QObject* Combo) override;
    void convertFromAccentedName() override {}

private:
    std::shared_ptr<CAppModel> m_rAppModel;
};
