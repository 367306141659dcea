#pragma once

#include "controls/IAction.h"

#include <functional>

class CDispatch;

// The e-mail command of a dispatch: stores what the editors hold into the
// active dispatch, then opens its e-mail from the career log's address.
class CDispatchEmailer : public IAction {
public:
    explicit CDispatchEmailer(std::function<CDispatch*()> activeDispatch = {},
                              std::function<void()> saveDocuments = {});
    void Create(const QVariant& vInitArgs) override;
    void exe() override;

private:
    std::function<CDispatch*()> m_activeDispatch;
    std::function<void()> m_saveDocuments;
};
