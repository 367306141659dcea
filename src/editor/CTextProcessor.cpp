/*
 * Wraps a text control as a document with linked fields. Create attaches to the control and resets
 * it; loading contents rebuilds the field maps from the data stored in the document. The three
 * maps, by id, by field and by link name, are filled in enter and emptied in zapFields. Clicks
 * arrive as control signals and mouse moves through an event filter; both find the field by its
 * id, making it if needed, and then use its link. The property methods at the end pass values to
 * the control, with some limited or translated on the way.
 */
#include "editor/CTextProcessor.h"

#include "core/ErrorGuard.h"
#include "editor/CPageProperties.h"
#include "editor/CTextField.h"
#include "editor/GTextField.h"
#include "editor/ITextLink.h"
#include "widgets/syscolors/SysColors.h"
#include "model/wordproc/ETextFormat.h"
#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"
#include "model/wordproc/WpDocument.h"

#include <QMouseEvent>
#include <QTextCursor>

namespace {
constexpr const char* kCTextProcessorModule = "CTextProcessor";
// The highest colour value, with red, green and blue all at 255.
constexpr qint32 White = 16777215;

// The pointer codes of the control: 12 the hand, 1 the arrow.
// A system colour reference ("known colour") becomes the colour it stands for now.
qint32 known(qint32 value)
{
    // A value for which no translation comes back passes through unchanged.
    return SysColors::translateOleColor(quint32(value)).value_or(value);
}

Qt::CursorShape cursorFor(int pointer)
{
    // Only 12 gives the hand. Any other code, 1 included, gives the text beam that updatePointer
    // also sets outside fields.
    return pointer == 12 ? Qt::PointingHandCursor : Qt::IBeamCursor;
}
} // namespace

CTextProcessor::CTextProcessor(QObject* parent) : QObject(parent) {}

CTextProcessor::~CTextProcessor() = default;

// Keeps the zoom between 10 and 400: 9 becomes 10, 401 becomes 400, and 10 and 400 stay.
int CTextProcessor::getSaneZoom(int value)
{
    return value <= 9 ? 10 : (value > 400 ? 400 : value);
}

// Limits a colour to 0 up to White. System colour references have the top bit set and are negative
// as qint32, so they would end as 0 here; they belong in the methods that use known.
qint32 CTextProcessor::getSaneColor(qint32 value)
{
    return value > White ? White : (value < 0 ? 0 : value);
}

// ---- Document

QString CTextProcessor::Contents(int format)
{
    return guarded(kCTextProcessorModule, "ITextProcessor_Contents", QString(), [&] {
        return m_control->saveText(ETextFormat(format));
    });
}

void CTextProcessor::setContents(int format, const QString& text)
{
    guarded(kCTextProcessorModule, "ITextProcessor_Contents", [&] {
        m_control->load(text, ETextFormat(format), false);
        // The maps still describe the previous text, so they are rebuilt right after the load.
        loadFields();
    });
}

// Can be called again to move to another control. Passing null only lets go of the present one.
void CTextProcessor::Create(TxTextControl* workerControl)
{
    guarded(kCTextProcessorModule, "ITextProcessor_Create", [&] {
        // Without this, clicks and mouse moves in the old control would still be handled here.
        if (m_control) {
            disconnect(m_control, nullptr, this, nullptr);
            m_control->viewport()->removeEventFilter(this);
        }
        m_control = workerControl;
        if (!m_control)
            return;
        connect(m_control, &TxTextControl::FieldClicked, this, &CTextProcessor::onFieldClicked);
        connect(m_control, &TxTextControl::FieldDblClicked, this, &CTextProcessor::onFieldDblClicked);
        // Without tracking, Qt reports moves only while a button is held, and the pointer would
        // not change on mere hovering.
        m_control->viewport()->setMouseTracking(true);
        // The viewport, not the control itself, is what receives the mouse events of a scrolling
        // text widget.
        m_control->viewport()->installEventFilter(this);
        // The maps and text are cleared before the page is set up, so a new control starts with no
        // fields from the old one.
        Clear();
        initControl();
    });
}

void CTextProcessor::initControl()
{
    // Default page properties supply the language and the paper size.
    const CPageProperties page;
    setScrollBars(3);
    setViewMode(0);
    setLanguage(page.Language());
    setFormatSelectionOnly(true);
    setPrintZoomFactor(100);
    setZoomFactor(100);
    GTxText::txSetMargins(m_control, 0, 0, 0, 0);
    GTxText::txSetPaperSize(m_control, page.Height(), page.Width());
    // The top margin is 1428, not the 1418 of the other edges.
    GTxText::txSetMargins(m_control, 1428, GTxText::MarginTopBottom, GTxText::MarginLeftRight,
                          GTxText::MarginLeftRight);
}

// Maps and text go together, so no entry is left pointing at a field the document no longer has.
void CTextProcessor::Clear()
{
    guarded(kCTextProcessorModule, "ITextProcessor_Clear", [&] {
        zapFields();
        zapFormat();
    });
}

// m_idByField is keyed by plain pointers to the fields that m_byId holds. Emptying one without the
// other could leave keys to deleted fields.
void CTextProcessor::zapFields()
{
    m_byId.clear();
    m_idByField.clear();
    m_byLinkName.clear();
}

void CTextProcessor::zapFormat()
{
    GTxText::resetContents(m_control, QStringLiteral("Arial"));
}

// ---- Fields

void CTextProcessor::enter(int id, const std::shared_ptr<CTextField>& field)
{
    // A key already held keeps its first entry.
    if (!field || m_byId.contains(id))
        return;
    m_byId.insert(id, field);
    // The plain pointer is a valid key because the entry just made in m_byId keeps the field
    // alive.
    m_idByField.insert(field.get(), id);
    const QString name = field->link() ? field->link()->Name() : QString();
    // The first field with a given link name keeps it; later ones can be reached only by id. Links
    // without a name are left out of this map.
    if (!name.isEmpty() && !m_byLinkName.contains(name))
        m_byLinkName.insert(name, field);
}

void CTextProcessor::loadFields()
{
    zapFields();
    // Asking for the field after 0 gives the first one, and an id of 0 or less ends the walk.
    for (int id = m_control->fieldNext(0); id > 0; id = m_control->fieldNext(id)) {
        // fieldData reads the current field, so each one is made current first.
        m_control->setCurrentField(id);
        const QString data = m_control->fieldData();
        // Fields whose data is not a field's text form are made when first clicked.
        if (GTextField::isWellFormed(data))
            enter(id, GTextField::fromString(this, data));
    }
}

// Makes the field on first use, for those that loadFields passed over. If no field can be made
// from the data, enter ignores the null and the id stays unknown.
void CTextProcessor::addToMap(int id)
{
    if (m_byId.contains(id))
        return;
    // Remembered and put back, because this also runs on mouse moves, which must not change the
    // current field.
    const int current = m_control->currentField();
    m_control->setCurrentField(id);
    const QString data = m_control->fieldData();
    m_control->setCurrentField(current);
    enter(id, GTextField::fromString(this, data));
}

bool CTextProcessor::addField(const std::shared_ptr<CTextField>& aField)
{
    return guarded(kCTextProcessorModule, "ITextProcessor_addField", false, [&] {
        // A null field or a refused insertion returns false before anything is entered in the
        // maps.
        if (!aField || !m_control->fieldInsert(QString()))
            return false;
        // The field just inserted is now the current one, which is how its id is learned.
        const int id = m_control->currentField();
        enter(id, aField);
        // Stores the text form in the document, from which loadFields can build the field again
        // after a save and load.
        m_control->setFieldData(aField->toString());
        // Comes last, when the field is in the maps and its data is in the document.
        aField->link()->insertIntoTextProcessor(this);
        return true;
    });
}

void CTextProcessor::onFieldClicked(int id)
{
    guarded(kCTextProcessorModule, "m_rTxText_FieldClicked", [&] { routeClick(id, false); });
}

void CTextProcessor::onFieldDblClicked(int id)
{
    guarded(kCTextProcessorModule, "m_rTxText_FieldDblClicked", [&] { routeClick(id, true); });
}

// Observers hear of the click first, then the link is activated, for single and double clicks
// alike.
void CTextProcessor::routeClick(int id, bool doubleClick)
{
    addToMap(id);
    // This copy of the pointer keeps the field alive until the link has run, even if an observer
    // clears the maps.
    const auto field = m_byId.value(id);
    if (!field)
        return;
    for (const auto& observer : m_observers.items()) {
        if (doubleClick)
            observer->fieldDoubleClicked(this, field);
        else
            observer->fieldClicked(this, field);
    }
    field->link()->activate();
}

bool CTextProcessor::eventFilter(QObject* watched, QEvent* event)
{
    if (m_control && watched == m_control->viewport() && event->type() == QEvent::MouseMove)
        updatePointer(static_cast<QMouseEvent*>(event)->position().toPoint());
    // The base class returns false, so the control still gets every event seen here.
    return QObject::eventFilter(watched, event);
}

void CTextProcessor::updatePointer(const QPoint& viewportPos)
{
    // Any failure here leaves the pointer the control chose.
    try {
        const int position = m_control->cursorForPosition(viewportPos).position();
        for (const WpDocument::Field& f : WpDocument::fields(m_control->document())) {
            // The end is excluded: a field from 10 to 15 covers positions 10 to 14.
            if (position >= f.start && position < f.end) {
                // Hovering may come before any click, so the field is made here if it is not yet
                // known.
                addToMap(f.id);
                const auto field = m_byId.value(f.id);
                if (field)
                    m_control->viewport()->setCursor(cursorFor(field->link()->MousePointer()));
                // Leaves the link's pointer in place; going on would reset it to the text beam.
                return;
            }
        }
        m_control->viewport()->setCursor(Qt::IBeamCursor);
    } catch (...) {
    }
}

void CTextProcessor::displayField(const std::shared_ptr<CTextField>& aField)
{
    try {
        // Fields are found by identity, so one made with copy() is not recognised. A null or
        // unknown field gives id 0.
        const int id = aField ? m_idByField.value(aField.get(), 0) : 0;
        m_control->setCurrentField(id);
        const int start = m_control->fieldStart();
        // Failures while scrolling go to this guard under its own name, while the outer catch
        // silently drops the others.
        guarded("CTextProcessor.cls", "scrollToField", [&] {
            m_control->setFocus();
            // A negative start is raised to 0, the beginning of the text.
            m_control->setSelStart(std::max(0, start));
            m_control->ensureCursorVisible();
        });
    } catch (...) {
    }
}

bool CTextProcessor::existsNamedLink(const QString& name)
{
    return guarded(kCTextProcessorModule, "ITextProcessor_existsNamedLink", false, [&] { return m_byLinkName.contains(name); });
}

std::shared_ptr<CTextField> CTextProcessor::fieldWithNamedLink(const QString& name)
{
    // An unknown name gives a null pointer, which callers must test for.
    return m_byLinkName.value(name);
}

void CTextProcessor::notifyMe(const std::shared_ptr<ITextProcessorObserver>& observer)
{
    // Added observers are called by routeClick on each field click.
    guarded(kCTextProcessorModule, "ITextProcessor_notifyMe", [&] { m_observers.Add(observer); });
}

// ---- Control properties

bool CTextProcessor::FormatSelectionOnly()
{
    // Here and in the getters below, the value after the procedure name is returned when reading
    // fails: false or 0.
    return guarded(kCTextProcessorModule, "ITextProcessor_FormatSelectionOnly", false,
                   [&] { return m_control->formatSelectionOnly(); });
}

void CTextProcessor::setFormatSelectionOnly(bool value)
{
    guarded(kCTextProcessorModule, "ITextProcessor_FormatSelectionOnly", [&] { m_control->setFormatSelectionOnly(value); });
}

int CTextProcessor::ScrollBars()
{
    return guarded(kCTextProcessorModule, "ITextProcessor_ScrollBars", 0, [&] { return m_control->scrollBars(); });
}

void CTextProcessor::setScrollBars(int value)
{
    guarded(kCTextProcessorModule, "ITextProcessor_ScrollBars", [&] { m_control->setScrollBars(value); });
}

int CTextProcessor::Language()
{
    return guarded(kCTextProcessorModule, "ITextProcessor_Language", 0, [&] { return m_control->language(); });
}

void CTextProcessor::setLanguage(int value)
{
    guarded(kCTextProcessorModule, "ITextProcessor_Language", [&] { m_control->setLanguage(value); });
}

int CTextProcessor::ViewMode()
{
    return guarded(kCTextProcessorModule, "ITextProcessor_ViewMode", 0, [&] { return m_control->viewMode(); });
}

void CTextProcessor::setViewMode(int value)
{
    guarded(kCTextProcessorModule, "ITextProcessor_ViewMode", [&] { m_control->setViewMode(value); });
}

int CTextProcessor::ZoomFactor()
{
    return guarded(kCTextProcessorModule, "ITextProcessor_ZoomFactor", 0, [&] { return m_control->zoomFactor(); });
}

void CTextProcessor::setZoomFactor(int value)
{
    // A zoom of 5 is set as 10 and one of 1000 as 400, so reading it back can differ from what was
    // passed.
    guarded(kCTextProcessorModule, "ITextProcessor_ZoomFactor", [&] { m_control->setZoomFactor(getSaneZoom(value)); });
}

int CTextProcessor::PrintZoomFactor()
{
    return guarded(kCTextProcessorModule, "ITextProcessor_PrintZoomFactor", 0, [&] { return m_control->printZoomFactor(); });
}

void CTextProcessor::setPrintZoomFactor(int value)
{
    // Limited to 10 up to 400 like the screen zoom.
    guarded(kCTextProcessorModule, "ITextProcessor_PrintZoomFactor", [&] { m_control->setPrintZoomFactor(getSaneZoom(value)); });
}

bool CTextProcessor::ReadOnly()
{
    return guarded(kCTextProcessorModule, "ITextProcessor_ReadOnly", false, [&] { return m_control->isReadOnly(); });
}

void CTextProcessor::setReadOnly(bool value)
{
    guarded(kCTextProcessorModule, "ITextProcessor_ReadOnly", [&] { m_control->setReadOnly(value); });
}

qint32 CTextProcessor::TextColor()
{
    return guarded(kCTextProcessorModule, "ITextProcessor_TextColor", qint32(0), [&] { return m_control->foreColor(); });
}

void CTextProcessor::setTextColor(qint32 value)
{
    // For plain colours only: a negative system colour reference would turn black here, so use
    // setTextKnowColor for those.
    guarded(kCTextProcessorModule, "ITextProcessor_TextColor", [&] { m_control->setForeColor(getSaneColor(value)); });
}

qint32 CTextProcessor::backgroundColor()
{
    return guarded(kCTextProcessorModule, "ITextProcessor_backgroundColor", qint32(0), [&] { return m_control->backColor(); });
}

void CTextProcessor::setBackgroundColor(qint32 value)
{
    guarded(kCTextProcessorModule, "ITextProcessor_backgroundColor", [&] { m_control->setBackColor(getSaneColor(value)); });
}

int CTextProcessor::FontBold()
{
    // Bold is reported as 1 or 0.
    return guarded(kCTextProcessorModule, "ITextProcessor_FontBold", 0, [&] { return m_control->fontBold() ? 1 : 0; });
}

void CTextProcessor::setFontBold(int value)
{
    // Any value but 0 turns bold on, negative ones included.
    guarded(kCTextProcessorModule, "ITextProcessor_FontBold", [&] { m_control->setFontBold(value != 0); });
}

int CTextProcessor::FontUnderline()
{
    return guarded(kCTextProcessorModule, "ITextProcessor_FontUnderline", 0, [&] { return m_control->fontUnderline(); });
}

void CTextProcessor::setFontUnderline(int value)
{
    // Passed on as a number, not reduced to on or off as bold and italic are.
    guarded(kCTextProcessorModule, "ITextProcessor_FontUnderline", [&] { m_control->setFontUnderline(value); });
}

int CTextProcessor::FontItalic()
{
    return guarded(kCTextProcessorModule, "ITextProcessor_FontItalic", 0, [&] { return m_control->fontItalic() ? 1 : 0; });
}

void CTextProcessor::setFontItalic(int value)
{
    guarded(kCTextProcessorModule, "ITextProcessor_FontItalic", [&] { m_control->setFontItalic(value != 0); });
}

int CTextProcessor::FontStrikeThrough()
{
    return guarded(kCTextProcessorModule, "ITextProcessor_FontStrikeThrough", 0, [&] { return m_control->fontStrikeThrough(); });
}

void CTextProcessor::setFontStrikeThrough(int value)
{
    guarded(kCTextProcessorModule, "ITextProcessor_FontStrikeThrough", [&] { m_control->setFontStrikeThrough(value); });
}

void CTextProcessor::setTextKnowColor(qint32 value)
{
    // Translated rather than limited, so a system colour becomes its present value. It is looked
    // up once, at this call, and does not follow later changes of the system colours.
    guarded(kCTextProcessorModule, "ITextProcessor_TextKnowColor", [&] { m_control->setForeColor(known(value)); });
}

void CTextProcessor::setBackKnownColor(qint32 value)
{
    guarded(kCTextProcessorModule, "ITextProcessor_BackKnownColor", [&] { m_control->setBackColor(known(value)); });
}

qint32 CTextProcessor::TextBackgroundColor()
{
    return guarded(kCTextProcessorModule, "ITextProcessor_TextBackgroundColor", qint32(0),
                   [&] { return m_control->textBackgroundColor(); });
}

void CTextProcessor::setTextBackgroundColor(qint32 value)
{
    // Colours the background of text, while setBackgroundColor sets that of the control. The value
    // is limited in the same way.
    guarded(kCTextProcessorModule, "ITextProcessor_TextBackgroundColor",
            [&] { m_control->setTextBackgroundColor(getSaneColor(value)); });
}

void CTextProcessor::setTextBackgroundKnownColor(qint32 value)
{
    // The counterpart for system colour references, which getSaneColor would reduce to 0.
    guarded(kCTextProcessorModule, "ITextProcessor_TextBackgroundKnownColor", [&] { m_control->setTextBackgroundColor(known(value)); });
}
