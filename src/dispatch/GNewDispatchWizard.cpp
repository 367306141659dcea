#include "dispatch/INewDispatchController.h"

namespace {
struct Providers {
    GNewDispatchWizard::Factory factory;
    std::function<QWidget*()> window;
    std::function<void(qint32)> setViewState;
};
Providers& providers()
{
    static Providers p;
    return p;
}
} // namespace

namespace GNewDispatchWizard {

void setFactory(Factory f) { providers().factory = std::move(f); }

std::shared_ptr<INewDispatchController> make() { return providers().factory ? providers().factory() : nullptr; }

void setMainWindow(std::function<QWidget*()> window, std::function<void(qint32)> setViewState)
{
    providers().window = std::move(window);
    providers().setViewState = std::move(setViewState);
}

QWidget* mainWindow() { return providers().window ? providers().window() : nullptr; }

void setViewState(qint32 state)
{
    if (providers().setViewState)
        providers().setViewState(state);
}

} // namespace GNewDispatchWizard
