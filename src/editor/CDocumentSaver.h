#pragma once

#include "controls/IAction.h"

// Stores both editor documents into the active dispatch, the résumé first.
class CDocumentSaver : public IAction {
public:
    void Create(const QVariant&) override {}
    void exe() override;
};
