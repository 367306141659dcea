#pragma once

#include "controls/IAction.h"

// "Buscar empresas": starts the search for the target companies of a new
// dispatch, when the person asks for it.
class CCompanySearchAction : public IAction {
public:
    void Create(const QVariant&) override {}
    void exe() override;
};
