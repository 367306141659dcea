/*
 * Draws a centimetre ruler lined up with the page shown in a bound text control. Binding connects
 * the control's caret, scroll, contents and layout signals to a plain repaint, and nothing is
 * cached: each paint asks the control again for its page, scroll position and indents. Twips
 * become ruler units through a single ratio, and every position is counted from the page's left
 * edge.
 */
#include "wordproc/TxRuler.h"

#include "wordproc/TxTextControl.h"
#include "model/wordproc/WpDocument.h"

#include <QPainter>
#include <QScrollBar>

namespace {

// 1440 twips to the inch divided by 2.54 cm.
const qreal kTwipsPerCm = 566.929;

} // namespace

TxRuler::TxRuler(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TxRuler::sizeHint() const { return QSize(200, fontMetrics().height() + 10); }

// Null is accepted: the ruler then holds no control and paints only its background.
void TxRuler::bind(TxTextControl* control)
{
    if (m_control)
        disconnect(m_control, nullptr, this, nullptr);
    m_control = control;
    if (control) {
        const auto repaint = [this] { update(); };
        connect(control, &QTextEdit::cursorPositionChanged, this, repaint);
        connect(control->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
        connect(control->document(), &QTextDocument::contentsChanged, this, repaint);
        connect(control, &TxTextControl::layoutChanged, this, repaint);
    }
    update();
}

void TxRuler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (!m_control)
        return;
    const WpDocument::PageSetup page = m_control->page();
    const qreal unitsPerTwip = WpDocument::twipsToUnits(1440) / 1440.0;
    // Where the page's left edge is, in the ruler's coordinates.
    const QWidget* viewport = m_control->viewport();
    const int scrolled = m_control->horizontalScrollBar()->value();
    // Both widgets are mapped into the window they share, so the difference is the viewport's
    // offset from the ruler. With the viewport at 60, the ruler at 10 and 20 scrolled, the page
    // starts at 30.
    qreal origin = viewport->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x() - scrolled;
    qreal pageWidth = page.width * unitsPerTwip;
    qreal left = page.left * unitsPerTwip;
    qreal right = page.right * unitsPerTwip;
    if (m_control->viewMode() == TxTextControl::NormalView) {
        // The text fills the window less the page's margins: the band is the
        // window's width, and the ruler still counts from the text's left edge.
        pageWidth = viewport->width();
    }
    const int h = height();
    const QRectF band(origin, 3, pageWidth, h - 6);
    p.fillRect(band, palette().color(QPalette::Base));
    const QColor margin = palette().color(QPalette::Mid).lighter(130);
    p.fillRect(QRectF(origin, 3, left, h - 6), margin);
    p.fillRect(QRectF(origin + pageWidth - right, 3, right, h - 6), margin);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(band);

    // Centimetres from the left margin, as word processors count them.
    p.setPen(palette().color(QPalette::Text));
    QFont small = font();
    // A font sized in pixels reports a point size of -1, which the lower bound turns into 6.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 2));
    p.setFont(small);
    const qreal zero = origin + left;
    const qreal step = kTwipsPerCm * unitsPerTwip / 4;
    // Quarter-centimetre steps, with k = 0 at the left margin. A left margin of 1440 twips holds
    // 10.16 steps, so k starts at -10, the first tick inside the page.
    for (int k = -int(left / step); zero + k * step <= origin + pageWidth; ++k) {
        const qreal x = zero + k * step;
        if (x < origin)
            continue;
        // Whole centimetres get a number, unsigned on both sides of zero: k = -8 and k = 8 both
        // show 2. Zero itself gets the longer tick, as half centimetres do.
        if (k % 4 == 0 && k != 0) {
            const QString label = QString::number(std::abs(k / 4));
            const int w = p.fontMetrics().horizontalAdvance(label);
            p.drawText(QPointF(x - w / 2.0, h / 2.0 + p.fontMetrics().ascent() / 2.0 - 1), label);
        } else {
            const qreal tick = k % 2 == 0 ? h / 4.0 : h / 8.0;
            p.drawLine(QPointF(x, h / 2.0 - tick / 2), QPointF(x, h / 2.0 + tick / 2));
        }
    }

    // The indents of the paragraph at the caret: first line above, the rest below.
    const qreal first = zero + (m_control->indentLeft() + m_control->indentFirst()) * unitsPerTwip;
    // The first-line indent is added to the left one: 720 and -360 twips put the upper marker at
    // 360 and this one at 720.
    const qreal rest = zero + m_control->indentLeft() * unitsPerTwip;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(palette().color(QPalette::Button));
    const qreal s = 4;
    p.drawPolygon(QPolygonF({QPointF(first - s, 1), QPointF(first + s, 1), QPointF(first, 1 + s + 1)}));
    p.drawPolygon(QPolygonF({QPointF(rest - s, h - 1), QPointF(rest + s, h - 1), QPointF(rest, h - 2 - s)}));
}
