/*
 * Keeps usage jobs in the order they were added, renders them as an HTML list and stores them as
 * one text. serialize and deserialize move the output of toText and the input of loadFromText
 * through a file, so both share one format.
 */
#include "mail/CUsageJobs.h"

#include "core/CDeserializer.h"
#include "core/CSerializer.h"
#include "mail/GUsageJobs.h"
#include "mail/IUsageJob.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

void CUsageJobs::pushBack(std::shared_ptr<IUsageJob> job)
{
    // Null pointers are dropped here, so the loops can dereference each entry without a check.
    if (job)
        m_jobs.push_back(std::move(job));
}

QString CUsageJobs::Report() const
{
    QStringList lines{QStringLiteral("<ul>")};
    for (const auto& job : m_jobs)
        // A description holds a dispatch's name: text, never markup.
        lines << QStringLiteral("<li>") + job->Description().toHtmlEscaped();
    lines << QStringLiteral("</ul>");
    return lines.join(QStringLiteral("\r\n"));
}

QString CUsageJobs::toText() const
{
    QStringList items;
    for (const auto& job : m_jobs)
        items << job->serializeToString();
    // The separator is unambiguous for CUsageJob, whose escape turns "|" into "%7C".
    return items.join(QLatin1Char('|'));
}

bool CUsageJobs::loadFromText(const QString& text)
{
    try {
        // Jobs are collected aside and moved in only once the whole text has been parsed, so an
        // exception halfway leaves m_jobs untouched.
        std::vector<std::shared_ptr<IUsageJob>> loaded;
        for (const QString& item : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            auto job = GUsageJobs::loadUsageJobFromString(item);
            if (!job->isNull())
                loaded.push_back(std::move(job));
        }
        m_jobs = std::move(loaded);
        return true;
    } catch (...) {
        return false;
    }
}

bool CUsageJobs::serialize(const QString& sFilePath)
{
    try {
        CSerializer out;
        out.Create(sFilePath);
        out.PutString(toText());
        return out.Close();
    } catch (...) {
        return false;
    }
}

bool CUsageJobs::deserialize(const QString& sFilePath)
{
    try {
        if (!QFileInfo(sFilePath).isFile())
            return false;
        // The inner scope destroys the reader before parsing begins.
        QString text;
        {
            CDeserializer in;
            in.Create(sFilePath);
            text = in.GetString();
        }
        return loadFromText(text);
    } catch (...) {
        return false;
    }
}
