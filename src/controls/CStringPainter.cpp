#include "controls/CStringPainter.h"

#include "controls/CColor.h"
#include "controls/CRectangle.h"
#include "controls/GPainter.h"
#include "controls/IRichLabel.h"
#include "core/ErrorGuard.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kInitialRoom = 20000;
constexpr int kExtraRoom = 64;

bool endsWord(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\t')
        || c == QLatin1Char('-');
}

// Tabs are laid out as blanks: the width measured is the width drawn.
QString shown(const QString& word)
{
    QString text = word;
    return text.replace(QLatin1Char('\t'), QLatin1Char(' '));
}

} // namespace

CStringPainter::CStringPainter() { m_text.setCapacity(kInitialRoom); }

void CStringPainter::setText(const QString& text)
{
    m_text.Clear();
    m_text.setCapacity(static_cast<int>(text.size()) + kExtraRoom);
    m_text.append(text);
}

void CStringPainter::Paint(CRectangle& rect)
{
    guarded("CStringPainter", "Paint", [&] {
        m_hDC = m_label ? m_label->hDC() : nullptr;
        if (!m_hDC)
            return;
        m_hDC->setFont(GPainter::makeFont(m_hDC, m_style.Name(), m_style.Size(), m_style.Bold(),
                                          m_style.Italic(), m_style.Underline()));
        m_hDC->setPen(CColor::toQColor(m_style.Color()));
        const QFontMetrics metrics = m_hDC->fontMetrics();

        m_leftMargin = GPainter::pixelsX(m_hDC, 10.0 * m_label->BorderStyle() + m_label->HorizontalMargin());
        m_left = rect.Left();
        m_top = rect.Top();
        m_rightLimit = rect.Right() - m_leftMargin;
        m_linkOpen = false;
        if (m_style.InBullet()) {
            const float bulletSize = static_cast<float>(m_label->Font().pointSizeF());
            if (m_style.FirstInBullet()) {
                m_left = m_style.printBullet(m_hDC, bulletSize, m_leftMargin, m_top, false);
                m_bulletIndent = m_left;
            } else {
                m_bulletIndent = m_style.printBullet(m_hDC, bulletSize, m_leftMargin, m_top, true);
            }
        }
        if (m_style.AfterList())
            m_left = m_leftMargin;
        // The link starts where its text does: after the bullet, at the margin after a list.
        if (m_style.InUrl())
            beginLink();

        const QString text = m_text.toString();
        QString word;
        for (QChar c : text) {
            if (!endsWord(c)) {
                word.append(c);
                continue;
            }
            if (m_left + metrics.horizontalAdvance(shown(word)) >= m_rightLimit)
                newLine(metrics);
            if (c != QLatin1Char('\n')) {
                word.append(c);
                drawWord(word, metrics.horizontalAdvance(shown(word)), metrics);
            } else {
                drawWord(word, metrics.horizontalAdvance(shown(word)), metrics);
                newLine(metrics);
            }
            word.clear();
        }
        if (!word.isEmpty()) {
            const int width = metrics.horizontalAdvance(shown(word));
            if (m_left + width >= m_rightLimit)
                newLine(metrics);
            drawWord(word, width, metrics);
        }
        rect.setTop(m_top);
        rect.setLeft(m_left);
        if (m_linkOpen)
            endLink(metrics);
    });
}

void CStringPainter::newLine(const QFontMetrics& metrics)
{
    if (m_linkOpen)
        endLink(metrics);
    m_top += metrics.height();
    m_left = m_style.InBullet() ? m_bulletIndent : m_leftMargin;
    if (m_style.InUrl())
        beginLink();
}

void CStringPainter::drawWord(const QString& word, int width, const QFontMetrics& metrics)
{
    if (m_label->TextAreaHeight() > GPainter::twipsY(m_hDC, m_top)) {
        if (!word.isEmpty())
            m_hDC->drawText(m_left, m_top + metrics.ascent(), shown(word));
    } else if (m_observer) {
        m_observer->nofSpaceForAllText(this);
    }
    m_left += width;
}

void CStringPainter::beginLink()
{
    m_link = CHyperlink();
    m_link.setX1(GPainter::twipsX(m_hDC, m_left));
    m_link.setY1(GPainter::twipsY(m_hDC, m_top));
    m_link.setHRef(m_style.HRef());
    m_linkOpen = true;
}

// A link's area ends at the end of each line it covers and at the end of the run; an
// area without width (the link only starts on the next line) is dropped.
void CStringPainter::endLink(const QFontMetrics& metrics)
{
    m_linkOpen = false;
    m_link.setX2(GPainter::twipsX(m_hDC, m_left));
    m_link.setY2(GPainter::twipsY(m_hDC, m_top));
    m_link.setTextHeight(GPainter::twipsY(m_hDC, metrics.height()));
    if (m_link.X2() > m_link.X1())
        m_label->addHyperLink(m_link);
}
