#pragma once

#include "core/GVariant.h"

#include <QString>

class CName;

// Makes the salutation line of a letter from the addressee's name.
class IGreeting : public virtual IObject {
public:
    // The template of the name's gender (generic for undetermined, male for
    // male, female otherwise), the user's own when the user has defined them,
    // with "{name}" and "{surname}" filled in. Nothing is trimmed or added.
    virtual QString Exec(const CName& rName) = 0;
};
