/*
 * Finds, inserts, reads and rewrites text fields directly in a string of RTF. m_text holds the
 * document, and findSpans searches it anew for each operation, so no stored position can go stale
 * after an edit. m_ids runs parallel to the spans, the first id for the first field and so on, and
 * loadText and insertField rebuild it to keep that match. fieldText and setFieldText convert
 * between RTF and plain text, whereas insertField looks for its text in the raw RTF.
 */
#include "dispatch/CRtfFieldText.h"

#include "core/ErrorGuard.h"
#include "core/GCodePage.h"

#include <algorithm>

namespace {

// The common beginning of both start groups below, left open so that findSpans finds a field
// whatever its flags are.
const QString kStart = QStringLiteral("{\\*\\txfieldstart");
const QString kStartGroup = QStringLiteral("{\\*\\txfieldstart\\txfieldtype0\\txfieldflags128\\txfieldbin}");
const QString kPlainStartGroup = QStringLiteral("{\\*\\txfieldstart\\txfieldtype0\\txfieldflags0\\txfieldbin}");
const QString kEnd = QStringLiteral("{\\*\\txfieldend}");

// The visible text of an RTF fragment: control words and braces dropped,
// escaped characters and \'xx / \uN back to characters.
QString plainText(const QString& rtf)
{
    QString out;
    qsizetype i = 0;
    int skipAfterUnicode = 0;
    const qsizetype n = rtf.size();
    while (i < n) {
        const QChar c = rtf.at(i);
        if (c == u'{' || c == u'}' || c == u'\r' || c == u'\n') {
            ++i;
            continue;
        }
        if (c != u'\\') {
            if (skipAfterUnicode > 0)
                --skipAfterUnicode;
            else
                out += c;
            ++i;
            continue;
        }
        if (i + 1 >= n)
            break;
        const QChar next = rtf.at(i + 1);
        if (next == u'\\' || next == u'{' || next == u'}') {
            out += next;
            i += 2;
            continue;
        }
        if (next == u'\'') {
            const QByteArray hex = rtf.mid(i + 2, 2).toLatin1();
            bool ok = false;
            const int byte = hex.toInt(&ok, 16);
            if (ok)
                out += GCodePage::fromAnsiCode(static_cast<unsigned char>(byte));
            // Steps over the backslash, the quote and two digits, even when the digits are not
            // valid hex.
            i += 4;
            continue;
        }
        // Reads a control word as letters, an optional signed number and one blank that belongs to
        // the word. "\fs20 Text" gives the word "fs" and the number "20", and the text goes on at
        // "T".
        qsizetype j = i + 1;
        while (j < n && rtf.at(j).isLetter())
            ++j;
        const QString word = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < n && (rtf.at(k) == u'-' || rtf.at(k).isDigit()))
            ++k;
        while (k < n && rtf.at(k).isDigit())
            ++k;
        const QString number = rtf.mid(j, k - j);
        if (k < n && rtf.at(k) == u' ')
            ++k;
        if (word == QLatin1String("u")) {
            // RTF writes the code as a signed 16-bit number, so values from 32768 up arrive
            // negative: -1279 + 65536 is 64257.
            int code = number.toInt();
            if (code < 0)
                code += 65536;
            out += QChar(char16_t(code));
            skipAfterUnicode = 1;
        } else if (word == QLatin1String("par") || word == QLatin1String("line")) {
            // A paragraph becomes a lone CR, which rtfText turns back into "\par ".
            out += u'\r';
        } else if (word == QLatin1String("tab")) {
            out += u'\t';
        } else if (word.isEmpty() && j < n) {
            ++k; // a control symbol such as "\~"
        }
        i = k;
    }
    return out;
}

// A text as RTF body text.
QString rtfText(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += u'\\';
            out += c;
        } else if (u == u'\r') {
            out += QStringLiteral("\\par ");
        } else if (u == u'\n') {
            // The CR of a CR LF pair has already given the "\par ", so the LF must not add a
            // second one.
            continue;
        } else if (u < 128) {
            out += c;
        } else {
            out += QStringLiteral("\\u%1?").arg(qint16(u));
        }
    }
    return out;
}

} // namespace

QString CRtfFieldText::emptyDocument()
{
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n\\pard\\plain\\f0\\fs20\\par\r\n}");
}

// Returns the fields in document order and without overlap. The scan stops at the first field
// whose start group or end group is incomplete.
std::vector<CRtfFieldText::Span> CRtfFieldText::findSpans() const
{
    std::vector<Span> spans;
    qsizetype from = 0;
    while (true) {
        const qsizetype start = m_text.indexOf(kStart, from);
        if (start < 0)
            break;
        const qsizetype close = m_text.indexOf(u'}', start + kStart.size());
        if (close < 0)
            break;
        const qsizetype end = m_text.indexOf(kEnd, close + 1);
        if (end < 0)
            break;
        spans.push_back({start, close + 1, end, end + kEnd.size()});
        // The search resumes after the end group, so a start group inside a field's text does not
        // count as a field.
        from = end + kEnd.size();
    }
    return spans;
}

int CRtfFieldText::indexOf(int id) const
{
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    return it == m_ids.end() ? -1 : int(it - m_ids.begin());
}

void CRtfFieldText::loadText(const QString& text, int)
{
    m_text = text;
    // m_lastId is not reset, so an id kept from the previous document matches no field in the new
    // one.
    m_ids.clear();
    for (size_t i = 0; i < findSpans().size(); ++i)
        m_ids.push_back(++m_lastId);
}

QString CRtfFieldText::saveText(int)
{
    return m_text.isEmpty() ? emptyDocument() : m_text;
}

QList<int> CRtfFieldText::insertField(const QString& text, bool mark)
{
    QList<int> made;
    // An empty text would be found at every position without moving on, and copyPlain would never
    // end.
    if (text.isEmpty())
        return made;
    const auto spans = findSpans();
    QString out;
    std::vector<int> ids;
    qsizetype pos = 0;
    size_t s = 0;
    auto copyPlain = [&](qsizetype until) {
        // Occurrences in the text between fields become new fields.
        while (pos < until) {
            const qsizetype hit = m_text.indexOf(text, pos);
            // A hit that reaches past the plain stretch would cut into the next field, so the rest
            // of the stretch is copied unchanged.
            if (hit < 0 || hit + text.size() > until) {
                out += QStringView(m_text).mid(pos, until - pos);
                pos = until;
                break;
            }
            out += QStringView(m_text).mid(pos, hit - pos);
            out += (mark ? kStartGroup : kPlainStartGroup) + text + kEnd;
            ids.push_back(++m_lastId);
            made.append(m_lastId);
            pos = hit + text.size();
        }
    };
    for (; s < spans.size(); ++s) {
        // Existing fields are copied whole and keep their ids, so fields do not nest. If field 1
        // has one occurrence before it and one after it, m_ids becomes 2, 1, 3 and the result is
        // 2, 3.
        copyPlain(spans[s].groupStart);
        out += QStringView(m_text).mid(spans[s].groupStart, spans[s].groupEnd - spans[s].groupStart);
        ids.push_back(s < m_ids.size() ? m_ids[s] : ++m_lastId);
        pos = spans[s].groupEnd;
    }
    copyPlain(m_text.size());
    m_text = out;
    m_ids = ids;
    return made;
}

bool CRtfFieldText::hasMarkedFields()
{
    // Only the start group is searched, so the same words inside a field's text do not count.
    for (const Span& span : findSpans())
        if (m_text.mid(span.groupStart, span.textStart - span.groupStart).contains(QLatin1String("\\txfieldflags128")))
            return true;
    return false;
}

int CRtfFieldText::nextField(int afterId)
{
    // 0 serves as both start and end of the walk; real ids begin at 1. An unknown id also ends it.
    if (m_ids.empty())
        return 0;
    if (afterId == 0)
        return m_ids.front();
    const int at = indexOf(afterId);
    return at < 0 || at + 1 >= int(m_ids.size()) ? 0 : m_ids[size_t(at) + 1];
}

QString CRtfFieldText::fieldText(int id)
{
    const int at = indexOf(id);
    const auto spans = findSpans();
    if (at < 0 || at >= int(spans.size()))
        return {};
    const Span& span = spans[size_t(at)];
    return plainText(m_text.mid(span.textStart, span.textEnd - span.textStart));
}

void CRtfFieldText::setFieldText(const QList<int>& ids, const QString& text)
{
    const QString rtf = rtfText(text);
    // From the end backwards, so the earlier positions stay valid.
    const auto spans = findSpans();
    for (int at = int(spans.size()) - 1; at >= 0; --at) {
        if (size_t(at) >= m_ids.size() || !ids.contains(m_ids[size_t(at)]))
            continue;
        const Span& span = spans[size_t(at)];
        // Only the part between the two groups is replaced, so the field keeps its flags, its
        // place and its id.
        m_text.replace(span.textStart, span.textEnd - span.textStart, rtf);
    }
}
