/*
 * Checks rounding, zero trimming and the reading of typed numbers. Number reading must not depend
 * on the user's locale, so the same inputs run under a Spanish and an American one.
 */
#include "core/GLocale.h"
#include "core/GMath.h"

#include <gtest/gtest.h>

struct RoundCase {
    double x;
    double floor;
    double ceiling;
};

// The true floor and ceiling: a whole number is its own.
TEST(GMath, FloorAndCeiling)
{
    const RoundCase cases[] = {
        {3.7, 3, 4}, {3.2, 3, 4}, {3, 3, 3}, {-3, -3, -3}, {-3.5, -4, -3}, {0, 0, 0}, {-0.5, -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(GMath::floor(c.x), c.floor) << c.x;
        EXPECT_DOUBLE_EQ(GMath::ceiling(c.x), c.ceiling) << c.x;
    }
}

TEST(GMath, TrimLeftZeroesTrimsTheEnd)
{
    // Zeroes are taken from the right end: "500" becomes "5", "000" becomes empty, and the leading
    // zero of "05" stays.
    EXPECT_EQ(GMath::trimLeftZeroes(QStringLiteral("500")), QStringLiteral("5"));
    EXPECT_EQ(GMath::trimLeftZeroes(QStringLiteral("000")), QString());
    EXPECT_EQ(GMath::trimLeftZeroes(QStringLiteral("05")), QStringLiteral("05"));
}

struct DecimalCase {
    const char* typed;
    double expected;
};

TEST(GMathToDouble, AcceptsEitherDecimalSeparatorInAnyLocale)
{
    // Text that is no number gives 0. With both separators present, "1.234,5" reads as 1.5, not
    // 1234.5.
    const DecimalCase cases[] = {
        {"0,5", 0.5},  {"0.5", 0.5},   {"-0,5", -0.5}, {"-0.5", -0.5}, {"abc", 0.0},
        {"12", 12.0},  {"7,25", 7.25}, {"7.250", 7.25}, {"3,0", 3.0}, {"1.234,5", 1.5},
        {",5", 0.5},   {"-,5", -0.5},  {"", 0.0},      {"8 ", 8.0},   {"1e2", 100.0},
    };
    for (const QLocale& locale : {QLocale(QLocale::Spanish, QLocale::Spain),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        GLocale::setUserLocale(locale);
        for (const auto& c : cases)
            EXPECT_DOUBLE_EQ(GMath::toDouble(QString::fromUtf8(c.typed)), c.expected)
                << c.typed << " in " << locale.name().toStdString();
    }
    // The user locale outlives this test, so it is put back for those that run later.
    GLocale::resetUserLocale();
}

TEST(GMath, ReadsAsNumberIsTheSameEverywhere)
{
    // A sign, outer blanks, an exponent or a bare leading separator are accepted, but inner
    // blanks, currency signs and an exponent without digits before it are not.
    for (const char* yes : {"10", "010", "-1", "+2", "2,5", "2.5", " 3 ", "1e5", ",5", "1.000,5"})
        EXPECT_TRUE(GMath::readsAsNumber(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"", "abc", "1a", "-", "1-2", "$5", "e5", "1 2"})
        EXPECT_FALSE(GMath::readsAsNumber(QString::fromUtf8(no))) << no;
}
