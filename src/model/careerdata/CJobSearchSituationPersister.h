#pragma once

#include "model/careerdata/CareerLogLayout.h"
#include "core/GVariant.h"

#include <memory>

class CVelmIsisDB;

// Reads and writes the job-search situation in the flag fields 102 to 107 of
// the stored record, exactly (the wizard's situation page reads through it).
class CJobSearchSituationPersister : public virtual IObject {
public:
    void Create(std::shared_ptr<CVelmIsisDB> IsisDB);

    // The exact reading: 0 to 6, 3 when no flag is set.
    int JobSearchSituation() const;
    // Deletes the six flags and writes the pattern of the situation; nothing is
    // committed. A value outside 0 to 6 only deletes.
    void setJobSearchSituation(int newJss);

    // Shared with the personal information, which reads by group and writes alike.
    static bool isFlagSet(CVelmIsisDB& db, int tag);
    // The group reading: situations 4, 5 and 6 read as 1.
    static int groupReading(CVelmIsisDB& db);
    // The exact reading of a database, as JobSearchSituation gives it.
    static int exactReading(CVelmIsisDB& db);
    // Whether the career-log wizard offers the related experience (internships and
    // work around the studies) to a person in this situation: to a first job and a
    // short experience only.
    static bool offersRelatedExperience(int situation);
    static void store(CVelmIsisDB& db, int newJss);

private:
    static void zapCurrentJSS(CVelmIsisDB& db);

    std::shared_ptr<CVelmIsisDB> m_db;
};
