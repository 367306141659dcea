#pragma once

#include <memory>

class CWindowTree;
class QWidget;

// A modeless window standing over the main window while a wizard runs. It keeps
// the tree given in addedToTree and removes itself from it when unloaded.
class IWindowLeaf {
public:
    virtual ~IWindowLeaf() = default;
    virtual void addedToTree(const std::shared_ptr<CWindowTree>& Sender) = 0;
    virtual void beforeShow(CWindowTree& Sender) = 0;
    virtual void afterShow(CWindowTree& Sender) = 0;
    virtual void removedFromTree(CWindowTree& Sender) = 0;
    virtual QWidget* LeafWindow() = 0;
};
