/*
 * Stores a job search situation as the flag fields 102 to 107 of a database and reads it back in
 * two ways, exactly and by group. The fixture creates a database in a temporary folder and binds a
 * persister to it; the tests then write through the persister or straight into the fields. Two
 * tests commit and open the same file with a second object, to see what an opening does to the
 * flags.
 */
#include "model/careerdata/CJobSearchSituationPersister.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "core/CString.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The flags 102 to 107 as "t", "nil" or "" (absent), in tag order.
QStringList flagsOf(CVelmIsisDB& db)
{
    QStringList flags;
    // The index in the result is the tag less 102, so the third entry is tag 104.
    for (int tag = 102; tag <= 107; ++tag)
        flags << db.getField(tag, 0, 4)->Text();
    return flags;
}

class JobSearchSituation : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = std::make_shared<CVelmIsisDB>();
        ASSERT_TRUE(m_db->Create(m_folder.filePath(QStringLiteral("CLog.mst"))));
        m_persister.Create(m_db);
    }
    // Declared first and so destroyed last: the folder outlasts the database object and the
    // persister.
    QTemporaryDir m_folder;
    std::shared_ptr<CVelmIsisDB> m_db;
    CJobSearchSituationPersister m_persister;
};

TEST_F(JobSearchSituation, EachSituationHasItsFlagPatternAndReadings)
{
    struct Case { int situation; QStringList flags; int exact; int group; };
    const QString t = QStringLiteral("t"), nil = QStringLiteral("nil"), none;
    // Situations 4, 5 and 6 set 103 and one flag more, which is 107, 105 or 106, so they read
    // exactly as themselves but fall into group 1. Both readings give 3 when no flag is "t", which
    // is why 9, which writes no flag, reads as 3.
    const Case cases[] = {
        {0, {t, none, none, none, none, none}, 0, 0},
        {1, {none, t, none, none, none, none}, 1, 1},
        {2, {none, none, t, none, none, none}, 2, 2},
        {3, {nil, nil, nil, nil, nil, nil}, 3, 3},
        {4, {none, t, none, none, none, t}, 4, 1},
        {5, {none, t, none, t, none, none}, 5, 1},
        {6, {none, t, none, none, t, none}, 6, 1},
        {9, {none, none, none, none, none, none}, 3, 3},
    };
    for (const auto& c : cases) {
        m_persister.setJobSearchSituation(jssErraticUnrelatedJobs); // something to replace
        m_persister.setJobSearchSituation(c.situation);
        EXPECT_EQ(flagsOf(*m_db), c.flags) << c.situation;
        EXPECT_EQ(m_persister.JobSearchSituation(), c.exact) << c.situation;
        EXPECT_EQ(CJobSearchSituationPersister::groupReading(*m_db), c.group) << c.situation;
    }
}

TEST_F(JobSearchSituation, OnlyAnExactLowerCaseTIsSet)
{
    struct Case { const char* text; int exact; };
    // Tag 104 alone reads as 2 when it counts as set, so a 3 shows that the text was not accepted.
    const Case cases[] = {{"T", 3}, {"t ", 3}, {" t", 3}, {"nil", 3}, {"true", 3}, {"t", 2}};
    for (const auto& c : cases) {
        m_db->zapShelf(0);
        m_db->setField(QString::fromUtf8(c.text), 104, 0);
        EXPECT_EQ(m_persister.JobSearchSituation(), c.exact) << c.text;
        EXPECT_EQ(CJobSearchSituationPersister::groupReading(*m_db), c.exact) << c.text;
    }
}

TEST_F(JobSearchSituation, FirstJobWinsOverSomeExperience)
{
    m_db->setField(QStringLiteral("t"), 102, 0);
    m_db->setField(QStringLiteral("t"), 103, 0);
    // Both flags hold "t", and 102 decides in both readings.
    EXPECT_EQ(m_persister.JobSearchSituation(), 0);
    EXPECT_EQ(CJobSearchSituationPersister::groupReading(*m_db), 0);
}

TEST_F(JobSearchSituation, StoredNilFlagsSurviveTheNextOpening)
{
    m_persister.setJobSearchSituation(jssLongConsistentHistory);
    m_db->Commit();
    auto again = std::make_shared<CVelmIsisDB>();
    ASSERT_TRUE(again->Create(m_folder.filePath(QStringLiteral("CLog.mst"))));
    EXPECT_EQ(flagsOf(*again), QStringList(6, QStringLiteral("nil")));
}

TEST_F(JobSearchSituation, OutOfRangeSituationIsSetRightAtTheNextOpening)
{
    m_db->setField(QStringLiteral("^nAnn"), 10, 0);
    m_persister.setJobSearchSituation(9);
    m_db->Commit();
    auto again = std::make_shared<CVelmIsisDB>();
    ASSERT_TRUE(again->Create(m_folder.filePath(QStringLiteral("CLog.mst"))));
    // Situation 9 left the six flags absent, and the opening filled them with "nil". Both forms
    // read as 3, so the reading stays the same.
    EXPECT_EQ(flagsOf(*again), QStringList(6, QStringLiteral("nil")));
}

TEST(JobSearchSituationUnbound, ReportsAndReadsZero)
{
    TestSupport::ReportRecorder reports;
    // Without Create the persister has no database. The 0 it then reads is also a valid situation,
    // so the report is what tells the two apart.
    CJobSearchSituationPersister persister;
    EXPECT_EQ(persister.JobSearchSituation(), 0);
    persister.setJobSearchSituation(1);
    EXPECT_TRUE(reports.hasReport("CJobSearchSituationPersister", "JobSearchSituation"));
}

} // namespace
