#include "core/CException.h"
#include "core/GVariant.h"
#include "platform/ini/CIniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct IniFixture : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("a.ini"));
    CIniFile ini;
    void SetUp() override { ini.setFileName(path); }
    void put(const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray contents()
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

const QByteArray kSample =
    "; written by hand\r\n"
    "stray=before any section\r\n"
    "[Main]\r\n"
    "  Type =  3  \r\n"
    "type=9\r\n"
    "no equals sign here\r\n"
    "\r\n"
    "[jobOffer]\r\n"
    "jobTitle=\"Analista\"\r\n"
    "hex=0x1F\r\n"
    "neg=-1\r\n"
    "junk=12abc\r\n"
    "word=abc\r\n"
    "empty=\r\n"
    "[MAIN]\r\n"
    "other=second section of the same name\r\n";

} // namespace

TEST_F(IniFixture, ReadsByTheProfileRules)
{
    put(kSample);
    struct Case { const char* section; const char* key; const char* expected; };
    const Case cases[] = {
        {"main", "TYPE", "3"},                  // case ignored, blanks dropped, first key wins
        {"MAIN", "other", "<none>"},            // only the first section of a name counts
        {"jobOffer", "jobTitle", "\"Analista\""}, // quotes stay
        {"jobOffer", "empty", ""},
        {"jobOffer", "missing", "<none>"},
        {"nosuch", "type", "<none>"},
        {"Main", "stray", "<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.GetString(QLatin1String(c.section), QLatin1String(c.key), QStringLiteral("<none>")),
                  QString::fromUtf8(c.expected)) << c.section << "/" << c.key;

    struct NumberCase { const char* key; qint32 expected; };
    const NumberCase numbers[] = {{"hex", 31}, {"neg", -1}, {"junk", 12}, {"word", 0}, {"empty", 77}, {"missing", 77}};
    for (const NumberCase& c : numbers)
        EXPECT_EQ(ini.GetNumber(QStringLiteral("jobOffer"), QLatin1String(c.key), 77), c.expected) << c.key;
    EXPECT_TRUE(ini.GetBoolean(QStringLiteral("jobOffer"), QStringLiteral("neg"), false));
    EXPECT_TRUE(ini.GetBoolean(QStringLiteral("jobOffer"), QStringLiteral("missing"), true));
    EXPECT_FALSE(ini.GetBoolean(QStringLiteral("jobOffer"), QStringLiteral("word"), true));
}

TEST_F(IniFixture, WritesTouchOnlyTheirOwnLine)
{
    put(kSample);
    ini.PutString(QStringLiteral("MAIN"), QStringLiteral("type"), QStringLiteral("5"));
    ini.PutString(QStringLiteral("main"), QStringLiteral("added"), QStringLiteral("new"));
    ini.PutString(QStringLiteral("jobOffer"), QStringLiteral("word"), GVariant::Empty());
    ini.PutString(QStringLiteral("jobOffer"), QStringLiteral("never there"), GVariant::Empty());
    ini.PutBoolean(QStringLiteral("flags"), QStringLiteral("on"), true);
    ini.PutBoolean(QStringLiteral("flags"), QStringLiteral("off"), false);
    ini.PutNumber(QStringLiteral("flags"), QStringLiteral("n"), -42);
    const QByteArray expected =
        "; written by hand\r\n"
        "stray=before any section\r\n"
        "[Main]\r\n"
        "Type=5\r\n"
        "type=9\r\n"
        "no equals sign here\r\n"
        "added=new\r\n"
        "\r\n"
        "[jobOffer]\r\n"
        "jobTitle=\"Analista\"\r\n"
        "hex=0x1F\r\n"
        "neg=-1\r\n"
        "junk=12abc\r\n"
        "empty=\r\n"
        "[MAIN]\r\n"
        "other=second section of the same name\r\n"
        "[flags]\r\n"
        "on=-1\r\n"
        "off=0\r\n"
        "n=-42\r\n";
    EXPECT_EQ(contents(), expected);
}

TEST_F(IniFixture, LongAndUnicodeValuesRoundTripAndLineBreaksCannotAddKeys)
{
    const QString longValue = QString(5000, QLatin1Char('x')) + QStringLiteral("^rñ€中");
    ini.PutString(QStringLiteral("emailRecipients"), QStringLiteral("sent"), longValue);
    EXPECT_EQ(ini.GetString(QStringLiteral("emailRecipients"), QStringLiteral("sent"), QString()), longValue);
    ini.PutString(QStringLiteral("jobOffer"), QStringLiteral("jobTitle"), QStringLiteral("a\r\n[main]\ntype=7"));
    EXPECT_EQ(ini.GetString(QStringLiteral("jobOffer"), QStringLiteral("jobTitle"), QString()),
              QStringLiteral("a [main] type=7"));
    EXPECT_EQ(ini.GetNumber(QStringLiteral("main"), QStringLiteral("type"), 0), 0);
    // A key written with an empty text stays, as the key and an equals sign.
    ini.PutString(QStringLiteral("jobOffer"), QStringLiteral("refCode"), QString());
    EXPECT_TRUE(contents().contains("refCode=\r\n"));
}

TEST_F(IniFixture, OlderWindowsFilesAreReadAndKeepTheirLineEnds)
{
    put("[main]\nname=Jos\xe9\n");
    EXPECT_EQ(ini.GetString(QStringLiteral("main"), QStringLiteral("name"), QString()), QStringLiteral("José"));
    ini.PutNumber(QStringLiteral("main"), QStringLiteral("type"), 1);
    EXPECT_EQ(contents(), QByteArray("[main]\nname=Jos\xc3\xa9\ntype=1\n"));
}

TEST_F(IniFixture, MissingFolderWritesNothingAndNoNameRaises)
{
    CIniFile lost;
    lost.setFileName(dir.filePath(QStringLiteral("nofolder/x.ini")));
    lost.PutString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    EXPECT_EQ(lost.GetString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")), QStringLiteral("d"));
    CIniFile unnamed;
    EXPECT_THROW(unnamed.GetString(QStringLiteral("a"), QStringLiteral("b"), QString()), CException);
}
