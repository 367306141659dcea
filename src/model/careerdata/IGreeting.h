#pragma once

#include "core/GVariant.h"

#include <QString>

class CName;

// Makes the salutation line of a letter from the addressee's name. A maker holds
// the edition's three built-in templates and the user's three; setting one of them
// changes only this maker's copy, never the settings.
class IGreeting : public virtual IObject {
public:
    // The template of the name's gender (generic for undetermined, male for
    // male, female otherwise), the user's own when the user has defined them,
    // with "{name}" and "{surname}" filled in. Nothing is trimmed or added.
    virtual QString Exec(const CName& rName) = 0;

    virtual QString DefaultGenericTemplate() const = 0;
    virtual void setDefaultGenericTemplate(const QString& value) = 0;
    virtual QString DefaultMaleTemplate() const = 0;
    virtual void setDefaultMaleTemplate(const QString& value) = 0;
    virtual QString DefaultFemaleTemplate() const = 0;
    virtual void setDefaultFemaleTemplate(const QString& value) = 0;
    virtual QString UserDefinedGenericTemplate() const = 0;
    virtual void setUserDefinedGenericTemplate(const QString& value) = 0;
    virtual QString UserDefinedMaleTemplate() const = 0;
    virtual void setUserDefinedMaleTemplate(const QString& value) = 0;
    virtual QString UserDefinedFemaleTemplate() const = 0;
    virtual void setUserDefinedFemaleTemplate(const QString& value) = 0;
    // Whether the user's templates are in force, read from the settings at every call.
    virtual bool HasUserDefinedTemplates() = 0;
};
