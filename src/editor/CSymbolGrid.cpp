/*
 * Draws the character codes 32 to 255 in a grid and reports mouse choices as signals. A press or
 * drag does not mark a cell here: CSymbol handles cellPressed and calls moveBorder, which sets
 * m_marked and repaints. The cell geometry is worked out from the current widget size for both
 * painting and hit testing, so the two agree.
 */
#include "editor/CSymbolGrid.h"

#include "core/GCodePage.h"
#include "editor/CSymbol.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

CSymbolGrid::CSymbolGrid(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    m_font.setPointSize(12);
}

void CSymbolGrid::setGridFont(const QString& family)
{
    m_font = QFont(family, 12);
    m_font.setBold(false);
    update();
}

// At least 1, so that getCodeFromPos never divides by zero; 640 pixels over 32 columns give 20.
int CSymbolGrid::cellWidth() const { return std::max(1, int(std::lround(width() / double(CSymbol::Columns)))); }
int CSymbolGrid::cellHeight() const { return std::max(1, int(std::lround(height() / double(CSymbol::Rows)))); }

int CSymbolGrid::getCodeFromPos(const QPoint& position) const
{
    // Integer division rounds toward zero, so -5 / 20 would otherwise land in column 0.
    if (position.x() < 0 || position.y() < 0)
        return -1;
    return CSymbol::getCodeFromCell(position.x() / cellWidth(), position.y() / cellHeight());
}

QRect CSymbolGrid::cellRect(int code) const
{
    return QRect(CSymbol::getColFromCode(code) * cellWidth(), CSymbol::getRowFromCode(code) * cellHeight(),
                 cellWidth(), cellHeight());
}

void CSymbolGrid::moveBorder(int code)
{
    // Codes without a cell become -1, which paintEvent and the double click test for.
    m_marked = (code >= 32 && code <= 255) ? code : -1;
    update();
}

bool CSymbolGrid::IsInsidePicture(const QPoint& p) const
{
    return p.x() > 0 && p.y() > 0 && p.x() < width() && p.y() < height();
}

void CSymbolGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = cellWidth();
    const int h = cellHeight();
    painter.setPen(palette().color(QPalette::Mid));
    for (int r = 1; r < CSymbol::Rows; ++r)
        painter.drawLine(0, r * h, width(), r * h);
    for (int c = 1; c < CSymbol::Columns; ++c)
        painter.drawLine(c * w, 0, c * w, height());
    painter.setFont(m_font);
    painter.setPen(palette().color(QPalette::Text));
    for (int code = 32; code <= 255; ++code)
        painter.drawText(cellRect(code), Qt::AlignCenter, QString(GCodePage::fromAnsiCode(uchar(code))));
    if (m_marked >= 0) {
        QPen pen(palette().color(QPalette::Highlight), 3);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Pulled in by a pixel on each side to make up for the wide pen.
        painter.drawRect(cellRect(m_marked).adjusted(1, 1, -1, -1));
    }
}

void CSymbolGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int code = getCodeFromPos(event->position().toPoint());
    if (code >= 0)
        emit cellPressed(code);
}

void CSymbolGrid::mouseMoveEvent(QMouseEvent* event)
{
    // A drag counts with the left button alone, and outside the widget the last choice stays.
    if (event->buttons() != Qt::LeftButton || !IsInsidePicture(event->position().toPoint()))
        return;
    const int code = getCodeFromPos(event->position().toPoint());
    if (code >= 0)
        emit cellPressed(code);
}

void CSymbolGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_marked >= 0)
        emit cellDoubleClicked(m_marked);
}
