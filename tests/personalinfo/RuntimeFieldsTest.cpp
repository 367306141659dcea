/*
 * Checks the fields that addRuntimeFields derives from a stored career record. A test puts dump
 * text on shelf 0, build() copies it to shelf 1 and adds the derived fields there, and
 * occurrences() or working() reads the result. The sort settings are global in GApp, so they are
 * brought to known values before each fixture test and any change must be applied before build().
 * The last two tests call static functions about years and need no database.
 */
#include "TestFiles.h"
#include "TestSupport.h"

#include "model/careerdata/CVelmIsisDB.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "platform/isis/IsisLib.h"
#include "services/GApp.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "TestPaths.h"

namespace {

const QString dataDir = QStringLiteral(BM_TEST_DATA_DIR "/runtime-fields/");

// The sort settings of the documents (the registry defaults unless changed).
struct SortSettings {
    // Stays the first member: KeepHeadingsThatDifferInLetterCaseApart writes SortSettings{false}
    // and means this one.
    bool sortRelated = true;
    bool relatedReversed = false;
    // Holds the letter of a subfield. Related experience has its final year in e and work
    // experience has it in f, which is why the two defaults differ.
    QString relatedBy = QStringLiteral("e");
    bool sortWork = true;
    bool workReversed = false;
    QString workBy = QStringLiteral("f");
    bool chronoReversed = true;

    // Writes to settings shared by the whole process; they stay in force after this object is
    // gone, until the next apply() or reset.
    void apply() const
    {
        GApp::setSortRelatedExperience(sortRelated);
        GApp::setSortRelatedExperienceReversed(relatedReversed);
        GApp::setSortRelatedExperienceBy(relatedBy);
        GApp::setSortWorkExperience(sortWork);
        GApp::setSortWorkExperienceReversed(workReversed);
        GApp::setSortWorkExperienceBy(workBy);
        GApp::setChronoReversed(chronoReversed);
    }
};

// Dump text as kept in the test data: LF line ends.
QString withLf(const QString& dump)
{
    // replace() changes the string it is called on, so it works on a copy and leaves the caller's
    // dump alone.
    return QString(dump).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

class RuntimeFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        GAppTesting::resetState();
        // Applied after the reset, which could otherwise undo these values.
        SortSettings().apply();
        m_db = std::make_shared<CVelmIsisDB>();
        ASSERT_TRUE(m_db->Create(m_folder.filePath(QStringLiteral("CLog.mst"))));
    }
    // Also runs after a failed test, so changed sort settings do not leak into the next one.
    void TearDown() override { GAppTesting::resetState(); }

    // The stored record becomes the dump's lines (LF or CR LF line ends).
    void store(const QString& dump)
    {
        // Reduced to LF first: putting CR LF in place of each LF in text that already has CR LF
        // would give two CRs in a row.
        QString text = withLf(dump);
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        ASSERT_EQ(IsisRecUpdate(m_db->hSpace(), 0, text), 0);
    }
    void storeFixture()
    {
        store(QString::fromUtf8(TestFiles::read(dataDir + QStringLiteral("careerlog.dump"))));
    }
    // As the career-log panel prepares the working shelf.
    void build(bool fHideLowGrades = false)
    {
        // Several tests build more than once. Emptying the shelf drops the derived fields of the
        // round before, so each build starts from the stored record alone.
        m_db->zapShelf(1);
        m_db->copyShelf(0, 1);
        m_db->addRuntimeFields(fHideLowGrades);
    }
    // The working shelf's record in record order, LF line ends.
    QString working() const
    {
        QString buffer;
        const int n = IsisRecDump(m_db->hSpace(), 1, buffer, 0x400000);
        // A negative length means the dump failed and gives empty text; left() with a negative
        // count would return the whole buffer instead.
        return n < 0 ? QString() : withLf(buffer.left(n));
    }
    QStringList occurrences(int tag) const { return m_db->getRawFields(tag, 1)->NewEnum(); }

    QTemporaryDir m_folder;
    // Declared after m_folder and therefore destroyed before it, so this reference to the database
    // is released before the folder is deleted.
    std::shared_ptr<CVelmIsisDB> m_db;
};

} // namespace

// Two runs over one stored record that differ in four of the seven settings, so a build that
// ignored them could not match both expected dumps.
TEST_F(RuntimeFields, BuildTheGoldenWorkingShelfWithEachSortSetting)
{
    struct Case {
        const char* expected;
        SortSettings settings;
    };
    SortSettings changed;
    changed.sortRelated = false;
    changed.workReversed = true;
    changed.workBy = QStringLiteral("b");
    changed.chronoReversed = false;
    const Case cases[] = {
        {"default-sort.expected.dump", SortSettings()},
        {"changed-sort.expected.dump", changed},
    };
    // Stored once for both cases, since build() writes to shelf 1 and leaves this record as it is.
    storeFixture();
    for (const auto& c : cases) {
        c.settings.apply();
        build();
        const QString expected =
            QString::fromUtf8(TestFiles::read(dataDir + QString::fromLatin1(c.expected)));
        EXPECT_EQ(working().toStdString(), expected.toStdString()) << c.expected;
    }
}

// Work experience keeps duties in e and the final year in f, where related experience has the year
// in e and the duties in n. So ^e2004^nDuties turns into ^eDuties^f2004 in 2005 and 2010, while
// 2000 keeps the layout of field 43.
TEST_F(RuntimeFields, RecastRelatedExperienceInTheLayoutOfWorkExperience)
{
    store(QStringLiteral("<43>^aIT^b2001^e2004^nDuties</43>\n"));
    build();
    EXPECT_EQ(occurrences(2005), QStringList{QStringLiteral("^aIT^b2001^eDuties^f2004")});
    EXPECT_EQ(occurrences(2010), QStringList{QStringLiteral("^aIT^b2001^eDuties^f2004")});
    EXPECT_EQ(occurrences(2000), QStringList{QStringLiteral("^aIT^b2001^e2004^nDuties")});
}

// The limit itself still counts as good enough: x60 keeps its grade and x59 loses it. Hiding
// empties g and o but leaves their marks, and x59 stays. The entry of 2003 comes first although it
// was stored second.
TEST_F(RuntimeFields, HideOnlyGradesBelowSixtyPercentWhenAsked)
{
    store(QStringLiteral("<41>^a2001^bGrado^cUGR^g5^o10^x59</41>\n"
                         "<41>^a2003^bMáster^cUAM^g6^o10^x60</41>\n"));
    build(true);
    EXPECT_EQ(occurrences(41), (QStringList{QStringLiteral("^a2003^bMáster^cUAM^g6^o10^x60"),
                                            QStringLiteral("^a2001^bGrado^cUGR^g^o^x59")}));
    // The grades return because hiding them changed the working shelf alone; this build copies the
    // stored record again.
    build(false);
    EXPECT_EQ(occurrences(41), (QStringList{QStringLiteral("^a2003^bMáster^cUAM^g6^o10^x60"),
                                            QStringLiteral("^a2001^bGrado^cUGR^g5^o10^x59")}));
}

// The limit applies to each kind and not to the sum: 2 languages and 2 skills give 4 entries,
// while 3 and 1, also 4 together, give none.
TEST_F(RuntimeFields, ListLanguagesAndSkillsTogetherOnlyWhileBothAreShort)
{
    struct Case {
        int languages;
        int skills;
        int expected; // occurrences of 2008
    };
    const Case cases[] = {{3, 1, 0}, {1, 3, 0}, {2, 2, 4}, {0, 1, 1}, {0, 0, 0}};
    for (const auto& c : cases) {
        QString dump;
        for (int i = 0; i < c.languages; ++i)
            dump += QStringLiteral("<60>^tIdioma %1^zAlto</60>\n").arg(i);
        for (int i = 0; i < c.skills; ++i)
            dump += QStringLiteral("<61>^tPrograma %1^zAlto</61>\n").arg(i);
        // With neither languages nor skills, a name field keeps the stored record from being
        // empty.
        store(dump.isEmpty() ? QStringLiteral("<10>^nAna</10>\n") : dump);
        build();
        EXPECT_EQ(occurrences(2008).size(), c.expected) << c.languages << " " << c.skills;
    }
}

TEST_F(RuntimeFields, NameTheProfileHeadingByTheNumberOfProfiles)
{
    store(QStringLiteral("<50>^nUno</50>\n"));
    build();
    EXPECT_EQ(occurrences(1004), QStringList{QStringLiteral("Perfil")});
    store(QStringLiteral("<50>^nUno</50>\n<50>^nDos</50>\n"));
    build();
    EXPECT_EQ(occurrences(1004), QStringList{QStringLiteral("Perfiles")});
}

TEST_F(RuntimeFields, KeepHeadingsThatDifferInLetterCaseApart)
{
    // Each heading's entries lie together and show the heading once, however
    // the entries were ordered in the record.
    store(QStringLiteral("<43>^aSales^b1^e2001</43>\n<43>^asales^b2^e2002</43>\n"
                         "<43>^aSales^b3^e2003</43>\n<43>^asales^b4^e2004</43>\n"
                         "<43>^aSales^b5^e2005</43>\n"));
    // Sets sortRelated to false; the other members keep their default initializers.
    const SortSettings unsortedGroups{false};
    unsortedGroups.apply();
    build();
    // Newest first, the years run from 2005 to 2001 with the two headings alternating. "Sales" is
    // met first and collects 2005, 2003 and 2001, then "sales" collects 2004 and 2002. Later
    // entries of a group lose subfield a, so a heading stands once.
    EXPECT_EQ(occurrences(2000), (QStringList{QStringLiteral("^aSales^b5^e2005"),
                                              QStringLiteral("^b3^e2003"), QStringLiteral("^b1^e2001"),
                                              QStringLiteral("^asales^b4^e2004"),
                                              QStringLiteral("^b2^e2002")}));
}

// Derived lists vanish when they have no entries, but the fixed labels and the language code are
// written even for a record with just a name.
TEST_F(RuntimeFields, EmptyListsWriteNoField)
{
    store(QStringLiteral("<10>^nAna</10>\n"));
    build();
    for (int tag : {40, 41, 42, 2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2010, 2011})
        EXPECT_TRUE(occurrences(tag).isEmpty()) << tag;
    EXPECT_EQ(occurrences(851), QStringList{QStringLiteral("ES")});
    EXPECT_EQ(occurrences(2015), QStringList{QStringLiteral("Editar &raquo;")});
    EXPECT_EQ(occurrences(1041), QStringList{QStringLiteral("Varón")});
    EXPECT_EQ(occurrences(1042), QStringList{QStringLiteral("Mujer")});
}

TEST_F(RuntimeFields, AFailedRecordUpdateIsReportedAndAddsNoRuntimeField)
{
    // A line break inside an occurrence cannot travel in a dump line.
    store(QStringLiteral("<41>^a2001^bGrado</41>\n"));
    // Appended straight to the record, because store() would have to send the line break through
    // dump text.
    ASSERT_EQ(IsisRecFieldAppend(m_db->hSpace(), 0, 43, QStringLiteral("^aIT\r\n^e2004")), 0);
    TestSupport::ReportRecorder recorder;
    build();
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CVelmIsisDB"), QStringLiteral("addRuntimeFields")));
    // The failure is not limited to the new fields: 41 is missing from the working shelf as well,
    // whereas the copied 43 is still there.
    EXPECT_TRUE(occurrences(41).isEmpty());
    EXPECT_TRUE(occurrences(851).isEmpty());
    EXPECT_TRUE(occurrences(2002).isEmpty());
    EXPECT_EQ(occurrences(43).size(), 1);
}

// There is no upper limit, so next year counts as recent too. Spaces around the number are
// ignored; empty text, words and a range such as 2020-2021 are not recent.
TEST(RuntimeFieldsHideDates, ARecentYearIsANumberAtMostFourYearsBack)
{
    // The cases are reckoned from today's date, so they hold in whatever year the test runs.
    const int year = QDate::currentDate().year();
    struct Case {
        QString text;
        bool recent;
    };
    const Case cases[] = {
        {QString::number(year), true},
        {QString::number(year - 4), true},
        {QString::number(year - 5), false},
        {QString::number(year + 1), true},
        {QStringLiteral(" ") + QString::number(year - 2) + QStringLiteral(" "), true},
        {QStringLiteral("hoy"), false},
        {QString(), false},
        {QStringLiteral("2020-2021"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVelmIsisDB::IsRecent(c.text), c.recent) << "\"" << c.text.toStdString() << "\"";
}

// The flag is added at the end as subfield k. An entry without the given subfield is flagged like
// one with an old year.
TEST(RuntimeFieldsHideDates, FlagsEveryOccurrenceWithoutARecentYear)
{
    const QString recent = QString::number(QDate::currentDate().year() - 1);
    CStringList list;
    list.AddTail(QStringLiteral("^aVentas^d") + recent);
    list.AddTail(QStringLiteral("^aCompras^d1990"));
    list.AddTail(QStringLiteral("^aAlmacén"));
    CVelmIsisDB::addHideDateFlag(list, QStringLiteral("d"));
    // Items are counted from 1, so this is the first entry; its year is recent and its text stays
    // unchanged.
    EXPECT_EQ(list.Item(1), QStringLiteral("^aVentas^d") + recent);
    EXPECT_EQ(list.Item(2), QStringLiteral("^aCompras^d1990^kCONCEAL_DATES"));
    EXPECT_EQ(list.Item(3), QStringLiteral("^aAlmacén^kCONCEAL_DATES"));
}
