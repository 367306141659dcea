#include "model/careerdata/GIsis.h"
#include "core/CMemoMap.h"
#include "platform/isis/IsisFormat.h"
#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisSearch.h"

#include "CareerLogTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using IsisCommands::add;

// A small companies database: master file, field select table, records.
class CompaniesFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = IsisAppNew();
        m_space = IsisSpaNew(m_app);
        ASSERT_EQ(IsisSpaRecShelves(m_space, 2), 0);
        const QString fst = m_folder.filePath(QStringLiteral("emp.fst"));
        {
            QFile f(fst);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("10 0 v10\n");
        }
        ASSERT_EQ(IsisSpaFst(m_space, fst), 0);
        m_name = m_folder.filePath(QStringLiteral("emp"));
        IsisSpaMf(m_space, m_name);
        ASSERT_EQ(IsisSpaMfCreate(m_space), 0);
        for (const char* company : {"ALFA", "BETA", "GAMMA"}) {
            ASSERT_GT(IsisRecNew(m_space, 1), 0);
            ASSERT_EQ(IsisRecFieldUpdate(m_space, 1, add(10, QString::fromUtf8(company))), 0);
            ASSERT_EQ(IsisRecWrite(m_space, 1), 0);
        }
    }
    void TearDown() override { IsisAppDelete(m_app); }
    QString shelfText(int shelf) const
    {
        QString dump;
        const int n = IsisRecDump(m_space, shelf, dump, 1000);
        return dump.left(qMax(n, 0));
    }
    QTemporaryDir m_folder;
    QString m_name;
    int m_app = 0;
    int m_space = 0;
};

TEST_F(CompaniesFile, FullInversionThenSearchAndRead)
{
    IsisSpaIf(m_space, m_name);
    EXPECT_EQ(GIsis::isisFullInv(m_space), 0);

    EXPECT_EQ(GIsis::isisGetReg(m_app, m_space, 0, QStringLiteral("BETA")), 0);
    EXPECT_EQ(shelfText(0), QStringLiteral("<10>BETA</10>\r\n"));

    EXPECT_EQ(GIsis::isisGetReg(m_app, m_space, 0, QStringLiteral("DELTA")), -2);
    EXPECT_EQ(shelfText(0), QStringLiteral("<10>BETA</10>\r\n")); // the shelf stays as it was
    EXPECT_EQ(GIsis::isisGetReg(m_app, m_space, 0, QStringLiteral("(ALFA +")), -1);
}

TEST_F(CompaniesFile, FormatPiecesRunInTemporarySpacesAndAreRemembered)
{
    ASSERT_EQ(IsisRecRead(m_space, 0, 3), 0);
    CMemoMap memo;
    memo.Create(50);
    EXPECT_EQ(GIsis::formatBigSpec(QStringLiteral("{v10}{' / '}{v10}"), m_app, m_space, 0, memo, 65000),
              QStringLiteral("GAMMA / GAMMA"));
    ASSERT_EQ(IsisRecRead(m_space, 0, 1), 0);
    EXPECT_EQ(GIsis::formatBigSpec(QStringLiteral("{v10}{' / '}"), m_app, m_space, 0, memo, 65000),
              QStringLiteral("GAMMA / "));
    CMemoMap fresh;
    fresh.Create(50);
    EXPECT_EQ(GIsis::formatBigSpec(QStringLiteral("{v10}"), m_app, m_space, 0, fresh, 65000), QStringLiteral("ALFA"));
}

} // namespace

namespace {

TEST_F(CompaniesFile, LongSearchLogIsEmptiedAfterTheSearch)
{
    IsisSpaIf(m_space, m_name);
    ASSERT_EQ(GIsis::isisFullInv(m_space), 0);
    IsisSrcHeader header;
    for (int i = 1; i < 9000; ++i)
        ASSERT_EQ(IsisSrcSearch(m_space, 0, QStringLiteral("DELTA"), header), i);
    EXPECT_EQ(GIsis::isisGetReg(m_app, m_space, 0, QStringLiteral("ALFA")), 0); // search 9000: kept
    EXPECT_EQ(IsisSrcSearch(m_space, 0, QStringLiteral("DELTA"), header), 9001);
    EXPECT_EQ(GIsis::isisGetReg(m_app, m_space, 0, QStringLiteral("GAMMA")), 0); // search 9002: emptied after
    EXPECT_EQ(IsisSrcSearch(m_space, 0, QStringLiteral("DELTA"), header), 1);
    EXPECT_EQ(GIsis::isisGetReg(m_app, m_space, 0, QStringLiteral("DELTA")), -2);
}

} // namespace
