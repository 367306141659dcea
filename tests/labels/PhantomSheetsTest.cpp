// A catalogue whose control record and cross-reference file claim far more
// sheets than its master file holds (a damaged or forged data folder) lists
// only what can be there, and the stored sheets stay where they were.
#include "OwnDataFolder.h"

#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisMstLayout.h"
#include "printing/CLabels.h"
#include "services/GApp.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Grows the catalogue at base to claim `sheets` records, none of them stored.
void claimSheets(const QString& base, qint32 sheets)
{
    using namespace IsisMstLayout;
    QFile mst(base + QStringLiteral(".mst"));
    ASSERT_TRUE(mst.open(QIODevice::ReadWrite));
    Control c;
    ASSERT_EQ(decodeControl(mst.read(ControlSize), mst.size(), c), 0);
    c.nxtmfn = sheets + 1;
    ASSERT_TRUE(mst.seek(0));
    ASSERT_EQ(mst.write(encodeControl(c).left(32)), 32);
    mst.close();
    QFile old(base + QStringLiteral(".xrf"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    QByteArray xrf = old.readAll();
    old.close();
    const qint32 blocks = xrfBlockOf(c.nxtmfn);
    QByteArray grown;
    for (qint32 b = 1; b <= blocks; ++b)
        grown += xrfBlock(b, b == blocks);
    // The first block keeps the pointers of the stored sheets.
    grown.replace(4, BlockSize - 4, xrf.mid(4, BlockSize - 4));
    QFile out(base + QStringLiteral(".xrf"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(grown), grown.size());
}

} // namespace

TEST(PhantomSheets, OnlyTheSheetsTheMasterFileCanHoldAreListed)
{
    OwnDataFolder folder;
    QDir().mkpath(GApp::DataFolder());
    const int app = IsisAppNew();
    const QString base = QDir(GApp::DataFolder()).filePath(QStringLiteral("fantasmas"));
    QString firstName;
    {
        CLabels made;
        made.Create(app, base);
        ASSERT_GE(made.Count(), 1);
        firstName = made.Item(1)->Name();
    }
    claimSheets(base, 300000);
    CLabels labels;
    labels.Create(app, base);
    EXPECT_GE(labels.Count(), 1);
    EXPECT_LT(labels.Count(), 100) << "a master file of a few hundred bytes holds no 300,000 sheets";
    ASSERT_TRUE(labels.Item(1));
    EXPECT_EQ(labels.Item(1)->Name(), firstName);
    IsisAppDelete(app);
}
