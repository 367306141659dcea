#pragma once

#include "controls/IAction.h"

#include <memory>

class CFastResumeMaker;

// The one-step résumé command: asks for a name, makes the résumé, replaces the
// active dispatch by a one-step dispatch holding it and shows the editor.
class CFastResumeAction : public IAction {
public:
    // A list: the maker first, the style last.
    void Create(const QVariant& vInitArgs) override;
    void exe() override;

    // The same without the variant list.
    void Create(const std::shared_ptr<CFastResumeMaker>& maker, int eStyle);
    const std::shared_ptr<CFastResumeMaker>& Maker() const { return m_maker; }
    int Style() const { return m_style; }

private:
    std::shared_ptr<CFastResumeMaker> m_maker;
    int m_style = 0;
    std::shared_ptr<IAction> m_viewState;
};
