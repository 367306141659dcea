#pragma once

#include "printing/CLabel.h"
#include "printing/ILabelPrinter.h"

// A label printer that prints nothing.
class CNullLabelPrinter : public ILabelPrinter {
public:
    bool More() override { return false; }
    void NextOne() override {}
    void printIt() override {}
    std::shared_ptr<CLabel> Label() const override { return std::make_shared<CLabel>(); }
    void setLabel(const std::shared_ptr<CLabel>&) override {}
};
