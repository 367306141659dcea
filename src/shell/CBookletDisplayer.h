#pragma once

#include "controls/IAction.h"

// Opens the job seeker's booklet (a PDF file in the data folder), or tells the
// user that a PDF reader is needed.
class CBookletDisplayer : public IAction {
public:
    void Create(const QVariant&) override {}
    void exe() override;
};
