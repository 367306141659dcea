#include "model/careerdata/CJobSearchSituationPersister.h"

#include "model/careerdata/CVelmIsisDB.h"
#include "core/CException.h"
#include "core/CString.h"
#include "core/ErrorGuard.h"

#include <array>
#include <utility>

namespace {

using namespace CareerLogTag;

// Flags in the order each reading tests them, with the situation a set flag gives.
constexpr std::array<std::pair<int, int>, 6> exactOrder{{
    {FlagFirstJob, jssFirstJob},
    {FlagLongTermUnemployed, jssLongTermUnemployed},
    {FlagPeriodsOfUnemployment, jssPeriodsOfUnemployment},
    {FlagErraticJobs, jssErraticUnrelatedJobs},
    {FlagUnrelatedExperience, jssUnrelatedExperience},
    {FlagSomeExperience, jssShortConsistentExperience},
}};
constexpr std::array<std::pair<int, int>, 6> groupOrder{{
    {FlagFirstJob, jssFirstJob},
    {FlagSomeExperience, jssShortConsistentExperience},
    {FlagLongTermUnemployed, jssLongTermUnemployed},
    {FlagPeriodsOfUnemployment, jssPeriodsOfUnemployment},
    {FlagUnrelatedExperience, jssUnrelatedExperience},
    {FlagErraticJobs, jssErraticUnrelatedJobs},
}};

template <size_t N>
int firstSetFlag(CVelmIsisDB& db, const std::array<std::pair<int, int>, N>& order)
{
    for (const auto& [tag, situation] : order)
        if (CJobSearchSituationPersister::isFlagSet(db, tag))
            return situation;
    return jssLongConsistentHistory;
}

CVelmIsisDB& boundDb(const std::shared_ptr<CVelmIsisDB>& db)
{
    if (!db)
        raiseError(91, QStringLiteral("CJobSearchSituationPersister"),
                   QStringLiteral("No career-log database bound"));
    return *db;
}

} // namespace

void CJobSearchSituationPersister::Create(std::shared_ptr<CVelmIsisDB> IsisDB)
{
    m_db = std::move(IsisDB);
}

bool CJobSearchSituationPersister::isFlagSet(CVelmIsisDB& db, int tag)
{
    const auto value = db.getField(tag, CareerLogShelf::Stored, crlfAsStored);
    return value && value->Text() == CareerLogBool::True;
}

int CJobSearchSituationPersister::groupReading(CVelmIsisDB& db)
{
    return firstSetFlag(db, groupOrder);
}

int CJobSearchSituationPersister::exactReading(CVelmIsisDB& db)
{
    return firstSetFlag(db, exactOrder);
}

bool CJobSearchSituationPersister::offersRelatedExperience(int situation)
{
    return situation == jssFirstJob || situation == jssShortConsistentExperience;
}

int CJobSearchSituationPersister::JobSearchSituation() const
{
    return guarded("CJobSearchSituationPersister", "JobSearchSituation", 0,
                   [&] { return exactReading(boundDb(m_db)); });
}

void CJobSearchSituationPersister::setJobSearchSituation(int newJss)
{
    guarded("CJobSearchSituationPersister", "JobSearchSituation", [&] { store(boundDb(m_db), newJss); });
}

void CJobSearchSituationPersister::zapCurrentJSS(CVelmIsisDB& db)
{
    guarded("CJobSearchSituationPersister", "zapCurrentJSS", [&] {
        for (int tag = FirstJobSearchFlag; tag <= LastJobSearchFlag; ++tag)
            db.zapField(tag, CareerLogShelf::Stored);
    });
}

void CJobSearchSituationPersister::store(CVelmIsisDB& db, int newJss)
{
    zapCurrentJSS(db);
    auto set = [&db](int tag, QLatin1String value) { db.setField(QString(value), tag, CareerLogShelf::Stored); };
    switch (newJss) {
    case jssFirstJob:
        set(FlagFirstJob, CareerLogBool::True);
        break;
    case jssShortConsistentExperience:
        set(FlagSomeExperience, CareerLogBool::True);
        break;
    case jssLongTermUnemployed:
        set(FlagLongTermUnemployed, CareerLogBool::True);
        break;
    case jssLongConsistentHistory:
        for (int tag = FirstJobSearchFlag; tag <= LastJobSearchFlag; ++tag)
            set(tag, CareerLogBool::False);
        break;
    case jssErraticUnrelatedJobs:
        set(FlagSomeExperience, CareerLogBool::True);
        set(FlagErraticJobs, CareerLogBool::True);
        break;
    case jssPeriodsOfUnemployment:
        set(FlagSomeExperience, CareerLogBool::True);
        set(FlagPeriodsOfUnemployment, CareerLogBool::True);
        break;
    case jssUnrelatedExperience:
        set(FlagSomeExperience, CareerLogBool::True);
        set(FlagUnrelatedExperience, CareerLogBool::True);
        break;
    default:
        break;
    }
}
