/*
 * Reads a style sheet of blocks in braces into three lists, for paragraph, character and cell
 * styles, and answers lookups by name with RTF control words. A style's number follows from its
 * place in the lists: paragraph styles start at 100 and character styles continue after the last
 * of them. Contents writes the same numbers into the document's style table, so lookups and table
 * agree only while the lists stay unchanged. Loading a sheet replaces the one before and tells the
 * parent document.
 */
#include "model/documents/CRtfGrpStyleSheetTable.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"
#include "model/documents/CRtfDoc.h"
#include "model/documents/CRtfGrpColorTable.h"
#include "model/documents/RtfText.h"
#include "core/GFileSystemRead.h"

#include <QFileInfo>

namespace {

constexpr qint32 kStyleSheetError = 445;
constexpr qint32 kBracesError = 31037;
// The number written for a based-on or next style that its list does not hold.
constexpr qint32 kUnknownStyleNumber = 98;

QString processingError(const QString& detail)
{
    return QStringLiteral("Error while processing stylesheet.\r\n") + detail;
}

void reportStyleSheetError(const QString& description)
{
    // The error is raised inside its own guard, so it is reported here and parse carries on with
    // the next piece or block.
    guarded("CRtfGrpStyleSheetTable", "loadStyleSheetFromMemory", [&] {
        raiseError(kStyleSheetError, QStringLiteral("CRtfGrpStyleSheetTable"), description);
    });
}

// A format in subfield form is read as its "v", "f" and "p" subfields in that order.
QString formatValue(const QString& value)
{
    if (!QXUTIL::IsIsisFormated(value))
        return value;
    return QXUTIL::GetSubField(value, QStringLiteral("v")) + QXUTIL::GetSubField(value, QStringLiteral("f"))
           + QXUTIL::GetSubField(value, QStringLiteral("p"));
}

} // namespace

void CRtfGrpStyleSheetTable::Create(CRtfDoc* parent)
{
    m_parent = parent;
}

void CRtfGrpStyleSheetTable::clear()
{
    m_paragraphStyles.clear();
    m_characterStyles.clear();
    m_cellStyles.clear();
}

void CRtfGrpStyleSheetTable::markChanged()
{
    if (m_parent)
        m_parent->NotifyChange();
}

void CRtfGrpStyleSheetTable::loadStyleSheetFromMemory(const QString& sBuff)
{
    guarded("CRtfGrpStyleSheetTable", "loadStyleSheetFromMemory", [&] {
        // parse only appends, so the lists are emptied first. The file name goes too, since the
        // styles no longer come from a file.
        clear();
        m_styleSheetFile.clear();
        parse(sBuff);
        m_isStyleDefined = true;
        markChanged();
    });
}

void CRtfGrpStyleSheetTable::setStyleSheetFile(const QString& sNewValue)
{
    guarded("CRtfGrpStyleSheetTable", "StyleSheetFile", [&] {
        clear();
        m_styleSheetFile = sNewValue;
        // The flag goes down before the file is looked for. With a path that is no file the table
        // stays empty, the lookups give their empty results, and the document is still told of the
        // change.
        m_isStyleDefined = false;
        if (QFileInfo(sNewValue).isFile()) {
            parse(GFileSystem::loadFileToString(sNewValue));
            m_isStyleDefined = true;
        }
        markChanged();
    });
}

void CRtfGrpStyleSheetTable::parse(const QString& text)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), from);
        if (open < 0)
            break;
        // The first closing brace ends a block, so blocks cannot be nested. Text between blocks is
        // ignored, and a last block without its closing brace is dropped.
        const qsizetype close = text.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0)
            break;
        // This has to be set before any continue below, or a skipped block would be read again
        // without end.
        from = close + 1;

        QStringList pieces = QXUTIL::TrimEx(text.mid(open + 1, close - open - 1)).split(QLatin1Char(';'));
        // One empty piece is dropped at each end, so "{name: a; format: x;}" gives two pieces and
        // "{}" none. An empty piece in the middle stays and is reported as an invalid keyword.
        if (!pieces.isEmpty() && pieces.first().isEmpty())
            pieces.removeFirst();
        if (!pieces.isEmpty() && pieces.last().isEmpty())
            pieces.removeLast();
        if (pieces.isEmpty())
            continue;

        const auto splitEntry = [](const QString& piece, QString& keyword, QString& value) {
            // Only the first colon separates, so a value may hold more of them. Keyword and value
            // are both lower-cased, which the exact comparisons below and the test for "normal" in
            // Contents rely on.
            const qsizetype colon = piece.indexOf(QLatin1Char(':'));
            keyword = QXUTIL::TrimEx(colon < 0 ? piece : piece.left(colon)).toLower();
            value = colon < 0 ? QString() : QXUTIL::TrimEx(piece.mid(colon + 1)).toLower();
        };

        QString keyword, value;
        splitEntry(pieces.first(), keyword, value);
        // The name has to be the first piece; otherwise the whole block is reported and skipped.
        if (keyword != QLatin1String("name")) {
            reportStyleSheetError(processingError(keyword + QStringLiteral(" is not a valid keyword.")));
            continue;
        }
        // One block can define several styles: "name: head, title" gives two entries with the same
        // properties.
        QStringList names;
        for (const QString& n : value.split(QLatin1Char(',')))
            names.append(QXUTIL::TrimEx(n));

        // The first valid value of a keyword wins and later ones are ignored. A refused value does
        // not take the place: after "additive: maybe; additive: yes" the block holds "yes".
        Style block;
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            splitEntry(pieces.at(i), keyword, value);
            if (keyword == QLatin1String("style-def")) {
                if (value != QLatin1String("s") && value != QLatin1String("cs") && value != QLatin1String("cell")) {
                    reportStyleSheetError(value + QStringLiteral(" is not a valid value for ") + keyword);
                    continue;
                }
                if (!block.hasDef) {
                    block.styleDef = value;
                    block.hasDef = true;
                }
            } else if (keyword == QLatin1String("format")) {
                if (!block.hasFormat) {
                    block.format = formatValue(value);
                    block.hasFormat = true;
                }
            } else if (keyword == QLatin1String("additive")) {
                if (value != QLatin1String("yes") && value != QLatin1String("no")) {
                    reportStyleSheetError(
                        processingError(value + QStringLiteral(" is not a valid value for ") + keyword));
                    continue;
                }
                if (!block.hasAdditive) {
                    block.additive = value;
                    block.hasAdditive = true;
                }
            } else if (keyword == QLatin1String("based-on")) {
                if (!block.hasBasedOn) {
                    block.basedOn = value;
                    block.hasBasedOn = true;
                }
            } else if (keyword == QLatin1String("next")) {
                if (!block.hasNext) {
                    block.next = value;
                    block.hasNext = true;
                }
            } else {
                reportStyleSheetError(processingError(keyword + QStringLiteral(" is not a valid keyword.")));
                continue;
            }
            // Reached only by a piece that was accepted. A block with nothing but its name keeps
            // false here, and find passes over it.
            block.hasSubfields = true;
        }

        // A block without style-def counts as a cell style, the same as one that says "cell".
        std::vector<Style>& list = !block.hasDef ? m_cellStyles
                                   : block.styleDef == QLatin1String("cs") ? m_characterStyles
                                   : block.styleDef == QLatin1String("s")  ? m_paragraphStyles
                                                                           : m_cellStyles;
        // The order of the entries decides their numbers. A name given twice is kept twice, and
        // find returns the first.
        for (const QString& name : names) {
            Style entry = block;
            entry.name = name;
            list.push_back(std::move(entry));
        }
    }
}

qint32 CRtfGrpStyleSheetTable::characterStyleNumber(qint32 position) const
{
    // Positions count from 1. With three paragraph styles numbered 100 to 102, the first character
    // style gets 3 + 1 + 99 = 103; one more paragraph style would shift it to 104.
    return static_cast<qint32>(m_paragraphStyles.size()) + position + 99;
}

qint32 CRtfGrpStyleSheetTable::find(const std::vector<Style>& list, const QString& name)
{
    // Returns the position from 1, not the index, so callers subtract 1 to reach the entry and add
    // 99 to get a paragraph number.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].hasSubfields && list[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<qint32>(i) + 1;
    return -1;
}

QString CRtfGrpStyleSheetTable::GetParagraphStyle(const QString& sName) const
{
    return guarded("CRtfGrpStyleSheetTable", "GetParagraphStyle", QString(), [&] {
        if (!m_isStyleDefined || m_paragraphStyles.empty())
            return QString();
        const qint32 position = find(m_paragraphStyles, sName);
        // An unknown name still gets a format, that of the first paragraph style, under number 0.
        // The blank at the end closes the last control word, so that the text behind it is not
        // read as part of it.
        if (position < 0) {
            const Style& first = m_paragraphStyles.front();
            return QLatin1Char('\\') + first.styleDef + QLatin1Char('0') + first.format + QLatin1Char(' ');
        }
        const Style& s = m_paragraphStyles[position - 1];
        return QLatin1Char('\\') + s.styleDef + QString::number(position + 99) + s.format + QLatin1Char(' ');
    });
}

QString CRtfGrpStyleSheetTable::GetCharacterStyle(const QString& sName) const
{
    return guarded("CRtfGrpStyleSheetTable", "GetCharacterStyle", QString(), [&] {
        if (!m_isStyleDefined)
            return QString();
        const qint32 position = find(m_characterStyles, sName);
        // There is no fall-back as for paragraphs: an unknown character style adds nothing to the
        // text.
        if (position < 0)
            return QString();
        const Style& s = m_characterStyles[position - 1];
        return QLatin1Char('\\') + s.styleDef + QString::number(characterStyleNumber(position)) + s.format
               + QLatin1Char(' ');
    });
}

qint32 CRtfGrpStyleSheetTable::getCellStyleBackColor(const QString& sName) const
{
    return guarded("CRtfGrpStyleSheetTable", "getCellStyleBackColor", qint32(0), [&] {
        if (!m_isStyleDefined)
            return qint32(0);
        const qint32 position = find(m_cellStyles, sName);
        if (position < 0)
            return qint32(0);
        // The format of a cell style is read as a dashed colour name: "light-blue" gives 19. Any
        // other text gives 0, the automatic colour.
        return CRtfGrpColorTable::positionOfDashedName(m_cellStyles[position - 1].format);
    });
}

QString CRtfGrpStyleSheetTable::GetMarkedFieldStyle(const QString&) const
{
    return QString();
}

QString CRtfGrpStyleSheetTable::Contents() const
{
    return guarded("CRtfGrpStyleSheetTable", "Contents", QString(), [&] {
        if (!m_isStyleDefined)
            return QString();
        // Based-on and next names are looked up in the style's own list. The number 98 for an
        // unknown name lies below 100, the lowest one given out, so it cannot point to another
        // style by accident.
        const auto paragraphNumber = [&](const QString& name) {
            const qint32 position = find(m_paragraphStyles, name);
            return position < 0 ? kUnknownStyleNumber : position + 99;
        };
        const auto characterNumber = [&](const QString& name) {
            const qint32 position = find(m_characterStyles, name);
            return position < 0 ? kUnknownStyleNumber : characterStyleNumber(position);
        };
        QString out = RtfText::crlf() + QStringLiteral("{\\stylesheet");
        // The index runs from 0 here, so index + 100 is the same number as position + 99 in
        // GetParagraphStyle. Change both together.
        for (size_t i = 0; i < m_paragraphStyles.size(); ++i) {
            const Style& s = m_paragraphStyles[i];
            // "normal" stays RTF's default style, without a number of its own.
            QString line;
            if (s.name != QLatin1String("normal"))
                line = QLatin1Char('\\') + s.styleDef + QString::number(static_cast<qint32>(i) + 100);
            line += QLatin1Char(' ') + s.format;
            if (s.additive == QLatin1String("yes"))
                line += QStringLiteral(" \\additive");
            if (s.hasBasedOn)
                line += QStringLiteral(" \\sbasedon") + QString::number(paragraphNumber(s.basedOn));
            if (s.hasNext)
                line += QStringLiteral(" \\snext") + QString::number(paragraphNumber(s.next));
            line += QLatin1Char(' ') + s.name;
            // TrimEx takes off the blank that leads the line when "normal" has no number in front
            // of its format.
            out += RtfText::crlf() + QLatin1Char('{') + QXUTIL::TrimEx(line) + QStringLiteral(";}");
        }
        for (size_t i = 0; i < m_characterStyles.size(); ++i) {
            const Style& s = m_characterStyles[i];
            // The \* lets a reader that does not know this kind of entry skip it as a whole.
            QString line = QStringLiteral("{\\*\\") + s.styleDef
                           + QString::number(characterStyleNumber(static_cast<qint32>(i) + 1));
            if (s.additive == QLatin1String("yes"))
                line += QStringLiteral(" \\additive");
            if (s.hasBasedOn)
                line += QStringLiteral(" \\sbasedon") + QString::number(characterNumber(s.basedOn));
            line += QLatin1Char(' ') + s.format + QLatin1Char(' ') + s.name + QStringLiteral(";}");
            out += RtfText::crlf() + line;
        }
        // Cell styles are not written to the table; getCellStyleBackColor turns them into a colour
        // position instead.
        out += QLatin1Char('}');
        return out;
    });
}

void CRtfGrpStyleSheetTable::checkBraces(const QString& text)
{
    // Compares totals only, so the error says which brace is in excess, not where: three { and two
    // } raise the overflow text. There is no guard here, so the error goes on to the caller.
    const qsizetype opens = text.count(QLatin1Char('{'));
    const qsizetype closes = text.count(QLatin1Char('}'));
    if (closes > opens)
        raiseError(kBracesError, QStringLiteral("CRtfGrpStyleSheetTable"),
                   QStringLiteral("Error in stylesheet\r\nBraces stack underflow: there are more } than {."));
    if (opens > closes)
        raiseError(kBracesError, QStringLiteral("CRtfGrpStyleSheetTable"),
                   QStringLiteral("Error in stylesheet\r\nBraces stack overflow: there are more { than }"));
}
