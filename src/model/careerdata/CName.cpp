#include "model/careerdata/CName.h"

#include "model/careerdata/GGreeting.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IGreeting.h"
#include "model/careerdata/INameTitle.h"
#include "model/careerdata/IVersion.h"
#include "core/CException.h"
#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"

void CName::Create(const QString& aFirstName, const QString& aLastName, const QString& aTitle,
                   const QString& aSuffix, EGender aGender,
                   const std::shared_ptr<INameTitle>& titles)
{
    m_firstName = aFirstName;
    m_lastName = aLastName;
    m_title = aTitle;
    m_suffix = aSuffix;
    m_gender = aGender;
    if (aGender != eUndetermined)
        return;
    m_gender = guarded("CName", "getGenderFromTitle", eMale, [&] {
        std::shared_ptr<INameTitle> strategy = titles;
        if (!strategy) {
            if (const auto version = GVersion::Current())
                strategy = version->NameTitle();
        }
        if (!strategy)
            raiseError(91, QStringLiteral("CName.getGenderFromTitle"),
                       QStringLiteral("No form-of-address strategy"));
        return strategy->getGender(m_title);
    });
}

QString CName::toString() const
{
    return QXUTIL::TrimEx(m_title + QLatin1Char(' ') + m_firstName + QLatin1Char(' ')
                          + m_lastName);
}

std::shared_ptr<CString> CName::ToCString() const
{
    return guarded("CName", "ToCString", std::shared_ptr<CString>(), [&] {
        return std::make_shared<CString>(toString());
    });
}

QString CName::Greeting() const
{
    return guarded("CName", "Greeting", QString(), [&] {
        const std::shared_ptr<IGreeting> greeting = GGreeting::makeGreeting();
        if (!greeting)
            raiseError(91, QStringLiteral("CName.Greeting"), QStringLiteral("No salutation maker"));
        return greeting->Exec(*this);
    });
}
