#pragma once

#include "model/careerdata/IGreeting.h"

// The Spanish salutation maker: "Estimado Sr. {surname}:" and its kin, or the
// user's own templates, read from the settings when it is made.
class CGreetingES : public IGreeting {
public:
    CGreetingES();

    QString Exec(const CName& rName) override;
    bool HasUserDefinedTemplates() override;

    QString DefaultGenericTemplate() const override { return m_defaultGeneric; }
    void setDefaultGenericTemplate(const QString& value) override { m_defaultGeneric = value; }
    QString DefaultMaleTemplate() const override { return m_defaultMale; }
    void setDefaultMaleTemplate(const QString& value) override { m_defaultMale = value; }
    QString DefaultFemaleTemplate() const override { return m_defaultFemale; }
    void setDefaultFemaleTemplate(const QString& value) override { m_defaultFemale = value; }
    QString UserDefinedGenericTemplate() const override { return m_userGeneric; }
    void setUserDefinedGenericTemplate(const QString& value) override { m_userGeneric = value; }
    QString UserDefinedMaleTemplate() const override { return m_userMale; }
    void setUserDefinedMaleTemplate(const QString& value) override { m_userMale = value; }
    QString UserDefinedFemaleTemplate() const override { return m_userFemale; }
    void setUserDefinedFemaleTemplate(const QString& value) override { m_userFemale = value; }

protected:
    // The built-in templates of another language; the rest is shared.
    CGreetingES(const char* module, QString generic, QString male, QString female);

private:
    void loadUserDefinedTemplates();
    QString replaceMetas(const QString& sTemplate, const CName& rName);

    const char* m_module;
    // Whether a name without a surname takes the generic built-in salutation.
    bool m_namelessIsGeneric = false;
    QString m_defaultGeneric;
    QString m_defaultMale;
    QString m_defaultFemale;
    QString m_userGeneric;
    QString m_userMale;
    QString m_userFemale;
};
