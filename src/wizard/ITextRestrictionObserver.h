#pragma once

#include <QString>

class ITextRestriction;

// Told by a restriction that refused a key; text is the control's text then.
class ITextRestrictionObserver {
public:
    virtual ~ITextRestrictionObserver() = default;
    virtual void restrictionActivated(ITextRestriction* rRestriction, const QString& text) = 0;
};
