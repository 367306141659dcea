#include "model/careerdata/CNameParser.h"

#include "model/careerdata/CName.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/INameTitle.h"
#include "model/careerdata/IVersion.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"

CNameParser::CNameParser(NameRulesSource rules, std::shared_ptr<INameTitle> titles)
    : m_rules(std::move(rules)), m_titles(std::move(titles))
{
}

CNameParser::~CNameParser() = default;

void CNameParser::Parse(const QString& sInput)
{
    const bool done = guarded("CNameParser", "Parse", false, [&] {
        std::shared_ptr<INameRules> rules;
        if (m_rules)
            rules = m_rules();
        else if (const auto version = GVersion::Current())
            rules = version->NameRules();
        if (!rules)
            raiseError(91, QStringLiteral("CNameParser.Parse"),
                       QStringLiteral("No name rules"));
        rules->analize(sInput);
        m_isWeird = rules->IsWeird();
        m_suffix = rules->SUFFIX();
        m_forename = rules->FirstName();
        m_surname = rules->LastName();
        m_treatment = rules->Treatment();
        return true;
    });
    if (!done)
        m_isWeird = true;
}

CName CNameParser::getName() const
{
    CName name;
    name.Create(m_forename, QXUTIL::TrimEx(m_surname), m_treatment, m_suffix, eUndetermined,
                m_titles);
    return name;
}
