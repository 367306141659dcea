#pragma once

#include "controls/IAction.h"

#include <functional>
#include <memory>

class CDispatch;
class QWidget;

// The editor's preview command: shows the active dispatch's résumé and cover
// letter as they will print and, when the user chooses Print there, runs the
// dispatch's print command.
class CPrintPreviewer : public IAction {
public:
    explicit CPrintPreviewer(std::function<CDispatch*()> activeDispatch = {},
                             std::shared_ptr<IAction> printer = nullptr);
    // Makes the print command when none was given.
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    std::function<CDispatch*()> m_activeDispatch;
    std::shared_ptr<IAction> m_printer;
};
