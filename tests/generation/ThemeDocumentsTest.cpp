/*
 * Turns every print format over every fixture into RTF, then checks the result for parse errors,
 * table widths and missing words. The suite's set-up makes the documents once and keeps them in
 * static members, which its tests only read. Text is checked by passing the RTF through pandoc and
 * looking for words taken straight from the fixture file, so the expectation does not depend on
 * the code that printed them. The golden test stands apart: it builds its own few documents from
 * case folders and compares them byte for byte with stored files.
 */
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "core/CException.h"
#include "core/GRtfSpec.h"
#include "model/documents/CRtfDriver.h"
#include "model/documents/CStyleSheet.h"
#include "model/documents/CStyleSheets.h"

#include "ReaderCache.h"
#include "TestSupport.h"
#include "ThemeFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "TestPaths.h"

namespace {

// One generated document with the fixture and format file it came from. The same two names, joined
// by " / ", form its key in s_errors.
struct Document {
    QString fixture;
    QString format;
    QString rtf;
};

// Every format over every fixture, made as the gallery makes it: the style
// sheet loaded, repair and checks on, the markup characters decoded afterwards.
// Each format takes the next style sheet, so that all 33 sheets are used.
class ThemeDocuments : public ::testing::Test {
protected:
    // Runs once before the suite's first test, as making the documents for each test would repeat
    // the whole sweep.
    static void SetUpTestSuite()
    {
        s_folder = new QTemporaryDir;
        TestSupport::ReportRecorder reports; // style sheets and markup alike report nothing
        CStyleSheets sheets;
        const QStringList files =
            QDir(ThemeFixture::formatsFolder()).entryList({QStringLiteral("*.pft")}, QDir::Files);
        // The fixture loop is the outer one, so s_documents holds one block per fixture, with the
        // formats in the same order in each. The pandoc test works out fixture and format from a
        // document's index and depends on this order.
        for (const QString& fixture : ThemeFixture::fixtureNames()) {
            CVelmIsisDB db;
            db.Create(s_folder->filePath(fixture + QStringLiteral(".mst")));
            ThemeFixture::load(db, ThemeFixture::fixturePath(fixture));
            ThemeFixture::prepareResume(db);
            ThemeFixture::prepareCover(db);
            // Starts again for each fixture, so a format gets the same sheet over each of them.
            int n = 0;
            for (const QString& file : files) {
                CRtfDriver driver;
                driver.setErroneousInput(true);
                // Sheets are numbered from 1. With 33 sheets, n = 32 takes sheet 33 and n = 33
                // goes back to sheet 1.
                driver.LoadStyleSheetFromMemmory(sheets.Item(n++ % sheets.Count() + 1)->Contents());
                // The file name's ending decides which record is printed: the cover letter's or
                // the working résumé's.
                const bool cover = file.endsWith(QStringLiteral("_cover.pft"));
                driver.ParseFromMemmory(ThemeFixture::run(
                    db, ThemeFixture::readFormat(file),
                    cover ? CareerLogShelf::CoverLetter : CareerLogShelf::Working));
                QStringList errors;
                for (const CException& e : driver.Errors())
                    errors.append(e.description());
                s_documents.push_back({fixture, file, GRtfSpec::decodeEvilChars(driver.Contents())});
                for (const auto& report : reports.reports())
                    errors.append(report.module + QLatin1Char('.') + report.procedure + QStringLiteral(": ")
                                  + report.description);
                // An entry is stored even when the list is empty; the test looks for empty lists,
                // not for absent keys.
                s_errors[fixture + QStringLiteral(" / ") + file] = errors;
                // Without this, a report raised by one document would be counted against the
                // following ones too.
                reports.clear();
            }
        }
    }
    static void TearDownTestSuite()
    {
        s_documents.clear();
        s_errors.clear();
        // Destroying the QTemporaryDir also removes the databases created in it.
        delete s_folder;
    }
    static inline QTemporaryDir* s_folder = nullptr;
    static inline std::vector<Document> s_documents;
    static inline QMap<QString, QStringList> s_errors;
};

TEST_F(ThemeDocuments, EveryDocumentParsesWithoutErrorOrRepair)
{
    // 264 formats over 3 fixtures give 792 documents. Adding or removing a format or a fixture
    // means changing these numbers.
    ASSERT_EQ(s_documents.size(), 264u * 3);
    for (auto it = s_errors.cbegin(); it != s_errors.cend(); ++it)
        EXPECT_TRUE(it.value().isEmpty()) << it.key().toStdString() << ": " << it.value().join(" | ").toStdString();
    // Every row spans the printable width exactly: nothing runs off the page
    // and the right edges line up.
    static const QRegularExpression rowDef(QStringLiteral("\\\\trleft0([^\\r\\n]*)"));
    // In RTF, \cellx gives the position of a cell's right edge, not its width, so the last one in
    // a row is the right edge of the row.
    static const QRegularExpression edge(QStringLiteral("\\\\cellx(\\d+)"));
    for (const Document& d : s_documents) {
        EXPECT_TRUE(d.rtf.startsWith(QStringLiteral("{\\rtf1"))) << d.format.toStdString();
        for (const auto& row : rowDef.globalMatch(d.rtf)) {
            // A row definition without any cell edge keeps 0 and fails the check below. The odd
            // twip comes from rounding: a third of 8504 is 2834.67, and three cells of 2835 end at
            // 8505.
            int last = 0;
            for (const auto& e : edge.globalMatch(row.captured(1)))
                last = e.captured(1).toInt();
            // Three even cells end one twip beyond, as the writer rounds them.
            ASSERT_TRUE(last == 8504 || last == 8505)
                << d.format.toStdString() << ": " << row.captured(1).toStdString();
        }
    }
}

// The words a reader must find: every word of the fixture's fields that the
// document shows, as the documents write them.
QStringList wordsOf(const QString& text)
{
    // Runs of fewer than three letters or digits are dropped, and punctuation splits words:
    // "Soto-Ruiz, de 2011" gives "Soto", "Ruiz" and "2011". The check thus does not depend on how
    // hyphens or commas are printed.
    QStringList words;
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]{3,}"));
    for (const auto& m : word.globalMatch(text))
        words.append(m.captured(0));
    return words;
}

// Reads a fixture's lines of tag, tab and value into lists by tag. A repeated tag keeps its
// occurrences in file order.
QMap<int, QStringList> fixtureFields(const QString& fixture)
{
    QMap<int, QStringList> fields;
    QFile file(ThemeFixture::fixturePath(fixture));
    file.open(QIODevice::ReadOnly);
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        fields[line.section(QLatin1Char('\t'), 0, 0).toInt()].append(line.section(QLatin1Char('\t'), 1));
    }
    return fields;
}

// Joins the subfields' text with spaces, leaving out those whose letter is in skipLetters. With
// "d" to skip, "^nAna^aRuiz^d1980" gives "Ana Ruiz ". A value that does not start with "^" has no
// subfield letters, so its text is kept from the first character.
QString subfieldText(const QString& value, const QString& skipLetters)
{
    QString out;
    for (const QString& part : value.split(QLatin1Char('^'))) {
        if (part.isEmpty())
            continue;
        if (value.startsWith(QLatin1Char('^')) && skipLetters.contains(part.at(0)))
            continue;
        out += (value.startsWith(QLatin1Char('^')) ? part.mid(1) : part) + QLatin1Char(' ');
    }
    // The fixture writes a line break as a backslash and an "n". Left in place, that "n" would
    // stick to the next word, and "uno\ndos" would yield "ndos".
    return out.replace(QStringLiteral("\\n"), QStringLiteral(" "));
}

// The expected words of a résumé or a cover letter over a fixture.
QStringList expectedWords(const QString& fixture, bool cover)
{
    const QMap<int, QStringList> fields = fixtureFields(fixture);
    QStringList words;
    if (cover) {
        for (const QString& v : fields.value(10))
            words += wordsOf(subfieldText(v, QStringLiteral("d")));
        for (int tag : {60, 61})
            for (const QString& v : fields.value(tag))
                words += wordsOf(subfieldText(v, QStringLiteral("z")));
        // A default-made Recipient supplies the expected words about the addressee, which are not
        // read from the fixture file. Full stops go before the split, so "A.B.C." is looked for as
        // "ABC" instead of being dropped as three single letters.
        const ThemeFixture::Recipient r;
        for (const QString& t : {r.company, r.address, r.contact, r.position, r.jobTitle, r.refCode,
                                 r.postedIn, r.date, r.greeting})
            words += wordsOf(QString(t).remove(QLatin1Char('.')));
        return words;
    }
    // Shown with every subfield but those named.
    const std::pair<int, const char*> shown[] = {
        {10, "d"}, {14, ""}, {20, ""}, {24, ""}, {26, ""}, {40, "x"}, {41, "x"}, {42, ""},
        {43, ""}, {50, ""}, {52, ""}, {54, ""}, {60, ""}, {61, ""}, {62, ""}, {63, ""},
        {66, ""}, {67, ""}, {68, ""}, {501, ""}, {502, ""}, {504, ""}, {505, ""}, {507, ""}};
    for (const auto& [tag, skip] : shown)
        for (const QString& v : fields.value(tag))
            words += wordsOf(subfieldText(v, QString::fromLatin1(skip)));
    // Turns a date such as 19800215 into 15/02/1980. It is added whole, not through wordsOf, which
    // would split it at the slashes and lose the day and month.
    for (const QString& v : fields.value(500))
        words.append(v.mid(6, 2) + QLatin1Char('/') + v.mid(4, 2) + QLatin1Char('/') + v.left(4));
    return words;
}

TEST_F(ThemeDocuments, EveryDocumentShowsTheTextOfEveryFilledSection)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc is not installed";
    // Converted several at a time: pandoc starts slowly. A document pandoc
    // read before (the other build's run) is not read again.
    const QStringList arguments{QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                                QStringLiteral("plain"), QStringLiteral("--columns=100000")};
    // A pandoc run still under way. The pointer stays valid because s_documents does not change
    // during the test, and the key is kept so that the output can be stored once the run ends.
    struct Reading {
        const Document* document;
        QString key;
        std::unique_ptr<QProcess> process;
    };
    std::vector<Reading> running;
    // Line breaks and runs of spaces become single spaces and case is folded on both sides, so
    // layout and capitals do not matter. The search is for a substring: "Ana" is also found inside
    // "Banana".
    auto check = [&](const QByteArray& output, const Document& d) {
        const QString text = QString::fromUtf8(output).simplified().toCaseFolded();
        const bool cover = d.format.endsWith(QStringLiteral("_cover.pft"));
        for (const QString& w : expectedWords(d.fixture, cover))
            EXPECT_TRUE(text.contains(w.toCaseFolded()))
                << d.fixture.toStdString() << " / " << d.format.toStdString() << ": " << w.toStdString();
    };
    // Waits for the batch in turn, up to 60 seconds for each process. Only the output of a normal
    // exit with code 0 is stored, so a failed run is tried again next time; its output is still
    // checked, and shows up as missing words.
    auto finish = [&] {
        for (Reading& r : running) {
            r.process->waitForFinished(60000);
            const QByteArray output = r.process->readAllStandardOutput();
            if (r.process->exitStatus() == QProcess::NormalExit && r.process->exitCode() == 0)
                ReaderCache::store(r.key, output);
            check(output, *r.document);
        }
        running.clear();
    };
    // Each format over one fixture, taken in turn (every format and every fixture is
    // read); BM_FULL_THEME_SWEEP=1 reads all of them over every fixture.
    const bool full = qEnvironmentVariableIntValue("BM_FULL_THEME_SWEEP") == 1;
    const qsizetype formats = static_cast<qsizetype>(s_documents.size()) / ThemeFixture::fixtureNames().size();
    for (size_t i = 0; i < s_documents.size(); ++i) {
        const Document& d = s_documents[i];
        // The quotient is the fixture's index and the remainder the format's. With 264 formats,
        // document 265 is fixture 1, format 1 and is read, while 264 is fixture 1, format 0 and is
        // passed over. The 3 must match the number of fixtures: a fourth, with index 3, would
        // never be chosen.
        if (!full && static_cast<qsizetype>(i) / formats != static_cast<qsizetype>(i) % formats % 3)
            continue;
        const QByteArray rtf = d.rtf.toLatin1();
        const QString key = ReaderCache::keyOf(pandoc, arguments, rtf);
        if (const std::optional<QByteArray> kept = ReaderCache::find(key)) {
            check(*kept, d);
            continue;
        }
        auto process = std::make_unique<QProcess>();
        process->start(pandoc, arguments);
        process->write(rtf);
        // Pandoc reads its standard input to the end, so it would keep waiting if the channel
        // stayed open.
        process->closeWriteChannel();
        running.push_back({&d, key, std::move(process)});
        if (running.size() == 16)
            finish();
    }
    // Reads the last batch, which may hold fewer than 16 runs.
    finish();
}

// A handful of documents kept whole: a change of a format, a sheet, the
// parser or the writer shows as a difference. BM_UPDATE_GOLDEN=1 rewrites them.
TEST(ThemeGolden, DocumentsMatchTheirGoldenFiles)
{
    const QDir root(QStringLiteral(BM_TEST_DATA_DIR "/theme-golden"));
    const QStringList cases = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Keeps the test from passing with nothing compared when the folder is empty or not found.
    ASSERT_GE(cases.size(), 5);
    const bool update = qEnvironmentVariableIntValue("BM_UPDATE_GOLDEN") == 1;
    CStyleSheets sheets;
    for (const QString& name : cases) {
        QFile caseFile(root.filePath(name + QStringLiteral("/case.txt")));
        ASSERT_TRUE(caseFile.open(QIODevice::ReadOnly)) << name.toStdString();
        // Three lines: the fixture, the print format, the style sheet.
        const QStringList lines = QString::fromUtf8(caseFile.readAll()).split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 3) << name.toStdString();
        QTemporaryDir folder;
        CVelmIsisDB db;
        db.Create(folder.filePath(QStringLiteral("CLog.mst")));
        ThemeFixture::load(db, ThemeFixture::fixturePath(lines[0]));
        ThemeFixture::prepareResume(db);
        ThemeFixture::prepareCover(db);
        CRtfDriver driver;
        driver.setErroneousInput(true);
        // The sheet is picked by the name on the third line, not by number as in the sweep, so a
        // case does not depend on the order of the sheets.
        driver.LoadStyleSheetFromMemmory(sheets.Item(lines[2])->Contents());
        const bool cover = lines[1].endsWith(QStringLiteral("_cover.pft"));
        driver.ParseFromMemmory(ThemeFixture::run(db, ThemeFixture::readFormat(lines[1]),
                                                  cover ? CareerLogShelf::CoverLetter : CareerLogShelf::Working));
        const QByteArray rtf = GRtfSpec::decodeEvilChars(driver.Contents()).toLatin1();
        QFile expected(root.filePath(name + QStringLiteral("/expected.rtf")));
        // When updating, the file is overwritten and nothing is compared, so such a run says
        // nothing about whether the documents changed.
        if (update) {
            ASSERT_TRUE(expected.open(QIODevice::WriteOnly | QIODevice::Truncate));
            expected.write(rtf);
            continue;
        }
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << name.toStdString();
        // A difference lets the remaining cases run, whereas a file that cannot be opened ends the
        // test. Comparing inside EXPECT_TRUE keeps both whole documents out of the failure
        // message.
        EXPECT_TRUE(expected.readAll() == rtf) << name.toStdString() << " differs from its golden file";
    }
}

} // namespace
