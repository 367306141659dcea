#pragma once

#include "controls/IAction.h"

#include <functional>

class CDispatch;

// The print command of a dispatch: asks what to print, how many copies and
// where, then prints the active dispatch once per copy, its labels once after
// the last copy. Cancelling a copy stops the copies after it as well.
class CDispatchPrinter : public IAction {
public:
    explicit CDispatchPrinter(std::function<CDispatch*()> activeDispatch = {});
    void Create(const QVariant& vInitArgs) override;
    void exe() override;

private:
    std::function<CDispatch*()> m_activeDispatch;
};
