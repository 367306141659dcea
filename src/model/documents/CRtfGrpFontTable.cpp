/*
 * Writes the fixed font table and finds a font's number by a pattern. The number comes from the
 * place in the list, not from the "\f" word in the definition, so the two have to agree. The list
 * and the finished text are built once and shared by all instances.
 */
#include "model/documents/CRtfGrpFontTable.h"

#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "model/documents/RtfText.h"

namespace {

struct FontEntry {
    const char* key;
    const char* definition;
};

// The number after "\f" must equal the index in this array, so a new font goes at the end with the
// next number, 18.
const FontEntry kFonts[] = {
    {"Arial", "{\\f0\\fswiss\\fcharset0\\fprq2 Arial;}"},
    {"Book Antiqua", "{\\f1\\froman\\fcharset0\\fprq2 Book Antiqua;}"},
    {"Bookman Old Style", "{\\f2\\froman\\fcharset0\\fprq2 Bookman Old Style;}"},
    {"Courier New", "{\\f3\\fmodern\\fcharset0\\fprq1 Courier New;}"},
    {"Garamond", "{\\f4\\froman\\fcharset0\\fprq2 Garamond;}"},
    {"Georgia", "{\\f5\\froman\\fcharset0\\fprq2 Georgia;}"},
    {"Lucida Sans", "{\\f6\\fswiss\\fcharset0\\fprq2 Lucida Sans;}"},
    {"Symbol", "{\\f7\\froman\\fcharset2\\fprq2 Symbol;}"},
    {"Tahoma", "{\\f8\\fswiss\\fcharset0\\fprq2 Tahoma;}"},
    {"Times New Roman", "{\\f9\\froman\\fcharset0\\fprq2 Times New Roman;}"},
    {"Trebuchet", "{\\f10\\fswiss\\fcharset0\\fprq2 Trebuchet MS;}"},
    {"Verdana", "{\\f11\\fswiss\\fcharset0\\fprq2 Verdana;}"},
    {"Webdings", "{\\f12\\froman\\fcharset2\\fprq2 Webdings;}"},
    {"Wingdings", "{\\f13\\fdecor\\fcharset2\\fprq2 Wingdings;}"},
    {"Arial Black", "{\\f14\\fswiss\\fcharset0\\fprq2 Arial Black;}"},
    {"Impact", "{\\f15\\fswiss\\fcharset0\\fprq2 Impact;}"},
    {"Comic Sans MS", "{\\f16\\fscript\\fcharset0\\fprq2 Comic Sans MS;}"},
    {"Century Gothic", "{\\f17\\fswiss\\fcharset0\\fprq2 Century Gothic;}"},
};

// The list as the table keeps it: "\fonttbl" first, then the definitions.
const QStringList& fontItems()
{
    static const QStringList items = [] {
        QStringList list{QStringLiteral("\\fonttbl")};
        for (const auto& f : kFonts)
            list.append(QString::fromLatin1(f.definition));
        return list;
    }();
    return items;
}

} // namespace

void CRtfGrpFontTable::Create(CRtfDoc* parent)
{
    m_parent = parent;
}

qint32 CRtfGrpFontTable::GetFontIndex(const QString& sFontName) const
{
    return guarded("CRtfGrpFontTable", "GetFontIndex", qint32(-1), [&] {
        auto list = std::make_shared<CStringList>();
        // The pattern is held against the full definition with its braces and control words, so a
        // bare font name matches none of them.
        for (const QString& item : fontItems())
            list->AddTail(item);
        const int position = list->Find(sFontName);
        // Position 2 becomes 0, the number of Arial, and position 19 becomes 17, that of Century
        // Gothic. Position 1 becomes -1, the same answer as no match.
        return position < 0 ? qint32(-1) : qint32(position - 2);
    });
}

QString CRtfGrpFontTable::Contents() const
{
    static const QString text = RtfText::crlf() + QLatin1Char('{')
                                + fontItems().join(RtfText::crlf()) + QLatin1Char('}');
    return text;
}
