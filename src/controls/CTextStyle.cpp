#include "controls/CTextStyle.h"

#include "controls/CColor.h"
#include "controls/GPainter.h"
#include "controls/IRichLabel.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

// The top of an attribute stack; an empty stack reads as an empty Variant.
QVariant top(const CStack& stack)
{
    QVariant value;
    stack.peek(&value);
    return value;
}

} // namespace

void CTextStyle::setInBullet(bool value)
{
    m_inBullet = value;
    if (!value)
        m_firstInBullet = false;
}

void CTextStyle::readFromUserControl(const IRichLabel& rControl)
{
    const QFont font = rControl.Font();
    setColor(rControl.ForeColor());
    setBold(font.bold());
    setName(font.family());
    setItalic(font.italic());
    setUnderline(font.underline());
    setSize(static_cast<float>(font.pointSizeF()));
}

CTextStyle CTextStyle::copy() const
{
    CTextStyle style;
    style.m_inList = m_inList;
    style.m_bulletColor = m_bulletColor;
    style.m_bulletIndent = m_bulletIndent;
    style.m_inBullet = m_inBullet;
    style.m_firstInBullet = m_firstInBullet;
    style.m_afterList = m_afterList;
    style.m_inUrl = m_inUrl;
    style.m_href = m_href;
    style.setBold(Bold());
    style.setItalic(Italic());
    style.setUnderline(Underline());
    style.setName(Name());
    style.setSize(Size());
    style.setColor(Color());
    return style;
}

void CTextStyle::popBold() { m_bold.pop(); }
void CTextStyle::popColor() { m_color.pop(); }
void CTextStyle::popName() { m_name.pop(); }
void CTextStyle::popItalic() { m_italic.pop(); }
void CTextStyle::popUnderline() { m_underline.pop(); }
void CTextStyle::popSize() { m_size.pop(); }

QString CTextStyle::Name() const { return top(m_name).toString(); }
void CTextStyle::setName(const QString& value) { m_name.push(value); }
qint32 CTextStyle::Color() const { return top(m_color).toInt(); }
void CTextStyle::setColor(qint32 value) { m_color.push(value); }
bool CTextStyle::Bold() const { return top(m_bold).toBool(); }
void CTextStyle::setBold(bool value) { m_bold.push(value); }
bool CTextStyle::Underline() const { return top(m_underline).toBool(); }
void CTextStyle::setUnderline(bool value) { m_underline.push(value); }
bool CTextStyle::Italic() const { return top(m_italic).toBool(); }
void CTextStyle::setItalic(bool value) { m_italic.push(value); }
float CTextStyle::Size() const { return top(m_size).toFloat(); }
void CTextStyle::setSize(float value) { m_size.push(value); }

void CTextStyle::setUrl(qint32 urlColor)
{
    m_inUrl = true;
    setUnderline(true);
    setColor(urlColor);
}

void CTextStyle::unsetUrl()
{
    popUnderline();
    popColor();
    m_inUrl = false;
}

int CTextStyle::printBullet(QPainter* hDC, float nFontSize, int x, int y, bool fCalculateOnly) const
{
    if (!hDC)
        return x + m_bulletIndent;
    // The bullet is a small square, as the classic symbol font draws it, centred on the
    // middle of the bullet font's small letters.
    if (!fCalculateOnly) {
        const QFont bulletFont = GPainter::makeFont(hDC, QString(), nFontSize, Bold(), false, false);
        const QFontMetrics bulletMetrics(bulletFont, hDC->device());
        const int side = qMax(2, qRound(bulletMetrics.height() * 0.28));
        const int middle = y + bulletMetrics.ascent() - bulletMetrics.xHeight() / 2;
        const int left = x + m_bulletIndent + qMax(1, side / 3);
        hDC->save();
        hDC->setPen(Qt::NoPen);
        hDC->setBrush(CColor::toQColor(m_bulletColor));
        hDC->setRenderHint(QPainter::Antialiasing, false);
        hDC->drawRect(left, middle - side / 2, side, side);
        hDC->restore();
    }
    return x + m_bulletIndent + hDC->fontMetrics().horizontalAdvance(QStringLiteral("§ "));
}
