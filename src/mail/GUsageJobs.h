#pragma once

#include <QString>
#include <memory>

class CUsageJobs;
class IUsageJob;

// The application's usage history.
namespace GUsageJobs {
// Makes the history (a new empty list).
void init();
// The history; made on first use when init was not called.
std::shared_ptr<CUsageJobs> UsageJobs();
// Appends a plain job described by the string-table template of that id.
void addJob(const QString& package, int resourceId);
void addEmailJob(const QString& package, const QString& recipient);
std::shared_ptr<IUsageJob> makeEmailJob(const QString& package, const QString& recipient);
// By the text's "^c": an e-mail job, a plain job or the null job, loaded from the text.
std::shared_ptr<IUsageJob> loadUsageJobFromString(const QString& text);
} // namespace GUsageJobs
