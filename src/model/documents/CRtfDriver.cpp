/*
 * Turns a text of nested bracketed nodes (doc, row, cell and para) into a tree and passes its
 * document node to treeWalkerRtf. AnalyseData sets the order: reset the counters and the document,
 * test the raw text, split it into m_lines, build the tree with treeWalkerBuild, then run the
 * syntax and semantic walkers if m_erroneousInput is set. The build calls share the cursor m_line
 * and the id counters, and a node's id range later tells its kind. Failures are collected in
 * m_errors, which AnalyseData clears at its start. A style sheet loaded beforehand survives a
 * parse, because ClearStructure leaves it in place.
 */
#include "model/documents/CRtfDriver.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GMath.h"
#include "core/QXUTIL.h"
#include "model/documents/CRtfDoc.h"
#include "model/documents/CRtfGrpColorTable.h"
#include "model/documents/CRtfParagraphs.h"
#include "model/documents/CRtfTableCells.h"
#include "model/documents/CRtfTableRows.h"
#include "model/documents/RtfText.h"
#include "model/documents/RtfMarkupValues.h"
#include "core/GFileSystemRead.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>

using namespace RtfMarkupValues;

namespace {

using Kind = CRtfDriver::Kind;

const QString kCrLf = QStringLiteral("\r\n");

// Short spellings and the long key each stands for. addLeaf translates before it stores, so the
// key lists below and the walkers know only long keys. Keys without a short form, such as row-key
// or paper-width, pass through unchanged.
const QHash<QString, QString>& shortKeys()
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("rb"), QStringLiteral("row-backcolor")},
        {QStringLiteral("rtb"), QStringLiteral("row-top-border")},
        {QStringLiteral("rbb"), QStringLiteral("row-bottom-border")},
        {QStringLiteral("rlb"), QStringLiteral("row-left-border")},
        {QStringLiteral("rrb"), QStringLiteral("row-right-border")},
        {QStringLiteral("rk"), QStringLiteral("row-keep-together")},
        {QStringLiteral("cb"), QStringLiteral("cell-backcolor")},
        {QStringLiteral("ctb"), QStringLiteral("cell-top-border")},
        {QStringLiteral("cbb"), QStringLiteral("cell-bottom-border")},
        {QStringLiteral("clb"), QStringLiteral("cell-left-border")},
        {QStringLiteral("crb"), QStringLiteral("cell-right-border")},
        {QStringLiteral("cw"), QStringLiteral("cell-width")},
        {QStringLiteral("ca"), QStringLiteral("cell-alignment")},
        {QStringLiteral("cs"), QStringLiteral("cell-style")},
        {QStringLiteral("cmf"), QStringLiteral("cell-marked-field")},
        {QStringLiteral("pt"), QStringLiteral("para-text")},
        {QStringLiteral("ps"), QStringLiteral("para-style")},
        {QStringLiteral("pa"), QStringLiteral("para-alignment")},
        {QStringLiteral("pmf"), QStringLiteral("para-marked-field")},
    };
    return map;
}

// This list and the next three hold the keys that checkKeys accepts per node kind. The document
// keys serve leafValue as well: they and cell-width are the ones whose values may become numbers.
const QStringList kDocKeys = {
    QStringLiteral("paper-height"), QStringLiteral("paper-width"), QStringLiteral("page-number-start"),
    QStringLiteral("left-margin"), QStringLiteral("right-margin"), QStringLiteral("top-margin"),
    QStringLiteral("bottom-margin"),
};
const QStringList kRowKeys = {
    QStringLiteral("row-backcolor"), QStringLiteral("row-top-border"), QStringLiteral("row-bottom-border"),
    QStringLiteral("row-left-border"), QStringLiteral("row-right-border"), QStringLiteral("row-key"),
    QStringLiteral("row-keep-together"),
};
const QStringList kCellKeys = {
    QStringLiteral("cell-backcolor"), QStringLiteral("cell-top-border"), QStringLiteral("cell-bottom-border"),
    QStringLiteral("cell-left-border"), QStringLiteral("cell-right-border"), QStringLiteral("cell-width"),
    QStringLiteral("cell-alignment"), QStringLiteral("cell-style"), QStringLiteral("cell-marked-field"),
    QStringLiteral("cell-key"),
};
const QStringList kParaKeys = {
    QStringLiteral("para-text"), QStringLiteral("para-style"), QStringLiteral("para-alignment"),
    QStringLiteral("para-marked-field"), QStringLiteral("para-key"),
};
// Keys whose values treeWalkerSemantic does not require to be numeric. The colour and border sets
// below are tested inside this branch, so a key added to either must stand here too, or its name
// check does not run. Of the accepted keys, those in neither this set nor kNamingKeys need a
// numeric value: the document keys, cell-width and row-keep-together.
const QSet<QString> kFormattingKeys = {
    QStringLiteral("para-text"), QStringLiteral("para-style"), QStringLiteral("para-alignment"),
    QStringLiteral("row-backcolor"), QStringLiteral("cell-alignment"), QStringLiteral("cell-backcolor"),
    QStringLiteral("row-top-border"), QStringLiteral("row-bottom-border"), QStringLiteral("row-left-border"),
    QStringLiteral("row-right-border"), QStringLiteral("cell-top-border"), QStringLiteral("cell-bottom-border"),
    QStringLiteral("cell-left-border"), QStringLiteral("cell-right-border"), QStringLiteral("cell-style"),
    QStringLiteral("para-marked-field"), QStringLiteral("cell-marked-field"),
};
const QSet<QString> kNamingKeys = {QStringLiteral("row-key"), QStringLiteral("cell-key"), QStringLiteral("para-key")};
const QSet<QString> kColourKeys = {QStringLiteral("row-backcolor"), QStringLiteral("cell-backcolor")};
const QSet<QString> kBorderKeys = {
    QStringLiteral("row-top-border"), QStringLiteral("row-bottom-border"), QStringLiteral("row-left-border"),
    QStringLiteral("row-right-border"), QStringLiteral("cell-top-border"), QStringLiteral("cell-bottom-border"),
    QStringLiteral("cell-left-border"), QStringLiteral("cell-right-border"),
};

// The number at the start of a text, "." as decimal point ("1.000" is 1, "12,5" is 12).
double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    const qsizetype digitsStart = i;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128)
            ++i;
    }
    if (i == digitsStart)
        return 0;
    qsizetype end = i;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (t[j] == u'+' || t[j] == u'-'))
            ++j;
        const qsizetype expStart = j;
        while (j < n && t[j].isDigit() && t[j].unicode() < 128)
            ++j;
        // An exponent counts only if a digit follows: "2e3x" gives 2000, but "2e" and "2e+" give
        // 2.
        if (j > expStart)
            end = j;
    }
    const double value = t.left(end).toDouble();
    // A value too large for a double, such as "1e999", becomes 0 and not infinity.
    return std::isfinite(value) ? value : 0;
}

// Lower-cases first, so "R" and "row" both give "row". An unknown name comes back lower-cased and
// ends as Kind::None in kindOfName.
QString nodeName(QString token)
{
    token = token.toLower();
    if (token == QLatin1String("r"))
        return QStringLiteral("row");
    if (token == QLatin1String("c"))
        return QStringLiteral("cell");
    if (token == QLatin1String("p"))
        return QStringLiteral("para");
    return token;
}

Kind kindOfName(const QString& name)
{
    if (name == QLatin1String("doc"))
        return Kind::Document;
    if (name == QLatin1String("row"))
        return Kind::Row;
    if (name == QLatin1String("cell"))
        return Kind::Cell;
    if (name == QLatin1String("para"))
        return Kind::Paragraph;
    return Kind::None;
}

// Reads the kind back from the id alone. AnalyseData starts the counters at 0, 1000, 2000 and
// 3000, so the first row is 1001 and the last possible one 1999. The bounds must match the limits
// in treeWalkerBuild.
Kind kindOfId(qint32 id)
{
    if (id < 1000)
        return Kind::Document;
    if (id < 2000)
        return Kind::Row;
    if (id < 3000)
        return Kind::Cell;
    if (id < 4000)
        return Kind::Paragraph;
    return Kind::None;
}

bool allowedChild(Kind parent, Kind child)
{
    return (parent == Kind::Document && child == Kind::Row) || (parent == Kind::Row && child == Kind::Cell)
           || (parent == Kind::Cell && child == Kind::Paragraph);
}

// The line's first token and whether what follows it is empty or a comment.
void splitToken(const QString& line, QString& token, bool& restAcceptable)
{
    // For "(row ; first" the token is "(row" and the rest, "; first", is acceptable. For "(row
    // first" the token is the same but the rest is not.
    qsizetype end = 0;
    while (end < line.size()) {
        const QChar c = line.at(end);
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u';')
            break;
        ++end;
    }
    token = line.left(end);
    const QString rest = QXUTIL::TrimEx(line.mid(end));
    restAcceptable = rest.isEmpty() || rest.startsWith(QLatin1Char(';'));
}

Kind openingKind(const QString& line)
{
    QString token;
    bool ok = false;
    splitToken(line, token, ok);
    if (!ok || !token.startsWith(QLatin1Char('(')))
        return Kind::None;
    return kindOfName(nodeName(token.mid(1)));
}

// A line "(row)" is neither an opening nor a closing: the name would be "(row" here and "row)" in
// openingKind, and kindOfName knows neither.
Kind closingKind(const QString& line)
{
    QString token;
    bool ok = false;
    splitToken(line, token, ok);
    if (!ok || !token.endsWith(QLatin1Char(')')))
        return Kind::None;
    return kindOfName(nodeName(token.chopped(1)));
}

// A leaf has the form (key=value) with at most a comment after the first closing bracket: "(cw=20)
// ; wide" is one, "(cw=20) wide" is not. The test that the last bracket lies behind the equals
// sign also ensures that the search for the first one succeeds.
bool isLeaf(const QString& line)
{
    if (!line.startsWith(QLatin1Char('(')))
        return false;
    const qsizetype equals = line.indexOf(QLatin1Char('='), 1);
    if (equals < 0 || line.lastIndexOf(QLatin1Char(')')) < equals)
        return false;
    const qsizetype close = line.indexOf(QLatin1Char(')'));
    const QString rest = QXUTIL::TrimEx(line.mid(close + 1));
    return rest.isEmpty() || rest.startsWith(QLatin1Char(';'));
}

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Document: return "doc";
    case Kind::Row: return "row";
    case Kind::Cell: return "cell";
    default: return "para";
    }
}

} // namespace

CRtfDriver::CRtfDriver() : m_doc(std::make_unique<CRtfDoc>()) {}
CRtfDriver::~CRtfDriver() = default;

// Keeps the full source and description in m_errors before raising. Where reported texts are
// given, they replace those two in the raised error, which lets a caller keep input text out of
// it. The callers leave their own walk straight after this call.
void CRtfDriver::fail(qint32 number, const QString& source, const QString& description, const char* procedure,
                      const QString& reportedSource, const QString& reportedDescription)
{
    m_errors.emplace_back(number, source, description);
    guarded("CRtfDriver", procedure, [&] {
        raiseError(number, reportedSource.isEmpty() ? source : reportedSource,
                   reportedDescription.isEmpty() ? description : reportedDescription);
    });
}

// Records the failure and tells the listeners if m_notifyError is set, but raises nothing itself,
// so AnalyseData goes on to its next step.
void CRtfDriver::inputTestFailed(qint32 number, const QString& source, const QString& description)
{
    m_errors.emplace_back(number, source, description);
    if (m_notifyError)
        notifyErrorEvent.raise(this, m_errors.back());
}

void CRtfDriver::ParseFile(const QString& sPath)
{
    guarded("CRtfDriver", "ParseFile", [&] {
        const QString source = QStringLiteral("Error: eWrongPath\r\nCRtfDriver.ParseFile");
        if (sPath.isEmpty())
            raiseError(vbObjectError + 3, source, QStringLiteral("Path is empty!"));
        if (!QFileInfo(sPath).isFile())
            raiseError(vbObjectError + 3, source, sPath + QStringLiteral(" doesn't exist or is unreacheable"));
        ParseFromMemmory(GFileSystem::loadFileToString(sPath));
    });
}

void CRtfDriver::ParseFromMemmory(const QString& sBuffer)
{
    guarded("CRtfDriver", "ParseFromMemmory", [&] { AnalyseData(sBuffer); });
}

void CRtfDriver::LoadStyleSheetFromMemmory(const QString& sBuffer)
{
    guarded("CRtfDriver", "LoadStyleSheetFromMemmory", [&] { m_doc->LoadStyleSheetFromMemmory(sBuffer); });
}

void CRtfDriver::Commit(const QString& sPath)
{
    guarded("CRtfDriver", "Commit", [&] { m_doc->Commit(sPath); });
}

QString CRtfDriver::Contents()
{
    return guarded("CRtfDriver", "Contents", QString(), [&] { return m_doc->Contents(); });
}

QString CRtfDriver::StyleSheetFile() const
{
    return m_doc->StyleSheetFile();
}

void CRtfDriver::setStyleSheetFile(const QString& sNewValue)
{
    guarded("CRtfDriver", "StyleSheetFile", [&] {
        if (sNewValue == m_doc->StyleSheetFile())
            return;
        // Only the part after the last dot counts, and case matters: "a.b.rtfss" passes, "a.RTFSS"
        // does not. An unchanged path has already returned above and is not tested again.
        const qsizetype dot = sNewValue.lastIndexOf(QLatin1Char('.'));
        if (dot < 0 || sNewValue.mid(dot + 1) != QLatin1String("rtfss"))
            raiseError(vbObjectError + 2, QStringLiteral("CRtfDriver.StyleSheetFile"),
                       sNewValue + QStringLiteral(" isn't a valid stylesheet."));
        m_doc->setStyleSheetFile(sNewValue);
    });
}

void CRtfDriver::AnalyseData(const QString& text)
{
    // State left by an earlier parse has to go first: the counters decide the ids, and the first
    // document must get id 1 for the lookup after the build.
    m_errors.clear();
    // 1, 2
    m_docCounter = 0;
    m_rowCounter = 1000;
    m_cellCounter = 2000;
    m_paraCounter = 3000;
    m_doc->ClearStructure();

    // 3: the file test. The text never goes to the clipboard: it stays with the
    // event's listeners, and the error report gets only its size.
    if (!text.contains(QLatin1String("(doc"))) {
        const QString trimmed = text.trimmed();
        inputTestFailed(vbObjectError + 2, QStringLiteral("CRtfDriver.AnalyseData"),
                        QStringLiteral("The provided file isn't a correct rtfspec file.\r\n\r\n") + trimmed);
        guarded("CRtfDriver", "AnalyseData", [&] {
            raiseError(vbObjectError + 2, QStringLiteral("CRtfDriver.AnalyseData"),
                       QStringLiteral("The provided file isn't a correct rtfspec file (%1 characters).")
                           .arg(trimmed.size()));
        });
    }
    // 4
    if (!text.contains(QLatin1String("(doc"))
        || (!text.contains(QLatin1String("(r")) && !text.contains(QLatin1String("(c"))))
        inputTestFailed(vbObjectError + 4, QStringLiteral("CRtfDriver.AnalyseData"),
                        QStringLiteral("Missing some requiered elements:\r\n(doc\r\n(row\r\n(cell"));
    // 5, 6, 7
    m_lines = QXUTIL::PreProcessRawData(text);
    if (m_lines.isEmpty() || !m_lines.first().startsWith(QLatin1String("(doc"))
        || !m_lines.last().startsWith(QLatin1String("doc)")))
        inputTestFailed(vbObjectError + 5, QStringLiteral("CRtfDriver.Analysedata"),
                        QStringLiteral("(doc must be the first node."));
    // 8
    if (m_erroneousInput)
        fixIdiocies(m_lines);
    // 9
    Node root;
    m_line = 0;
    treeWalkerBuild(root, Kind::Document);
    m_lines.clear();

    const auto document = root.children.find(1);
    const auto missingDocument = [&] {
        inputTestFailed(91, QStringLiteral("CRtfDriver.AnalyseData"),
                        QStringLiteral("Object variable or With block variable not set"));
    };
    // 10
    if (m_erroneousInput) {
        if (document == root.children.end()) {
            missingDocument();
        } else {
            docWalkerSyntax(*document->second);
            treeWalkerSemantic(*document->second, Kind::Document);
        }
    }
    // 11
    if (document == root.children.end())
        missingDocument();
    else
        treeWalkerRtf(*document->second);
}

void CRtfDriver::fixIdiocies(QStringList& lines) const
{
    // Runs from the end, so a removal or insertion shifts only lines already seen. Two "(r" in
    // succession become one; "c)" followed by "(r" gets "r)" between them, which closes the row
    // left open. Whole lines are compared, so the long spellings and lines with a comment stay as
    // they are.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const bool hasNext = i + 1 < lines.size();
        if (lines.at(i) == QLatin1String("(r") && hasNext && lines.at(i + 1) == QLatin1String("(r"))
            lines.removeAt(i);
        else if (lines.at(i) == QLatin1String("c)") && hasNext && lines.at(i + 1) == QLatin1String("(r"))
            lines.insert(i + 1, QStringLiteral("r)"));
    }
}

// Expects the long key, which is why addLeaf translates first. A cell-width of "20" becomes the
// double 20 if readsAsNumber accepts it, while a para-text of "20" stays text.
QVariant CRtfDriver::leafValue(const QString& key, const QString& text) const
{
    // Only the numeric keys hold numbers: texts such as "00123", "1.000" or a
    // phone number stay exactly as written.
    if ((kDocKeys.contains(key) || key == QLatin1String("cell-width")) && GMath::readsAsNumber(text))
        return leadingNumber(text);
    return text;
}

void CRtfDriver::addLeaf(Node& node, const QString& line) const
{
    QString key;
    QString value;
    // Without a comment the line ends in its bracket. In "(cw=20)" the equals sign is at index 3,
    // so the key is the two characters from index 1, "cw".
    if (line.endsWith(QLatin1Char(')'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        key = QXUTIL::TrimEx(line.mid(1, equals - 1));
        value = QXUTIL::GetValue(line);
    } else {
        // With a comment behind the leaf, key and value come from the first piece that Parse
        // returns; value(0) gives an empty string if there is none.
        const QString first = QXUTIL::Parse(line, QStringLiteral("()")).value(0);
        const qsizetype equals = first.indexOf(QLatin1Char('='));
        key = QXUTIL::TrimEx(first.left(equals));
        value = equals < 0 ? QString() : QXUTIL::TrimEx(first.mid(equals + 1));
    }
    key = shortKeys().value(key, key);
    node.leaves.emplace(key, leafValue(key, value));
}

// Reads the lines of one node and calls itself for each child. m_line is shared by all levels, so
// a call that returns without moving it leaves that line to its caller. An opening that does not
// fit therefore ends the node: "(c" met inside a paragraph ends the paragraph, then the cell, and
// the row takes it as its next cell. Running out of lines ends the open levels without an error.
void CRtfDriver::treeWalkerBuild(Node& node, Kind enclosing)
{
    m_runningCount = 0;
    while (m_line < m_lines.size()) {
        QString& line = m_lines[m_line];
        // A paragraph text may lack its closing bracket. It has to be added before the next test,
        // because isLeaf rejects a line without one.
        if (line.startsWith(QLatin1String("(pt=")) && !line.endsWith(QLatin1Char(')')))
            line += QLatin1Char(')');

        if (isLeaf(line)) {
            addLeaf(node, line);
            ++m_line;
            continue;
        }
        const Kind opened = openingKind(line);
        if (opened != Kind::None) {
            // The count is shared by all levels and zeroed on entry to each, so a well-closed text
            // steps its counters by 1. An opening that is handed up counts again at each level it
            // passes: after row 1001, a "(r" inside an unclosed cell raises the row counter to
            // 1002 in the cell, 1004 in the row and 1007 at the document, which keeps it. Ids may
            // have gaps but stay unique.
            ++m_runningCount;
            qint32* counter = opened == Kind::Document ? &m_docCounter
                              : opened == Kind::Row    ? &m_rowCounter
                              : opened == Kind::Cell   ? &m_cellCounter
                                                       : &m_paraCounter;
            const qint32 limit = opened == Kind::Document ? 1000
                                 : opened == Kind::Row    ? 2000
                                 : opened == Kind::Cell   ? 3000
                                                          : 4000;
            *counter += m_runningCount;
            const qint32 id = *counter;
            // Id 2000 would read as a cell in kindOfId, so a row may get 1999 at most.
            if (id >= limit) {
                fail(vbObjectError + 7, QStringLiteral("CRtfDriver.treeWakerBuild"),
                     QStringLiteral("Too many %1 nodes.").arg(QLatin1String(kindName(opened))), "treeWalkerBuild");
                return;
            }
            // A document is exempt, because the root is walked as Kind::Document and must be able
            // to take one. A nested document is stored as well, and treeWalkerSemantic rejects it
            // when it runs.
            if (opened != Kind::Document && !allowedChild(enclosing, opened))
                return;
            auto child = std::make_unique<Node>();
            Node& added = *child;
            node.children.emplace(id, std::move(child));
            ++m_line;
            treeWalkerBuild(added, opened);
            continue;
        }
        const Kind closed = closingKind(line);
        if (closed != Kind::None) {
            // Only the closing line of this very node is consumed. With a wrong one m_line stays
            // put, so "r)" met inside a cell is a failure here and is left for the row.
            if (closed == enclosing) {
                ++m_line;
                return;
            }
            fail(vbObjectError + 10, QStringLiteral("CRtfDriver.treeWalkerBuild"),
                 QStringLiteral("Wrong node type in ") + line, "treeWalkerBuild");
            return;
        }
        // The line itself goes only into m_errors. The reported texts give just its length, so the
        // raised error carries no document text.
        fail(vbObjectError + 11,
             QStringLiteral("sLine is neither a recognized node nor a leaf\r\nsLeaf = ") + line
                 + QStringLiteral("\r\nCRtfDriver.treeWalkerBuild"),
             line + QStringLiteral(" has a wrong syntax"), "treeWalkerBuild",
             QStringLiteral("sLine is neither a recognized node nor a leaf\r\nCRtfDriver.treeWalkerBuild"),
             QStringLiteral("A line of %1 characters has a wrong syntax").arg(line.size()));
        return;
    }
}

bool CRtfDriver::checkKeys(const Node& node, const QStringList& allowed, const QString& source,
                           const char* procedure)
{
    for (const auto& [key, value] : node.leaves) {
        if (!allowed.contains(key)) {
            fail(vbObjectError + 6, source, key + QStringLiteral(" isn't a valid keyword."), procedure);
            return false;
        }
    }
    return true;
}

bool CRtfDriver::docWalkerSyntax(const Node& node)
{
    const QString source = QStringLiteral("CRtfDriver.docWalkerSyntax");
    if (!checkKeys(node, kDocKeys, source, "docWalkerSyntax"))
        return false;
    if (node.children.empty()) {
        fail(vbObjectError + 6, source, QStringLiteral("Must have at least one row."), "docWalkerSyntax");
        return false;
    }
    // The rows' results are not folded into this one: true speaks only for this node's own keys
    // and row count. The row and cell walkers treat their children the same way.
    for (const auto& [id, child] : node.children)
        rowWalkerSyntax(*child);
    return true;
}

bool CRtfDriver::rowWalkerSyntax(const Node& node)
{
    const QString source = QStringLiteral("CRtfDriver.rowWalkerSyntax");
    if (!checkKeys(node, kRowKeys, source, "rowWalkerSyntax"))
        return false;
    if (node.children.empty()) {
        fail(vbObjectError + 6, source, QStringLiteral("Must have at least one cell."), "rowWalkerSyntax");
        return false;
    }
    for (const auto& [id, child] : node.children)
        cellWalkerSyntax(*child);
    return true;
}

bool CRtfDriver::cellWalkerSyntax(const Node& node)
{
    if (!checkKeys(node, kCellKeys, QStringLiteral("CRtfDriver.cellWalkerSyntax"), "cellWalkerSyntax"))
        return false;
    // Unlike a document or a row, a cell may be empty.
    for (const auto& [id, child] : node.children)
        paraWalkerSyntax(*child);
    return true;
}

bool CRtfDriver::paraWalkerSyntax(const Node& node)
{
    // Tested before the other keys, so a paragraph lacking its text reports that and nothing else.
    if (node.leaves.find(QStringLiteral("para-text")) == node.leaves.end()) {
        fail(vbObjectError + 11, QStringLiteral("CRtfDriver.paraWalkerSyntax"),
             QStringLiteral("In a para group para-text is mandatory."), "paraWalkerSyntax");
        return false;
    }
    if (!checkKeys(node, kParaKeys, QStringLiteral("CrtfDriver.paraWalkerSyntax"), "paraWalkerSyntax"))
        return false;
    if (!node.children.empty()) {
        fail(vbObjectError + 6, QStringLiteral("CRtfDriver.paraWalkerSyntax"),
             QStringLiteral("A paragraph is a terminal node"), "paraWalkerSyntax");
        return false;
    }
    return true;
}

// Checks the values, where the syntax walkers check keys and required parts. The first bad leaf
// ends the check of this node and skips its children.
void CRtfDriver::treeWalkerSemantic(const Node& node, Kind kind)
{
    for (const auto& [key, value] : node.leaves) {
        if (kFormattingKeys.contains(key)) {
            if (kColourKeys.contains(key) && !isColourName(valueText(value))) {
                fail(vbObjectError + 8, QStringLiteral("CRtfDriver.treWalkerSemantic"),
                     valueText(value) + QStringLiteral(" isn't a recognized color."), "treeWalkerSemantic");
                return;
            }
            if (kBorderKeys.contains(key) && !borderNames().contains(valueText(value))) {
                fail(vbObjectError + 8, QStringLiteral("CRtfDriver.treWalkerSemantic"),
                     valueText(value) + QStringLiteral(" isn't a recognized border."), "treeWalkerSemantic");
                return;
            }
        } else if (kNamingKeys.contains(key)) {
            if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::Double) {
                fail(vbObjectError + 8, QStringLiteral("CRtfDriver.treeWalkerSemantic"),
                     QStringLiteral("Value for ") + key + QStringLiteral(" should be numeric or string."),
                     "treeWalkerSemantic");
                return;
            }
        } else if (!isNumericValue(value)) {
            fail(vbObjectError + 8, QStringLiteral("CRtfDriver.treeWalkerSemantic"),
                 QStringLiteral("Value for ") + key + QStringLiteral(" should be numeric."), "treeWalkerSemantic");
            return;
        }
    }
    for (const auto& [id, child] : node.children) {
        // A second document nested in the first has id 2, which kindOfId reads as Document, and
        // allowedChild refuses that pair.
        const Kind childKind = kindOfId(id);
        if (!allowedChild(kind, childKind)) {
            fail(vbObjectError + 11, QStringLiteral("CRtDriver.treeWalkerSemantic"),
                 QStringLiteral("Invalid node declaration in this context") + kCrLf + QString::number(id),
                 "treeWalkerSemantic");
            return;
        }
        treeWalkerSemantic(*child, childKind);
    }
}
