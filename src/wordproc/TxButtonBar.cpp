/*
 * Builds a row of formatting controls and keeps it in step with one text control in both
 * directions. Button clicks and confirmed box entries go out through the control's setters. Its
 * cursor and format signals come back to refresh, which reads the format at the caret, or of the
 * selection's first character, and sets the widgets from it. Text in the two boxes counts only
 * once applyFont or applySize accepts it; a refused entry stays in its box with a tooltip. With no
 * control bound, the widgets change no text.
 */
#include "wordproc/TxButtonBar.h"

#include "controls/GIconTheme.h"
#include "core/GString.h"
#include "wordproc/TxTextControl.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

#include <cmath>

namespace {

// Suggestions only: the box is editable, and applySize takes other sizes too.
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 36, 48, 72};

// A size as a person writes it: "11", "11,5".
QString sizeText(qreal points)
{
    // Rounds to the nearest half point: 11.3 doubles to 22.6, rounds to 23 and gives "11,5"; 12.2
    // gives "12", without decimals, as the list spells it.
    const qreal half = std::round(points * 2) / 2;
    QString text = QString::number(half, 'f', half == std::floor(half) ? 0 : 1);
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

TxButtonBar::TxButtonBar(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);

    m_font = new QFontComboBox(this);
    m_font->setObjectName(QStringLiteral("font"));
    m_font->setMaximumWidth(200);
    m_font->setToolTip(GString::rcString(46131));
    layout->addWidget(m_font);

    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("size"));
    m_size->setEditable(true);
    m_size->setToolTip(GString::rcString(46132));
    for (int s : kSizes)
        m_size->addItem(QString::number(s));
    m_size->setMinimumContentsLength(3);
    layout->addWidget(m_size);
    layout->addSpacing(6);

    m_bold = makeButton("format-text-bold", GString::rcString(46133), true);
    m_italic = makeButton("format-text-italic", GString::rcString(46134), true);
    m_underline = makeButton("format-text-underline", GString::rcString(46135), true);
    layout->addWidget(m_bold);
    layout->addWidget(m_italic);
    layout->addWidget(m_underline);
    layout->addSpacing(6);

    m_alignLeft = makeButton("format-justify-left", GString::rcString(46136), true);
    m_alignCenter = makeButton("format-justify-center", GString::rcString(46137), true);
    m_alignRight = makeButton("format-justify-right", GString::rcString(46138), true);
    m_alignJustify = makeButton("format-justify-fill", GString::rcString(46139), true);
    // The group unchecks the other three when one is checked, so refresh only has to check the
    // right button.
    auto* alignment = new QButtonGroup(this);
    alignment->setExclusive(true);
    for (QToolButton* b : {m_alignLeft, m_alignCenter, m_alignRight, m_alignJustify}) {
        alignment->addButton(b);
        layout->addWidget(b);
    }
    layout->addStretch(1);

    // Typing changes the box alone; the list's choice or Return applies it.
    for (QComboBox* box : {static_cast<QComboBox*>(m_font), m_size}) {
        box->setInsertPolicy(QComboBox::NoInsert);
        box->installEventFilter(this);
        // lineEdit() is null for a box that is not editable, so m_size must be made editable
        // before this loop. Keys and focus changes may reach the box or its inner edit;
        // eventFilter treats both as the box.
        box->lineEdit()->installEventFilter(this);
    }
    // activated comes from the user's choice only, not from the index refresh sets.
    connect(m_font, &QComboBox::activated, this, [this](int index) { applyFont(m_font->itemText(index)); });
    connect(m_size, &QComboBox::activated, this, [this](int index) { applySize(m_size->itemText(index)); });
    // clicked, unlike toggled, is not sent by setChecked, so refresh can set the buttons without
    // formatting the text again.
    connect(m_bold, &QToolButton::clicked, this, [this](bool on) {
        if (m_control)
            m_control->setFontBold(on);
    });
    connect(m_italic, &QToolButton::clicked, this, [this](bool on) {
        if (m_control)
            m_control->setFontItalic(on);
    });
    connect(m_underline, &QToolButton::clicked, this, [this](bool on) {
        if (m_control)
            m_control->setFontUnderline(on ? 1 : 0);
    });
    // Copied by value into the four handlers, which outlive this local.
    const auto align = [this](Qt::Alignment a) {
        if (m_control)
            m_control->setAlignment(a);
    };
    // Without AlignAbsolute, Qt swaps left and right in right-to-left paragraphs.
    connect(m_alignLeft, &QToolButton::clicked, this, [align] { align(Qt::AlignLeft | Qt::AlignAbsolute); });
    connect(m_alignCenter, &QToolButton::clicked, this, [align] { align(Qt::AlignHCenter); });
    connect(m_alignRight, &QToolButton::clicked, this, [align] { align(Qt::AlignRight | Qt::AlignAbsolute); });
    connect(m_alignJustify, &QToolButton::clicked, this, [align] { align(Qt::AlignJustify); });
}

QToolButton* TxButtonBar::makeButton(const char* iconName, const QString& tip, bool checkable)
{
    auto* b = new QToolButton(this);
    b->setIcon(GIconTheme::icon(QString::fromLatin1(iconName)));
    b->setIconSize(QSize(16, 16));
    b->setToolTip(tip);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    // A click leaves the keyboard focus where it was, so typing goes on in the text.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

bool TxButtonBar::eventFilter(QObject* watched, QEvent* event)
{
    QComboBox* box = watched == m_font || watched == m_font->lineEdit() ? static_cast<QComboBox*>(m_font)
        : watched == m_size || watched == m_size->lineEdit()             ? m_size
                                                                         : nullptr;
    if (!box)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (box == m_font)
                applyFont(box->currentText());
            else
                applySize(box->currentText());
            // Consumed even when the entry was refused, so the box does not handle the same Return
            // again.
            return true;
        }
        if (key == Qt::Key_Escape) {
            QToolTip::hideText();
            // Focus has to leave the box first: refresh skips a box that is still being edited,
            // and the abandoned text would stay.
            backToText();
            refresh();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut
               && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !editing(box)) {
        // Left without Return: the box names the text's font again.
        QToolTip::hideText();
        // Not reached when the box's own list pops up, nor when another window becomes active
        // while the box remains this window's focus widget: half-typed text survives both.
        refresh();
    }
    return QWidget::eventFilter(watched, event);
}

void TxButtonBar::applyFont(const QString& typed)
{
    if (!m_control || m_refreshing)
        return;
    const QString name = typed.trimmed();
    // The family as the system spells it; a name the text holds already (a
    // font drawn in a stand-in) is no change.
    QString family;
    // The whole name must match, in any case: "arial" becomes "Arial", but "Ari" finds nothing.
    for (const QString& known : QFontDatabase::families())
        if (known.compare(name, Qt::CaseInsensitive) == 0) {
            family = known;
            break;
        }
    if (family.isEmpty() && name.compare(m_control->fontName(), Qt::CaseInsensitive) == 0) {
        backToText();
        refresh();
        return;
    }
    if (family.isEmpty()) {
        refuse(m_font, GString::rcString(46140).arg(name));
        return;
    }
    QToolTip::hideText();
    // A refresh set off by this change still finds the box in use and leaves it alone; the one
    // after backToText writes the system's spelling.
    m_control->setFontName(family);
    backToText();
    refresh();
}

void TxButtonBar::applySize(const QString& typed)
{
    if (!m_control || m_refreshing)
        return;
    // Half points are usual ("11,5"), with the decimal comma or a point;
    // RTF keeps sizes in half points, so nothing finer.
    QString text = typed.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double asked = text.toDouble(&ok);
    const double points = std::round(asked * 2) / 2;
    if (!ok || !std::isfinite(asked) || points != asked || points < 1 || points > 1638) {
        refuse(m_size, GString::rcString(46141));
        return;
    }
    QToolTip::hideText();
    m_control->setFontSize(points);
    backToText();
    refresh();
}

void TxButtonBar::refuse(QComboBox* box, const QString& why)
{
    // With the focus here refresh keeps the refused entry, and with all of it selected the next
    // key replaces it.
    box->setFocus();
    if (QLineEdit* edit = box->lineEdit())
        edit->selectAll();
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), why, box);
}

bool TxButtonBar::editing(const QComboBox* box) const
{
    // The window's focus widget stays set while the window is inactive, where hasFocus would be
    // false.
    const QWidget* focus = box->window()->focusWidget();
    return focus && (focus == box || box->isAncestorOf(focus));
}

void TxButtonBar::backToText()
{
    if (m_control)
        m_control->setFocus();
}

void TxButtonBar::bind(TxTextControl* control)
{
    // Otherwise the old control's signals would go on calling refresh, and binding the same
    // control twice would connect it twice.
    if (m_control)
        disconnect(m_control, nullptr, this, nullptr);
    m_control = control;
    if (control) {
        connect(control, &QTextEdit::cursorPositionChanged, this, &TxButtonBar::refresh);
        connect(control, &QTextEdit::currentCharFormatChanged, this, &TxButtonBar::refresh);
    }
    // After bind(nullptr) this returns at once, and the widgets keep what they last showed.
    refresh();
}

void TxButtonBar::refresh()
{
    if (!m_control)
        return;
    // Makes applyFont and applySize return at once while the boxes are being filled.
    m_refreshing = true;
    const QTextCursor cursor = m_control->textCursor();
    QTextCharFormat format = m_control->caretFormat(cursor);
    if (cursor.hasSelection()) {
        // The selection's first character: Qt would name the one before the
        // caret, outside a selection made towards the start or ending at a
        // paragraph's start.
        QTextCursor inside(m_control->document());
        // charFormat describes the character before the cursor: for a selection from 5 to 9, made
        // in either direction, position 6 reads the character at 5.
        inside.setPosition(cursor.selectionStart() + 1);
        format = inside.charFormat();
    }
    // Text with no font of its own shows in the document's.
    const QFont usual = m_control->document()->defaultFont();
    QStringList families = format.fontFamilies().toStringList();
    if (families.isEmpty())
        families << usual.family();
    // What the person is typing in a box stays until they confirm or leave it.
    if (!editing(m_font)) {
        m_font->setCurrentFont(QFont(families.first()));
        // The list holds the installed families: a font the system draws in a
        // stand-in ("Symbol", "Arial") is still named as the text names it.
        if (m_font->currentText() != families.first())
            m_font->setEditText(families.first());
    }
    // A text without a size of its own gives 0 here, and a default font set in pixels gives -1,
    // which the next test keeps out of the box.
    const qreal points = format.fontPointSize() > 0 ? format.fontPointSize() : usual.pointSizeF();
    if (points > 0 && !editing(m_size)) {
        // The list's item where there is one: the box leaving then finds no new
        // choice to make.
        const QString size = sizeText(points);
        // 12 points finds the item "12"; 11.5 gives "11,5", which is not in the list, so only the
        // edit text changes.
        const int item = m_size->findText(size);
        if (item >= 0)
            m_size->setCurrentIndex(item);
        m_size->setEditText(size);
    }
    // Heavier weights than bold count as bold too.
    m_bold->setChecked(format.fontWeight() >= QFont::Bold);
    m_italic->setChecked(format.fontItalic());
    m_underline->setChecked(format.fontUnderline());
    // Taken from the caret's paragraph, even when the selection starts in another one.
    const Qt::Alignment a = cursor.blockFormat().alignment();
    if (a & Qt::AlignJustify)
        m_alignJustify->setChecked(true);
    else if (a & Qt::AlignHCenter)
        m_alignCenter->setChecked(true);
    else if (a & Qt::AlignRight)
        m_alignRight->setChecked(true);
    else
        m_alignLeft->setChecked(true);
    // Each path from where the flag is set must end here: a return in between would leave both
    // boxes without effect.
    m_refreshing = false;
}
