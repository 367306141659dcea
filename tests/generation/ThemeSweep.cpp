#include "ThemeSweep.h"

#include "ThemeFixture.h"
#include "TestPaths.h"

#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/documents/CRtfDriver.h"
#include "model/documents/GThemeDocs.h"
#include "model/wordproc/PdfWriter.h"
#include "model/wordproc/WpDocument.h"
#include "wordproc/GTxText.h"
#include "wordproc/TxPageLayout.h"
#include "wordproc/TxTextControl.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QThread>
#include <QXmlStreamReader>

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <numeric>

namespace ThemeSweep {

namespace {

struct SampleUser {
    const char* name;
    const char* log;   // its career log, from the source folder
};
// The program's four sample users, and the tests' own people: a senior career
// with hyphenated names, town, e-mail and web address and a phone with an
// extension (itziar), the least a person starts with (sara), and the longest
// career, whose jobs run over page breaks (dolores), and a name too long for
// one line with one-year jobs, an identity document, towns of several words
// and an e-mail too long for any line (inmaculada).
const SampleUser kUsers[] = {{"marta", "resources/DEMO/784.txt"},
                             {"daniel", "resources/DEMO/785.txt"},
                             {"carmen", "resources/DEMO/786.txt"},
                             {"andres", "resources/DEMO/787.txt"},
                             {"itziar", "tests/generation/data/careerlogs/itziar.txt"},
                             {"sara", "tests/generation/data/careerlogs/sara.txt"},
                             {"dolores", "tests/generation/data/careerlogs/dolores.txt"},
                             {"inmaculada", "tests/generation/data/careerlogs/inmaculada.txt"}};

// The batch generator's style sheet (tests/devtools/data/one-style-sheet).
const char* const kStyleSheet = BM_SOURCE_DIR "/resources/RTFSS/541.rtfss";

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers look at the making of one user's documents; the others are
// the normal build's to judge, at a fraction of the time.
constexpr const char* kSanitizedUser = "marta";
#endif

// BM_SWEEP_USERS=marta,daniel narrows the sweep: the test runs split the users
// between parts that run side by side, and it narrows it while working on it.
QStringList wantedUsers()
{
    const QString only = qEnvironmentVariable("BM_SWEEP_USERS");
    QStringList all;
    for (const SampleUser& u : kUsers)
        all.append(QString::fromLatin1(u.name));
    QStringList out = all;
    if (!only.isEmpty()) {
        out.clear();
        for (const QString& name : only.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (all.contains(name.trimmed()))
                out.append(name.trimmed());
    }
#if defined(__SANITIZE_ADDRESS__)
    out = out.contains(QLatin1String(kSanitizedUser)) ? QStringList{QLatin1String(kSanitizedUser)} : QStringList();
#endif
    return out;
}

// pdftotext run over the PDFs as soon as they are written, several at a time
// beside the making of the next documents; each reading goes to a file.
class Readers {
public:
    explicit Readers(QString pdftotext)
        : m_pdftotext(std::move(pdftotext)), m_parallel(std::max(2, QThread::idealThreadCount() - 1))
    {
    }
    ~Readers() { finish(); }

    void read(const QString& pdf, const QString& option, const QString& output)
    {
        while (m_running.size() >= size_t(m_parallel))
            finishOldest();
        m_running.push_back(std::make_unique<QProcess>());
        m_running.back()->start(m_pdftotext,
                                {option, QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, output});
    }

    void finish()
    {
        while (!m_running.empty())
            finishOldest();
    }

private:
    void finishOldest()
    {
        m_running.front()->waitForFinished(120000);
        m_running.pop_front();
    }

    QString m_pdftotext;
    int m_parallel;
    std::deque<std::unique_ptr<QProcess>> m_running;
};

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Where a page break falls in a row of a print copy: the pages of its lines,
// and whether they would fit on one (the row's extent on each page it is on,
// added up, within the text's height).
PrintedRow printedRow(const QTextDocument* copy, QTextTable* table, int row)
{
    PrintedRow out;
    out.keptWhole = WpDocument::keepsRowTogether(table, row);
    const qreal height = copy->pageSize().height();
    const WpDocument::PageSetup page = WpDocument::page(copy);
    const qreal textHeight = height * (page.height - page.top - page.bottom) / page.height;
    std::map<int, std::pair<qreal, qreal>> onPage;   // page: the top and the foot of its lines there
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(row, c);
        if (cell.row() != row || cell.column() != c)
            continue;
        out.keptWithNext = out.keptWithNext
            || copy->findBlock(cell.firstPosition()).blockFormat().boolProperty(WpDocument::KeepWithNextProperty);
        int linesInCell = 0;
        for (QTextBlock b = copy->findBlock(cell.firstPosition()); b.isValid() && b.position() <= cell.lastPosition();
             b = b.next()) {
            if (b.text().trimmed().isEmpty())
                continue;
            out.text += b.text().left(40) + QLatin1Char(' ');
            const qreal top = copy->documentLayout()->blockBoundingRect(b).top();
            for (int i = 0; i < b.layout()->lineCount(); ++i) {
                const QTextLine line = b.layout()->lineAt(i);
                const qreal y = top + line.y();
                const int p = int(y / height);
                if (++linesInCell == 2)
                    out.secondLinePage = out.secondLinePage < 0 ? p : std::min(out.secondLinePage, p);
                auto [it, fresh] = onPage.try_emplace(p, y, y + line.height());
                if (!fresh)
                    it->second = {std::min(it->second.first, y), std::max(it->second.second, y + line.height())};
            }
        }
    }
    if (onPage.empty())
        return out;
    out.firstPage = onPage.begin()->first;
    out.lastPage = onPage.rbegin()->first;
    qreal extent = 0;
    for (const auto& [p, span] : onPage)
        extent += span.second - span.first;
    out.fitsOnAPage = extent < textHeight;
    out.top = onPage.begin()->second.first / textHeight;
    out.bottom = onPage.rbegin()->second.second / textHeight;
    return out;
}

// The size of the smallest text a reader has to read in a print copy, in points.
double smallestSize(const QTextDocument* copy)
{
    double smallest = 0;
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QString text = f.text();
            if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); }))
                continue;
            const double size = f.charFormat().font().pointSizeF();
            if (size > 0 && (smallest == 0 || size < smallest))
                smallest = size;
        }
    return smallest;
}

// The rows of a print copy's tables, nested ones too, in document order.
std::vector<PrintedRow> printedRows(const QTextDocument* copy)
{
    std::vector<PrintedRow> rows;
    std::function<void(QTextFrame*)> walk = [&](QTextFrame* frame) {
        for (QTextFrame* child : frame->childFrames()) {
            if (auto* table = qobject_cast<QTextTable*>(child))
                for (int r = 0; r < table->rows(); ++r)
                    rows.push_back(printedRow(copy, table, r));
            walk(child);
        }
    };
    walk(copy->rootFrame());
    return rows;
}

struct StartWord {
    qreal top = 0;
    qreal left = 0;
    QString word;
};

// Of the lines that start a page (within a few points of the highest), the leftmost.
void keepFirstWord(std::map<int, StartWord>& starts, int page, qreal top, qreal left, qreal tolerance,
                   const QString& word)
{
    if (word.isEmpty())
        return;
    auto [it, fresh] = starts.try_emplace(page, StartWord{top, left, word});
    if (fresh)
        return;
    StartWord& s = it->second;
    if (top < s.top - tolerance || (std::abs(top - s.top) <= tolerance && left < s.left))
        s = StartWord{std::min(top, s.top), left, word};
}

// The first word of a text: its first run of letters and figures (a date
// range "2019-2021" starts with "2019", as the PDF's words split it).
QString firstWord(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    const QRegularExpressionMatch m = word.match(text);
    return m.hasMatch() ? m.captured(0).toLower() : QString();
}

// One user's documents joined into one PDF: pdftotext's start, not its
// reading, is most of the time it takes over a document, and it reads each
// page of the joined file as it reads the page alone.
struct Batch {
    size_t first = 0;          // the user's first document
    std::vector<int> pages;    // each document's page count
    QString stem;              // of the joined PDF and its readings; empty when not joined
};

struct Sweep {
    QTemporaryDir folder;
    std::vector<Document> docs;
    bool skipped = false;

    // The readings of a batch handed out to its documents, page by page;
    // false when they do not hold the pages the documents have.
    bool split(const Batch& batch)
    {
        const QList<Page> pages = parseBoxes(readText(batch.stem + QStringLiteral(".html")));
        QStringList layout = readText(batch.stem + QStringLiteral(".txt")).split(QLatin1Char('\f'));
        // pdftotext ends each page with a form feed.
        if (!layout.isEmpty() && layout.last().isEmpty())
            layout.removeLast();
        const qsizetype total = std::accumulate(batch.pages.begin(), batch.pages.end(), qsizetype(0));
        if (pages.size() != total || layout.size() != total)
            return false;
        qsizetype at = 0;
        for (size_t i = 0; i < batch.pages.size(); ++i) {
            Document& d = docs[batch.first + i];
            d.pages = pages.mid(at, batch.pages[i]);
            d.layoutText.clear();
            for (qsizetype p = at; p < at + batch.pages[i]; ++p)
                d.layoutText += layout[p] + QLatin1Char('\f');
            at += batch.pages[i];
        }
        return true;
    }

    Sweep()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty()) {
            skipped = true;
            return;
        }
        const QStringList wanted = wantedUsers();
        if (wanted.isEmpty()) {   // this part's users are another build's to judge
            skipped = true;
            return;
        }
        const QStringList formats =
            QDir(ThemeFixture::formatsFolder()).entryList({QStringLiteral("*.pft")}, QDir::Files, QDir::Name);
        const auto prepared = [](TxTextControl& control) {
            GTxText::initText(&control);
            GTxText::txSetPaperSize(&control, GTxText::A4Height, GTxText::A4Width);
            GTxText::txSetMargins(&control, GTxText::MarginTopBottom, GTxText::MarginTopBottom,
                                  GTxText::MarginLeftRight, GTxText::MarginLeftRight);
        };
        TxTextControl tx;
        prepared(tx);
        // The first user's documents are opened in the editor's page view
        // instead, and printed from its pages, as the program prints them.
        TxTextControl shown;
        prepared(shown);
        shown.resize(1000, 700);
        shown.show();
        const bool viewAll = qEnvironmentVariableIsSet("BM_PAGEVIEW_ALL");
        const QString pdfunite = QStandardPaths::findExecutable(QStringLiteral("pdfunite"));
        Readers readers(pdftotext);
        std::vector<Batch> batches;
        for (const SampleUser& user : kUsers) {
            if (!wanted.contains(QString::fromLatin1(user.name)))
                continue;
            Batch batch;
            batch.first = docs.size();
            QTemporaryDir logFolder;
            CVelmIsisDB db;
            db.Create(logFolder.filePath(QStringLiteral("CLog.mst")));
            ThemeFixture::load(db, logPath(QString::fromLatin1(user.name)));
            ThemeFixture::prepareResume(db);
            ThemeFixture::prepareCover(db);
            for (const QString& format : formats) {
                Document d;
                d.user = QString::fromLatin1(user.name);
                d.format = format;
                d.cover = format.endsWith(QStringLiteral("_cover.pft"));
                CRtfDriver driver;
                GThemeDocs::parseFormat(db, driver, ThemeFixture::readFormat(format),
                                        d.cover ? CareerLogShelf::CoverLetter : CareerLogShelf::Working);
                driver.setStyleSheetFile(QString::fromLatin1(kStyleSheet));
                const QString rtf = GThemeDocs::cleanContents(driver);
                const bool viewed = viewAll || d.user == wanted.first();
                TxTextControl& control = viewed ? shown : tx;
                control.load(rtf, ETextFormat::Rtf, false);
                d.readingText = control.document()->toPlainText();
                const QString stem = folder.filePath(QStringLiteral("%1-%2").arg(d.user).arg(docs.size()));
                d.pdfPath = stem + QStringLiteral(".pdf");
                d.rtfPath = stem + QStringLiteral(".rtf");
                // The PDF is made of a print copy, as a save makes it, or of
                // the page view's pages; the copy tells where its page breaks fall.
                std::unique_ptr<QTextDocument> made;
                const QTextDocument* copy = viewed && shown.pageLayout() ? shown.pageLayout()->pagesNow() : nullptr;
                if (!copy) {
                    made = WpDocument::printCopy(control.document(), control.page());
                    copy = made.get();
                }
                if (viewed)
                    d.viewStarts = pageViewStarts(shown);
                d.printedRows = printedRows(copy);
                d.smallestSize = smallestSize(copy);
                const WpDocument::PageSetup page = WpDocument::page(copy);
                d.textTop = page.top / 20.0;
                d.textFoot = (page.height - page.bottom) / 20.0;
                QFile pdfFile(d.pdfPath);
                if (pdfFile.open(QIODevice::WriteOnly))
                    pdfFile.write(PdfWriter::writeCopy(copy, control.page()));
                QFile rtfFile(d.rtfPath);
                if (rtfFile.open(QIODevice::WriteOnly))
                    rtfFile.write(rtf.toUtf8());
                batch.pages.push_back(WpDocument::printedPages(copy));
                docs.push_back(std::move(d));
            }
            QStringList joined;
            for (size_t i = batch.first; i < docs.size(); ++i)
                joined.append(docs[i].pdfPath);
            const QString stem = folder.filePath(QStringLiteral("%1-all").arg(QString::fromLatin1(user.name)));
            if (!pdfunite.isEmpty()
                && QProcess::execute(pdfunite, joined + QStringList{stem + QStringLiteral(".pdf")}) == 0) {
                batch.stem = stem;
                readers.read(stem + QStringLiteral(".pdf"), QStringLiteral("-bbox-layout"), stem + QStringLiteral(".html"));
                readers.read(stem + QStringLiteral(".pdf"), QStringLiteral("-layout"), stem + QStringLiteral(".txt"));
            }
            batches.push_back(std::move(batch));
        }
        readers.finish();
        // A batch that could not be joined or read as one is read a document at a time.
        for (Batch& batch : batches) {
            if (!batch.stem.isEmpty() && split(batch))
                continue;
            for (size_t i = batch.first; i < batch.first + batch.pages.size(); ++i) {
                const QString stem = docs[i].pdfPath.chopped(4);
                readers.read(docs[i].pdfPath, QStringLiteral("-bbox-layout"), stem + QStringLiteral(".html"));
                readers.read(docs[i].pdfPath, QStringLiteral("-layout"), stem + QStringLiteral(".txt"));
            }
            readers.finish();
            for (size_t i = batch.first; i < batch.first + batch.pages.size(); ++i) {
                const QString stem = docs[i].pdfPath.chopped(4);
                docs[i].pages = parseBoxes(readText(stem + QStringLiteral(".html")));
                docs[i].layoutText = readText(stem + QStringLiteral(".txt"));
            }
        }
    }
};

double number(const QXmlStreamAttributes& a, const char* name)
{
    return a.value(QLatin1String(name)).toDouble();
}

QRectF boxOf(const QXmlStreamAttributes& a)
{
    return QRectF(QPointF(number(a, "xMin"), number(a, "yMin")), QPointF(number(a, "xMax"), number(a, "yMax")));
}

} // namespace

QString Line::text() const
{
    QStringList parts;
    for (const Word& w : words)
        parts.append(w.text);
    return parts.join(QLatin1Char(' '));
}

QList<Page> parseBoxes(const QString& xhtml)
{
    QList<Page> pages;
    QXmlStreamReader xml(xhtml);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("page")) {
            Page page;
            page.width = number(xml.attributes(), "width");
            page.height = number(xml.attributes(), "height");
            pages.append(page);
        } else if (name == QLatin1String("line") && !pages.isEmpty()) {
            Line line;
            line.box = boxOf(xml.attributes());
            pages.last().lines.append(line);
        } else if (name == QLatin1String("word") && !pages.isEmpty() && !pages.last().lines.isEmpty()) {
            Word word;
            word.box = boxOf(xml.attributes());
            word.text = xml.readElementText();
            pages.last().lines.last().words.append(word);
        }
    }
    return pages;
}

QStringList rowsOf(const Page& page)
{
    std::vector<Word> words;
    for (const Line& line : page.lines)
        for (const Word& w : line.words)
            words.push_back(w);
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
        return a.box.top() != b.box.top() ? a.box.top() < b.box.top() : a.box.left() < b.box.left();
    });
    struct Row {
        qreal top, bottom;
        std::vector<Word> words;
    };
    std::vector<Row> rows;
    for (const Word& w : words) {
        const qreal middle = w.box.center().y();
        if (!rows.empty() && middle >= rows.back().top && middle <= rows.back().bottom) {
            rows.back().words.push_back(w);
            rows.back().bottom = std::max(rows.back().bottom, w.box.bottom());
        } else {
            rows.push_back({w.box.top(), w.box.bottom(), {w}});
        }
    }
    QStringList out;
    for (Row& r : rows) {
        std::sort(r.words.begin(), r.words.end(), [](const auto& a, const auto& b) { return a.box.left() < b.box.left(); });
        QStringList texts;
        for (const Word& w : r.words)
            texts.append(w.text);
        out.append(texts.join(QLatin1Char(' ')));
    }
    return out;
}

QStringList users()
{
    return wantedUsers();
}

QString logPath(const QString& user)
{
    for (const SampleUser& u : kUsers)
        if (user == QLatin1String(u.name))
            return QStringLiteral(BM_SOURCE_DIR "/") + QString::fromLatin1(u.log);
    return QString();
}

const QStringList& sectionHeadings()
{
    static const QStringList all{
        QStringLiteral("Perfil profesional"),        QStringLiteral("Logros destacados"),
        QStringLiteral("Competencias y experiencia"), QStringLiteral("Experiencia profesional"),
        QStringLiteral("Otra experiencia"),          QStringLiteral("Formación académica"),
        QStringLiteral("Cursos y seminarios"),       QStringLiteral("Idiomas"),
        QStringLiteral("Informática"),               QStringLiteral("Publicaciones"),
        QStringLiteral("Congresos y jornadas"),      QStringLiteral("Premios y reconocimientos"),
        QStringLiteral("Experiencia internacional"), QStringLiteral("Actividades"),
        QStringLiteral("Datos personales"),          QStringLiteral("Referencias")};
    return all;
}

static Sweep& sweep()
{
    static Sweep s;
    return s;
}

namespace {

// One pdftotext reading of a joined batch, or of each of its PDFs alone.
struct JoinedBatch {
    qsizetype first = 0;
    qsizetype count = 0;
    QString joined;                 // empty: read a PDF at a time
    std::vector<QString> outputs;   // the joined reading, or each PDF's
};

// Reads every PDF; `split` hands a joined reading out to its PDFs (false when
// it does not hold their pages).
template <typename Split>
void readBatched(const QStringList& pdfs, const std::vector<int>& pageCounts, const QStringList& options,
                 const QString& scratchFolder, Split split)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfunite = QStandardPaths::findExecutable(QStringLiteral("pdfunite"));
    const qsizetype parallel = std::max(2, QThread::idealThreadCount());
    // Batches small enough to keep every core busy, large enough to start few readers.
    const qsizetype size = std::clamp<qsizetype>((pdfs.size() + parallel - 1) / parallel, 1, 60);
    static std::atomic<int> made{0};
    std::vector<JoinedBatch> batches;
    for (qsizetype first = 0; first < pdfs.size(); first += size) {
        JoinedBatch b;
        b.first = first;
        b.count = std::min(size, pdfs.size() - first);
        if (!pdfunite.isEmpty() && b.count > 1) {
            const QString joined =
                QDir(scratchFolder).filePath(QStringLiteral("joined-%1.pdf").arg(made.fetch_add(1)));
            if (QProcess::execute(pdfunite, pdfs.mid(first, b.count) + QStringList{joined}) == 0)
                b.joined = joined;
        }
        batches.push_back(std::move(b));
    }
    // Runs each reading, `parallel` at a time; outputs in order.
    auto runAll = [&](const std::vector<QStringList>& argumentLists) {
        std::vector<QString> outputs(argumentLists.size());
        std::deque<std::pair<size_t, std::unique_ptr<QProcess>>> running;
        auto finishOldest = [&] {
            running.front().second->waitForFinished(300000);
            outputs[running.front().first] = QString::fromUtf8(running.front().second->readAllStandardOutput());
            running.pop_front();
        };
        for (size_t i = 0; i < argumentLists.size(); ++i) {
            while (running.size() >= size_t(parallel))
                finishOldest();
            running.emplace_back(i, std::make_unique<QProcess>());
            running.back().second->start(pdftotext, argumentLists[i]);
        }
        while (!running.empty())
            finishOldest();
        return outputs;
    };
    const QStringList tail{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    std::vector<QStringList> joinedArgs;
    for (const JoinedBatch& b : batches)
        if (!b.joined.isEmpty())
            joinedArgs.push_back(options + tail + QStringList{b.joined, QStringLiteral("-")});
    const std::vector<QString> joinedOutputs = runAll(joinedArgs);
    std::vector<QStringList> aloneArgs;
    std::vector<qsizetype> alone;   // the PDFs read on their own
    size_t next = 0;
    for (const JoinedBatch& b : batches) {
        if (!b.joined.isEmpty()) {
            const std::vector<int> counts(pageCounts.begin() + b.first, pageCounts.begin() + b.first + b.count);
            if (split(b.first, counts, joinedOutputs[next++]))
                continue;
        }
        for (qsizetype i = b.first; i < b.first + b.count; ++i) {
            alone.push_back(i);
            aloneArgs.push_back(options + tail + QStringList{pdfs[i], QStringLiteral("-")});
        }
    }
    const std::vector<QString> aloneOutputs = runAll(aloneArgs);
    for (size_t k = 0; k < alone.size(); ++k)
        split(alone[k], std::vector<int>{}, aloneOutputs[k]);
}

} // namespace

QStringList readPdfs(const QStringList& pdfs, const std::vector<int>& pageCounts, const QStringList& options,
                     const QString& scratchFolder)
{
    QStringList out(pdfs.size());
    readBatched(pdfs, pageCounts, options, scratchFolder,
                [&](qsizetype first, const std::vector<int>& counts, const QString& reading) {
                    if (counts.empty()) {   // one PDF's own reading
                        out[first] = reading;
                        return true;
                    }
                    QStringList pages = reading.split(QLatin1Char('\f'));
                    if (!pages.isEmpty() && pages.last().isEmpty())
                        pages.removeLast();
                    if (pages.size() != std::accumulate(counts.begin(), counts.end(), qsizetype(0)))
                        return false;
                    qsizetype at = 0;
                    for (size_t i = 0; i < counts.size(); ++i) {
                        QString text;
                        for (qsizetype p = at; p < at + counts[i]; ++p)
                            text += pages[p] + QLatin1Char('\f');
                        out[first + qsizetype(i)] = text;
                        at += counts[i];
                    }
                    return true;
                });
    return out;
}

std::vector<QList<Page>> readPdfBoxes(const QStringList& pdfs, const std::vector<int>& pageCounts,
                                      const QString& scratchFolder)
{
    std::vector<QList<Page>> out(size_t(pdfs.size()));
    readBatched(pdfs, pageCounts, {QStringLiteral("-bbox-layout")}, scratchFolder,
                [&](qsizetype first, const std::vector<int>& counts, const QString& reading) {
                    const QList<Page> pages = parseBoxes(reading);
                    if (counts.empty()) {
                        out[size_t(first)] = pages;
                        return true;
                    }
                    if (pages.size() != std::accumulate(counts.begin(), counts.end(), qsizetype(0)))
                        return false;
                    qsizetype at = 0;
                    for (size_t i = 0; i < counts.size(); ++i) {
                        out[size_t(first) + i] = pages.mid(at, counts[i]);
                        at += counts[i];
                    }
                    return true;
                });
    return out;
}

const std::vector<Document>& documents()
{
    return sweep().docs;
}

bool skipped()
{
    return sweep().skipped;
}

QStringList pdfStarts(const Document& d)
{
    QStringList out;
    for (const Page& page : d.pages) {
        std::map<int, StartWord> starts;
        for (const Line& line : page.lines)
            for (const Word& w : line.words)
                keepFirstWord(starts, 0, w.box.top(), w.box.left(), 3.0, firstWord(w.text));
        out.append(starts.empty() ? QString() : starts.begin()->second.word);
    }
    return out;
}

QStringList pageViewStarts(const TxTextControl& tx)
{
    const QTextDocument* doc = tx.document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    layout->documentSize();
    std::map<int, StartWord> starts;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* tl = b.layout();
        if (!b.isVisible() || !tl)
            continue;
        const QPointF origin = layout->blockBoundingRect(b).topLeft();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const QString word = firstWord(b.text().mid(line.textStart(), line.textLength()));
            const qreal top = origin.y() + line.y();
            const int page = tx.pageViewPageAt(top + line.height() / 2);
            keepFirstWord(starts, page, top, origin.x() + line.x(), 4.0, word);
        }
    }
    QStringList out;
    const int pages = starts.empty() ? 1 : starts.rbegin()->first + 1;
    for (int p = 0; p < pages; ++p)
        out.append(starts.count(p) ? starts[p].word : QString());
    return out;
}

} // namespace ThemeSweep
