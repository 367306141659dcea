#pragma once

#include <memory>

class CLabel;

// Something that prints or draws labels of a sheet one at a time: print the
// current one while More is True and move on with NextOne.
class ILabelPrinter {
public:
    virtual ~ILabelPrinter() = default;
    virtual bool More() = 0;
    virtual void NextOne() = 0;
    virtual void printIt() = 0;
    virtual std::shared_ptr<CLabel> Label() const = 0;
    virtual void setLabel(const std::shared_ptr<CLabel>& label) = 0;
};
