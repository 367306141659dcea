#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GPersonalInfo.h"
#include "model/documents/CRtfDriver.h"
#include "model/documents/CStyleSheet.h"
#include "model/documents/CStyleSheets.h"
#include "model/documents/GThemeDocs.h"
#include "wordproc/CTextConverter.h"
#include "wordproc/TxTextControl.h"
#include "model/wordproc/WpFonts.h"

#include "ThemeFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// What an applicant-tracking system reads of the PDFs our word processor
// writes: every theme's résumés and cover letter over a rich and a sparse
// career log, read back with pdftotext.

namespace {

const QString kRich = QStringLiteral("long_career");
const QString kSparse = QStringLiteral("first_job");

// One subfield ("^x" letter) or the whole value (letter 0) of a fixture line.
QString subfield(const QString& value, QChar letter)
{
    if (letter.isNull())
        return value;
    for (const QString& part : value.split(QLatin1Char('^')))
        if (!part.isEmpty() && part.at(0) == letter)
            return part.mid(1);
    return QString();
}

QMap<int, QStringList> themePdfTextTestFixtureFields(const QString& fixture)
{
    QMap<int, QStringList> fields;
    QFile file(ThemeFixture::fixturePath(fixture));
    if (!file.open(QIODevice::ReadOnly))
        return fields;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        fields[line.section(QLatin1Char('\t'), 0, 0).toInt()].append(line.section(QLatin1Char('\t'), 1));
    }
    return fields;
}

// Text as a reader compares it: one space for any run of blanks, a word broken
// after its hyphen joined again, case folded.
QString normalized(const QString& input)
{
    static const QRegularExpression hyphenBreak(QStringLiteral("(\\w)-\\n(\\w)"));
    const QString text = QString(input).replace(hyphenBreak, QStringLiteral("\\1-\\2"));
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (QChar c : text) {
        if (c.isSpace() || c == QChar(0x00A0) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
            || c == QLatin1Char('\f')) {
            blank = true;
            continue;
        }
        // pdftotext joins a word broken at its hyphen without the hyphen.
        if (c == QLatin1Char('-'))
            continue;
        if (blank && !out.isEmpty())
            out += QLatin1Char(' ');
        blank = false;
        out += c;
    }
    return out.toCaseFolded();
}

struct Kind {
    bool cover = false;
    QChar variant;   // 'a', 'n' or 's' for a résumé
    bool anagram = false;
};

// The career-log values a document shows, each as it shows it.
QStringList expectedValues(const QString& fixture, const Kind& kind)
{
    const QMap<int, QStringList> f = themePdfTextTestFixtureFields(fixture);
    QStringList out;
    auto add = [&](int tag, const char* letters) {
        for (const QString& value : f.value(tag)) {
            for (const char* l = letters; *l; ++l) {
                QString text = subfield(value, *l == '*' ? QChar() : QChar::fromLatin1(*l));
                for (const QString& line : text.split(QStringLiteral("\\n")))
                    if (!line.trimmed().isEmpty())
                        out.append(line.trimmed());
            }
        }
    };
    add(10, "nas");
    if (kind.anagram)
        add(12, "*");
    add(24, "*");
    if (kind.cover) {
        const ThemeFixture::Recipient r;
        for (const QString& text : {r.greeting, r.company, r.contact, r.position, r.jobTitle, r.refCode, r.postedIn,
                                    r.date})
            out.append(text);
        out += r.address.split(QStringLiteral("\r\n"));
        for (const QString& phone : f.value(20).mid(0, 1))
            out.append(subfield(phone, QLatin1Char('z')));
        // The letter lists each item of a value that names several ("Excel y Power BI").
        for (int tag : {60, 61})
            for (const QString& value : f.value(tag))
                for (const QString& item : GPersonalInfo::itemsInSentence(value))
                    out.append(subfield(item, QLatin1Char('t')).trimmed());
        return out;
    }
    add(14, "szvc");
    add(20, "tz");
    add(26, "*");
    add(50, "n");
    add(52, "jce");
    if (kind.variant != QLatin1Char('a'))
        add(52, "qrstuvwxyz");
    if (kind.variant != QLatin1Char('s'))
        add(43, "can");
    add(41, "bhc");
    add(40, "bc");
    add(42, "bch");
    add(60, "tz");
    add(61, "tz");
    add(62, "ads");
    add(63, "alpd");
    add(66, "*");
    add(67, "*");
    add(68, "*");
    for (const QString& v : f.value(500))
        out.append(v.mid(6, 2) + QLatin1Char('/') + v.mid(4, 2) + QLatin1Char('/') + v.left(4));
    add(501, "*");
    add(502, "*");
    add(504, "*");
    add(505, "tn");
    add(507, "*");
    add(54, "nacjpe");
    out.removeAll(QString());
    return out;
}

struct ThemePdfTextTestDocument {
    QString name;          // fixture / format / style sheet
    QString fixture;
    Kind kind;
    QString readingText;   // the document's own text, in reading order
    QString pdfPath;
    int pages = 0;
    QString rtfPath;
};

// Every print format over both career logs; each format takes the next style
// sheet in turn, so that every sheet is used.
std::vector<ThemePdfTextTestDocument> makeDocuments(const QDir& out, bool everyPair)
{
    std::vector<ThemePdfTextTestDocument> docs;
    const CStyleSheets sheets;
    const QStringList files = QDir(ThemeFixture::formatsFolder()).entryList({QStringLiteral("*.pft")}, QDir::Files);
    CTextConverter converter;
    int n = 0;
    for (const QString& fixture : {kRich, kSparse}) {
        QTemporaryDir folder;
        CVelmIsisDB db;
        db.Create(folder.filePath(QStringLiteral("CLog.mst")));
        ThemeFixture::load(db, ThemeFixture::fixturePath(fixture));
        ThemeFixture::prepareResume(db);
        ThemeFixture::prepareCover(db);
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QString& file = files[i];
            // Unless every pair is asked for, a theme's four documents share out
            // the two logs, the other way round in the next theme.
            if (!everyPair && (i % 4 + i / 4 + (fixture == kRich ? 0 : 1)) % 2 != 0)
                continue;
            const auto sheet = sheets.Item(n++ % sheets.Count() + 1);
            ThemePdfTextTestDocument d;
            d.fixture = fixture;
            d.name = fixture + QStringLiteral(" / ") + file + QStringLiteral(" / ") + sheet->Name();
            d.kind.cover = file.endsWith(QStringLiteral("_cover.pft"));
            d.kind.variant = file.endsWith(QStringLiteral("_achievements_cv.pft")) ? QLatin1Char('a')
                : file.endsWith(QStringLiteral("_skill_headings_cv.pft"))          ? QLatin1Char('s')
                                                                                    : QLatin1Char('n');
            d.kind.anagram = file.startsWith(QStringLiteral("Anagrama"));
            CRtfDriver driver;
            driver.setErroneousInput(true);
            driver.LoadStyleSheetFromMemmory(sheet->Contents());
            GThemeDocs::parseFormat(db, driver, ThemeFixture::readFormat(file),
                                    d.kind.cover ? CareerLogShelf::CoverLetter : CareerLogShelf::Working);
            const QString rtf = GThemeDocs::cleanContents(driver);
            converter.setAsRtf(rtf);
            d.readingText = converter.txWorker()->document()->toPlainText();
            d.pages = converter.txWorker()->pageCount();
            const QString stem = out.filePath(QStringLiteral("doc%1").arg(docs.size()));
            d.pdfPath = stem + QStringLiteral(".pdf");
            d.rtfPath = stem + QStringLiteral(".rtf");
            QFile pdf(d.pdfPath);
            if (pdf.open(QIODevice::WriteOnly))
                pdf.write(converter.AsPDF());
            QFile rtfFile(d.rtfPath);
            if (rtfFile.open(QIODevice::WriteOnly))
                rtfFile.write(rtf.toLatin1());
            docs.push_back(std::move(d));
        }
    }
    return docs;
}

// Runs a command over each argument list, several at a time; the outputs in order.
QStringList runAll(const QString& program, const std::vector<QStringList>& argumentLists, int parallel)
{
    QStringList outputs;
    for (size_t start = 0; start < argumentLists.size(); start += parallel) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (size_t i = start; i < std::min(argumentLists.size(), start + parallel); ++i) {
            running.push_back(std::make_unique<QProcess>());
            running.back()->start(program, argumentLists[i]);
        }
        for (auto& p : running) {
            p->waitForFinished(120000);
            outputs.append(QString::fromUtf8(p->readAllStandardOutput()));
        }
    }
    return outputs;
}

// Where each value stands in the text, in the order the document's own text
// gives them; the values out of order or missing, as messages.
QStringList readingFaults(const QString& pdfText, const QString& reading, const QStringList& values)
{
    QStringList faults;
    const QString pdf = normalized(pdfText);
    const QString own = normalized(reading);
    std::vector<std::pair<qsizetype, QString>> ordered;
    for (const QString& value : values) {
        const QString v = normalized(value);
        const qsizetype at = own.indexOf(v);
        if (!pdf.contains(v))
            faults.append(QStringLiteral("missing or broken: \"%1\"").arg(value));
        else if (at >= 0 && own.indexOf(v, at + 1) < 0 && pdf.count(v) == 1)
            ordered.emplace_back(at, v);   // a value shown twice has no one place
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    qsizetype from = 0;
    for (const auto& [at, v] : ordered) {
        const qsizetype found = pdf.indexOf(v, from);
        if (found < 0)
            faults.append(QStringLiteral("out of order: \"%1\"").arg(v));
        else
            from = found;
    }
    return faults;
}

bool hasLigature(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() >= 0xFB00 && c.unicode() <= 0xFB06; });
}

} // namespace

TEST(ThemePdfText, EveryThemeReadsBackWholeWithoutLigatures)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir out;
    QElapsedTimer timer;
    timer.start();
    // BM_FULL_THEME_SWEEP=1 makes every document over both logs.
    const bool full = qEnvironmentVariableIntValue("BM_FULL_THEME_SWEEP") == 1;
    const std::vector<ThemePdfTextTestDocument> docs = makeDocuments(QDir(out.path()), full);
    ASSERT_EQ(docs.size(), full ? 264u * 2 : 264u);
    std::vector<QStringList> args;
    for (const ThemePdfTextTestDocument& d : docs)
        args.push_back({QStringLiteral("-enc"), QStringLiteral("UTF-8"), d.pdfPath, QStringLiteral("-")});
    const QStringList texts = runAll(pdftotext, args, 8);
    ASSERT_EQ(texts.size(), qsizetype(docs.size()));
    for (size_t i = 0; i < docs.size(); ++i) {
        const ThemePdfTextTestDocument& d = docs[i];
        SCOPED_TRACE(d.name.toStdString());
        EXPECT_FALSE(hasLigature(texts[i]));
        // A field left out (a referee without a title) leaves no space before
        // the ones after it.
        for (const QString& paragraph : d.readingText.split(QLatin1Char('\n')))
            EXPECT_FALSE(paragraph.startsWith(QLatin1Char(' ')) && !paragraph.trimmed().isEmpty())
                << "starts with a space: " << paragraph.toStdString();
        const QStringList values = expectedValues(d.fixture, d.kind);
        const QStringList faults = readingFaults(texts[i], d.readingText, values);
        if (d.name.contains(QStringLiteral(" / Cruz "))) {
            // Known: pdftotext reads the cross's heading column into the first
            // line of the text beside it, so a title that wraps comes apart.
            // Its words must still be whole.
            if (!faults.isEmpty())
                std::printf("[ known ] %s: %s\n", qPrintable(d.name), qPrintable(faults.join(QStringLiteral("; "))));
            const QString pdf = normalized(texts[i]);
            static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
            for (const QString& value : values)
                for (const auto& m : word.globalMatch(normalized(value))) {
                    const QRegularExpression whole(QStringLiteral("(?<![\\p{L}\\p{N}])")
                                                   + QRegularExpression::escape(m.captured(0))
                                                   + QStringLiteral("(?![\\p{L}\\p{N}])"));
                    EXPECT_TRUE(pdf.contains(whole)) << "broken word: " << m.captured(0).toStdString();
                }
            continue;
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
    }
    std::printf("[ themes ] %zu PDFs written and read in %lld ms\n", docs.size(), qint64(timer.elapsed()));
}

// The fonts the style sheets name are laid out in their free stand-ins.
TEST(ThemePdfText, NamedFontsResolveToTheirStandIns)
{
    WpFonts::install();
    for (const WpFonts::Substitute& s : WpFonts::substitutes()) {
        const QString twin = QString::fromLatin1(s.replacement);
        if (!QFontDatabase::families().contains(twin))
            continue;   // not installed here: nothing to check
        QFont font(QString::fromLatin1(s.family));
        EXPECT_EQ(QFontInfo(font).family(), twin) << s.family;
    }
}

// The slow check, run by scripts/check-page-counts: LibreOffice reads every
// document's RTF and its page count must equal our PDF's.
TEST(ThemePdfText, DISABLED_LibreOfficeCountsTheSamePages)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (office.isEmpty() || pdfinfo.isEmpty())
        GTEST_SKIP() << "LibreOffice or pdfinfo is not installed";
    const QString keep = qEnvironmentVariable("BM_PAGE_CHECK_DIR");
    QTemporaryDir temp;
    const QDir out(keep.isEmpty() ? temp.path() : keep);
    QDir().mkpath(out.path());
    std::vector<ThemePdfTextTestDocument> docs = makeDocuments(out, true);
    // BM_PAGE_CHECK_ONLY (a pattern over "log / format / style sheet") narrows the check.
    const QRegularExpression only(qEnvironmentVariable("BM_PAGE_CHECK_ONLY"));
    std::erase_if(docs, [&](const ThemePdfTextTestDocument& d) { return !only.match(d.name).hasMatch(); });
    // LibreOffice finds the same stand-ins through a font configuration of its own.
    const QString fonts = out.filePath(QStringLiteral("fonts.conf"));
    {
        QFile conf(fonts);
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        QByteArray text = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                          "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n";
        for (const WpFonts::Substitute& s : WpFonts::substitutes())
            text += QByteArray("  <alias binding=\"same\"><family>") + s.family + "</family><prefer><family>"
                + s.replacement + "</family></prefer></alias>\n";
        conf.write(text + "</fontconfig>\n");
    }
    const QDir lo(out.filePath(QStringLiteral("lo")));
    QDir().mkpath(lo.path());
    QStringList rtfs;
    for (const ThemePdfTextTestDocument& d : docs)
        rtfs.append(d.rtfPath);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), fonts);
    // In batches: one office run that dies takes only its batch with it.
    for (qsizetype start = 0; start < rtfs.size(); start += 40) {
        QProcess convert;
        convert.setProcessEnvironment(env);
        convert.start(office, QStringList{QStringLiteral("-env:UserInstallation=file://")
                                              + out.filePath(QStringLiteral("profile")),
                                          QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                          QStringLiteral("pdf"), QStringLiteral("--outdir"), lo.path()}
                              + rtfs.mid(start, 40));
        EXPECT_TRUE(convert.waitForFinished(1800000));
    }
    std::vector<QStringList> infoArgs, textArgs;
    for (const ThemePdfTextTestDocument& d : docs) {
        const QString pdf = lo.filePath(QFileInfo(d.rtfPath).completeBaseName() + QStringLiteral(".pdf"));
        infoArgs.push_back({pdf});
        textArgs.push_back({QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    }
    const QStringList infos = runAll(pdfinfo, infoArgs, 8);
    const QStringList texts = runAll(pdftotext, textArgs, 8);
    static const QRegularExpression pagesLine(QStringLiteral("Pages:\\s+(\\d+)"));
    int same = 0;
    // What each kept file is, for a look at the documents afterwards.
    QFile index(out.filePath(QStringLiteral("index.txt")));
    const bool listed = !keep.isEmpty() && index.open(QIODevice::WriteOnly);
    for (size_t i = 0; i < docs.size(); ++i) {
        const ThemePdfTextTestDocument& d = docs[i];
        const int theirs = pagesLine.match(infos[i]).captured(1).toInt();
        EXPECT_EQ(d.pages, theirs) << d.name.toStdString() << " (" << d.rtfPath.toStdString() << ")";
        same += d.pages == theirs;
        if (listed)
            index.write(QStringLiteral("%1\t%2\t%3\t%4\n")
                            .arg(QFileInfo(d.rtfPath).completeBaseName(), d.name)
                            .arg(d.pages)
                            .arg(theirs)
                            .toUtf8());
        const QStringList faults = readingFaults(texts[i], d.readingText, expectedValues(d.fixture, d.kind));
        EXPECT_TRUE(faults.isEmpty()) << d.name.toStdString() << ": LibreOffice: "
                                      << faults.join(QStringLiteral("; ")).toStdString();
    }
    std::printf("[ pages ] %d of %zu documents have LibreOffice's page count\n", same, docs.size());
}
