/*
 * Looks up texts and resource files compiled into the program and offers the small text routines
 * used around them. The string table is filled in one pass on first use, and the folder listings
 * behind resourcePath are kept per type under a lock, so later lookups do no listing. Lookups that
 * find nothing raise an error inside their own guard, which reports it and hands back an empty
 * value, so callers test the result and catch nothing. Routines that work with bytes or character
 * codes go through GCodePage.
 */
#include "core/GString.h"

#include "core/CException.h"
#include "core/CRandom.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GCodePage.h"
#include "core/GTreap.h"
#include "core/QXUTIL.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <QFile>
#include <QHash>
#include <mutex>

namespace {

// The escapes are ASCII, so the text is unescaped in its UTF-8 form, never longer.
QByteArray unescape(QByteArrayView raw)
{
    // The size is an upper bound: an escape reads two bytes and writes one or two, so w can't pass
    // the end.
    QByteArray out(raw.size(), Qt::Uninitialized);
    char* w = out.data();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        // A backslash that is the last byte has no partner and is copied as it is. An unknown pair
        // such as \q keeps both of its characters.
        if (c == '\\' && i + 1 < raw.size()) {
            const char n = raw[++i];
            if (n == 'r')
                *w++ = '\r';
            else if (n == 'n')
                *w++ = '\n';
            else if (n == 't')
                *w++ = '\t';
            else if (n == '\\')
                *w++ = '\\';
            else {
                *w++ = c;
                *w++ = n;
            }
        } else {
            *w++ = c;
        }
    }
    // The buffer was not initialised, so what lies past w has to be cut off: the four bytes a\tb
    // leave three, and the fourth would be junk.
    out.truncate(w - out.constData());
    return out;
}

// Reads one table's lines into t, where the first text of an id wins. Read as bytes: only
// the texts become strings, and only those with a backslash are looked at again.
void readTable(const QByteArray& bytes, QHash<int, QString>& t)
{
    qsizetype start = 0;
    while (start < bytes.size()) {
        // The last line may lack its newline; it then runs to the end of the bytes.
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line(bytes.constData() + start, end - start);
        // Moved on before the checks below, so that each "continue" goes to the next line and the
        // loop can't stand still.
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype tab = line.indexOf('\t');
        // Covers both a line without a tab (-1) and one whose id is empty (0).
        if (tab <= 0)
            continue;
        bool ok = false;
        const int id = line.first(tab).toInt(&ok);
        // t is the same table for all the files, so an id read from an earlier file also keeps its
        // text here.
        if (!ok || t.contains(id))
            continue;
        const QByteArrayView raw = line.sliced(tab + 1);
        t.insert(id, raw.contains('\\') ? QString::fromUtf8(unescape(raw)) : QString::fromUtf8(raw));
    }
}

// The table is built once, even when several threads ask first, and is only read afterwards, so it
// needs no lock. The reference stays valid for the whole run.
const QHash<int, QString>& stringTable()
{
    static const QHash<int, QString> entries = [] {
        QHash<int, QString> t;
        t.reserve(2048);
        const QDir dir(QStringLiteral(":/strings"));
        // The sort by name settles which text wins when two files hold the same id. A file that
        // can't be opened is passed over without a report.
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                readTable(file.readAll(), t);
        }
        return t;
    }();
    return entries;
}

// Only ASCII digits and letters count; QChar's own digit tests would also accept digits of other
// scripts.
bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

} // namespace

namespace GString {

bool hasString(int id) { return stringTable().contains(id); }

// An id that is not in the table raises an error that the catch below takes, so the caller gets ""
// just as for an entry that is blank after trimming. Use hasString to tell the two apart.
QString rcString(int id)
{
    try {
        const auto it = stringTable().constFind(id);
        if (it == stringTable().constEnd())
            raiseError(vbObjectError + 1, QStringLiteral("GString.rcString"),
                       QStringLiteral("Resource with identifier '%1' not found").arg(id));
        return QXUTIL::TrimEx(*it);
    } catch (...) {
        // The id is put into the procedure name, so that the report shows which text was asked
        // for.
        const QByteArray procedure = "rcString with ResId = " + QByteArray::number(id);
        ErrorGuard::reportCurrentException("GString", procedure.constData());
        return {};
    }
}

QString resourcePath(int id, const QString& type)
{
    // The compiled-in resources never change while the program runs: each type's
    // folder is listed once. Key: the name up to its first dot; the first file in
    // name order wins ("12" before "12.png" before "12.x.png").
    static std::mutex lock;
    static QHash<QString, QHash<QString, QString>> folders;
    // Held to the end of the method: an insert by another thread could move the entries while the
    // iterator is in use.
    const std::lock_guard<std::mutex> guard(lock);
    auto folder = folders.constFind(type);
    if (folder == folders.constEnd()) {
        QDir dir(QStringLiteral(":/") + type);
        // Resource types are named either way ("HTML" and "html" are one type).
        if (!dir.exists())
            dir.setPath(QStringLiteral(":/") + type.toLower());
        QHash<QString, QString> files;
        for (const QString& e : dir.entryList(QDir::Files)) {
            const QString key = e.section(QLatin1Char('.'), 0, 0);
            if (!files.contains(key))
                files.insert(key, dir.filePath(e));
        }
        // A type without a folder is kept too, with an empty list, so it is not looked for again.
        // The key is the type as the caller wrote it, so "HTML" and "html" each get an entry.
        folder = folders.insert(type, files);
    }
    // An id without a file gives a null string, which rcBytes and rcFile check before they open
    // anything.
    return folder->value(QString::number(id));
}

// A resource file of no bytes also gives an empty array, but without a report.
QByteArray rcBytes(int id, const QString& type)
{
    return guarded("GString", "rcBytes", QByteArray(), [&] {
        const QString path = resourcePath(id, type);
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
            raiseError(vbObjectError + 1, QStringLiteral("GString.rcBytes"),
                       QStringLiteral("Resource %1 of type %2 not found").arg(id).arg(type));
        return file.readAll();
    });
}

QString rcFile(int id, const QString& type)
{
    return guarded("GString", "rcFile", QString(), [&] {
        const QString path = resourcePath(id, type);
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
            raiseError(vbObjectError + 1, QStringLiteral("GString.rcFile"),
                       QStringLiteral("Resource %1 of type %2 not found").arg(id).arg(type));
        return QString::fromUtf8(file.readAll());
    });
}

} // namespace GString

namespace GString {

// For a missing id, rcString has already reported and given "", and Parse works on that empty
// text. Only a failure in here gives a null pointer.
std::shared_ptr<CStringList> rcStringList(int id, const QString& sSeparator)
{
    return guarded("GString", "rcStringList", std::shared_ptr<CStringList>(),
                   [&] { return CString(rcString(id))->Parse(sSeparator); });
}

// Within this namespace the plain name CString is this function, so the class has to be written
// ::CString.
std::shared_ptr<::CString> CString(const QString& text)
{
    return guarded("GString", "CString", std::shared_ptr<::CString>(),
                   [&] { return std::make_shared<::CString>(text); });
}

QString escapeLabelMarkup(const QString& text)
{
    // One pass is enough, as replace does not look again at what it put in: "[b]" becomes
    // "[lb]b]".
    QString safe = text;
    // "[lb]" is the rich labels' literal bracket.
    safe.replace(QLatin1Char('['), QLatin1String("[lb]"));
    return safe;
}

// The result is for display only: the characters put in are not part of the real name, so it can't
// be used to open the file.
QString unbrokenPath(const QString& path)
{
    const QChar noBreakSpace(0x00A0);
    const QChar wordJoiner(0x2060);
    QString shown;
    for (const QChar c : QDir::toNativeSeparators(path)) {
        shown += c == QLatin1Char(' ') ? noBreakSpace : c;
        if (c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            shown += wordJoiner;
    }
    return shown;
}

QString singleQuote(const QString& text) { return surroundWith(text, QStringLiteral("'")); }

QString doubleQuote(const QString& text) { return surroundWith(text, QStringLiteral("\"")); }

QString surroundWith(const QString& text, const QString& wrapper) { return wrapper + text + wrapper; }

QString Chop(const QString& text)
{
    return guarded("GString", "Chop", QString(), [&] {
        if (text.isEmpty())
            raiseError(5, QStringLiteral("GString.Chop"),
                       QStringLiteral("Invalid procedure call or argument"));
        return text.left(text.size() - 1);
    });
}

QString StrToStrZ(const QString& text) { return text + QChar(0); }

// A lone NUL therefore comes back as it is, where upToNul would give "".
QString StrZToStr(const QString& text) { return text.size() < 2 ? text : upToNul(text); }

QString upToNul(const QString& text)
{
    const auto nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

// The whole text is compared, so "" and two spaces both give False.
bool isWhiteSpace(const QString& ch)
{
    return ch == QLatin1String("\r") || ch == QLatin1String("\n") || ch == QLatin1String("\t")
        || ch == QLatin1String(" ");
}

// With "ab", "." and 5 the joined text is "ab ....." and its first five characters are "ab ..". A
// text longer than len is cut: "abcdef" with 3 gives "abc". A negative len is refused first,
// because left would then return the whole text.
QString padRight(const QString& text, const QString& padChar, int len)
{
    return guarded("GString", "padRight", QString(), [&] {
        if (padChar.isEmpty() || len < 0)
            raiseError(5, QStringLiteral("GString.padRight"),
                       QStringLiteral("Invalid procedure call or argument"));
        return (text + QLatin1Char(' ') + QString(len, padChar.at(0))).left(len);
    });
}

bool findAny(const QString& text, const QString& chars)
{
    for (const QChar c : chars) {
        if (text.contains(c, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Digits and signs are not small letters, so "A-1" gives True. The check runs on the converted
// bytes, so a character is judged by what it becomes in the code page.
bool IsUpperCase(const QString& text)
{
    const QByteArray ansi = GCodePage::toAnsi(text);
    for (const char b : ansi) {
        if (GCodePage::fromAnsiCode(static_cast<unsigned char>(b)).isLower())
            return false;
    }
    return true;
}

// The pairs run one after the other on the same result, so a later pair also sees what an earlier
// one put in, and their order matters. After a failure the original text comes back, not an empty
// one.
QString replaceAll(const QString& text, const QStringList& finds, const QStringList& repls)
{
    return guarded("GString", "replaceAll", text, [&] {
        QString result = text;
        for (qsizetype i = 0; i < finds.size(); ++i) {
            if (i >= repls.size())
                continue;
            result = QXUTIL::ReplaceString(result, finds.at(i), repls.at(i));
        }
        return result;
    });
}

QString stripAccent(const QString& text)
{
    // The two strings are matched by position: the letter at index n here becomes the one at index
    // n in plain. Add to both at the same place, or later letters turn into wrong ones and
    // plain.at may run past its end.
    static const QString accented = QStringLiteral(
        "ŠŽšžŸÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïðñòóôõöùúûüýÿ");
    static const QString plain = QStringLiteral(
        "SZszYAAAAAACEEEEIIIIDNOOOOOUUUUYaaaaaaceeeeiiiidnooooouuuuyy");
    QString result = text;
    for (QChar& c : result) {
        const auto at = accented.indexOf(c);
        if (at >= 0)
            c = plain.at(at);
    }
    return result;
}

void StrToBytes(QByteArray& bytes, const QString& text)
{
    guarded("GString", "StrToBytes", [&] {
        const QByteArray ansi = GCodePage::toAnsi(text);
        if (bytes.isEmpty()) {
            bytes = ansi;
            return;
        }
        // The array keeps its size: four bytes given "ab" become a, b, NUL, NUL, while two bytes
        // given "abc" hold a, b and no closing NUL.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = i < ansi.size() ? ansi.at(i) : '\0';
    });
}

// Works in three passes: named references, numeric ones, then quotes. The references consist of
// "&", "#", ";", digits and ASCII letters, whose codes are all below 123, so no pass alters what
// an earlier one wrote. As "&" stays, a reference already in the text is kept.
QString htmlEncode(const QString& text)
{
    struct Entity {
        const char16_t* character;
        const char* reference;
    };
    static const Entity entities[] = {
        // Signs.
        {u"¡", "&iexcl;"}, {u"¿", "&iquest;"}, {u"«", "&laquo;"}, {u"»", "&raquo;"},
        {u"¢", "&cent;"}, {u"©", "&copy;"}, {u"€", "&euro;"}, {u"£", "&pound;"},
        {u"®", "&reg;"}, {u"¥", "&yen;"}, {u"º", "&ordm;"}, {u"ª", "&ordf;"},
        // Small letters.
        {u"á", "&aacute;"}, {u"à", "&agrave;"}, {u"â", "&acirc;"}, {u"å", "&aring;"},
        {u"ã", "&atilde;"}, {u"ä", "&auml;"}, {u"æ", "&aelig;"}, {u"ç", "&ccedil;"},
        {u"é", "&eacute;"}, {u"è", "&egrave;"}, {u"ê", "&ecirc;"}, {u"ë", "&euml;"},
        {u"í", "&iacute;"}, {u"ì", "&igrave;"}, {u"î", "&icirc;"}, {u"ï", "&iuml;"},
        {u"ñ", "&ntilde;"}, {u"ó", "&oacute;"}, {u"ò", "&ograve;"}, {u"ô", "&ocirc;"},
        {u"ø", "&oslash;"}, {u"õ", "&otilde;"}, {u"ö", "&ouml;"}, {u"ß", "&szlig;"},
        {u"ú", "&uacute;"}, {u"ù", "&ugrave;"}, {u"û", "&ucirc;"}, {u"ü", "&uuml;"},
        {u"ÿ", "&yuml;"},
        // Capitals.
        {u"Á", "&Aacute;"}, {u"À", "&Agrave;"}, {u"Â", "&Acirc;"}, {u"Å", "&Aring;"},
        {u"Ã", "&Atilde;"}, {u"Ä", "&Auml;"}, {u"Æ", "&AElig;"}, {u"Ç", "&Ccedil;"},
        {u"É", "&Eacute;"}, {u"È", "&Egrave;"}, {u"Ê", "&Ecirc;"}, {u"Ë", "&Euml;"},
        {u"Í", "&Iacute;"}, {u"Ì", "&Igrave;"}, {u"Î", "&Icirc;"}, {u"Ï", "&Iuml;"},
        {u"Ñ", "&Ntilde;"}, {u"Ó", "&Oacute;"}, {u"Ò", "&Ograve;"}, {u"Ô", "&Ocirc;"},
        {u"Ø", "&Oslash;"}, {u"Õ", "&Otilde;"}, {u"Ö", "&Ouml;"}, {u"Ú", "&Uacute;"},
        {u"Ù", "&Ugrave;"}, {u"Û", "&Ucirc;"}, {u"Ü", "&Uuml;"},
    };
    QString result = text;
    for (const auto& e : entities)
        result.replace(QString::fromUtf16(e.character), QLatin1String(e.reference));

    QString numbered;
    numbered.reserve(result.size());
    for (const QChar c : std::as_const(result)) {
        const int code = GCodePage::ansiCode(c);
        // Signs with a name in the table are gone by now. What is left includes "{", code 123,
        // which becomes "&#123;".
        if (code >= 123 && code <= 190)
            numbered += QStringLiteral("&#") + QString::number(code) + QLatin1Char(';');
        else
            numbered += c;
    }

    QString quoted;
    quoted.reserve(numbered.size());
    // Quotes between "<" and ">" delimit attributes and must stay: in <a href="x">"y"</a> only the
    // two around y become "&quot;".
    bool inTag = false;
    for (const QChar c : std::as_const(numbered)) {
        if (c == QLatin1Char('<'))
            inTag = true;
        else if (c == QLatin1Char('>'))
            inTag = false;
        if (c == QLatin1Char('"') && !inTag)
            quoted += QStringLiteral("&quot;");
        else
            quoted += c;
    }
    return quoted;
}

// "?", "&" and "=" pass through, so a whole address keeps its structure. "+" and "%" are not in
// the kept list and become "%2B" and "%25", which lets urlDecode tell them from a coded space or
// an escape.
QString urlEncode(const QString& text)
{
    static const QString kept = QStringLiteral(":/.?=_-$(){}~&");
    QString result;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')
            || kept.contains(c)) {
            result += c;
        } else if (c == QLatin1Char(' ')) {
            result += QLatin1Char('+');
        } else {
            const QByteArray ansi = GCodePage::toAnsi(QString(c));
            // The cast keeps codes above 127 from turning negative where char is signed: "ñ" is F1
            // and gives "%F1". The padding to two digits makes a tab "%09".
            result += QLatin1Char('%')
                + QStringLiteral("%1").arg(static_cast<unsigned char>(ansi.at(0)), 2, 16,
                                           QLatin1Char('0')).toUpper();
        }
    }
    return result;
}

QString urlDecode(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('+')) {
            result += QLatin1Char(' ');
            continue;
        }
        // Both digits must be there, so "%4" at the end of the text and "%zz" are copied as they
        // stand.
        if (c == QLatin1Char('%') && i + 2 < text.size() && isHexDigit(text.at(i + 1))
            && isHexDigit(text.at(i + 2))) {
            const int code = text.mid(i + 1, 2).toInt(nullptr, 16);
            result += GCodePage::fromAnsiCode(static_cast<unsigned char>(code));
            // Skips the two digits, and the loop's own step skips the "%": "%41+b" gives "A b".
            i += 2;
            continue;
        }
        result += c;
    }
    return result;
}

QString randomString(int n, bool fAnyChar)
{
    return guarded("GString", "randomString", QString(), [&] {
        QString result;
        for (int i = 0; i < n; ++i) {
            // The numbers are character codes, 48 to 57 being "0" to "9": a draw of 52.6 is
            // rounded to 53, which is "5". The generator is the one tree nodes take their
            // priorities from, so each character drawn here moves that sequence on.
            const float r = fAnyChar ? GTreap::Random().NextSingleInInterval(33.0f, 255.0f)
                                     : GTreap::Random().NextSingleInInterval(48.0f, 57.0f);
            result += GCodePage::fromAnsiCode(static_cast<unsigned char>(std::nearbyint(r)));
        }
        return result;
    });
}

std::shared_ptr<::CString> randomCString(int n, bool fAnyChar)
{
    return CString(randomString(n, fAnyChar));
}

QString reverseString(const QString& text)
{
    QString result = text;
    std::reverse(result.begin(), result.end());
    return result;
}

} // namespace GString
