#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GPersonalInfo.h"
#include "model/documents/CRtfDriver.h"
#include "model/documents/CStyleSheet.h"
#include "model/documents/CStyleSheets.h"
#include "model/documents/GThemeDocs.h"
#include "model/documents/GThemeLines.h"
#include "wordproc/CTextConverter.h"
#include "wordproc/TxTextControl.h"
#include "model/wordproc/WpFonts.h"

#include "ThemeFixture.h"
#include "ThemeSweep.h"
#include "../wordproc/ArchiveMember.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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
    QString docxPath;      // written only when the copies are asked for
};

// Every print format over both career logs; each format takes the next style
// sheet in turn, so that every sheet is used. `copies`: the RTF and Word files
// are the copies a person saves, else the RTF is the one the theme made.
// `only` (a pattern over the names) leaves the other documents unmade.
std::vector<ThemePdfTextTestDocument> makeDocuments(const QDir& out, bool everyPair, bool copies = false,
                                                    const QRegularExpression& only = QRegularExpression())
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
            if (!only.match(d.name).hasMatch())
                continue;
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
            const QString stem = out.filePath(QStringLiteral("doc%1").arg(docs.size()));
            d.pdfPath = stem + QStringLiteral(".pdf");
            d.rtfPath = stem + QStringLiteral(".rtf");
            QFile pdf(d.pdfPath);
            const QByteArray pdfBytes = converter.AsPDF();
            // The PDF's own pages: counting them does not lay the document out again.
            static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
            for (auto it = pageObject.globalMatch(QString::fromLatin1(pdfBytes)); it.hasNext(); it.next())
                ++d.pages;
            if (pdf.open(QIODevice::WriteOnly))
                pdf.write(pdfBytes);
            QFile rtfFile(d.rtfPath);
            if (rtfFile.open(QIODevice::WriteOnly))
                rtfFile.write(copies ? converter.txWorker()->sentCopy(ETextFormat::Rtf) : rtf.toLatin1());
            if (copies) {
                d.docxPath = stem + QStringLiteral("-word.docx");   // its PDF beside the RTF's
                QFile docx(d.docxPath);
                if (docx.open(QIODevice::WriteOnly))
                    docx.write(converter.txWorker()->sentCopy(ETextFormat::Word));
            }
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

// The first three lines of each page of a pdftotext output, as a reader
// compares them.
std::vector<QStringList> pageStarts(const QString& text)
{
    std::vector<QStringList> starts;
    for (const QString& page : text.split(QLatin1Char('\f'))) {
        QStringList first;
        for (const QString& line : page.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty() && first.size() < 3)
                first.append(normalized(line));
        if (!first.isEmpty())
            starts.push_back(first);
    }
    return starts;
}

// Whether each page starts where the other's does: a page's first line is
// among the other's first lines (pdftotext may read a margin's date and the
// text beside it in either order).
bool sameStarts(const std::vector<QStringList>& a, const std::vector<QStringList>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!a[i].contains(b[i].first()) && !b[i].contains(a[i].first()))
            return false;
    return true;
}

// The e-mail and web addresses and the phone numbers of a document's text
// that no line of a pdftotext output holds whole.
QStringList brokenContacts(const QString& reading, const QString& text)
{
    const QStringList lines = QString(text).replace(QChar::Nbsp, QLatin1Char(' ')).split(QLatin1Char('\n'));
    QStringList broken;
    for (const QString& paragraph : QString(reading).replace(QChar::Nbsp, QLatin1Char(' ')).split(QLatin1Char('\n')))
        for (const GThemeLines::Span& s : GThemeLines::wholeSpans(paragraph)) {
            const QString contact = paragraph.mid(s.start, s.length);
            static const QRegularExpression capitalised(QStringLiteral("^\\p{Lu}"));
            if (capitalised.match(contact).hasMatch())
                continue;   // a hyphenated name: no contact
            if (std::none_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(contact); }))
                broken.append(contact);
        }
    return broken;
}

// How many copies agree with their PDF, in each respect.
struct OfficeCounts {
    int copies = 0;
    int samePages = 0;
    int sameStarts = 0;
    int contactsWhole = 0;
};

// LibreOffice opens each document's RTF and Word copies (its fonts the same
// stand-ins, through a font configuration of its own) and makes PDFs of them:
// each must have our PDF's pages, each page starting with the same line, the
// contacts whole and every value read.
OfficeCounts checkCopiesInOffice(const std::vector<ThemePdfTextTestDocument>& docs, const QDir& out,
                                 const QString& office)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString fonts = out.filePath(QStringLiteral("fonts.conf"));
    {
        QFile conf(fonts);
        EXPECT_TRUE(conf.open(QIODevice::WriteOnly));
        QByteArray text = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                          "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n";
        for (const WpFonts::Substitute& s : WpFonts::substitutes())
            text += QByteArray("  <alias binding=\"same\"><family>") + s.family + "</family><prefer><family>"
                + s.replacement + "</family></prefer></alias>\n";
        conf.write(text + "</fontconfig>\n");
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), fonts);
    struct Copy {
        size_t doc;
        QString kind;
        QString officePdf;
    };
    std::vector<Copy> copies;
    const QDir lo(out.filePath(QStringLiteral("lo")));
    QDir().mkpath(lo.path());
    QStringList files;
    for (const QString& kind : {QStringLiteral("rtf"), QStringLiteral("docx")})
        for (size_t i = 0; i < docs.size(); ++i) {
            const QString file = kind == QLatin1String("rtf") ? docs[i].rtfPath : docs[i].docxPath;
            files.append(file);
            copies.push_back({i, kind, lo.filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"))});
        }
    // In batches: one office run that dies takes only its batch with it.
    for (qsizetype start = 0; start < files.size(); start += 40) {
        QProcess convert;
        convert.setProcessEnvironment(env);
        convert.start(office, QStringList{QStringLiteral("-env:UserInstallation=file://")
                                              + out.filePath(QStringLiteral("profile")),
                                          QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                          QStringLiteral("pdf"), QStringLiteral("--outdir"), lo.path()}
                              + files.mid(start, 40));
        EXPECT_TRUE(convert.waitForFinished(1800000));
    }
    std::vector<QStringList> infoArgs, textArgs;
    for (const Copy& c : copies) {
        infoArgs.push_back({c.officePdf});
        textArgs.push_back({QStringLiteral("-enc"), QStringLiteral("UTF-8"), c.officePdf, QStringLiteral("-")});
    }
    for (const ThemePdfTextTestDocument& d : docs)
        textArgs.push_back({QStringLiteral("-enc"), QStringLiteral("UTF-8"), d.pdfPath, QStringLiteral("-")});
    const QStringList infos = runAll(pdfinfo, infoArgs, 8);
    const QStringList texts = runAll(pdftotext, textArgs, 8);
    static const QRegularExpression pagesLine(QStringLiteral("Pages:\\s+(\\d+)"));
    OfficeCounts counts;
    // What each copy is and how it came out, for a look at the documents afterwards.
    QFile index(out.filePath(QStringLiteral("index.txt")));
    const bool listed = index.open(QIODevice::WriteOnly);
    for (size_t i = 0; i < copies.size(); ++i) {
        const Copy& c = copies[i];
        const ThemePdfTextTestDocument& d = docs[c.doc];
        SCOPED_TRACE(d.name.toStdString() + " (" + c.officePdf.toStdString() + ")");
        const QString& theirText = texts[qsizetype(i)];
        const std::vector<QStringList> ourStarts = pageStarts(texts[qsizetype(copies.size() + c.doc)]);
        const int theirs = pagesLine.match(infos[qsizetype(i)]).captured(1).toInt();
        const std::vector<QStringList> starts = pageStarts(theirText);
        const bool startsAgree = sameStarts(starts, ourStarts);
        const QStringList broken = brokenContacts(d.readingText, theirText);
        ++counts.copies;
        counts.samePages += d.pages == theirs;
        counts.sameStarts += startsAgree;
        counts.contactsWhole += broken.isEmpty();
        EXPECT_EQ(theirs, d.pages);
        auto firsts = [](const std::vector<QStringList>& pages) {
            QStringList out;
            for (const QStringList& p : pages)
                out.append(p.first());
            return out.join(QStringLiteral(" | ")).toStdString();
        };
        EXPECT_TRUE(startsAgree) << "pages start at: " << firsts(starts) << "\nin the PDF at: " << firsts(ourStarts);
        EXPECT_TRUE(broken.isEmpty()) << "broken: " << broken.join(QStringLiteral(" | ")).toStdString();
        const QStringList faults = readingFaults(theirText, d.readingText, expectedValues(d.fixture, d.kind));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
        if (listed)
            index.write(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                            .arg(c.officePdf, d.name, QString::number(d.pages), QString::number(theirs),
                                 startsAgree ? QStringLiteral("starts") : QStringLiteral("moved"),
                                 broken.join(QStringLiteral(" | ")))
                            .toUtf8());
    }
    std::printf("[ office ] of %d copies: %d with the PDF's page count, %d with its page starts, %d with every "
                "contact whole\n",
                counts.copies, counts.samePages, counts.sameStarts, counts.contactsWhole);
    return counts;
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
    QStringList pdfs;
    std::vector<int> pages;
    for (const ThemePdfTextTestDocument& d : docs) {
        pdfs.append(d.pdfPath);
        pages.push_back(d.pages);
    }
    const QStringList texts = ThemeSweep::readPdfs(pdfs, pages, {}, out.path());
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

// The Word copy keeps what the RTF copy keeps: a heading with the text after
// it, a paragraph's lines together, a row whole.
TEST(ThemePdfText, TheWordCopyKeepsWhatTheRtfKeeps)
{
    QTemporaryDir out;
    const QRegularExpression few(QStringLiteral("^(long_career / Barra expandido con fechas destacadas_normal_cv"
                                                "|long_career / Sombra negra condensado_achievements_cv"
                                                "|first_job / Cl.sico expandido con fechas a los m.rgenes_skill_headings_cv"
                                                "|long_career / Centrado condensado_cover)"));
    const std::vector<ThemePdfTextTestDocument> docs = makeDocuments(QDir(out.path()), true, true, few);
    ASSERT_EQ(docs.size(), 4u);
    const struct {
        const char* rtf;
        const char* word;
    } rules[] = {{"\\\\keepn(?![a-z])", "<w:keepNext/>"},
                 {"\\\\keep(?![a-z])", "<w:keepLines/>"},
                 {"\\\\trkeep(?![a-z])", "<w:cantSplit/>"}};
    int headings = 0;
    for (const ThemePdfTextTestDocument& d : docs) {
        SCOPED_TRACE(d.name.toStdString());
        QFile rtfFile(d.rtfPath);
        ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
        const QString rtf = QString::fromLatin1(rtfFile.readAll());
        const QString xml = QString::fromUtf8(archiveMember(d.docxPath, QStringLiteral("word/document.xml")));
        ASSERT_FALSE(xml.isEmpty());
        for (const auto& rule : rules)
            EXPECT_EQ(xml.count(QLatin1String(rule.word)), rtf.count(QRegularExpression(QLatin1String(rule.rtf))))
                << rule.word;
        headings += int(xml.count(QStringLiteral("<w:keepNext/>")));
    }
    EXPECT_GT(headings, 0);
}

// The copies a person sends read as the PDF, for two formats whose copies ran
// a page longer: a two-page résumé set closer, and one whose table fills its
// last page.
TEST(ThemePdfText, LibreOfficeReadsTheCopiesAsThePdf)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "LibreOffice or pdfinfo is not installed";
    QTemporaryDir out;
    const QRegularExpression sample(QStringLiteral("^long_career / (Anagrama expandido con fechas a los m.rgenes II_achievements_cv"
                                                   "|Sombra negra condensado_normal_cv)"));
    const std::vector<ThemePdfTextTestDocument> docs = makeDocuments(QDir(out.path()), true, true, sample);
    ASSERT_EQ(docs.size(), 2u);
    checkCopiesInOffice(docs, QDir(out.path()), office);
}

// The slow check, run by scripts/check-page-counts: every document's RTF and
// Word copies, as LibreOffice reads them, against our PDF.
TEST(ThemePdfText, DISABLED_LibreOfficeCountsTheSamePages)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "LibreOffice or pdfinfo is not installed";
    const QString keep = qEnvironmentVariable("BM_PAGE_CHECK_DIR");
    QTemporaryDir temp;
    const QDir out(keep.isEmpty() ? temp.path() : keep);
    QDir().mkpath(out.path());
    // BM_PAGE_CHECK_ONLY (a pattern over "log / format / style sheet") narrows the check.
    const std::vector<ThemePdfTextTestDocument> docs =
        makeDocuments(out, true, true, QRegularExpression(qEnvironmentVariable("BM_PAGE_CHECK_ONLY")));
    checkCopiesInOffice(docs, out, office);
}
