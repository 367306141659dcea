/*
 * Builds single Qt controls for a page, each a child of the given parent and positioned in twips.
 * Most makers pass the new widget through place, which sets name, rectangle and help topic, and
 * then add the look of their kind. The separator lines and the hidden boxes are set up by hand,
 * because their names are computed. Ownership stays with the Qt parent; the returned pointers are
 * for wiring the page only.
 */
#include "wizard/GPageControls.h"

#include "controls/GForms.h"
#include "core/GString.h"
#include "dialogs/GDialogLook.h"
#include "widgets/common/RepeatableNavX.h"
#include "services/GApp.h"
#include "services/GError.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace GPageControls {

namespace {

// Hands back the pointer with its own type, so a maker can create, place and go on configuring in
// one expression.
template <class W>
W* place(W* widget, const char* name, const TwipsRect& rect, int tag)
{
    widget->setObjectName(QString::fromLatin1(name));
    GUnits::setGeometryTwips(widget, rect);
    // With tag 0 the property is left unset rather than written as "0".
    if (tag)
        widget->setProperty(GForms::kTagProperty, QString::number(tag));
    return widget;
}

// A multi-line box that shows only whole lines: the rows left over below the
// last whole line are kept out of the text area, so no line shows half cut.
class WholeLinesEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // The margin is set before the base class handles the resize, so the text is laid out for
        // the reduced area.
        fitLines();
        QPlainTextEdit::resizeEvent(event);
    }
    void changeEvent(QEvent* event) override
    {
        QPlainTextEdit::changeEvent(event);
        // The leftover depends on the line height, so a font set after the box was sized needs a
        // new margin.
        if (event->type() == QEvent::FontChange)
            fitLines();
    }

private:
    void fitLines()
    {
        const int line = fontMetrics().lineSpacing();
        // The outer height is measured, not the viewport's, so the margin set below does not feed
        // back into the next result. With a height of 100, a frame of 1 and a document margin of
        // 4, inner is 94; lines of 13 fit seven times and 94 % 13 = 3 pixels stay out.
        const int inner = height() - 2 * frameWidth() - int(document()->documentMargin());
        // Keeps the remainder from dividing by zero; a box lower than one line keeps the margins
        // it has.
        if (line <= 0 || inner < line)
            return;
        setViewportMargins(0, 0, 0, inner % line);
    }
};

} // namespace

QLabel* label(QWidget* parent, const char* name, int captionId, const TwipsRect& rect)
{
    auto* l = place(new QLabel(parent), name, rect, 0);
    l->setText(GString::rcString(captionId));
    l->setFont(GDialogLook::font(QStringLiteral("Verdana"), 8.25));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setWordWrap(true);
    return l;
}

QLabel* title(QWidget* parent, const char* name, int captionId, const TwipsRect& rect, int tag)
{
    auto* l = place(new QLabel(parent), name, rect, tag);
    l->setText(GString::rcString(captionId));
    l->setFont(GDialogLook::font(QStringLiteral("Verdana"), 12, true));
    return l;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, const TwipsRect& rect, int tag)
{
    auto* e = place(new QLineEdit(parent), name, rect, tag);
    e->setFont(GDialogLook::font(QStringLiteral("Verdana"), 8.25));
    return e;
}

QPlainTextEdit* memo(QWidget* parent, const char* name, const TwipsRect& rect, int tag)
{
    auto* e = place(new WholeLinesEdit(parent), name, rect, tag);
    // The strip below the last line has the box's own colour.
    e->setAutoFillBackground(true);
    // The margin that fitLines reserves lies outside the viewport, so the box paints it itself,
    // with its Window colour.
    QPalette palette = e->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    e->setPalette(palette);
    e->setFont(GDialogLook::font(QStringLiteral("Verdana"), 8.25));
    // A bar that is always there keeps the text width, and so the wrapping, the same as the text
    // grows.
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of typing a tab character.
    e->setTabChangesFocus(true);
    return e;
}

QComboBox* combo(QWidget* parent, const char* name, const TwipsRect& rect, int tag)
{
    auto* c = place(new QComboBox(parent), name, rect, tag);
    c->setEditable(true);
    // Pressing Enter on a typed value leaves the list as it was.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setFont(GDialogLook::font(QStringLiteral("Verdana"), 8.25));
    return c;
}

QPushButton* button(QWidget* parent, const char* name, int captionId, int toolTipId, const TwipsRect& rect, int tag)
{
    auto* b = place(new QPushButton(parent), name, rect, tag);
    b->setText(GString::rcString(captionId));
    if (toolTipId)
        b->setToolTip(GString::rcString(toolTipId));
    b->setFont(GDialogLook::font(QStringLiteral("Verdana"), 8.25));
    return b;
}

QFrame* frame(QWidget* parent, const char* name, const TwipsRect& rect)
{
    auto* f = place(new QFrame(parent), name, rect, 0);
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

QList<QWidget*> separator(QWidget* parent, const char* name, int top, int width)
{
    QList<QWidget*> lines;
    const QString base = QString::fromLatin1(name);
    for (int i = 0; i < 2; ++i) {
        auto* line = new QFrame(parent);
        line->setObjectName(base + QStringLiteral("(%1)").arg(i));
        GUnits::setGeometryTwips(line, {0, top + i * 15, width, 15});
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, palette.color(i == 0 ? QPalette::Dark : QPalette::Light));
        line->setPalette(palette);
        lines.append(line);
    }
    return lines;
}

QList<QWidget*> hiddenBoxes(QWidget* parent)
{
    QList<QWidget*> boxes;
    // The result is in letter order: index 0 is Q, index 9 is Z.
    for (char letter = 'Q'; letter <= 'Z'; ++letter) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(QStringLiteral("txt") + QLatin1Char(letter));
        box->hide();
        boxes.append(box);
    }
    return boxes;
}

RepeatableNavX* navigatorBar(QWidget* parent, const char* name, const TwipsRect& rect, int tag, const char* module)
{
    auto* bar = place(new RepeatableNavX(parent), name, rect, tag);
    // The pages give their bars the height of one row of buttons.
    bar->setOneRow(rect.height < 600);
    // Copied into strings that the handler holds by value, since it runs long after this call has
    // returned. With the bar as context object, the connection ends when the bar is destroyed.
    const QString procedure = QString::fromLatin1(name) + QStringLiteral("_OnError");
    const QString source = QString::fromLatin1(module);
    QObject::connect(bar, &RepeatableNavX::OnError, bar, [source, procedure](const QString& text) {
        GError::reportError(0, text, 0, source, procedure, GApp::copyDebugFiles({}));
    });
    return bar;
}

} // namespace GPageControls
