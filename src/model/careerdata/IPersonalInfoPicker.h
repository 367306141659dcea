#pragma once

#include <QString>

// What an edition's default selection asks of the new-dispatch wizard's
// career-log selection tree.
class IPersonalInfoPicker {
public:
    virtual ~IPersonalInfoPicker() = default;
    // Ticks (or unticks) every leaf under the node whose field holds text, and
    // the node itself when all its leaves are ticked or it has none.
    virtual void checkNode(const QString& sKey, bool fUncheck) = 0;
    // Ticks the first lNumChildren children of the node.
    virtual void checkFirstChildren(const QString& sKey, int lNumChildren) = 0;
    virtual int getJobSearchSituation() = 0;
};
