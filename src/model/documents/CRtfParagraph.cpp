/*
 * Writes one paragraph of a table cell as RTF and lets its cell know of changes. The setters store
 * their values and mostly pass a change notice up through the cell; nothing is formatted until
 * writing. Then appendContents puts the colour and alignment codes before the text, has
 * FormatCharStyles expand the character-style runs, and takes the paragraph style from the
 * document, reached through cell and row. CRtfParagraphs at the end supplies the position that
 * decides whether a paragraph break comes first.
 */
#include "model/documents/CRtfParagraph.h"

#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"
#include "model/documents/CRtfDoc.h"
#include "model/documents/CRtfParagraphs.h"
#include "model/documents/CRtfTableCell.h"
#include "model/documents/CRtfTableRow.h"
#include "model/documents/GTextMarkedFields.h"
#include "model/documents/RtfText.h"

void CRtfParagraph::Create(CRtfTableCell* parent)
{
    m_parent = parent;
    m_foreColor = 0;
}

CRtfDoc* CRtfParagraph::document() const
{
    if (!m_parent || !m_parent->Parent())
        return nullptr;
    return m_parent->Parent()->Parent();
}

void CRtfParagraph::NotifyChange() const
{
    if (m_parent)
        m_parent->NotifyChange();
}

void CRtfParagraph::setText(const QString& value)
{
    // A text once set therefore can't be cleared through this setter.
    if (value.isEmpty())
        return;
    m_text = value;
    NotifyChange();
}

void CRtfParagraph::setStyle(const QString& value)
{
    m_style = value;
    NotifyChange();
}

void CRtfParagraph::setForeColor(qint32 eNewColor)
{
    m_foreColor = eNewColor;
    NotifyChange();
}

void CRtfParagraph::setAlign(qint32 tNewValue)
{
    m_align = tNewValue;
    // 0 means no alignment of its own, so no alignment code is written and the paragraph style's
    // alignment stands.
    m_alignSet = tNewValue != 0;
}

void CRtfParagraph::asMarkedField(const QVariant& vFieldData)
{
    m_markedField = true;
    m_fieldData = GTextMarkedFields::encodeMarkedFieldData(GTextMarkedFields::toStringRepr(vFieldData));
    NotifyChange();
}

// Looks its own position up by a search through the cell's paragraphs. Without a cell, or when the
// search fails, the position is 0 and the text is written like a first paragraph.
QString CRtfParagraph::Contents() const
{
    return guarded("CRtfParagraph", "Contents", QString(), [&] {
        qint32 position = 0;
        if (m_parent)
            position = m_parent->Paragraphs().ThisParagraphIndex(this);
        QString out;
        appendContents(out, position);
        return out;
    });
}

// For the second paragraph with colour 2, alignment 1, text "Hi" and a style giving "\s1 ", this
// adds a line break and "\par\pard\plain\intbl\s1 \cf2 \qc Hi". An empty text adds no codes, but a
// marked field is still written around nothing.
void CRtfParagraph::appendContents(QString& out, qint32 position) const
{
    QString marked;
    QString& body = m_markedField ? marked : out;
    if (!m_text.isEmpty()) {
        QString text;
        if (m_foreColor != 0)
            text += QStringLiteral("\\cf") + QString::number(m_foreColor) + QLatin1Char(' ');
        if (m_alignSet) {
            switch (m_align) {
            case 1: text += QStringLiteral("\\qc "); break;
            case 2: text += QStringLiteral("\\ql "); break;
            case 3: text += QStringLiteral("\\qr "); break;
            case 4: text += QStringLiteral("\\qj "); break;
            default: break;
            }
        }
        text += m_text;
        text = FormatCharStyles(text);
        body += RtfText::crlf();
        // \par ends the paragraph before, so the first one goes without it. \pard\plain drops the
        // formatting carried over.
        body += position > 1 ? QStringLiteral("\\par\\pard\\plain\\intbl") : QStringLiteral("\\pard\\plain\\intbl");
        const CRtfDoc* doc = document();
        // The style comes before the text's own codes so that these override it. Without a
        // document the blank still closes \intbl.
        body += doc ? doc->GetParagraphStyle(m_style) : QStringLiteral(" ");
        body += text;
    }
    if (m_markedField)
        out += GTextMarkedFields::formatMarkedField(marked, m_fieldData);
}

QString CRtfParagraph::FormatCharStyles(const QString& source) const
{
    return guarded("CRtfParagraph", "FormatCharStyles", QString(), [&] {
        QString text = source;
        qsizetype s = text.indexOf(QLatin1Char('<'));
        qsizetype e = s < 0 ? -1 : text.indexOf(QLatin1Char('>'), s + 1);
        while (s >= 0 && s < e) {
            const QString part = text.mid(s + 1, e - s - 1);
            // Only a "<...>" whose first character lies in 65 to 122 ("A" to "z") and which has a
            // "=" after at least one character counts as a run; "<1=2>" stays as plain text.
            if (!part.isEmpty() && part.at(0).unicode() >= 65 && part.at(0).unicode() <= 122
                && part.indexOf(QLatin1Char('=')) >= 1)
                text = QXUTIL::ReplaceString(text, QLatin1Char('<') + part + QLatin1Char('>'), ExpandCharStyle(part));
            // The next pair is searched from just past the old one, in the text as it now stands.
            const qsizetype oldS = s;
            const qsizetype oldE = e;
            s = text.indexOf(QLatin1Char('<'), oldS + 1);
            e = text.indexOf(QLatin1Char('>'), oldE + 1);
        }
        return text;
    });
}

QString CRtfParagraph::ExpandCharStyle(const QString& part) const
{
    return guarded("CRtfParagraph", "ExpandCharStyle", QString(), [&] {
        // Splits at the first "=", so "a=b=c" is style "a" with the text "b=c". With codes
        // "\cs12\b " the part "x=Hi" becomes "{\cs12\b Hi}"; the braces end the style after the
        // run. An unknown style gives "{Hi}".
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        const QString name = part.left(equals);
        const QString value = part.mid(equals + 1);
        const CRtfDoc* doc = document();
        const QString codes = doc ? doc->GetCharacterStyle(name) : QString();
        if (value.isEmpty())
            return QLatin1Char('{') + QXUTIL::TrimEx(codes) + QLatin1Char('}');
        return QLatin1Char('{') + codes + value + QLatin1Char('}');
    });
}

qint32 CRtfParagraphs::ThisParagraphIndex(const CRtfParagraph* paragraph) const
{
    return guarded("CRtfParagraphs", "ThisParagraphIndex", qint32(0), [&] {
        if (!paragraph)
            raiseError(91, QStringLiteral("CRtfParagraphs.ThisParagraphIndex"),
                       QStringLiteral("The paragraph object is set to Nothing"));
        for (qint32 i = 0; i < Count(); ++i)
            if (at(i) == paragraph)
                return i + 1;
        raiseError(9, QStringLiteral("CRtfParagraphs.ThisParagraphIndex"), QStringLiteral("Subscript out of range"));
    });
}

void CRtfParagraphs::appendContents(QString& out) const
{
    for (qint32 i = 0; i < Count(); ++i) {
        out += RtfText::crlf();
        // Passing the position on saves each paragraph the search that Contents makes.
        guarded("CRtfParagraph", "Contents", [&] { at(i)->appendContents(out, i + 1); });
    }
}
