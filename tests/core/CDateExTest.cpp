/*
 * Checks date values, their locale-dependent texts and the locale helpers, mostly on 3 April 2005,
 * where swapping day and month still gives a real date and so would show up as a wrong value.
 * Tests whose result depends on the user's locale set it through a scoped guard, which keeps the
 * global setting from leaking into the next test. Where bad input is tried, a ReportRecorder is
 * already alive during the call, and the test then asks it for the class and method names of the
 * report. Lists that come back inside a variant are unpacked with GVariant::elements before they
 * are compared.
 */
#include "ReportRecorder.h"

#include "core/CDateEx.h"
#include "core/CFecha.h"
#include "core/CLocale.h"
#include "core/CNever.h"
#include "core/GLocale.h"

#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

namespace {

// Pins the user's locale for one test.
class PinnedLocale {
public:
    // The constructor does not remember the locale it replaces and the destructor resets the
    // setting, so guards must follow one another and not nest. A guard also needs a variable name:
    // an unnamed temporary would end with its own statement.
    explicit PinnedLocale(const QLocale& locale) { GLocale::setUserLocale(locale); }
    ~PinnedLocale() { GLocale::resetUserLocale(); }
};

const QLocale spanish(QLocale::Spanish, QLocale::Spain);
const QLocale american(QLocale::English, QLocale::UnitedStates);

} // namespace

// The arguments are day, month, year by position. Spanish writes the day first and American
// English the month first, so if the date went through locale text, one of the two rounds would
// give 4 March.
TEST(CDateEx, NewDayIgnoresTheLocalesOrderOfDayAndMonth)
{
    for (const QLocale& locale : {spanish, american}) {
        PinnedLocale pinned(locale);
        SCOPED_TRACE(locale.name().toStdString());
        CDateEx date;
        date.newDay(3, 4, 2005);
        EXPECT_EQ(date.asDate(), QDate(2005, 4, 3)) << locale.name().toStdString();
        EXPECT_EQ(date.ISODateFormat(), QStringLiteral("20050403"));
        EXPECT_EQ(date.Day(), 3);
        EXPECT_EQ(date.MonthNumber(), 4);
        EXPECT_EQ(date.Year(), 2005);
        // The result is a number, not a padded text: 2005 gives 5, and 2000 gives 0 in the test of
        // fromDate below.
        EXPECT_EQ(date.TwoDigitsYear(), 5);
    }
}

// A valid date is set first, so that a rejected one can be seen to leave 1 January 2005 in place
// instead of today or an invalid date.
TEST(CDateEx, ANameOfNoRealDateIsReportedAndChangesNothing)
{
    ReportRecorder recorder;
    CDateEx date;
    date.newDay(1, 1, 2005);
    date.newDay(31, 2, 2005);
    EXPECT_EQ(date.asDate(), QDate(2005, 1, 1));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CDateEx"), QStringLiteral("IDateEx_newDay")));

    // Without clearing, the report of newDay would still be in the recorder and the later check
    // for no reports could not hold.
    recorder.clear();
    date.newIsoDate(QStringLiteral("20050231"));
    EXPECT_EQ(date.asDate(), QDate(2005, 1, 1));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CDateEx"), QStringLiteral("IDateEx_newIsoDate")));

    recorder.clear();
    date.newIsoDate(QStringLiteral("200504")); // other lengths: ignored, not reported
    EXPECT_EQ(date.asDate(), QDate(2005, 1, 1));
    EXPECT_TRUE(recorder.reports().empty());

    // A good text after the rejected ones shows that the object is still usable.
    date.newIsoDate(QStringLiteral("19991231"));
    EXPECT_EQ(date.asDate(), QDate(1999, 12, 31));
}

TEST(CDateEx, FromDateAndYears)
{
    CDateEx date;
    date.fromDate(QDate(2000, 7, 9));
    EXPECT_EQ(date.ISODateFormat(), QStringLiteral("20000709"));
    EXPECT_EQ(date.TwoDigitsYear(), 0);

    // yearsSince subtracts calendar years and not elapsed time: 1 January 2005 is one day after 31
    // December 2004, yet 2005 - 2004 gives 1.
    CDateEx newYear;
    newYear.newDay(1, 1, 2005);
    CDateEx newYearsEve;
    newYearsEve.newDay(31, 12, 2004);
    EXPECT_EQ(newYear.yearsSince(newYearsEve), 1);
    // A fresh object holds the current day, so tests with fixed expectations must set a date
    // first.
    EXPECT_EQ(CDateEx().asDate(), QDate::currentDate());
}

TEST(CDateEx, WritesTheLocalesFormats)
{
    PinnedLocale pinned(spanish);
    CDateEx date;
    date.newDay(3, 4, 2005);
    // On their own, month and weekday get a capital letter, while inside the long date they keep
    // the Spanish lower case. The medium format is the long one without its weekday.
    EXPECT_EQ(date.MonthName(), QStringLiteral("Abril"));
    EXPECT_EQ(date.WeekDay(), QStringLiteral("Domingo"));
    EXPECT_EQ(date.LongDateFormat(), QStringLiteral("domingo, 3 de abril de 2005"));
    EXPECT_EQ(date.MediumDateFormat(), QStringLiteral("3 de abril de 2005"));
    EXPECT_EQ(date.ShortDateFormat(), QStringLiteral("3/4/05"));
}

TEST(CDateEx, WritesTheFormatsOfAnotherLocale)
{
    PinnedLocale pinned(american);
    CDateEx date;
    date.newDay(3, 4, 2005);
    EXPECT_EQ(date.MonthName(), QStringLiteral("April"));
    EXPECT_EQ(date.LongDateFormat(), QStringLiteral("Sunday, April 3, 2005"));
    EXPECT_EQ(date.MediumDateFormat(), QStringLiteral("April 3, 2005"));
    // The same day as in the Spanish test, where the short form is 3/4/05; here the month leads.
    EXPECT_EQ(date.ShortDateFormat(), QStringLiteral("4/3/05"));
}

TEST(CNever, IsNoDate)
{
    CNever never;
    CDateEx date;
    // All three setters run before the checks, so the zeros and empty texts below show that none
    // of them took effect.
    never.newDay(3, 4, 2005);
    never.newIsoDate(QStringLiteral("20050403"));
    never.fromDate(QDate(2005, 4, 3));
    EXPECT_TRUE(never.IsNever());
    EXPECT_FALSE(date.IsNever());
    for (qint32 n : {never.Day(), never.MonthNumber(), never.Year(), never.TwoDigitsYear(),
                     never.yearsSince(date)})
        EXPECT_EQ(n, 0);
    for (const QString& s : {never.WeekDay(), never.MonthName(), never.LongDateFormat(),
                             never.MediumDateFormat(), never.ShortDateFormat(),
                             never.ISODateFormat()})
        EXPECT_TRUE(s.isEmpty());
    // asDate still returns a valid QDate, so QDate::isValid cannot tell this object from a real
    // date; IsNever can.
    EXPECT_EQ(never.asDate(), QDate(1899, 12, 30));
}

TEST(CFecha, IsoDateAndItsFormats)
{
    PinnedLocale pinned(spanish);
    ReportRecorder recorder;
    CFecha fecha;
    EXPECT_EQ(fecha.ISODate(), QString());
    EXPECT_EQ(fecha.LongDate(), QString());
    // Too short for year, month and day: the text is not even stored, and the recorder stays empty
    // up to the check below.
    fecha.setISODate(QStringLiteral("2005"));
    EXPECT_EQ(fecha.ISODate(), QString());
    fecha.setISODate(QStringLiteral("20050403"));
    EXPECT_EQ(fecha.LongDate(), QStringLiteral("domingo, 3 de abril de 2005"));
    EXPECT_EQ(fecha.ShortDate(), QStringLiteral("3/4/05"));
    EXPECT_TRUE(recorder.reports().empty());

    // This text has eight characters but names month 13, so it is reported, unlike the short one
    // above. Afterwards the stored text and the date behind the formats no longer agree.
    fecha.setISODate(QStringLiteral("20051399"));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CFecha"), QStringLiteral("ISODate")));
    EXPECT_EQ(fecha.ISODate(), QStringLiteral("20051399")); // the text stays stored
    EXPECT_EQ(fecha.ShortDate(), QStringLiteral("3/4/05"));  // the date stays
}

TEST(CFecha, DatesComeInTheSystemsOrderAndPicturesInTheReverse)
{
    for (const QLocale& locale : {spanish, american, QLocale(QLocale::German, QLocale::Germany)}) {
        PinnedLocale pinned(locale);
        const QVariantList dates = GVariant::elements(CFecha().getLongDates(QDate(2005, 4, 3)));
        const QVariantList pictures = GVariant::elements(CLocale().getLongDateFormats());
        // These are ASSERTs because first() and last() below must not be called on an empty list.
        ASSERT_GE(dates.size(), 3);
        ASSERT_EQ(dates.size(), pictures.size());
        // Element 0 of the dates is the locale's own format, the last picture listed first.
        EXPECT_EQ(dates.first().toString(),
                  locale.toString(QDate(2005, 4, 3), pictures.last().toString()));
        EXPECT_EQ(pictures.last().toString(), locale.dateFormat(QLocale::LongFormat));
        const QVariantList shortDates = GVariant::elements(CFecha().getShortDates(QDate(2005, 4, 3)));
        EXPECT_EQ(shortDates.size(), GVariant::elements(CLocale().getShortDateFormats()).size());
    }
}

TEST(CFecha, ReadsADateTextInTheUsersLocale)
{
    PinnedLocale pinned(spanish);
    // The text overload reads the date under the pinned locale, so 3/4/05 is 3 April, and the
    // first form offered is the same text again.
    const QVariantList dates = GVariant::elements(CFecha().getShortDates(QStringLiteral("3/4/05")));
    ASSERT_FALSE(dates.isEmpty());
    EXPECT_EQ(dates.first().toString(), QStringLiteral("3/4/05"));
    EXPECT_EQ(GLocale::readDate(QStringLiteral("2005-04-03")), QDate(2005, 4, 3));
    // Four-digit years and leading zeros are read too, still day first under the Spanish locale.
    EXPECT_EQ(GLocale::readDate(QStringLiteral("03/04/2005")), QDate(2005, 4, 3));

    ReportRecorder recorder;
    // An unreadable text gives the Empty variant, not an array without elements.
    EXPECT_TRUE(GVariant::isEmpty(CFecha().getLongDates(QStringLiteral("no date"))));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CFecha"), QStringLiteral("getLongDates")));
}

// The inner blocks end one guard before the next begins, since the end of a guard resets the
// locale for everybody.
TEST(CLocale, MeasurementSystemAndLanguage)
{
    {
        PinnedLocale pinned(spanish);
        EXPECT_TRUE(CLocale().Metric());
        EXPECT_EQ(CLocale().Language(), QStringLiteral("ES"));
    }
    {
        PinnedLocale pinned(american);
        EXPECT_FALSE(CLocale().Metric());
        EXPECT_EQ(CLocale().Language(), QStringLiteral("EN"));
    }
    // Japanese stands for a language without a code of its own here and falls back to EN.
    for (auto [language, code] : {std::pair{QLocale::Italian, "IT"}, {QLocale::German, "DE"},
                                  {QLocale::French, "FR"}, {QLocale::Japanese, "EN"}}) {
        PinnedLocale pinned{QLocale(language)};
        EXPECT_EQ(CLocale().Language(), QString::fromLatin1(code));
    }
}

TEST(GLocale, ReadsAsDateOnlyForIsoDates)
{
    for (const char* yes : {"2005-04-03", "2005-04-03T10:20", "2005-04-03 10:20:30"})
        EXPECT_TRUE(GLocale::readsAsDate(QString::fromLatin1(yes))) << yes;
    // Stricter than the other readers: the compact 20050403 is a valid argument for newIsoDate but
    // does not pass here, nor does a slashed date that readDate would read. A day or an hour that
    // does not exist also fails, as in 2005-02-30 and T25:00.
    for (const char* no : {"3/4/2005", "20050403", "2005-02-30", "2005-04-03T25:00", "abc"})
        EXPECT_FALSE(GLocale::readsAsDate(QString::fromLatin1(no))) << no;
}
