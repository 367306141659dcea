#pragma once

#include "controls/IAction.h"

// Switches the main window to a view state.
class CAppViewStateChanger : public IAction {
public:
    // The view state; the main presenter is taken from the edition.
    void Create(const QVariant& vArgs) override;
    void exe() override;
    qint32 ViewState() const { return m_state; }

private:
    qint32 m_state = 0;
    std::weak_ptr<IObject> m_presenter;
};
