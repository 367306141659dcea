#pragma once

#include "controls/IAction.h"

#include <QString>
#include <memory>

class CResumeStateChanger;

// Shows the résumés panel's manage tab with a header and instructions of its own.
class CResumeManager : public IAction {
public:
    // An array (header text, instructions text).
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    QString m_header;
    QString m_instructions;
    std::shared_ptr<CResumeStateChanger> m_inner;
};
