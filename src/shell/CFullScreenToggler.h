#pragma once

#include "controls/IAction.h"

#include <memory>

// Switches the main window in and out of full-screen mode.
class CFullScreenToggler : public IAction {
public:
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    std::weak_ptr<IObject> m_presenter;
};
