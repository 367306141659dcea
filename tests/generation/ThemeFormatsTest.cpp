#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "platform/isis/pft/IsisFormatProgram.h"

#include "TestSupport.h"
#include "ThemeFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// One career log per fixture, its shelves prepared for both documents.
class ThemeFormats : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new QTemporaryDir;
        for (const QString& name : ThemeFixture::fixtureNames()) {
            auto db = std::make_shared<CVelmIsisDB>();
            db->Create(s_folder->filePath(name + QStringLiteral(".mst")));
            ThemeFixture::load(*db, ThemeFixture::fixturePath(name));
            ThemeFixture::prepareResume(*db);
            ThemeFixture::prepareCover(*db);
            s_dbs.emplace_back(name, db);
        }
    }
    static void TearDownTestSuite()
    {
        s_dbs.clear();
        delete s_folder;
    }
    static QStringList formatFiles()
    {
        return QDir(ThemeFixture::formatsFolder()).entryList({QStringLiteral("*.pft")}, QDir::Files);
    }
    static inline QTemporaryDir* s_folder = nullptr;
    static inline std::vector<std::pair<QString, std::shared_ptr<CVelmIsisDB>>> s_dbs;
};

// The markup's shape: every line one construct, nodes nested doc > row > cell
// > para and closed in order, at most 999 of each kind.
QString markupProblem(const QString& markup)
{
    QStringList open;
    int counts[4] = {0, 0, 0, 0};
    const QStringList kinds = {QStringLiteral("doc"), QStringLiteral("r"), QStringLiteral("c"),
                               QStringLiteral("p")};
    for (QString line : markup.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('(')) && line.contains(QLatin1Char('='))) {
            if (!line.endsWith(QLatin1Char(')')) || line.indexOf(QLatin1Char(')')) != line.size() - 1)
                return QStringLiteral("bad leaf: ") + line;
            if (line.startsWith(QStringLiteral("(pt=")) && open.value(open.size() - 1) != QLatin1String("p"))
                return QStringLiteral("text outside a paragraph: ") + line;
            continue;
        }
        if (line.startsWith(QLatin1Char('('))) {
            const int kind = kinds.indexOf(line.mid(1));
            if (kind < 0 || open.size() != kind)
                return QStringLiteral("misplaced opening: ") + line;
            if (++counts[kind] > 999)
                return QStringLiteral("too many nodes: ") + line;
            open.append(kinds[kind]);
            continue;
        }
        if (line.endsWith(QLatin1Char(')')) && !open.isEmpty() && line.chopped(1) == open.last()) {
            open.removeLast();
            continue;
        }
        return QStringLiteral("stray line: ") + line;
    }
    return open.isEmpty() ? QString() : QStringLiteral("unclosed ") + open.join(QLatin1Char(' '));
}

TEST_F(ThemeFormats, EveryPieceOfEveryFormatCompiles)
{
    for (const QString& file : formatFiles()) {
        const auto pieces = CString(ThemeFixture::readFormat(file)).Parse(QStringLiteral("{}"));
        int n = 0;
        for (const QString& piece : pieces->NewEnum()) {
            ++n;
            const auto program = IsisFormatProgram::compile(piece);
            ASSERT_TRUE(program->ok()) << file.toStdString() << " piece " << n << " line "
                                       << program->errorLine() << ": "
                                       << program->errorMessage().toStdString() << "\n"
                                       << piece.section(QLatin1Char('\n'), program->errorLine() - 3,
                                                        program->errorLine() + 1).toStdString();
        }
    }
}

TEST_F(ThemeFormats, EveryFormatRunsOverEveryFixtureIntoWellFormedMarkup)
{
    const QStringList files = formatFiles();
    ASSERT_EQ(files.size(), 264);
    TestSupport::ReportRecorder reports;
    for (const QString& file : files) {
        const QString format = ThemeFixture::readFormat(file);
        const int shelf = file.endsWith(QStringLiteral("_cover.pft")) ? CareerLogShelf::CoverLetter
                                                                       : CareerLogShelf::Working;
        for (const auto& [fixture, db] : s_dbs) {
            const QString markup = ThemeFixture::run(*db, format, shelf);
            const std::string where = (fixture + QStringLiteral(" / ") + file).toStdString();
            ASSERT_TRUE(markup.startsWith(QStringLiteral("(doc"))) << where << "\n" << markup.left(300).toStdString()
                << (reports.reports().empty() ? std::string() : reports.reports().front().description.toStdString());
            ASSERT_TRUE(markup.trimmed().endsWith(QStringLiteral("doc)"))) << where;
            ASSERT_EQ(markupProblem(markup), QString()) << where;
        }
        ASSERT_TRUE(reports.reports().empty())
            << file.toStdString() << ": " << reports.reports().front().description.toStdString();
    }
}

// An entry's rows are kept whole: a row of a repeated entry that holds no
// text stands as a blank band of its height wherever it falls. A section of
// two kinds of entries made one for every entry of the other kind.
TEST_F(ThemeFormats, NoResumeHasAnEntryRowWithoutText)
{
    const QRegularExpression rowPattern(QStringLiteral("\\(r\\s*\\(rk=1\\)(.*?)\\nr\\)"),
                                        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression text(QStringLiteral("\\(pt=[^)\\n]*[\\p{L}\\p{N}]"));
    for (const QString& file : formatFiles().filter(QStringLiteral("_cv.pft"))) {
        const QString format = ThemeFixture::readFormat(file);
        for (const auto& [fixture, db] : s_dbs) {
            const QString markup = ThemeFixture::run(*db, format, CareerLogShelf::Working);
            int empty = 0;
            for (const QRegularExpressionMatch& row : rowPattern.globalMatch(markup))
                empty += !text.match(row.captured(1)).hasMatch();
            EXPECT_EQ(empty, 0) << (fixture + QStringLiteral(" / ") + file).toStdString();
        }
    }
}

// Every cover letter names the languages as Spanish joins a list: commas, and
// "y" before the last, or "e" when that one starts with the sound of i; in
// lower case, as Spanish writes languages within a sentence.
TEST_F(ThemeFormats, CoverLettersJoinListsAsSpanishDoes)
{
    const std::map<QString, QString> expected = {
        {QStringLiteral("first_job"), QStringLiteral("—inglés e italiano—")},
        {QStringLiteral("long_career"), QStringLiteral("—inglés, francés y alemán—")},
        {QStringLiteral("accents"), QStringLiteral("—checo y español—")},
    };
    for (const QString& file : formatFiles().filter(QStringLiteral("_cover.pft"))) {
        const QString format = ThemeFixture::readFormat(file);
        for (const auto& [fixture, db] : s_dbs) {
            const QString markup = ThemeFixture::run(*db, format, CareerLogShelf::CoverLetter);
            EXPECT_TRUE(markup.contains(expected.at(fixture))) << (fixture + QStringLiteral(" / ") + file).toStdString();
        }
    }
}

// A résumé's working copy holds only what the user ticked, never the initials:
// the monogram makes them from the name as the career log does, every word.
TEST_F(ThemeFormats, TheMonogramWithoutInitialsTakesEveryWordOfTheName)
{
    const QString format = ThemeFixture::readFormat(
        formatFiles().filter(QRegularExpression(QStringLiteral("^Anagrama.*_normal_cv\\.pft$"))).value(0));
    ASSERT_FALSE(format.isEmpty());
    const std::pair<const char*, const char*> cases[] = {
        {"^nMarta^aGil Serrano", "MGS"},
        {"^nJosé Luis^aMiralles Castaño", "JLMC"},
        {"^nAna^aLópez", "AL"},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        QTemporaryDir folder;
        QFile fixture(folder.filePath(QStringLiteral("log.txt")));
        ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
        fixture.write(QByteArray("10\t") + name + "\n24\tpersona@example.com\n");
        fixture.close();
        CVelmIsisDB db;
        db.Create(folder.filePath(QStringLiteral("CLog.mst")));
        ThemeFixture::load(db, fixture.fileName());
        ThemeFixture::prepareResume(db);
        const QString markup = ThemeFixture::run(db, format, CareerLogShelf::Working);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\\(ps=initials\\)\\s*(?:\\(pa=\\w+\\)\\s*)?\\(pt=([^)]*)\\)")).match(markup);
        ASSERT_TRUE(m.hasMatch()) << markup.left(400).toStdString();
        EXPECT_EQ(m.captured(1), QString::fromUtf8(expected));
    }
}

} // namespace
