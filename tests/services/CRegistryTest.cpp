/*
 * Checks CRegistry's typed reads and writes, and GApp's raw registry routines, within the life of
 * a TempRegistry. The fixture creates one key and opens it; its tests put values straight into
 * RegistryStore or look them up there, so reads and writes can be checked apart from each other.
 * CRegistry works on one current key at a time, and writes need it open. The GApp test has no
 * fixture, since it starts before its settings key exists.
 */
#include "TempRegistry.h"
#include "TestSupport.h"

#include "services/CRegistry.h"
#include "services/GApp.h"

#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

namespace {

const QString kKey = QStringLiteral("Software\\Test");

// temp is declared before reg, so it is made first, destroyed last and there for the whole life of
// reg. SetUp creates the key in HKEY_CURRENT_USER and reg opens it without setRootKey, so that
// root is its default.
struct RegistryFixture : ::testing::Test {
    TempRegistry temp;
    CRegistry reg;
    void SetUp() override
    {
        ASSERT_TRUE(RegistryStore::createKey(HKEY_CURRENT_USER, kKey));
        ASSERT_TRUE(reg.OpenKey(kKey));
    }
    // Writes past CRegistry, so a value can have a type or form that the Write methods tested here
    // do not give. A failing ASSERT ends store only, not the test calling it.
    void store(const QString& name, const RegValue& v)
    {
        ASSERT_TRUE(RegistryStore::setValue(HKEY_CURRENT_USER, kKey, name, v));
    }
};

} // namespace

TEST_F(RegistryFixture, ReadsEachStoredTypeByTheTypedRules)
{
    store(QStringLiteral("dw5"), RegValue::dword(5));
    store(QStringLiteral("sz12"), RegValue::sz(QStringLiteral("12")));
    store(QStringLiteral("nul"), RegValue::sz(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")));
    store(QStringLiteral("untyped"), [] { RegValue v; v.type = REG_NONE; v.text = QStringLiteral("u"); return v; }());
    store(QStringLiteral("expand"), RegValue::other(REG_EXPAND_SZ, QByteArray("x\0", 2)));
    store(QStringLiteral("yes"), RegValue::sz(QStringLiteral("true")));
    store(QStringLiteral("zero"), RegValue::dword(0));

    // What each read is expected to give. A boolean is true for a number other than 0, also as
    // text (12), and for the text true; empty and missing values read as false.
    struct Case { const char* name; QString text; qint32 number; bool boolean; };
    const Case cases[] = {
        {"dw5", QStringLiteral("5"), 5, true},
        {"sz12", QStringLiteral("12"), 12, true},
        {"nul", QStringLiteral("ab"), 0, false},      // "ab" reads as no number (reported)
        {"untyped", QStringLiteral("u"), 0, false},
        {"expand", QString(), 0, false},               // other types read as Empty
        {"missing", QString(), 0, false},
        {"yes", QStringLiteral("true"), 0, true},
        {"zero", QStringLiteral("0"), 0, false},
    };
    for (const Case& c : cases) {
        const QString n = QLatin1String(c.name);
        EXPECT_EQ(reg.ReadString(n), c.text) << c.name;
        // ReadLong is not called for yes, so the 0 in its row is not checked; the same goes for
        // the booleans of nul and untyped below.
        if (QLatin1String(c.name) != QLatin1String("yes")) {
            EXPECT_EQ(reg.ReadLong(n), c.number) << c.name;
        }
        if (QLatin1String(c.name) != QLatin1String("nul") && QLatin1String(c.name) != QLatin1String("untyped")) {
            EXPECT_EQ(reg.ReadBoolean(n), c.boolean) << c.name;
        }
    }
}

TEST_F(RegistryFixture, ReadingMissingValuesReportsNothingBadTextsAreReported)
{
    ReportRecorder recorder;
    EXPECT_EQ(reg.ReadLong(QStringLiteral("missing")), 0);
    EXPECT_FALSE(reg.ReadBoolean(QStringLiteral("missing")));
    // Checked before word is stored: a missing value gives the default in silence, while a text
    // that cannot be converted gives the default and a report.
    EXPECT_TRUE(recorder.reports().empty());
    store(QStringLiteral("word"), RegValue::sz(QStringLiteral("abc")));
    EXPECT_EQ(reg.ReadLong(QStringLiteral("word")), 0);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CRegistry"), QStringLiteral("ReadLong")));
    EXPECT_FALSE(reg.ReadBoolean(QStringLiteral("word")));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CRegistry"), QStringLiteral("ReadBoolean")));
}

TEST_F(RegistryFixture, WritesStoreTextsWithATerminatorAndNumbersAsDwords)
{
    EXPECT_TRUE(reg.WriteString(QStringLiteral("s"), QStringLiteral("abc")));
    EXPECT_TRUE(reg.WriteLong(QStringLiteral("n"), -7));
    EXPECT_TRUE(reg.WriteBool(QStringLiteral("b"), true));
    // The stored text has a zero character at its end, so abc takes four; ReadString below gives
    // back the three.
    EXPECT_EQ(*RegistryStore::value(HKEY_CURRENT_USER, kKey, QStringLiteral("s")),
              RegValue::sz(QStringLiteral("abc") + QChar(0)));
    EXPECT_EQ(*RegistryStore::value(HKEY_CURRENT_USER, kKey, QStringLiteral("n")), RegValue::dword(-7));
    EXPECT_EQ(*RegistryStore::value(HKEY_CURRENT_USER, kKey, QStringLiteral("b")), RegValue::dword(1));
    EXPECT_EQ(reg.ReadString(QStringLiteral("s")), QStringLiteral("abc"));
    EXPECT_TRUE(reg.RemoveValue(QStringLiteral("s")));
    EXPECT_FALSE(reg.RemoveValue(QStringLiteral("s")));
}

TEST_F(RegistryFixture, DatesRoundTripAndNonDatesReadAsNow)
{
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 45, 7));
    EXPECT_TRUE(reg.WriteDate(QStringLiteral("d"), when));
    EXPECT_EQ(reg.ReadDate(QStringLiteral("d")), when);
    // A missing date reads as the current time, which cannot be known exactly, so it has to fall
    // between the clock before and after the read, with a second to spare on both sides.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime missing = reg.ReadDate(QStringLiteral("missing"));
    EXPECT_GE(missing, before);
    EXPECT_LE(missing, QDateTime::currentDateTime().addSecs(1));
}

TEST_F(RegistryFixture, WritesWithoutAnOpenKeyFailAndWriteNothing)
{
    ReportRecorder recorder;
    // After CloseKey the handle is 0 and the path empty. The key still exists in the store, so the
    // checks below can look there for anything the refused writes left behind.
    EXPECT_TRUE(reg.CloseKey());
    EXPECT_EQ(reg.CurrentKey(), 0);
    EXPECT_TRUE(reg.CurrentPath().isEmpty());
    EXPECT_FALSE(reg.WriteString(QStringLiteral("s"), QStringLiteral("x")));
    EXPECT_FALSE(reg.WriteLong(QStringLiteral("n"), 1));
    EXPECT_FALSE(reg.CreateSubKey(QStringLiteral("sub")));
    EXPECT_FALSE(reg.RemoveValue(QStringLiteral("s")));
    EXPECT_FALSE(RegistryStore::value(HKEY_CURRENT_USER, kKey, QStringLiteral("s")));
    EXPECT_FALSE(RegistryStore::keyExists(HKEY_CURRENT_USER, kKey + QStringLiteral("\\sub")));
    EXPECT_EQ(reg.ReadString(QStringLiteral("s")), QString());
    // A read-only key refuses writes too.
    ASSERT_TRUE(reg.OpenKeyReadOnly(kKey));
    EXPECT_FALSE(reg.WriteLong(QStringLiteral("n"), 1));
    EXPECT_TRUE(recorder.reports().empty());
}

TEST_F(RegistryFixture, OpeningAndRootChangesKeepOneCurrentKey)
{
    const qint32 first = reg.CurrentKey();
    EXPECT_NE(first, 0);
    // CreateSubKey works below the current key, OpenKey and KeyExists from the root. Key names
    // ignore letter case (Sub, SUB, sub), unlike value names.
    EXPECT_TRUE(reg.CreateSubKey(QStringLiteral("Sub")));
    EXPECT_TRUE(reg.KeyExists(kKey + QStringLiteral("\\SUB")));
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\Missing")));
    EXPECT_EQ(reg.CurrentKey(), first); // a failed open leaves the current key alone
    EXPECT_TRUE(reg.OpenKey(kKey + QStringLiteral("\\sub")));
    EXPECT_NE(reg.CurrentKey(), first);
    // Changing the root drops the current key, so a new OpenKey is needed before the next write.
    reg.setRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(reg.CurrentKey(), 0);
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("Software")));
}

TEST_F(RegistryFixture, ValueExistsOnlyForTextsAndNumbers)
{
    store(QStringLiteral("t"), RegValue::sz(QStringLiteral("x")));
    store(QStringLiteral("n"), RegValue::dword(0));
    store(QStringLiteral("b"), RegValue::other(REG_BINARY, QByteArray("x")));
    EXPECT_TRUE(reg.ValueExists(kKey, QStringLiteral("t"), HKEY_CURRENT_USER));
    EXPECT_TRUE(reg.ValueExists(kKey, QStringLiteral("n"), HKEY_CURRENT_USER));
    EXPECT_FALSE(reg.ValueExists(kKey, QStringLiteral("b"), HKEY_CURRENT_USER));
    EXPECT_FALSE(reg.ValueExists(kKey, QStringLiteral("T"), HKEY_CURRENT_USER));
    EXPECT_FALSE(reg.ValueExists(kKey, QStringLiteral("t"), HKEY_LOCAL_MACHINE));
}

TEST(GAppRegistry, RawRoutinesFollowTheirOwnTable)
{
    TempRegistry temp;
    // No settings key yet: writes answer 2, reads give the default.
    EXPECT_EQ(GApp::regSetValue(QStringLiteral("a"), QStringLiteral("x"), 0), 2);
    // regGetValue falls back to the caller's default, regGetKeyEx to -1.
    EXPECT_EQ(GApp::regGetValue(QStringLiteral("a"), 9), QVariant(9));
    EXPECT_EQ(GApp::regGetKeyEx(HKEY_CURRENT_USER, GApp::RegistryRootKey(), QStringLiteral("a")), QVariant(-1));
    EXPECT_FALSE(GApp::KeyExists());
    ASSERT_TRUE(GApp::createKey());
    EXPECT_TRUE(GApp::KeyExists());
    const QString key = GApp::RegistryRootKey();
    EXPECT_EQ(key, QStringLiteral("software\\Pondril\\Brandelmosquin\\Conf"));

    // A text that is not empty is stored as text; with an empty text the number is stored as a
    // DWORD.
    EXPECT_EQ(GApp::regSetValue(QStringLiteral("three"), QStringLiteral("abc"), 0), 0);
    EXPECT_EQ(GApp::regSetValue(QStringLiteral("four"), QStringLiteral("abc") + QChar(0), 0), 0);
    EXPECT_EQ(GApp::regSetValue(QStringLiteral("dw"), QString(), 42), 0);
    EXPECT_EQ(GApp::regSetValue(QStringLiteral("minus"), QString(), -1), 0);
    // A value that is a text elsewhere becomes a DWORD when written with an empty text.
    EXPECT_EQ(GApp::regSetValue(QStringLiteral("three"), QString(), 3), 0);
    EXPECT_EQ(*RegistryStore::value(HKEY_CURRENT_USER, key, QStringLiteral("three")), RegValue::dword(3));
    // Four characters: the raw read keeps the zero that was written with the text, where
    // CRegistry's ReadString stops at it.
    EXPECT_EQ(GApp::regGetKeyEx(HKEY_CURRENT_USER, key, QStringLiteral("four")).toString().size(), 4);
    EXPECT_EQ(GApp::regGetValue(QStringLiteral("dw"), 0), QVariant(42));
    // -1 was stored, but -1 is also the mark for no value, so regGetValue gives the default
    // instead: minus cannot be told from a missing value.
    EXPECT_EQ(GApp::regGetValue(QStringLiteral("minus"), QStringLiteral("dflt")), QVariant(QStringLiteral("dflt")));
    EXPECT_EQ(GApp::regGetValue(QStringLiteral("Dw"), 7), QVariant(7)); // names keep their case

    RegistryStore::setValue(HKEY_CURRENT_USER, key, QStringLiteral("exp"),
                            RegValue::other(REG_EXPAND_SZ, QByteArray("x")));
    EXPECT_EQ(GApp::regGetKeyEx(HKEY_CURRENT_USER, key, QStringLiteral("exp")), QVariant(-1));
    EXPECT_EQ(GApp::regGetKeyEx(HKEY_LOCAL_MACHINE,
                                QStringLiteral("Software\\Microsoft\\Internet Explorer\\Version Vector"),
                                QStringLiteral("IE")),
              QVariant(-1));
}
