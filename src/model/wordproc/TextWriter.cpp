#include "model/wordproc/TextWriter.h"

#include "model/wordproc/WpDocument.h"
#include "model/wordproc/WpSymbolFont.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>

namespace TextWriter {

namespace {

// A space before or after a paragraph from this size (in points) reads as a
// new paragraph on the page; smaller ones only loosen a block of lines.
constexpr qreal kParagraphSpace = 6.0;

bool isBullet(QChar c)
{
    static const QString bullets = QStringLiteral("•·▪■□●○◦‣⁃►▸✓✔–-*");
    return bullets.contains(c);
}

bool isBlank(QChar c) { return c.isSpace() || c == QChar::Nbsp; }

QString withoutTrailingBlanks(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && isBlank(line.at(end - 1)))
        --end;
    return line.left(end);
}

class Writer {
public:
    explicit Writer(const QTextDocument* doc) : m_doc(doc) {}

    QString run()
    {
        walk(m_doc->rootFrame()->begin());
        return m_lines.join(QStringLiteral("\r\n"));
    }

private:
    void walk(QTextFrame::iterator it)
    {
        for (; !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (auto* table = qobject_cast<QTextTable*>(child))
                    walkTable(table);
                else
                    walk(child->begin());
            } else {
                block(it.currentBlock());
            }
        }
    }

    // Cell by cell, row by row: the order a reader reads the page in.
    void walkTable(QTextTable* table)
    {
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() == r && cell.column() == c) {
                    m_ornamentShown = false;
                    walk(cell.begin());
                }
            }
        m_ornamentShown = false;
    }

    static qreal points(qreal units) { return WpDocument::unitsToTwips(units) / 20.0; }

    void block(const QTextBlock& b)
    {
        const QTextBlockFormat f = b.blockFormat();
        // The monogram is one paragraph: a line typed after it that took its
        // style (files saved before Return stopped carrying it) is the person's.
        const bool ornament = WpDocument::isOrnament(f) && !m_ornamentShown;
        if (!WpDocument::isOrnament(f))
            m_ornamentShown = false;
        QString text;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (frag.charFormat().isImageFormat())
                continue;
            text += frag.text();
        }
        text.remove(QChar::ObjectReplacementCharacter);
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        if (ornament) {
            m_ornamentShown = m_ornamentShown || !text.trimmed().isEmpty();
            return;
        }
        if (const QTextList* list = b.textList())
            text = WpDocument::listMarker(list, b) + QLatin1Char(' ') + text;
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString& line : lines) {
            // "•<tab>text": the bullet and one blank.
            qsizetype start = 0;
            while (start < line.size() && isBlank(line.at(start)))
                ++start;
            if (start + 1 < line.size() && isBullet(line.at(start)) && isBlank(line.at(start + 1))) {
                qsizetype after = start + 1;
                while (after < line.size() && isBlank(line.at(after)))
                    ++after;
                if (after < line.size())
                    line = line.left(start) + line.at(start) + QLatin1Char(' ') + line.mid(after);
            }
            line = withoutTrailingBlanks(line);
        }
        const bool empty = std::all_of(lines.cbegin(), lines.cend(), [](const QString& l) { return l.isEmpty(); });
        if (empty) {
            m_gap = !m_lines.isEmpty();
            return;
        }
        if (!m_lines.isEmpty() && (m_gap || points(f.topMargin()) >= kParagraphSpace))
            m_lines << QString();
        m_lines << lines;
        m_gap = points(f.bottomMargin()) >= kParagraphSpace;
    }

    const QTextDocument* m_doc;
    QStringList m_lines;
    bool m_gap = false;   // a blank line goes before the next paragraph with text
    bool m_ornamentShown = false;   // the monogram of these paragraphs was met
};

} // namespace

QString write(const QTextDocument* doc)
{
    const WpSymbolFont::ExportedDocument source(doc);
    Writer writer(source.get());
    return writer.run();
}

} // namespace TextWriter
