#pragma once

#include "controls/IAction.h"

#include <memory>

class CPersonalInfoComposite;

// Runs the whole personal-information wizard over the model root's career log:
// the introduction page only while the career log is empty.
class CPersonalInfoWizard : public IAction {
public:
    void Create(const QVariant&) override {}
    void exe() override;

private:
    std::shared_ptr<CPersonalInfoComposite> m_careerLog;
};
