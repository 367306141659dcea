// The print-format routines over a space's shelves.
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisFormat.h"
#include "platform/isis/IsisLib.h"

#include <gtest/gtest.h>

// Each test starts with a new app and a space of two shelves, numbered 0 and 1. Shelf 1 gets one
// field 10 with subfields n and a, and two occurrences of field 60. Shelf 0 stays empty, and 2 is
// the first number out of range.
class FormatRoutines : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = IsisAppNew();
        space = IsisSpaNew(app);
        ASSERT_EQ(IsisSpaRecShelves(space, 2), 0);
        ASSERT_EQ(IsisRecDummy(space, 1), 0);
        ASSERT_EQ(IsisRecFieldAppend(space, 1, 10, QStringLiteral("^nAna^aRuiz")), 0);
        ASSERT_EQ(IsisRecFieldAppend(space, 1, 60, QStringLiteral("Inglés")), 0);
        ASSERT_EQ(IsisRecFieldAppend(space, 1, 60, QStringLiteral("Francés")), 0);
    }
    void TearDown() override { IsisAppDelete(app); }

    // Folds the result into one string: a negative return is an error code and comes back as
    // <code>; otherwise it is the length of the text, and the buffer is read no further than that.
    QString format(int shelf = 1, int size = 1000)
    {
        QString buffer;
        const int n = IsisRecFormat(space, shelf, buffer, size);
        return n < 0 ? QStringLiteral("<%1>").arg(n) : buffer.left(n);
    }

    int app = 0;
    int space = 0;
};

TEST_F(FormatRoutines, FormatsTheRecordOfAShelf)
{
    EXPECT_EQ(format(), QStringLiteral("<%1>").arg(IsisCode::NoFormat));
    // v10^n gives Ana, the literal a blank, v10^a Ruiz and / the line break; the group then
    // repeats over field 60 with a comma between its two occurrences.
    ASSERT_EQ(IsisSpaPft(space, "v10^n ' ' v10^a / (v60+|, |)"), 0);
    EXPECT_TRUE(IsisSpaFormatError(space).isEmpty());
    EXPECT_EQ(format(), QStringLiteral("Ana Ruiz\r\nInglés, Francés"));
    EXPECT_EQ(format(0), QStringLiteral(" \r\n"));   // an empty shelf: the literal and the line break
    EXPECT_EQ(format(1, 3), QStringLiteral("Ana"));  // cut to the buffer's size
    EXPECT_EQ(format(2), QStringLiteral("<%1>").arg(IsisCode::BadShelf));
    EXPECT_EQ(format(1, -1), QStringLiteral("<%1>").arg(IsisCode::BadArgument));

    // The extended pair shares the space's one format.
    ASSERT_EQ(IsisSpaPftCisis(space, "f(nocc(v60))"), 0);
    QString buffer;
    // nocc counts the two occurrences of field 60, so the text is "2" and the returned length 1.
    EXPECT_EQ(IsisRecFormatCisis(space, 1, buffer, 10), 1);
    EXPECT_EQ(buffer.left(1), QStringLiteral("2"));
    EXPECT_EQ(format(), QStringLiteral("2"));
}

TEST_F(FormatRoutines, AFormatThatDoesNotCompileLeavesNoFormat)
{
    ASSERT_EQ(IsisSpaPft(space, "v10"), 0);
    // The + is the fifth character and has nothing after it.
    EXPECT_EQ(IsisSpaPft(space, "v10 +"), IsisCode::FormatSyntax);
    EXPECT_EQ(format(), QStringLiteral("<%1>").arg(IsisCode::FormatSyntax)); // not the older format
    EXPECT_TRUE(IsisSpaFormatError(space).startsWith(QLatin1String("print format error at position 5")));
    EXPECT_EQ(IsisSpaPft(987654, "v10"), IsisCode::BadSpace);
    QString buffer;
    EXPECT_EQ(IsisRecFormat(987654, 0, buffer, 10), IsisCode::BadSpace);
}
