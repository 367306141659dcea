#include "shell/CGreetingES.h"

#include "model/careerdata/CName.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/QXUTIL.h"
#include "services/CRegistry.h"
#include "services/GApp.h"

CGreetingES::CGreetingES()
    : CGreetingES("CGreetingES", GString::rcString(48760), GString::rcString(48761), GString::rcString(48762))
{
    m_namelessIsGeneric = true;
}

CGreetingES::CGreetingES(const char* module, QString generic, QString male, QString female)
    : m_module(module), m_defaultGeneric(std::move(generic)), m_defaultMale(std::move(male)), m_defaultFemale(std::move(female))
{
    loadUserDefinedTemplates();
}

void CGreetingES::loadUserDefinedTemplates()
{
    guarded(m_module, "loadUserDefinedTemplates", [&] {
        CRegistry registry;
        if (!registry.OpenKey(GApp::RegistryRootKey()))
            return;
        m_userGeneric = registry.ReadString(QStringLiteral("GenericTemplate"));
        m_userMale = registry.ReadString(QStringLiteral("MaleTemplate"));
        m_userFemale = registry.ReadString(QStringLiteral("FemaleTemplate"));
    });
}

bool CGreetingES::HasUserDefinedTemplates()
{
    return guarded(m_module, "IGreeting_HasUserDefinedTemplates", false, [&] {
        CRegistry registry;
        if (!registry.OpenKey(GApp::RegistryRootKey()))
            return false;
        return registry.ReadBoolean(QStringLiteral("HasUserDefinedTemplates"));
    });
}

QString CGreetingES::Exec(const CName& rName)
{
    return guarded(m_module, "IGreeting_Exec", QString(), [&] {
        const bool own = HasUserDefinedTemplates();
        // An empty template of the user's gives an empty salutation: no fall-back.
        QString chosen;
        switch (rName.Gender()) {
        case eUndetermined:
            chosen = own ? m_userGeneric : m_defaultGeneric;
            break;
        case eMale:
            chosen = own ? m_userMale : m_defaultMale;
            break;
        default:
            chosen = own ? m_userFemale : m_defaultFemale;
            break;
        }
        // A built-in salutation that names the surname cannot be made without one.
        if (!own && m_namelessIsGeneric && rName.LastName().trimmed().isEmpty()
            && chosen.contains(QLatin1String("{surname}")))
            chosen = m_defaultGeneric;
        return replaceMetas(chosen, rName);
    });
}

QString CGreetingES::replaceMetas(const QString& sTemplate, const CName& rName)
{
    return guarded(m_module, "replaceMetas", QString(), [&] {
        const QString withName =
            QXUTIL::ReplaceString(sTemplate, QStringLiteral("{name}"), rName.FirstName());
        return QXUTIL::ReplaceString(withName, QStringLiteral("{surname}"), rName.LastName());
    });
}
