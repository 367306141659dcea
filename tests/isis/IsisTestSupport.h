#pragma once

#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisRecord.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// An application and a space with `shelves` record shelves, bound to a new
// master file "db" in a private temporary folder; all released at the end.
class IsisFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        app = IsisAppNew();
        space = IsisSpaNew(app);
        ASSERT_GT(app, 0);
        ASSERT_GT(space, 0);
        ASSERT_EQ(IsisSpaRecShelves(space, 3), 0);
        base = dir.filePath("db");
        ASSERT_EQ(IsisSpaMf(space, base), -209);
        ASSERT_EQ(IsisSpaMfCreate(space), 0);
    }
    void TearDown() override { IsisAppDelete(app); }

    // Writes a new record with the fields given; returns its number.
    int writeNew(const std::vector<IsisField>& fields, int shelf = 0)
    {
        const int mfn = IsisRecNew(space, shelf);
        for (const IsisField& f : fields)
            EXPECT_EQ(IsisRecFieldAppend(space, shelf, f.tag, f.data), 0);
        EXPECT_EQ(IsisRecWrite(space, shelf), 0);
        return mfn;
    }

    QString field(int tag, int occ, int shelf = 0)
    {
        QString buffer;
        const int n = IsisRecField(space, shelf, tag, occ, buffer, 1 << 20);
        return n < 0 ? QStringLiteral("<%1>").arg(n) : buffer.left(n);
    }

    QTemporaryDir dir;
    int app = 0;
    int space = 0;
    QString base;
};
