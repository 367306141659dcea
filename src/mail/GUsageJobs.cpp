/*
 * Keeps one usage history for the whole program and makes its jobs, either filled from a
 * string-table template and appended, or rebuilt from saved text whose own class tag picks the
 * type.
 */
#include "mail/GUsageJobs.h"

#include "core/GString.h"
#include "mail/CEmailJob.h"
#include "mail/CNullUsageJob.h"
#include "mail/CUsageJob.h"
#include "mail/CUsageJobs.h"

namespace {
const int kEmailedTemplate = 8113;

std::shared_ptr<CUsageJobs>& jobs()
{
    static std::shared_ptr<CUsageJobs> list;
    return list;
}
} // namespace

namespace GUsageJobs {

void init()
{
    jobs() = std::make_shared<CUsageJobs>();
}

std::shared_ptr<CUsageJobs> UsageJobs()
{
    // A caller gets a list even when init never ran; a later init swaps in an empty one, and
    // whoever still holds the old pointer keeps the old list.
    if (!jobs())
        init();
    return jobs();
}

void addJob(const QString& package, int resourceId)
{
    auto job = std::make_shared<CUsageJob>();
    job->Create(package, GString::rcString(resourceId));
    UsageJobs()->pushBack(job);
}

void addEmailJob(const QString& package, const QString& recipient)
{
    UsageJobs()->pushBack(makeEmailJob(package, recipient));
}

std::shared_ptr<IUsageJob> makeEmailJob(const QString& package, const QString& recipient)
{
    auto job = std::make_shared<CEmailJob>();
    job->Create(QStringLiteral("^p") + CUsageJob::escape(package) + QStringLiteral("^e") + CUsageJob::escape(recipient),
                GString::rcString(kEmailedTemplate));
    return job;
}

std::shared_ptr<IUsageJob> loadUsageJobFromString(const QString& text)
{
    // A missing or unknown class name gives the null job, so the caller gets an object for every
    // text.
    const QString kind = CUsageJob::subField(text, QLatin1Char('c'));
    std::shared_ptr<IUsageJob> job;
    if (kind == QLatin1String("CEmailJob"))
        job = std::make_shared<CEmailJob>();
    else if (kind == QLatin1String("CUsageJob"))
        job = std::make_shared<CUsageJob>();
    else
        job = std::make_shared<CNullUsageJob>();
    job->loadFromString(text);
    return job;
}

} // namespace GUsageJobs
