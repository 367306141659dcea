#include "editions/CVersionBR.h"

#include "model/careerdata/CAddressDisplayerNull.h"
#include "model/careerdata/CBrazilianNameTitle.h"
#include "core/ErrorGuard.h"
#include "shell/CAppModel.h"
#include "shell/CBaseVersion.h"
#include "shell/CGreetingBR.h"

#include <QObject>

namespace {
const char* const kCVersionBRModule = "CVersionBR";
} // namespace

CVersionBR::CVersionBR() : CVersionWrapper(std::make_shared<CBaseVersion>()) {}

CVersionBR::~CVersionBR()
{
    guardedRelease(kCVersionBRModule, "Class_Terminate", [&] { m_rAppModel.reset(); });
}

std::shared_ptr<IValueModel> CVersionBR::AppModel()
{
    return guarded(kCVersionBRModule, "IVersion_AppModel", std::shared_ptr<IValueModel>(), [&] {
        if (!m_rAppModel) {
            // Kept before it is built: a failing build is not made again.
            auto model = std::make_shared<CAppModel>();
            m_rAppModel = model;
            model->Create();
        }
        return std::static_pointer_cast<IValueModel>(m_rAppModel);
    });
}

std::shared_ptr<IAddressDisplayer> CVersionBR::AddressDisplayer()
{
    return guarded(kCVersionBRModule, "IVersion_AddressDisplayer", std::shared_ptr<IAddressDisplayer>(), [] {
        return std::static_pointer_cast<IAddressDisplayer>(std::make_shared<CAddressDisplayerNull>());
    });
}

std::shared_ptr<IGreeting> CVersionBR::Greeting()
{
    return guarded(kCVersionBRModule, "IVersion_Greeting", std::shared_ptr<IGreeting>(),
                   [] { return std::static_pointer_cast<IGreeting>(std::make_shared<CGreetingBR>()); });
}

std::shared_ptr<INameTitle> CVersionBR::NameTitle()
{
    return guarded(kCVersionBRModule, "IVersion_NameTitle", std::shared_ptr<INameTitle>(),
                   [] { return std::static_pointer_cast<INameTitle>(std::make_shared<CBrazilianNameTitle>()); });
}

void CVersionBR::setCountryNames(QObject* Combo)
{
    if (Combo)
        Combo->setProperty("countryNames", true);
}
