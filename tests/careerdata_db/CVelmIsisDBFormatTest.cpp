#include "model/careerdata/CVelmIsisDB.h"
#include "core/CStringList.h"
#include "platform/isis/IsisLib.h"

#include "CareerLogTestSupport.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CareerLogFormat : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = std::make_shared<CVelmIsisDB>();
        ASSERT_TRUE(m_db->Create(m_folder.filePath(QStringLiteral("CLog.mst"))));
    }
    // Changes a field behind the database's back: only the piece cache can
    // then explain an unchanged output.
    void rawReplace(int tag, const QString& text, int shelf = 0)
    {
        ASSERT_EQ(IsisRecFieldUpdate(m_db->hSpace(), shelf,
                                     QLatin1Char('d') + QString::number(tag) + IsisCommands::add(tag, text)),
                  0);
    }
    CStringList& pieces(std::initializer_list<const char*> texts)
    {
        m_pieces = std::make_shared<CStringList>();
        for (const char* t : texts)
            m_pieces->AddTail(QString::fromUtf8(t));
        return *m_pieces;
    }
    std::shared_ptr<CStringList> m_pieces;
    QTemporaryDir m_folder;
    std::shared_ptr<CVelmIsisDB> m_db;
};

TEST_F(CareerLogFormat, DecodesOutputAsAsked)
{
    m_db->setField(QStringLiteral("a#(b)"), 24, 0);
    EXPECT_EQ(m_db->format(QStringLiteral("v24"), 0, false, 4), QStringLiteral("a#\x14" "b\x13"));
    EXPECT_EQ(m_db->format(QStringLiteral("v24"), 0, true, 4), QStringLiteral("a#(b)"));

    m_db->setField(QStringLiteral("l1\r\nl2"), 66, 0);
    EXPECT_EQ(m_db->format(QStringLiteral("v66"), 0, true, 2), QStringLiteral("l1<br>l2"));
    EXPECT_EQ(m_db->format(QStringLiteral("v66"), 0, true, 0), QStringLiteral("l1\r\nl2"));
    EXPECT_EQ(m_db->format(QStringLiteral("v66"), 0, true, 4), QStringLiteral("l1\\par l2"));

    m_db->setField(QStringLiteral("a..b,,c;;d. .e"), 26, 0);
    EXPECT_EQ(m_db->format(QStringLiteral("v26"), 0, true, 4), QStringLiteral("a.b,c;d.e"));
}

TEST_F(CareerLogFormat, BadFormatIsReportedAndGivesNothing)
{
    TestSupport::ReportRecorder reports;
    EXPECT_EQ(m_db->format(QStringLiteral("v24,'unclosed"), 0, true, 4), QString());
    EXPECT_TRUE(reports.hasReport("CVelmIsisDB", "format"));
}

TEST_F(CareerLogFormat, PiecesAreCachedUntilTheNextChange)
{
    m_db->setField(QStringLiteral("Ann"), 10, 0);
    m_db->setField(QStringLiteral("ann@example.org"), 24, 0);
    auto& list = pieces({"v10", "' | '", "v24"});
    EXPECT_EQ(m_db->formatBigSpec(list, 0, true, 4), QStringLiteral("Ann | ann@example.org"));

    rawReplace(10, QStringLiteral("Bea"));
    EXPECT_EQ(m_db->formatBigSpec(list, 0, true, 4), QStringLiteral("Ann | ann@example.org"));

    m_db->setField(QStringLiteral("bea@example.org"), 24, 0); // any update renews every piece
    EXPECT_EQ(m_db->formatBigSpec(list, 0, true, 4), QStringLiteral("Bea | bea@example.org"));

    rawReplace(10, QStringLiteral("Cid"));
    m_db->zapShelf(2);
    EXPECT_EQ(m_db->formatBigSpec(list, 0, true, 4), QStringLiteral("Cid | bea@example.org"));
}

TEST_F(CareerLogFormat, CachedPieceIsKeptApartByShelfAndDecoding)
{
    m_db->setField(QStringLiteral("(stored)"), 10, 0);
    m_db->copyShelf(0, 1);
    m_db->setField(QStringLiteral("(working)"), 10, 1);
    auto& list = pieces({"v10"});
    EXPECT_EQ(m_db->formatBigSpec(list, 0, true, 4), QStringLiteral("(stored)"));
    EXPECT_EQ(m_db->formatBigSpec(list, 1, true, 4), QStringLiteral("(working)"));
    EXPECT_EQ(m_db->formatBigSpec(list, 0, false, 4), QStringLiteral("\x14stored\x13"));
    EXPECT_EQ(m_db->formatBigSpec(list, 0, true, 4), QStringLiteral("(stored)"));
}

TEST_F(CareerLogFormat, CopyingAShelfRenewsTheCache)
{
    m_db->setField(QStringLiteral("first"), 10, 0);
    auto& list = pieces({"v10"});
    m_db->zapShelf(1);
    m_db->copyShelf(0, 1);
    EXPECT_EQ(m_db->formatBigSpec(list, 1, true, 4), QStringLiteral("first"));
    rawReplace(10, QStringLiteral("second"));
    m_db->copyShelf(0, 1);
    EXPECT_EQ(m_db->formatBigSpec(list, 1, true, 4), QStringLiteral("second"));
}

} // namespace
