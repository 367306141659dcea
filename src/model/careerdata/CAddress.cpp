#include "model/careerdata/CAddress.h"

#include "core/CStringList.h"
#include "core/ErrorGuard.h"

CAddress::CAddress() : m_lines(std::make_unique<CStringList>())
{
    for (int i = 0; i < 3; ++i)
        m_lines->AddTail(QString());
}

CAddress::~CAddress() = default;

QString CAddress::FirstLine() const { return m_lines->Item(1); }
QString CAddress::SecondLine() const { return m_lines->Item(2); }
QString CAddress::ThirdLine() const { return m_lines->Item(3); }

void CAddress::setFirstLine(const QString& aFirstLine)
{
    guarded("CAddress", "FirstLine", [&] { m_lines->setItem(1, aFirstLine); });
}

void CAddress::setSecondLine(const QString& aSecondLine)
{
    guarded("CAddress", "SecondLine", [&] { m_lines->setItem(2, aSecondLine); });
}

void CAddress::setThirdLine(const QString& aThirdLine)
{
    guarded("CAddress", "ThirdLine", [&] { m_lines->setItem(3, aThirdLine); });
}

QString CAddress::conCatWith(const QString& separator) const
{
    return guarded("CAddress", "conCatWith", QString(), [&] { return m_lines->ConCat(separator); });
}
