#pragma once

#include "careerdata/IGreeting.h"

// The Spanish salutation maker. Its built-in templates carry no placeholder;
// the user's own templates are read from the settings when it is made.
class CGreetingES : public IGreeting {
public:
    CGreetingES();

    QString Exec(const CName& rName) override;
    // Read from the settings at every call.
    bool HasUserDefinedTemplates();

protected:
    // The built-in templates of another language; the rest is shared.
    CGreetingES(QString generic, QString male, QString female);

private:
    void loadUserDefinedTemplates();
    QString replaceMetas(const QString& sTemplate, const CName& rName);

    QString m_defaultGeneric;
    QString m_defaultMale;
    QString m_defaultFemale;
    QString m_userGeneric;
    QString m_userMale;
    QString m_userFemale;
};
