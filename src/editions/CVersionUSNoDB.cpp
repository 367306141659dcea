#include "editions/CVersionUSNoDB.h"

#include "model/careerdata/CAddressRulesUS.h"
#include "model/careerdata/CNameRulesUS.h"
#include "core/ErrorGuard.h"
#include "widgets/commandbars/TaskPanel.h"
#include "shell/CBaseVersion.h"
#include "shell/UTaskBarPresenter.h"

#include <QObject>

namespace {
const char* const kCVersionUSNoDBModule = "CVersionUSNoDB";
} // namespace

CVersionUSNoDB::CVersionUSNoDB() : CVersionWrapper(std::make_shared<CBaseVersion>()) {}

const QList<qint32>& CVersionUSNoDB::moreInformationLinks()
{
    static const QList<qint32> links = {8962, 8964, 8963, 8428, 8418, 8429};
    return links;
}

std::shared_ptr<INameRules> CVersionUSNoDB::NameRules()
{
    return guarded(kCVersionUSNoDBModule, "IVersion_NameRules", std::shared_ptr<INameRules>(),
                   [] { return std::static_pointer_cast<INameRules>(std::make_shared<CNameRulesUS>()); });
}

std::shared_ptr<IAddressRules> CVersionUSNoDB::AddressRules()
{
    return guarded(kCVersionUSNoDBModule, "IVersion_AddressRules", std::shared_ptr<IAddressRules>(),
                   [] { return std::static_pointer_cast<IAddressRules>(std::make_shared<CAddressRulesUS>()); });
}

void CVersionUSNoDB::setCountryNames(QObject* Combo)
{
    if (Combo)
        Combo->setProperty("countryNames", true);
}

QVariantList CVersionUSNoDB::getPagesForNormalDispatch() { return {}; }
QVariantList CVersionUSNoDB::getPagesForSearchCompanies() { return {}; }

void CVersionUSNoDB::makeTaskPanelItems(QObject* Group, QObject* Presenter)
{
    guarded(kCVersionUSNoDBModule, "IVersion_makeTaskPanelItems", [&] {
        CVersionWrapper::makeTaskPanelItems(Group, Presenter);
        auto* group = qobject_cast<TaskPanelGroup*>(Group);
        auto* presenter = qobject_cast<UTaskBarPresenter*>(Presenter);
        if (!group || !presenter || group->id() != 8405)
            return;
        for (qint32 id : moreInformationLinks())
            presenter->makeLinkItem(group, id);
    });
}
