#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class CString;
class CStringList;

// The program's texts and custom resources, and small text routines.
//
// The string table is every file of resources/strings/ (read in name order; the
// first entry of an id wins): one entry per line, "<id><TAB><text>", with the
// escapes \r, \n, \t and \\ in the text; lines starting with "#" are comments. Custom resources are files
// resources/<TYPE>/<id>.<any extension>, reached by type and id.
namespace GString {

// The string-table entry, trimmed; a missing id is reported and gives "".
QString rcString(int id);
// The entry split by the rules of CString::Parse.
std::shared_ptr<CStringList> rcStringList(int id, const QString& sSeparator);
// Whether the string table has the id (no report).
bool hasString(int id);
// A custom resource read as UTF-8 text, not trimmed; a missing one is reported and gives "".
QString rcFile(int id, const QString& type);
// A custom resource byte for byte; a missing one is reported and gives an empty array.
QByteArray rcBytes(int id, const QString& type);
// The Qt resource path of a custom resource, or "" when there is none.
QString resourcePath(int id, const QString& type);

// Outside text (a server's reply, a file name, a company's data) made safe to put in a
// rich label's caption: every "[" shows as itself and starts no tag or link.
QString escapeLabelMarkup(const QString& text);
// A path shown on a line of its own in a message, kept whole: native separators,
// no-break spaces, and a word joiner after each separator and hyphen, so that the
// line is never broken inside a name (the box widens instead).
QString unbrokenPath(const QString& path);

// A new CString holding the text.
std::shared_ptr<::CString> CString(const QString& text);

QString singleQuote(const QString& text);
QString doubleQuote(const QString& text);
// wrapper, text, wrapper.
QString surroundWith(const QString& text, const QString& wrapper);
// The text without its last character; an empty text is reported and gives "".
QString Chop(const QString& text);
// The text with one NUL appended.
QString StrToStrZ(const QString& text);
// The text up to its first NUL; a text without NUL, or shorter than 2 characters,
// comes back unchanged.
QString StrZToStr(const QString& text);
// The text up to its first NUL (the whole text when it holds none), as the fixed
// buffers of the ISIS and registry calls leave it.
QString upToNul(const QString& text);
// Whether the one-character text is CR, LF, tab or space.
bool isWhiteSpace(const QString& ch);
// The first len characters of: the text, one space, len copies of padChar's first character.
QString padRight(const QString& text, const QString& padChar, int len);
// Whether any character of chars occurs in the text, letter case aside.
bool findAny(const QString& text, const QString& chars);
// Whether no character of the text's Windows-1252 form is a small letter; True for "".
bool IsUpperCase(const QString& text);
// Replaces every finds[i] by repls[i], i from the first index up; an index that
// repls lacks is skipped.
QString replaceAll(const QString& text, const QStringList& finds, const QStringList& repls);
// Accented Latin letters (and Š Ž Ÿ and the like) become their plain letters.
QString stripAccent(const QString& text);
// An empty array becomes the text's Windows-1252 bytes; otherwise the bytes are
// copied into it from its start, as many as it holds, NUL bytes after a shorter text.
void StrToBytes(QByteArray& bytes, const QString& text);
// The text for an HTML page: named references for accented letters and signs,
// numeric ones for the other 1252 codes 123..190, "&quot;" for double quotes
// outside tags; "&", "<" and ">" stay, so the text may carry markup.
QString htmlEncode(const QString& text);
// Characters other than digits, ASCII letters and ":/.?=_-$(){}~&" become "%XX"
// (their 1252 code), a space "+".
QString urlEncode(const QString& text);
QString urlDecode(const QString& text);
// n random characters: codes 33..255 when fAnyChar, else digits.
QString randomString(int n, bool fAnyChar);
// The same as a new CString.
std::shared_ptr<::CString> randomCString(int n, bool fAnyChar);
QString reverseString(const QString& text);

} // namespace GString
