#include "model/documents/GThemeLines.h"

#include "model/documents/GRtf.h"
#include "model/wordproc/RtfReader.h"
#include "model/wordproc/WpDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace GThemeLines {

namespace {

// The smallest size a whole stretch is set in to fit a line, in half points:
// below 7 points a line is hard to read.
constexpr int MinHalfPoints = 14;

QList<Span> matches(const QRegularExpression& pattern, const QString& text)
{
    QList<Span> out;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.append({m.capturedStart(), m.capturedLength()});
    }
    return out;
}

bool overlaps(const QList<Span>& taken, const Span& s)
{
    return std::any_of(taken.begin(), taken.end(), [&](const Span& t) {
        return s.start < t.start + t.length && t.start < s.start + s.length;
    });
}

// How many times `needle` stands in the text, without overlaps.
int occurrences(QStringView text, const QString& needle)
{
    int n = 0;
    for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + needle.size()))
        ++n;
    return n;
}

bool isSeparatorAt(const QString& text, qsizetype at)
{
    return at >= 0 && at < text.size() && text.at(at) == Separator;
}

// A separator standing as a word of its own, at `at`.
bool isStandingSeparator(const QString& text, qsizetype at)
{
    auto blank = [&](qsizetype i) { return i < 0 || i >= text.size() || text.at(i).isSpace(); };
    return isSeparatorAt(text, at) && blank(at - 1) && blank(at + 1);
}

// What the document gets: a separator made a line break, a line break before
// a stretch, or a stretch set smaller. `key` and `nth` name the text the edit
// is at (the separator or the stretch) and which of its occurrences.
struct Edit {
    enum Kind { SeparatorToBreak, BreakBefore, Shrink, BreakInside } kind;
    QString key;
    int nth = 0;
    int halfPoints = 0;
    QList<qsizetype> breaks;   // BreakInside: where in the key its lines start
};

// An occurrence of a separator or a whole stretch in the print copy, followed
// through its edits by a cursor.
struct Occurrence {
    QString key;
    int nth = 0;
    QTextCursor cursor;
};

class Fitter {
public:
    Fitter(QTextDocument* copy, const QStringList& whole) : m_copy(copy), m_whole(whole) { collect(); }

    // Mends the copy block by block and says what it did.
    std::vector<Edit> fit()
    {
        // A round mends the first bad break of each paragraph; the copy is laid
        // out again once per round.
        for (int round = 0; round < 8; ++round) {
            m_copy->documentLayout()->blockBoundingRect(m_copy->lastBlock());
            QTextCursor batch(m_copy);
            batch.beginEditBlock();
            bool mended = false;
            for (QTextBlock block = m_copy->begin(); block.isValid(); block = block.next())
                mended = mendFirstFault(block) || mended;
            batch.endEditBlock();
            if (!mended)
                break;
        }
        return m_edits;
    }

    // How many times the copy held each key before any edit.
    const QHash<QString, int>& counts() const { return m_counts; }

private:
    // Every separator and whole stretch, each with its place among the
    // occurrences of its text (a stretch's text counted wherever it stands, as
    // the RTF is searched).
    void collect()
    {
        struct Stretch {
            QString key;
            int position;
            qsizetype inText;
        };
        std::vector<Stretch> stretches;
        QString all;
        for (QTextBlock block = m_copy->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            for (qsizetype i = 0; i < text.size(); ++i)
                if (text.at(i) == Separator)
                    add(QString(Separator), block.position() + int(i), m_counts[QString(Separator)]++);
            for (const Span& s : wholeSpans(text, m_whole))
                stretches.push_back({text.mid(s.start, s.length), block.position() + int(s.start), all.size() + s.start});
            all += text + QLatin1Char('\n');
        }
        for (const Stretch& s : stretches) {
            add(s.key, s.position, occurrences(QStringView(all).left(s.inText), s.key));
            m_counts[s.key] = occurrences(all, s.key);
        }
    }

    void add(const QString& key, int position, int nth)
    {
        QTextCursor c(m_copy);
        c.setPosition(position);
        c.setPosition(position + int(key.size()), QTextCursor::KeepAnchor);
        m_occurrences.push_back({key, nth, c});
    }

    Occurrence* occurrenceAt(int position, const QString& key)
    {
        for (Occurrence& o : m_occurrences)
            if (o.key == key && o.cursor.selectionStart() == position)
                return &o;
        return nullptr;
    }

    // The first bad line break of the block mended; false when there is none.
    bool mendFirstFault(const QTextBlock& block)
    {
        QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() < 2)
            return false;
        const QString text = block.text();
        const QList<Span> spans = wholeSpans(text, m_whole);
        for (int i = 0; i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qsizetype lineStart = line.textStart();
            const qsizetype brk = layout->lineAt(i + 1).textStart();
            if (brk <= lineStart || brk > text.size())
                continue;
            // A separator ending this line or starting the next.
            qsizetype last = brk - 1;
            while (last > lineStart && text.at(last).isSpace())
                --last;
            qsizetype first = brk;
            while (first < text.size() && text.at(first).isSpace())
                ++first;
            for (const qsizetype at : {last, first})
                if (isStandingSeparator(text, at) && separatorToBreak(block, at))
                    return true;
            // A label left at a line's end ("Trabajo:") goes with its value to
            // the next line, from the separator before it.
            if (text.at(last) == QLatin1Char(':')) {
                const qsizetype sep = text.lastIndexOf(Separator, last);
                if (sep > lineStart && isStandingSeparator(text, sep) && separatorToBreak(block, sep))
                    return true;
            }
            for (const Span& s : spans)
                if (s.start < brk && brk < s.start + s.length && mendSpan(block, layout, text, s))
                    return true;
        }
        return false;
    }

    bool separatorToBreak(const QTextBlock& block, qsizetype at)
    {
        Occurrence* o = occurrenceAt(block.position() + int(at), QString(Separator));
        if (!o)
            return false;
        m_edits.push_back({Edit::SeparatorToBreak, o->key, o->nth, 0, {}});
        // "a · b" reads "a", a line break, "b".
        QTextCursor c(m_copy);
        c.setPosition(block.position() + int(at));
        const bool blankAfter = block.text().mid(at + 1, 1) == QStringLiteral(" ");
        c.setPosition(block.position() + int(at) + (blankAfter ? 2 : 1), QTextCursor::KeepAnchor);
        c.insertText(QString(QChar::LineSeparator));
        return true;
    }

    bool mendSpan(const QTextBlock& block, QTextLayout* layout, const QString& text, const Span& s)
    {
        const QString key = text.mid(s.start, s.length);
        Occurrence* o = occurrenceAt(block.position() + int(s.start), key);
        if (!o)
            return false;
        const QTextLine first = layout->lineForTextPosition(int(s.start));
        const qsizetype lineStart = first.textStart();
        const QString before = text.mid(lineStart, s.start - lineStart);
        if (!before.trimmed().isEmpty()) {
            // Its item starts a line: the separator before it on its line, or the
            // stretch itself unless a label ("Móvil:") would stay behind.
            const qsizetype sep = before.lastIndexOf(Separator);
            if (sep >= 0 && isStandingSeparator(text, lineStart + sep))
                return separatorToBreak(block, lineStart + sep);
            if (!before.trimmed().endsWith(QLatin1Char(':')) && !m_broken.contains(o)) {
                m_broken.append(o);
                m_edits.push_back({Edit::BreakBefore, key, o->nth, 0, {}});
                QTextCursor c(m_copy);
                c.setPosition(o->cursor.selectionStart());
                c.insertText(QString(QChar::LineSeparator));
                return true;
            }
        }
        return shrink(layout, s, *o) || breakInside(block, layout, text, s, *o);
    }

    // The width the text from `from` to `to` takes, over whichever lines it stands on.
    static qreal extent(QTextLayout* layout, qsizetype from, qsizetype to)
    {
        qreal width = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qsizetype a = std::max<qsizetype>(from, line.textStart());
            const qsizetype b = std::min<qsizetype>(to, line.textStart() + line.textLength());
            if (a < b)
                width += line.cursorToX(int(b)) - line.cursorToX(int(a));
        }
        return width;
    }

    // A stretch too long for its line even at the smallest size breaks where a
    // reader joins the pieces without a hyphen: before "@" or ".", after "/" or
    // at a blank, each line as full as it can be; where none fits, before a
    // hyphen or between two letters, never after a hyphen.
    bool breakInside(const QTextBlock& block, QTextLayout* layout, const QString& text, const Span& s, Occurrence& o)
    {
        const QTextLine first = layout->lineForTextPosition(int(s.start));
        const qreal room = first.width();
        // The first piece shares its line with what stands before it.
        qreal taken = first.cursorToX(int(s.start)) - first.cursorToX(first.textStart());
        const qsizetype end = s.start + s.length;
        auto joinsAt = [&](qsizetype p) {
            const QChar c = text.at(p), before = text.at(p - 1);
            return c == QLatin1Char('@') || c == QLatin1Char('.') || c.isSpace() || before == QLatin1Char('/');
        };
        QList<qsizetype> breaks;
        for (qsizetype from = s.start; taken + extent(layout, from, end) > room;) {
            qsizetype best = -1;
            qsizetype before = -1;   // no join fits: before a hyphen, else between two letters
            qsizetype anywhere = -1;
            for (qsizetype p = from + 1; p < end && taken + extent(layout, from, p) <= room; ++p) {
                if (joinsAt(p))
                    best = p;
                else if (text.at(p) == QLatin1Char('-'))
                    before = p;
                else if (text.at(p - 1) != QLatin1Char('-'))
                    anywhere = p;
            }
            if (best < 0 && taken == 0)
                best = before > from ? before : anywhere;
            if (best < 0 && taken > 0) {
                // Not even its first piece fits beside what comes before: it starts a line.
                best = from;
            } else if (best < 0) {
                break;
            }
            breaks.append(best - s.start);
            from = best;
            taken = 0;
        }
        if (breaks.isEmpty())
            return false;
        m_edits.push_back({Edit::BreakInside, o.key, o.nth, 0, breaks});
        for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) {
            QTextCursor c(m_copy);
            c.setPosition(block.position() + int(s.start + *it));
            // A blank the line breaks at is the break.
            if (*it > 0 && text.at(s.start + *it).isSpace())
                c.setPosition(c.position() + 1, QTextCursor::KeepAnchor);
            c.insertText(QString(QChar::LineSeparator));
        }
        return true;
    }

    // The stretch set small enough for the width of the line it starts.
    bool shrink(QTextLayout* layout, const Span& s, Occurrence& o)
    {
        qreal natural = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qsizetype from = std::max<qsizetype>(s.start, line.textStart());
            const qsizetype to = std::min<qsizetype>(s.start + s.length, line.textStart() + line.textLength());
            if (from < to)
                natural += line.cursorToX(int(to)) - line.cursorToX(int(from));
        }
        const qreal room = layout->lineForTextPosition(int(s.start)).width();
        QTextCursor at(o.cursor);
        at.setPosition(o.cursor.selectionStart());
        at.movePosition(QTextCursor::NextCharacter);
        const qreal size = at.charFormat().font().pointSizeF();
        if (natural <= 0 || room <= 0 || size <= 0)
            return false;
        const int now = int(std::lround(size * 2));
        int halfPoints = int(std::floor(size * 2 * room / natural * 0.98));
        halfPoints = std::min(halfPoints, now - 1);
        if (halfPoints < MinHalfPoints) {
            if (now <= MinHalfPoints)
                return false;
            halfPoints = MinHalfPoints;
        }
        auto same = std::find_if(m_edits.begin(), m_edits.end(), [&](const Edit& e) {
            return e.kind == Edit::Shrink && e.key == o.key && e.nth == o.nth;
        });
        if (same != m_edits.end())
            same->halfPoints = halfPoints;
        else
            m_edits.push_back({Edit::Shrink, o.key, o.nth, halfPoints, {}});
        QTextCharFormat f;
        f.setFontPointSize(halfPoints / 2.0);
        o.cursor.mergeCharFormat(f);
        return true;
    }

    QTextDocument* m_copy;
    QStringList m_whole;
    std::vector<Occurrence> m_occurrences;
    QHash<QString, int> m_counts;
    std::vector<Edit> m_edits;
    QList<const Occurrence*> m_broken;
};

// Where the `nth` occurrence of `needle` starts in the RTF (counted without
// overlaps, as in the document), or -1.
qsizetype nthIndex(const QString& rtf, const QString& needle, int nth)
{
    qsizetype at = rtf.indexOf(needle);
    for (int i = 0; i < nth && at >= 0; ++i)
        at = rtf.indexOf(needle, at + needle.size());
    return at;
}

} // namespace

QList<Span> wholeSpans(const QString& text, const QStringList& whole)
{
    static const QRegularExpression email(
        QStringLiteral("[\\p{L}\\p{N}._%+'-]+@[\\p{L}\\p{N}-]+(?:\\.[\\p{L}\\p{N}-]+)+"));
    static const QRegularExpression web(
        QStringLiteral("(?<![\\p{L}\\p{N}@.])(?:https?://|www\\.)[^\\s<>\"]*[^\\s<>\".,;:)]"),
        QRegularExpression::CaseInsensitiveOption);
    // "943 000 771", "+34 943-000-771", "(943) 000 771", "943.000.771", with an
    // extension after it ("ext. 2045", "Ext: 2045", "x2045").
    static const QRegularExpression phone(QStringLiteral(
        "(?<![\\p{L}\\p{N},.+/-])(?:\\+\\d{1,3}[ \\x{00A0}])?(?:\\(\\d{2,4}\\)[ \\x{00A0}]?|\\d{2,4}[ \\x{00A0}.-])"
        "\\d{2,4}(?:[ \\x{00A0}.-]\\d{2,4}){1,3}"
        "(?:[ \\x{00A0}](?:(?i:ext\\.?:?|extensión:?)[ \\x{00A0}]?|x)\\d{1,6})?(?![\\p{L}\\p{N}/-]|[.,]\\d)"));
    static const QRegularExpression extension(
        QStringLiteral("(?<![\\p{L}\\p{N}])(?i:ext\\.?:?|extensión:?)[ \\x{00A0}]\\d{1,6}(?![\\p{L}\\p{N}])"));
    static const QRegularExpression name(
        QStringLiteral("(?<![\\p{L}\\p{N}.@/-])\\p{Lu}[\\p{L}']*(?:-\\p{Lu}[\\p{L}']*)+(?![\\p{L}\\p{N}@/-])"));
    QList<Span> out;
    // The texts given first, the longest first: a name holds a hyphenated surname.
    QStringList given = whole;
    std::sort(given.begin(), given.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& g : given) {
        if (g.isEmpty())
            continue;
        for (qsizetype at = text.indexOf(g, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(g, at + g.size(), Qt::CaseInsensitive)) {
            const Span s{at, g.size()};
            const bool wordStart = at == 0 || !text.at(at - 1).isLetterOrNumber();
            const bool wordEnd = at + g.size() >= text.size() || !text.at(at + g.size()).isLetterOrNumber();
            if (wordStart && wordEnd && !overlaps(out, s))
                out.append(s);
        }
    }
    for (const QRegularExpression* pattern : {&email, &web, &phone, &extension, &name})
        for (const Span& s : matches(*pattern, text))
            if (!overlaps(out, s))
                out.append(s);
    std::sort(out.begin(), out.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    return out;
}

namespace {

// The edits go where their text stands in the RTF; a text the RTF holds a
// different number of times than the document shows is left alone.
QString applyEdits(const QString& rtf, const std::vector<Edit>& edits, const QHash<QString, int>& counts)
{
    struct Change {
        qsizetype at;
        qsizetype length;
        QString text;
    };
    std::map<qsizetype, Change> changes;   // by place, so that they apply from the end
    for (const Edit& e : edits) {
        const QString needle = e.key == QString(Separator) ? QStringLiteral("\\'b7") : GRtf::escapeToAscii(e.key);
        if (occurrences(rtf, needle) != counts.value(e.key))
            continue;
        const qsizetype at = nthIndex(rtf, needle, e.nth);
        if (at < 0)
            continue;
        auto [it, fresh] = changes.try_emplace(at, Change{at, needle.size(), needle});
        Change& c = it->second;
        switch (e.kind) {
        case Edit::SeparatorToBreak:
            c.length = rtf.mid(at + needle.size(), 1) == QStringLiteral(" ") ? needle.size() + 1 : needle.size();
            c.text = QStringLiteral("\\line ");
            break;
        case Edit::BreakBefore:
            c.text.prepend(QStringLiteral("\\line "));
            break;
        case Edit::Shrink:
            c.text.replace(needle, QStringLiteral("{\\fs%1 %2}").arg(e.halfPoints).arg(needle));
            break;
        case Edit::BreakInside: {
            QStringList lines;
            qsizetype from = 0;
            for (const qsizetype at : e.breaks) {
                lines.append(GRtf::escapeToAscii(e.key.mid(from, at - from)));
                from = at > 0 && e.key.at(at).isSpace() ? at + 1 : at;
            }
            lines.append(GRtf::escapeToAscii(e.key.mid(from)));
            c.text.replace(needle, lines.join(QStringLiteral("\\line ")));
            break;
        }
        }
    }
    QString out = rtf;
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
        out.replace(it->second.at, it->second.length, it->second.text);
    return out;
}

// The blanks inside each whole stretch of the document (a phone number with its
// extension) made non-breaking in the RTF: the print copy keeps the stretch on
// one line, and so does a word processor that reads the RTF in a wider face.
// A stretch the RTF holds a different number of times than the document is
// left alone.
QString joinBlanks(const QString& rtf, const QTextDocument& doc, const QStringList& whole)
{
    QString all;
    QStringList keys;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (const Span& s : wholeSpans(text, whole)) {
            const QString key = text.mid(s.start, s.length);
            if (key.contains(QLatin1Char(' ')) && !keys.contains(key))
                keys.append(key);
        }
        all += text + QLatin1Char('\n');
    }
    // The longest first: one stretch may stand inside another ("+34 600 000 000").
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    std::vector<std::pair<QString, QString>> joins;
    for (const QString& key : keys) {
        const QString needle = GRtf::escapeToAscii(key);
        if (occurrences(rtf, needle) == occurrences(all, key))
            joins.emplace_back(needle, QString(needle).replace(QLatin1Char(' '), QStringLiteral("\\~")));
    }
    QString out = rtf;
    for (const auto& [needle, joined] : joins)
        out.replace(needle, joined);
    return out;
}

} // namespace

QString fitLines(const QString& rtf, const QStringList& whole)
{
    QTextDocument doc;
    // Laid out once, in the print copy: without a page size Qt lays out nothing
    // as the text goes in.
    doc.setPageSize(QSizeF(0, 0));
    QTextCursor cursor(&doc);
    const RtfReader::Result read = RtfReader::insert(rtf, cursor);
    if (!read.ok)
        return rtf;
    const std::unique_ptr<QTextDocument> copy = WpDocument::lineCopy(&doc, read.page);
    Fitter fitter(copy.get(), whole);
    const std::vector<Edit> edits = fitter.fit();
    return joinBlanks(edits.empty() ? rtf : applyEdits(rtf, edits, fitter.counts()), doc, whole);
}

} // namespace GThemeLines
