#include "model/careerdata/CIsisPointer.h"
#include "model/careerdata/CIsisPointers.h"
#include "model/careerdata/CIsisTempSpace.h"
#include "model/careerdata/GIsis.h"
#include "model/careerdata/GIsisFields.h"
#include "core/CStringList.h"
#include "platform/isis/IsisEngine.h"
#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisSpace.h"
#include "wizard/CIsisRestrictedComboBoxMaker.h"
#include "wizard/CIsisRestrictedTextBoxMaker.h"
#include "wizard/CNullSemanticMistake.h"
#include "wizard/CVRestrictedCombobox.h"
#include "wizard/CVRestrictedTextbox.h"
#include "wizard/GIsisRestrictedFields.h"

#include "CareerLogTestSupport.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using IsisCommands::add;

// An application and a space with three shelves and no master file.
class IsisShelves : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = IsisAppNew();
        m_space = IsisSpaNew(m_app);
        ASSERT_EQ(IsisSpaRecShelves(m_space, 3), 0);
    }
    void TearDown() override { IsisAppDelete(m_app); }
    QStringList occurrences(int tag, int shelf = 0) const
    {
        return GIsis::loadFieldToStringList(m_space, shelf, tag)->NewEnum();
    }
    int m_app = 0;
    int m_space = 0;
};

TEST_F(IsisShelves, ReadsOccurrencesAndTellsPresenceAndEmptiness)
{
    ASSERT_EQ(IsisRecFieldUpdate(m_space, 0,
                                 add(10, GIsis::encodeEvilChars(QStringLiteral("a#b"))) + add(11, QString())
                                     + add(12, QStringLiteral("^a^b")) + add(13, QStringLiteral("^ax"))
                                     + add(14, QStringLiteral("plain"))),
              0);
    EXPECT_EQ(GIsis::getOcc(m_space, 10, 1, 0), QStringLiteral("a#b"));
    EXPECT_EQ(GIsis::getOcc(m_space, 10, 2, 0), QString());
    EXPECT_TRUE(GIsis::isFieldPresent(m_space, 0, 10));
    EXPECT_FALSE(GIsis::isFieldPresent(m_space, 0, 99));

    struct Case { int tag; bool empty; };
    for (const Case& c : {Case{11, true}, Case{12, true}, Case{13, false}, Case{14, false}})
        EXPECT_EQ(GIsis::IsFieldEmpty(m_space, 0, c.tag), c.empty) << c.tag;

    EXPECT_EQ(GIsis::decodeEvilChars(GIsis::encodeEvilChars(QStringLiteral("#<>'|\"x"))), QStringLiteral("#<>'|\"x"));
    EXPECT_EQ(GIsis::evilChars(), (QStringList{"#", "<", ">", "'", "|", "\""}));
    EXPECT_EQ(GIsis::evilCodes(), (QList<int>{30, 29, 28, 27, 26, 25}));
    EXPECT_EQ(GIsis::encodeEvilChars(GIsis::evilChars().join(QString())), QStringLiteral("\x1E\x1D\x1C\x1B\x1A\x19"));
}

TEST_F(IsisShelves, WritesFieldListsAsTheyStand)
{
    GIsis::addDataToRecord(m_space, 0, QStringLiteral("old"), 20);
    EXPECT_EQ(GIsis::loadStringListToField(m_space, 0, 20, *listOf({QStringLiteral("^tCasa"), QStringLiteral("x")})), 0);
    EXPECT_EQ(occurrences(20), (QStringList{QStringLiteral("^tCasa"), QStringLiteral("x")}));
    GIsis::loadStringListToField(m_space, 0, 20, CStringList());
    EXPECT_TRUE(occurrences(20).isEmpty());

    GIsis::saveInField(m_space, 0, 30, QString(9000, QLatin1Char('z')));
    EXPECT_EQ(occurrences(30), QStringList{QString(8192, QLatin1Char('z'))});

    GIsis::addDataToRecord(m_space, 0, QStringLiteral("<b>"), 31);
    QString raw;
    const int n = IsisRecField(m_space, 0, 31, 1, raw, 100);
    EXPECT_EQ(raw.left(n), GIsis::encodeEvilChars(QStringLiteral("<b>")));
}

TEST_F(IsisShelves, LongListsGoInChunksWithNothingLost)
{
    QStringList items;
    for (int i = 0; i < 40; ++i)
        items << QStringLiteral("%1:").arg(i) + QString(300, QLatin1Char('x'));
    items << QString(8000, QLatin1Char('y')); // longer than a chunk on its own
    items << QStringLiteral("last");
    GIsis::addStringListToField(m_space, 0, 40, *listOf(items));
    EXPECT_EQ(occurrences(40), items);
}

TEST_F(IsisShelves, CopiesFieldsBetweenSpacesAndDumpsToTheClipboard)
{
    const int other = IsisSpaNew(m_app);
    IsisRecFieldUpdate(m_space, 0, add(50, QStringLiteral("^na")) + add(50, QString()) + add(50, QStringLiteral("^nb")));
    EXPECT_EQ(GIsis::IsisRecFieldCopy(m_space, 0, 50, other, 0, 51), 0);
    EXPECT_EQ(GIsis::loadFieldToStringList(other, 0, 51)->NewEnum(), (QStringList{"^na", "^nb"}));

    const int n = GIsis::dumpToClipboard(other, 0);
    EXPECT_GT(n, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("<51>^na</51>\r\n<51>^nb</51>\r\n"));
}

TEST_F(IsisShelves, PointersCopyTheirOccurrencesAsStored)
{
    IsisRecFieldUpdate(m_space, 0, add(52, QStringLiteral("^aone")) + add(52, QStringLiteral("^atwo\\par x"))
                                       + add(10, QStringLiteral("^nAnn")));
    CIsisPointers chosen;
    chosen.FromTextRepresentation(QStringLiteral("10:1,52:2,"));
    chosen.LoadToShelf(m_space, 0, m_space, 1);
    QString dump;
    const int n = IsisRecDump(m_space, 1, dump, 1000);
    EXPECT_EQ(dump.left(n), QStringLiteral("<10>^nAnn</10>\r\n<52>^atwo\\par x</52>\r\n"));

    TestSupport::ReportRecorder reports;
    CIsisPointer missing;
    missing.Create(52, 9);
    missing.LoadToShelf(m_space, 0, m_space, 2);
    ASSERT_TRUE(reports.hasReport("CIsisPointer", "LoadToShelf"));
    EXPECT_EQ(reports.reports().front().number, 507);
    EXPECT_TRUE(reports.reports().front().description.contains(QStringLiteral("CIsisPointer = 52:9")));
}

TEST(CIsisTempSpace, SpacesKeepTheirOwnFilesUntilReleased)
{
    const int app = IsisAppNew();
    QString firstFile, secondFile;
    {
        auto first = std::make_unique<CIsisTempSpace>();
        first->Create(app, 1, 65000, false);
        CIsisTempSpace second;
        second.Create(app, 2, 65000, true);
        EXPECT_NE(first->Handle(), second.Handle());
        firstFile = first->MasterFileName() + QStringLiteral(".mst");
        secondFile = second.MasterFileName() + QStringLiteral(".mst");
        EXPECT_NE(firstFile, secondFile);
        EXPECT_TRUE(QFile::exists(firstFile));
        EXPECT_TRUE(QFile::exists(secondFile));
        EXPECT_FALSE(firstFile.startsWith(QDir::currentPath() + QLatin1Char('/')));

        // One shelf keeps the library's default size; several get the size asked.
        EXPECT_EQ(IsisEngine::space(first->Handle())->shelfSize(0), IsisEngine::space(IsisSpaNew(app))->shelfSize(0));
        EXPECT_EQ(IsisEngine::space(second.Handle())->shelfSize(1), 65000);

        IsisRecFieldUpdate(second.Handle(), 1, add(7, QStringLiteral("seven")));
        EXPECT_EQ(second.getOcc(7, 1, 1), QStringLiteral("seven"));
        EXPECT_EQ(second.getOcc(7, 2, 1), QString());

        first.reset();
        EXPECT_FALSE(QFile::exists(firstFile));
        EXPECT_TRUE(QFile::exists(secondFile));
    }
    EXPECT_FALSE(QFile::exists(secondFile));
    IsisAppDelete(app);
}

TEST(GIsisFields, StoredFormWithoutTheLineBreakStep)
{
    EXPECT_EQ(GIsisFields::cleanupChars(QStringLiteral("  \t(a)#b=\r\n")), QStringLiteral("\x14" "a\x13\x1E" "b\x12"));
    EXPECT_EQ(GIsisFields::decodeFieldContents(QStringLiteral("\x14" "a\x13\x1E" "b\x12") + QChar(0) + QStringLiteral("junk")),
              QStringLiteral("(a)#b="));
}

TEST(GIsisFields, MakersPutTheRuleAndTheCheckOnTheControl)
{
    QLineEdit box;
    std::shared_ptr<ISemanticMistake> check;
    auto wrapper = GIsisFields::makeIsisRestrictedTextBox(&box, check);
    ASSERT_TRUE(wrapper);
    EXPECT_TRUE(std::dynamic_pointer_cast<CNullSemanticMistake>(check));
    box.setText(QStringLiteral("a^b"));
    EXPECT_EQ(box.text(), QStringLiteral("ab"));

    QComboBox combo;
    combo.setEditable(true);
    auto given = std::make_shared<CNullSemanticMistake>();
    std::shared_ptr<ISemanticMistake> givenCheck = given;
    auto comboWrapper = GIsisFields::makeIsisRestrictedComboBox(&combo, givenCheck);
    EXPECT_EQ(givenCheck, given);
    combo.setEditText(QStringLiteral("x\u00A7y"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("xy"));
}

// A check that fails every text and counts its reports.
struct Failing : CNullSemanticMistake {
    bool IsOk(const QString&) override { return false; }
    void Report() override { ++reports; }
    int reports = 0;
};

TEST(CIsisRestrictedMakers, UseTheRegisteredCheckOrTheDefault)
{
    QLineEdit special, plain;
    auto failing = std::make_shared<Failing>();
    CIsisRestrictedTextBoxMaker maker;
    maker.AddSpecialCase(&special, failing);
    auto w1 = GVariant::toObject<CVRestrictedTextbox>(maker.exe(QVariant::fromValue<QObject*>(&special)));
    auto w2 = GVariant::toObject<CVRestrictedTextbox>(maker.exe(QVariant::fromValue<QObject*>(&plain)));
    ASSERT_TRUE(w1 && w2);
    special.setText(QStringLiteral("x"));
    plain.setText(QStringLiteral("y"));
    EXPECT_EQ(failing->reports, 1);

    QComboBox combo;
    combo.setEditable(true);
    CIsisRestrictedComboBoxMaker comboMaker;
    comboMaker.AddSpecialCase(&combo, failing);
    auto w3 = GVariant::toObject<CVRestrictedCombobox>(comboMaker.exe(QVariant::fromValue<QObject*>(&combo)));
    ASSERT_TRUE(w3);
    combo.setEditText(QStringLiteral("z"));
    EXPECT_EQ(failing->reports, 2);
}

} // namespace
