/*
 * Offers text helpers that leave their input unchanged and give back a new text or list: trimming,
 * cutting out fields marked by ^, splitting, swapping reserved characters for codes and back, and
 * stripping markup. The splitters with a QVariant result call their list versions and convert
 * through toArray. Encoding and decoding run the same translate loop over a pair of tables with
 * the sides exchanged.
 */
#include "core/QXUTIL.h"

#include "core/GVariant.h"

namespace {

// Only these four characters count; a non-breaking space, for example, survives trimming and makes
// AllSubFieldsEmpty false.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

QVariant toArray(const QStringList& items)
{
    QVariantList list;
    list.reserve(items.size());
    for (const QString& s : items)
        list.append(s);
    return GVariant::array(list);
}

// Replaces each character of from by the character at the same place in to.
QString translate(const QString& text, const char16_t* from, const char16_t* to)
{
    QString out = text;
    for (QChar& c : out) {
        // The 0 that closes from ends the search, so to needs at least as many entries. The break
        // keeps a replaced character from being matched again.
        for (int k = 0; from[k]; ++k) {
            if (c == QChar(from[k])) {
                c = QChar(to[k]);
                break;
            }
        }
    }
    return out;
}

// Pairs go by position: # with 30, < with 29, down to the double quote with 25. A new character
// needs an entry at the same place in both tables. A text that already holds a code does not
// survive the round trip, since 30 decodes to #.
constexpr char16_t isisPlain[] = u"#<>'|\"";
constexpr char16_t isisCoded[] = {30, 29, 28, 27, 26, 25, 0};
constexpr char16_t rtfPlain[] = u"()=";
constexpr char16_t rtfCoded[] = {20, 19, 18, 0};

} // namespace

namespace QXUTIL {

QString TrimEx(const QString& text)
{
    return LTrimEx(RTrimEx(text));
}

QString RTrimEx(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlank(text.at(end - 1)))
        --end;
    return text.left(end);
}

QString LTrimEx(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && isBlank(text.at(start)))
        ++start;
    return text.mid(start);
}

QString GetSubField(const QString& field, const QString& letter)
{
    if (letter.isEmpty())
        return QString();
    // Letter case counts and the first match wins. In ^aParis^bLyon the letter b is found at 7, so
    // the value starts at 9 and gives Lyon.
    const QString marker = QLatin1Char('^') + letter;
    const qsizetype at = field.indexOf(marker);
    if (at < 0)
        return QString();
    const qsizetype start = at + marker.size();
    const qsizetype end = field.indexOf(QLatin1Char('^'), start);
    return end < 0 ? field.mid(start) : field.mid(start, end - start);
}

QString GetSubFieldAnyCase(const QString& field, QChar letter)
{
    // The marker is two characters long, hence at + 2. In ^aX^bY the letter A gives at 0 and end
    // 3, so the length is 3 - 0 - 2 = 1 and the result X; length -1 takes the rest.
    const qsizetype at = field.indexOf(QLatin1Char('^') + letter, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const qsizetype end = field.indexOf(QLatin1Char('^'), at + 2);
    return field.mid(at + 2, end < 0 ? -1 : end - at - 2);
}

QStringList Parse(const QString& text, const QString& separators)
{
    QStringList tokens;
    // Holds -1 between tokens, otherwise the place where the current token began. Neighbouring
    // separators therefore give no empty token: a,,b split at commas gives a and b.
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool separator = separators.contains(text.at(i));
        if (separator && start >= 0) {
            tokens.append(text.mid(start, i - start));
            start = -1;
        } else if (!separator && start < 0) {
            start = i;
        }
    }
    if (start >= 0)
        tokens.append(text.mid(start));
    return tokens;
}

void Parse(QVariant& result, const QString& text, const QString& separators)
{
    result = toArray(Parse(text, separators));
}

bool IsIsisFormated(const QString& text)
{
    // The size test must come first to keep at(1) in range.
    return text.size() >= 2 && text.at(0) == u'^' && isAsciiLetter(text.at(1));
}

// An empty text gives true. So does a lone ^ at the end, where the skip runs past the last
// character and ends the loop.
bool AllSubFieldsEmpty(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'^') {
            ++i; // the letter belongs to the marker
            continue;
        }
        if (!isBlank(text.at(i)))
            return false;
    }
    return true;
}

// Qt would insert the replacement around every character for an empty pattern, so that case
// returns the text unchanged.
QString ReplaceString(const QString& text, const QString& find, const QString& replacement)
{
    if (find.isEmpty())
        return text;
    QString out = text;
    return out.replace(find, replacement);
}

namespace {
// Keeps the table's order, as codesOf does, so equal indexes in the two public lists belong
// together.
QStringList charsOf(const char16_t* plain)
{
    QStringList chars;
    for (; *plain; ++plain)
        chars.append(QString(QChar(*plain)));
    return chars;
}
QList<int> codesOf(const char16_t* coded)
{
    QList<int> codes;
    for (; *coded; ++coded)
        codes.append(int(*coded));
    return codes;
}
} // namespace

QStringList IsisEvilChars() { return charsOf(isisPlain); }
QList<int> IsisEvilCodes() { return codesOf(isisCoded); }
QStringList RTFEvilChars() { return charsOf(rtfPlain); }
QList<int> RTFEvilCodes() { return codesOf(rtfCoded); }
QString EncodeIsisEvilChars(const QString& text) { return translate(text, isisPlain, isisCoded); }
QString DecodeIsisEvilChars(const QString& text) { return translate(text, isisCoded, isisPlain); }
QString EncodeRTFEvilChars(const QString& text) { return translate(text, rtfPlain, rtfCoded); }
QString DecodeRTFEvilChars(const QString& text) { return translate(text, rtfCoded, rtfPlain); }

QString GetValue(const QString& leaf)
{
    const qsizetype equals = leaf.indexOf(QLatin1Char('='));
    if (equals < 0)
        return QString();
    // The first ) after the equals sign ends the value, so (a=b) gives b. A ) inside the value
    // must have been coded by EncodeRTFEvilChars, and the result is still coded.
    const qsizetype close = leaf.indexOf(QLatin1Char(')'), equals + 1);
    const QString value = close < 0 ? leaf.mid(equals + 1) : leaf.mid(equals + 1, close - equals - 1);
    return TrimEx(value);
}

QStringList PreProcessRawData(const QString& markup)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = markup.size();
    // The turn with start equal to n yields an empty line, which is dropped; start then becomes n
    // + 1 and the loop ends.
    while (start <= n) {
        qsizetype end = start;
        while (end < n && markup.at(end) != u'\r' && markup.at(end) != u'\n')
            ++end;
        // Trimming comes before the tests, so an indented ; line is dropped too.
        const QString line = TrimEx(markup.mid(start, end - start));
        if (!line.isEmpty() && !line.startsWith(QLatin1Char(';')))
            lines.append(line);
        if (end < n && markup.at(end) == u'\r' && end + 1 < n && markup.at(end + 1) == u'\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

void PreProcessRawData(QVariant& result, const QString& markup)
{
    result = toArray(PreProcessRawData(markup));
}

QString RemoveHtmlMarkup(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) == u'<') {
            const qsizetype close = text.indexOf(QLatin1Char('>'), i + 1);
            // An unclosed < counts as plain text, so 1 < 2 comes back whole, while 1 < 2 > 0 loses
            // everything from < to >.
            if (close < 0) {
                out += text.mid(i);
                break;
            }
            i = close + 1;
            continue;
        }
        out += text.at(i);
        ++i;
    }
    return out;
}

// The letter n has offset 13, and (13 + 13) % 26 = 0 gives a. A second pass restores the text;
// characters other than ASCII letters stay.
QString Rot13(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(u'a' + (u - u'a' + 13) % 26);
        else if (u >= u'A' && u <= u'Z')
            c = QChar(u'A' + (u - u'A' + 13) % 26);
    }
    return out;
}

} // namespace QXUTIL
