#pragma once

#include "controls/IAction.h"

#include <memory>

class CAppViewStateChanger;

// Shows the résumés panel on one of its tabs, or, while the career log is
// empty, tells the user to fill it first.
class CResumeStateChanger : public IAction {
public:
    // The tab: 0 manage, 1 create.
    void Create(const QVariant& vArgs) override;
    void exe() override;
    qint32 Tab() const { return m_tab; }

private:
    qint32 m_tab = 0;
    std::shared_ptr<CAppViewStateChanger> m_stateChanger;
};
