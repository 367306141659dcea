#pragma once

#include <memory>

class IAppPresenter;
class IAppView;

// The running edition's main presenter and main view; none while there is no
// edition or it has not made them yet.
namespace GAppParts {

std::shared_ptr<IAppPresenter> presenter();
std::shared_ptr<IAppView> view();

} // namespace GAppParts
