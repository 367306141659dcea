/*
 * Looks up the main presenter and view through the current edition on each call and keeps neither.
 * A part of another type gives null like a missing one, so callers must test the result.
 */
#include "shell/GAppParts.h"

#include "core/IValuePresenter.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "shell/IAppPresenter.h"
#include "shell/IAppView.h"

namespace GAppParts {

std::shared_ptr<IAppPresenter> presenter()
{
    const auto version = GVersion::Current();
    return version ? std::dynamic_pointer_cast<IAppPresenter>(version->AppPresenter()) : nullptr;
}

std::shared_ptr<IAppView> view()
{
    const auto version = GVersion::Current();
    return version ? std::dynamic_pointer_cast<IAppView>(version->AppView()) : nullptr;
}

} // namespace GAppParts
