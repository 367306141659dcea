#include "editions/CVersionTolvanterLiteES.h"

#include "core/ErrorGuard.h"
#include "widgets/html/CPictureTableLoader.h"
#include "shell/CRibbonAppPresenter.h"
#include "shell/CRibbonAppView.h"
#include "shell/GPageList.h"

namespace {
const char* const kCVersionTolvanterLiteESModule = "CVersionTolvanterLiteES";
} // namespace

CVersionTolvanterLiteES::CVersionTolvanterLiteES() : CVersionTolvanterES(kCVersionTolvanterLiteESModule, true) {}

CVersionTolvanterLiteES::~CVersionTolvanterLiteES()
{
    // The window goes before the objects it shows; the presenter drops it first.
    guardedRelease(kCVersionTolvanterLiteESModule, "Class_Terminate", [&] { m_rAppPresenter.reset(); });
    guardedRelease(kCVersionTolvanterLiteESModule, "Class_Terminate", [&] { m_rAppView.reset(); });
}

ObjectRef CVersionTolvanterLiteES::AppView()
{
    return guarded(kCVersionTolvanterLiteESModule, "IVersion_AppView", ObjectRef(), [&] {
        if (!m_rAppView)
            m_rAppView = std::make_shared<CRibbonAppView>();
        return std::static_pointer_cast<IObject>(std::static_pointer_cast<IAppView>(m_rAppView));
    });
}

std::shared_ptr<IValuePresenter> CVersionTolvanterLiteES::AppPresenter()
{
    return guarded(kCVersionTolvanterLiteESModule, "IVersion_AppPresenter", std::shared_ptr<IValuePresenter>(), [&] {
        if (!m_rAppPresenter) {
            auto presenter = std::make_shared<CRibbonAppPresenter>();
            m_rAppPresenter = presenter;
            presenter->Create(AppView());
        }
        return std::static_pointer_cast<IValuePresenter>(m_rAppPresenter);
    });
}

std::shared_ptr<IHtmlResLoader> CVersionTolvanterLiteES::StartHereLoader()
{
    return guarded(kCVersionTolvanterLiteESModule, "IVersion_StartHereLoader", std::shared_ptr<IHtmlResLoader>(),
                   [] { return std::shared_ptr<IHtmlResLoader>(GHtmlResLoaders::makeStartHereLoaderTolvanter()); });
}

QVariantList CVersionTolvanterLiteES::getPagesForPersonalInfo(bool&)
{
    // The same five pages whether or not the career log is empty: no introduction.
    return guarded(kCVersionTolvanterLiteESModule, "IVersion_getPagesForPersonalInfo", QVariantList(), [] {
        return GPageList::make({{2, QStringLiteral("CPersonalInfoPage1NoJSS")},
                                {3, QStringLiteral("CPersonalInfoPage2")},
                                {4, QStringLiteral("CPersonalInfoPage4")},
                                {5, QStringLiteral("CPersonalInfoPage5NoPubs")},
                                {6, QStringLiteral("CPersonalInfoPage8ZQT")}});
    });
}
