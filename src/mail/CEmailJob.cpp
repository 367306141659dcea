#include "mail/CEmailJob.h"

void CEmailJob::Create(const QString& PresentationPackage, const QString& DescriptionTemplate)
{
    m_recipient = CUsageJob::subField(PresentationPackage, QLatin1Char('e'));
    m_job.Create(CUsageJob::subField(PresentationPackage, QLatin1Char('p')),
                 QString(DescriptionTemplate).replace(QLatin1String("%recipient"), m_recipient));
}

QString CEmailJob::serializeToString() const
{
    QString text = m_job.serializeToString();
    text.replace(0, QStringLiteral("^cCUsageJob").size(), QStringLiteral("^cCEmailJob"));
    return text + QStringLiteral("^e") + CUsageJob::escape(m_recipient);
}

void CEmailJob::loadFromString(const QString& Representation)
{
    m_recipient = CUsageJob::subField(Representation, QLatin1Char('e'));
    m_job.loadFromString(Representation);
}
