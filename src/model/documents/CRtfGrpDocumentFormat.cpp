/*
 * Keeps the page set-up both as numbers and as ready-made control words, which Contents joins.
 * Create fills the words from the defaults and so has to come before Contents. A setter changes
 * the number, rewrites its one word and tells the parent document. A margin is checked against the
 * paper size and opposite margin held at that moment, so the order of the setters matters.
 */
#include "model/documents/CRtfGrpDocumentFormat.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "model/documents/CRtfDoc.h"
#include "model/documents/RtfText.h"

namespace {

// "Invalid property value".
constexpr qint32 kInvalidValue = 380;

struct ControlWord {
    const char* word;
    int entry; // position in the written list, from 0
};

// By selector: bottom, left, top, right, page-number start, paper width, paper height.
const ControlWord kWords[] = {
    {"\\margb", 1}, {"\\margl", 2}, {"\\margt", 3}, {"\\margr", 4},
    {"\\pgnstart", 7}, {"\\paperw", 5}, {"\\paperh", 6},
};

} // namespace

void CRtfGrpDocumentFormat::Create(CRtfDoc* parent)
{
    m_parent = parent;
    LoadAllControlWords();
}

void CRtfGrpDocumentFormat::LoadAllControlWords()
{
    m_entries[0] = QStringLiteral("\\defformat");
    UpdateGroup(Bottom, m_bottomMargin);
    UpdateGroup(Left, m_leftMargin);
    UpdateGroup(Top, m_topMargin);
    UpdateGroup(Right, m_rightMargin);
    UpdateGroup(Width, m_paperWidth);
    UpdateGroup(Height, m_paperHeight);
    UpdateGroup(PageStart, m_pageNumberStart);
}

void CRtfGrpDocumentFormat::UpdateGroup(Selector selector, qint32 value)
{
    // kWords must follow the Selector enum, while entry is the slot in the written order.
    // PageStart is selector 4 but goes to slot 7, behind the paper size; slot 0 stays with
    // \defformat.
    const ControlWord& w = kWords[selector];
    m_entries[w.entry] = QLatin1String(w.word) + QString::number(value);
}

void CRtfGrpDocumentFormat::storeIfChanged(Selector selector, qint32& field, qint32 value)
{
    // An equal value returns early, so the document is not told of a change that did not happen.
    if (value == field)
        return;
    field = value;
    UpdateGroup(selector, value);
    if (m_parent)
        m_parent->NotifyChange();
}

void CRtfGrpDocumentFormat::setMargin(Selector selector, const char* property, qint32& field,
                                      qint32 value, double paper, qint32 opposite)
{
    guarded("CRtfGrpDocumentFormat", property, [&] {
        // With the default width 11906 and a right margin of 1701, the limit for the left margin
        // is 10715.4 - 1701 = 9014.4: 9014 is taken and 9015 refused. The raise skips the store,
        // so number and control word stay in step.
        const double limit = 0.9 * paper - opposite;
        if (value <= 0 || value >= limit)
            raiseError(kInvalidValue, QStringLiteral("CRtfGrpDocumentFormat.") + QLatin1String(property),
                       QStringLiteral("%1 refused: it must be above 0 and below %2 twips; it stays %3.")
                           .arg(value)
                           .arg(limit, 0, 'f', 1)
                           .arg(field));
        storeIfChanged(selector, field, value);
    });
}

void CRtfGrpDocumentFormat::setBottomMargin(qint32 value)
{
    setMargin(Bottom, "BottomMargin", m_bottomMargin, value, m_paperHeight, m_topMargin);
}

void CRtfGrpDocumentFormat::setLeftMargin(qint32 value)
{
    setMargin(Left, "LeftMargin", m_leftMargin, value, m_paperWidth, m_rightMargin);
}

void CRtfGrpDocumentFormat::setTopMargin(qint32 value)
{
    setMargin(Top, "TopMargin", m_topMargin, value, m_paperHeight, m_bottomMargin);
}

void CRtfGrpDocumentFormat::setRightMargin(qint32 value)
{
    setMargin(Right, "RightMargin", m_rightMargin, value, m_paperWidth, m_leftMargin);
}

void CRtfGrpDocumentFormat::setPageNumberStart(qint32 value)
{
    storeIfChanged(PageStart, m_pageNumberStart, value <= 0 ? 2 : value);
}

void CRtfGrpDocumentFormat::setPaperWidth(qint32 value)
{
    // Margins already set are not checked again; the new size counts from the next call of a
    // margin setter.
    m_paperWidth = value;
    UpdateGroup(Width, value);
    if (m_parent)
        m_parent->NotifyChange();
}

void CRtfGrpDocumentFormat::setPaperHeight(qint32 value)
{
    m_paperHeight = value;
    UpdateGroup(Height, value);
    if (m_parent)
        m_parent->NotifyChange();
}

QString CRtfGrpDocumentFormat::Contents() const
{
    QString out = RtfText::crlf() + QStringLiteral("\\deftab360");
    // No separators are needed, as the backslash of the following control word ends the number
    // before it.
    for (const QString& e : m_entries)
        out += e;
    out += QStringLiteral("\\widowctrl") + RtfText::crlf();
    return out;
}
