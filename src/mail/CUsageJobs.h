#pragma once

#include "core/IDeserialize.h"
#include "core/ISerialize.h"

#include <QString>
#include <memory>
#include <vector>

class IUsageJob;

// The usage history: jobs oldest first, kept in a file as one "|"-joined text.
class CUsageJobs : public ISerialize, public IDeserialize {
public:
    void pushBack(std::shared_ptr<IUsageJob> job);
    qint32 Count() const { return static_cast<qint32>(m_jobs.size()); }
    bool IsEmpty() const { return m_jobs.empty(); }
    std::shared_ptr<IUsageJob> Item(qint32 index) const { return m_jobs.at(static_cast<size_t>(index)); }
    // "<ul>", a "<li>" line per job's description, "</ul>", joined with CR LF.
    QString Report() const;

    QString toText() const;
    // Replaces the list by the one the text describes (null jobs dropped); on a
    // failure the list stays as it was. False on a failure.
    bool loadFromText(const QString& text);

    bool serialize(const QString& sFilePath) override;
    bool deserialize(const QString& sFilePath) override;

private:
    std::vector<std::shared_ptr<IUsageJob>> m_jobs;
};
