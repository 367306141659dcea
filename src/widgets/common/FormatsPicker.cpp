#include "widgets/common/FormatsPicker.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace {

constexpr int kMargin = 6;
constexpr int kCellGap = 4;
constexpr int kWrap = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

QString arrowFor(bool open) { return open ? QStringLiteral("\u25BE ") : QStringLiteral("\u25B8 "); }

// The height a text takes wrapped at a width.
int wrappedHeight(const QFont& font, const QString& text, int width)
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, qMax(1, width), 100000), kWrap, text).height();
}

} // namespace

FormatsPicker::FormatsPicker(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("FormatsPicker"));
    m_groupFont = QFont(QStringLiteral("Arial"), 12);
    m_itemFont = QFont(QStringLiteral("Verdana"), 11);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(20);
}

FormatsPicker::~FormatsPicker() = default;

void FormatsPicker::Initialize()
{
    m_groupFont.setBold(m_groupBold);
    setFrameShape(m_borderStyle == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
    layoutLines();
}

void FormatsPicker::Clear()
{
    m_groups.clear();
    m_groupIndex.clear();
    m_keyIndex.clear();
    m_itemCount = 0;
    m_rowHeadWidth = 0;
    m_open = -1;
    m_selected.clear();
    m_cursor = Cursor();
    m_filling = true;
    layoutLines();
    viewport()->update();
}

void FormatsPicker::AddGroup(const QString& name)
{
    if (m_groupIndex.contains(name))
        return;
    m_groupIndex.insert(name, static_cast<int>(m_groups.size()));
    m_groups.push_back(Group{name, {}, {}, {}});
}

void FormatsPicker::AddItem(const QString& column, const QString& row, const QString& group, const QString& key)
{
    const auto found = m_groupIndex.constFind(group);
    if (found == m_groupIndex.constEnd()) {
        emit OnError(QStringLiteral("The item \"%1\" names no group (\"%2\")").arg(key, group));
        return;
    }
    Group& g = m_groups[*found];
    if (!g.rows.contains(row)) {
        g.rows << row;
        QFont small = m_itemFont;
        small.setPointSizeF(m_itemFont.pointSizeF() * 0.8);
        m_rowHeadWidth = qMax(m_rowHeadWidth, QFontMetrics(small).horizontalAdvance(row));
    }
    if (!g.columns.contains(column))
        g.columns << column;
    m_keyIndex.insert(key, {*found, static_cast<int>(g.items.size())});
    g.items.push_back(Item{column, row, key});
    ++m_itemCount;
}

void FormatsPicker::EndUpdate()
{
    m_filling = false;
    layoutLines();
    // Filled while it had the focus: the keyboard starts on the first group.
    if (hasFocus())
        placeCursor();
}

void FormatsPicker::Refresh() { viewport()->update(); }

QStringList FormatsPicker::GroupNames() const
{
    QStringList names;
    for (const Group& g : m_groups)
        names << g.name;
    return names;
}

QStringList FormatsPicker::ItemKeys(const QString& group) const
{
    QStringList keys;
    const auto found = m_groupIndex.constFind(group);
    if (found != m_groupIndex.constEnd())
        for (const Item& item : m_groups[*found].items)
            keys << item.key;
    return keys;
}

void FormatsPicker::openGroup(int index)
{
    m_open = (index >= 0 && index < GroupCount()) ? index : -1;
    // The keyboard leaves a grid that closes.
    if (m_cursor.row >= 0 && m_cursor.group != m_open)
        m_cursor.row = -1;
    layoutLines();
    for (const Line& line : m_lines)
        if (line.kind == Kind::Group && line.group == m_open) {
            verticalScrollBar()->setValue(line.top);
            break;
        }
    viewport()->update();
}

bool FormatsPicker::clickItem(const QString& key)
{
    const auto found = m_keyIndex.constFind(key);
    if (found == m_keyIndex.constEnd())
        return false;
    const Item& item = m_groups[found->first].items[found->second];
    m_selected = key;
    viewport()->update();
    emit OnItemClick(item.column, item.row, m_groups[found->first].name, item.key);
    return true;
}

int FormatsPicker::rowHeadWidth() const
{
    // Wide enough for the longest row text, leaving the columns at least half the width.
    return qMin(m_rowHeadWidth + 12, viewport()->width() / 2);
}

int FormatsPicker::columnWidth(const Group& group) const
{
    const int columns = qMax(1, static_cast<int>(group.columns.size()));
    return qMax(40, (viewport()->width() - rowHeadWidth() - 2 * kMargin) / columns);
}

void FormatsPicker::layoutLines()
{
    m_lines.clear();
    const int groupHeight = QFontMetrics(m_groupFont).height() + 12;
    QFont small = m_itemFont;
    small.setPointSizeF(m_itemFont.pointSizeF() * 0.8);
    const int cellHeight = QFontMetrics(small).height() + 10;
    // Names are wrapped, never cut: a long one takes more lines.
    const int textWidth = viewport()->width() - 2 * kMargin;
    int top = 0;
    for (int g = 0; g < GroupCount(); ++g) {
        const int height =
            qMax(groupHeight, wrappedHeight(m_groupFont, arrowFor(g == m_open) + m_groups[g].name, textWidth) + 12);
        m_lines.push_back(Line{Kind::Group, g, -1, top, height});
        top += height;
        if (g != m_open)
            continue;
        m_lines.push_back(Line{Kind::Heading, g, -1, top, cellHeight + 4});
        top += cellHeight + 4;
        const int heads = headHeight(m_groups[g]);
        m_lines.push_back(Line{Kind::ColumnHeads, g, -1, top, heads});
        top += heads;
        for (int r = 0; r < m_groups[g].rows.size(); ++r) {
            const int height = qMax(cellHeight, wrappedHeight(small, m_groups[g].rows.at(r), rowHeadWidth() - 4) + 10);
            m_lines.push_back(Line{Kind::Cells, g, r, top, height});
            top += height;
        }
        m_lines.push_back(Line{Kind::Close, g, -1, top, cellHeight + 8});
        top += cellHeight + 8;
    }
    updateScrollBar();
}

void FormatsPicker::updateScrollBar()
{
    const int total = m_lines.empty() ? 0 : m_lines.back().top + m_lines.back().height;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, total - viewport()->height()));
}

const FormatsPicker::Line* FormatsPicker::lineAt(int y) const
{
    // Lines are sorted by top: find the last that starts at or above y.
    auto it = std::upper_bound(m_lines.begin(), m_lines.end(), y,
                               [](int value, const Line& line) { return value < line.top; });
    if (it == m_lines.begin())
        return nullptr;
    --it;
    return y < it->top + it->height ? &*it : nullptr;
}

int FormatsPicker::cellAt(const Line& line, int x) const
{
    const Group& g = m_groups[line.group];
    const int left = kMargin + rowHeadWidth();
    if (x < left)
        return -1;
    const int column = (x - left) / columnWidth(g);
    if (column >= g.columns.size())
        return -1;
    const QString& rowText = g.rows.at(line.row);
    const QString& columnText = g.columns.at(column);
    for (int i = 0; i < static_cast<int>(g.items.size()); ++i)
        if (g.items[i].row == rowText && g.items[i].column == columnText)
            return i;
    return -1;
}

void FormatsPicker::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const int width = viewport()->width();
    if (m_filling || m_groups.empty()) {
        p.setPen(QColor(120, 120, 120));
        p.setFont(m_itemFont);
        p.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, m_filling ? m_loadingText : QString());
        return;
    }
    const int offset = verticalScrollBar()->value();
    QFont small = m_itemFont;
    small.setPointSizeF(m_itemFont.pointSizeF() * 0.8);
    QFont smallBold = small;
    smallBold.setBold(true);
    const Line* first = lineAt(offset);
    auto it = first ? m_lines.begin() + (first - m_lines.data()) : m_lines.begin();
    for (; it != m_lines.end() && it->top - offset < viewport()->height(); ++it) {
        const Line& line = *it;
        const QRect r(0, line.top - offset, width, line.height);
        const Group& g = m_groups[line.group];
        const bool hover = m_hoverLine == static_cast<int>(it - m_lines.begin());
        switch (line.kind) {
        case Kind::Group: {
            QColor band = line.group == m_open ? m_groupHighlight : Qt::white;
            if (line.group != m_open && hover) {
                band = m_groupHighlight;
                band.setAlpha(50);
            }
            p.fillRect(r, band);
            p.setPen(m_lineColor);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.setPen(line.group == m_open ? Qt::white : m_textColor);
            p.setFont(m_groupFont);
            p.drawText(r.adjusted(kMargin, 0, -kMargin, 0), kWrap, arrowFor(line.group == m_open) + g.name);
            break;
        }
        case Kind::Heading: {
            p.setFont(small);
            p.setPen(QColor(90, 90, 90));
            p.drawText(r.adjusted(kMargin, 4, -kMargin, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       p.fontMetrics().elidedText(m_headingText, Qt::ElideRight, width - 2 * kMargin));
            break;
        }
        case Kind::ColumnHeads: {
            p.fillRect(r, QColor(245, 245, 245));
            p.setPen(m_lineColor);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.setFont(smallBold);
            p.setPen(m_textColor);
            const int over = QFontMetrics(smallBold).height() + 4;
            const QRect lower(kMargin, r.top() + over, rowHeadWidth(), r.height() - over);
            p.drawText(lower, Qt::AlignVCenter | Qt::AlignLeft, m_rowHeading);
            const int cw = columnWidth(g);
            p.drawText(QRect(kMargin + rowHeadWidth(), r.top() + 2, cw * int(g.columns.size()), over - 2),
                       Qt::AlignCenter, m_columnHeading);
            p.setFont(headFont(g));
            for (int c = 0; c < g.columns.size(); ++c) {
                const QRect cell(kMargin + rowHeadWidth() + c * cw + 2, lower.top(), cw - 4, lower.height());
                p.drawText(cell, Qt::AlignCenter | Qt::TextWordWrap, g.columns[c]);
            }
            break;
        }
        case Kind::Cells: {
            p.setFont(small);
            p.setPen(m_textColor);
            const QString& rowText = g.rows.at(line.row);
            p.drawText(QRect(r.left() + kMargin, r.top(), rowHeadWidth() - 4, r.height()), kWrap, rowText);
            const int cw = columnWidth(g);
            for (const Item& item : g.items) {
                if (item.row != rowText)
                    continue;
                const int c = static_cast<int>(g.columns.indexOf(item.column));
                const QRectF cell(kMargin + rowHeadWidth() + c * cw + kCellGap / 2.0, r.top() + 2.5,
                                  cw - kCellGap, r.height() - 5);
                const bool selected = item.key == m_selected;
                QPainterPath path;
                path.addRoundedRect(cell, 4, 4);
                if (selected)
                    p.fillPath(path, m_itemHighlight);
                else if (item.key == m_hoverKey)
                    p.fillPath(path, m_itemHighlight.lighter(170));
                p.setPen(selected ? m_itemHighlight.darker(130) : m_lineColor);
                p.drawPath(path);
                // A round mark, filled for the chosen item.
                const qreal radius = qMin(cell.height(), cell.width()) / 2.0 - 3;
                const QPointF centre = cell.center();
                p.setPen(QPen(selected ? Qt::white : m_lineColor.darker(140), 1.2));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(centre, radius, radius);
                if (selected) {
                    p.setBrush(Qt::white);
                    p.drawEllipse(centre, radius / 2, radius / 2);
                    p.setBrush(Qt::NoBrush);
                }
            }
            p.setPen(m_lineColor.lighter(110));
            p.drawLine(QPoint(kMargin, r.bottom()), QPoint(width - kMargin, r.bottom()));
            break;
        }
        case Kind::Close: {
            QFont link = small;
            link.setUnderline(true);
            p.setFont(link);
            p.setPen(hover ? QColor(0, 0, 200) : QColor(0, 0, 139));
            p.drawText(r, Qt::AlignCenter, m_closeText);
            p.setPen(m_lineColor);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            break;
        }
        }
    }
    // Where the keyboard is, while the gallery has the focus.
    const QRect focus = hasFocus() ? cursorRect() : QRect();
    if (!focus.isEmpty()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight).darker(140), 2));
        p.drawRect(QRectF(focus).adjusted(1, 1, -1, -1));
    }
}

void FormatsPicker::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Line* line = lineAt(int(event->position().y()) + verticalScrollBar()->value());
    if (!line)
        return;
    switch (line->kind) {
    case Kind::Group:
        m_cursor = Cursor{line->group, -1, 0};
        openGroup(line->group == m_open ? -1 : line->group);
        break;
    case Kind::Close:
        m_cursor = Cursor{line->group, -1, 0};
        openGroup(-1);
        break;
    case Kind::Cells: {
        const int item = cellAt(*line, int(event->position().x()));
        if (item >= 0) {
            const Item& chosen = m_groups[line->group].items[item];
            m_cursor = Cursor{line->group, line->row, int(m_groups[line->group].columns.indexOf(chosen.column))};
            clickItem(chosen.key);
        }
        break;
    }
    default:
        break;
    }
}

void FormatsPicker::mouseMoveEvent(QMouseEvent* event)
{
    const Line* line = lineAt(int(event->position().y()) + verticalScrollBar()->value());
    const int hoverLine = line ? static_cast<int>(line - m_lines.data()) : -1;
    QString hoverKey;
    if (line && line->kind == Kind::Cells) {
        const int item = cellAt(*line, int(event->position().x()));
        if (item >= 0)
            hoverKey = m_groups[line->group].items[item].key;
    }
    const bool pointing = line && (line->kind == Kind::Group || line->kind == Kind::Close || !hoverKey.isEmpty());
    viewport()->setCursor(pointing ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (hoverLine != m_hoverLine || hoverKey != m_hoverKey) {
        m_hoverLine = hoverLine;
        m_hoverKey = hoverKey;
        viewport()->update();
    }
}

void FormatsPicker::leaveEvent(QEvent* event)
{
    m_hoverLine = -1;
    m_hoverKey.clear();
    viewport()->update();
    QAbstractScrollArea::leaveEvent(event);
}

void FormatsPicker::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The lines' heights follow the width the names wrap at.
    layoutLines();
}

QRect FormatsPicker::groupRect(int index) const
{
    for (const Line& line : m_lines)
        if (line.kind == Kind::Group && line.group == index)
            return {0, line.top - verticalScrollBar()->value(), viewport()->width(), line.height};
    return {};
}

void FormatsPicker::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (m_filling || m_groups.empty() || !plain) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    placeCursor();
    const int g = m_cursor.group;
    const int row = m_cursor.row;
    const int rows = static_cast<int>(m_groups[g].rows.size());
    const int columns = static_cast<int>(m_groups[g].columns.size());
    const auto toRow = [&](int r) { moveCursor(Cursor{g, r, nearestColumn(g, r, m_cursor.column)}); };
    switch (event->key()) {
    case Qt::Key_Up:
        if (row < 0) {
            if (g > 0)
                openAtCursor(g - 1);
        } else if (row == 0) {
            moveCursor(Cursor{g, -1, m_cursor.column});
        } else {
            toRow(row - 1);
        }
        break;
    case Qt::Key_Down:
        if (row < 0) {
            if (g + 1 < GroupCount())
                openAtCursor(g + 1);
        } else if (row + 1 < rows) {
            toRow(row + 1);
        }
        break;
    case Qt::Key_Home:
        if (row < 0)
            openAtCursor(0);
        else
            toRow(0);
        break;
    case Qt::Key_End:
        if (row < 0)
            openAtCursor(GroupCount() - 1);
        else
            toRow(rows - 1);
        break;
    case Qt::Key_Right:
        if (row < 0) {
            if (m_open != g)
                openGroup(g);
            moveCursor(startCell(g));
        } else {
            for (int c = m_cursor.column + 1; c < columns; ++c)
                if (itemAt(g, row, c) >= 0) {
                    moveCursor(Cursor{g, row, c});
                    break;
                }
        }
        break;
    case Qt::Key_Left:
        if (row >= 0) {
            int to = -1;
            for (int c = m_cursor.column - 1; c >= 0 && to < 0; --c)
                if (itemAt(g, row, c) >= 0)
                    to = c;
            moveCursor(to >= 0 ? Cursor{g, row, to} : Cursor{g, -1, m_cursor.column});
        }
        break;
    case Qt::Key_Space:
        chooseAtCursor();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return chooses the design or style at the cursor and goes on, as the
        // window's default button does.
        chooseAtCursor();
        event->ignore();
        return;
    case Qt::Key_Escape:
        if (m_open < 0) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        m_cursor = Cursor{m_open, -1, 0};
        openGroup(-1);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void FormatsPicker::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    placeCursor();
    viewport()->update();
}

void FormatsPicker::placeCursor()
{
    if (m_cursor.group >= 0 || m_groups.empty() || m_filling)
        return;
    const auto chosen = m_keyIndex.constFind(m_selected);
    m_cursor = Cursor{chosen != m_keyIndex.constEnd() ? chosen->first : m_open >= 0 ? m_open : 0, -1, 0};
    scrollToCursor();
    viewport()->update();
}

void FormatsPicker::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

QString FormatsPicker::cursorKey() const
{
    const int item = m_cursor.row < 0 ? -1 : itemAt(m_cursor.group, m_cursor.row, m_cursor.column);
    return item < 0 ? QString() : m_groups[m_cursor.group].items[item].key;
}

int FormatsPicker::itemAt(int group, int row, int column) const
{
    if (group < 0 || group >= GroupCount())
        return -1;
    const Group& g = m_groups[group];
    if (row < 0 || row >= g.rows.size() || column < 0 || column >= g.columns.size())
        return -1;
    for (int i = 0; i < static_cast<int>(g.items.size()); ++i)
        if (g.items[i].row == g.rows.at(row) && g.items[i].column == g.columns.at(column))
            return i;
    return -1;
}

int FormatsPicker::nearestColumn(int group, int row, int column) const
{
    const int columns = static_cast<int>(m_groups[group].columns.size());
    for (int distance = 0; distance < columns; ++distance)
        for (int c : {column - distance, column + distance})
            if (itemAt(group, row, c) >= 0)
                return c;
    return -1;
}

FormatsPicker::Cursor FormatsPicker::startCell(int group) const
{
    const Group& g = m_groups[group];
    const auto chosen = m_keyIndex.constFind(m_selected);
    const Item* item = chosen != m_keyIndex.constEnd() && chosen->first == group ? &g.items[chosen->second]
                       : g.items.empty()                                          ? nullptr
                                                                                  : &g.items.front();
    if (!item)
        return Cursor{group, -1, 0};
    return Cursor{group, int(g.rows.indexOf(item->row)), int(g.columns.indexOf(item->column))};
}

void FormatsPicker::moveCursor(const Cursor& to)
{
    m_cursor = to;
    if (m_cursor.row >= 0 && m_cursor.column < 0)
        m_cursor.column = 0;
    scrollToCursor();
    viewport()->update();
}

void FormatsPicker::openAtCursor(int group)
{
    m_cursor = Cursor{group, -1, 0};
    openGroup(group);
}

bool FormatsPicker::chooseAtCursor()
{
    if (m_cursor.group < 0)
        return true;
    const Cursor cell = m_cursor.row < 0 ? startCell(m_cursor.group) : m_cursor;
    const int item = itemAt(cell.group, cell.row, cell.column);
    if (item < 0)
        return true;
    // A group chosen from its own line opens, so the choice shows.
    if (m_open != cell.group)
        openGroup(cell.group);
    const QString key = m_groups[cell.group].items[item].key;
    if (key == m_selected)
        return false;
    clickItem(key);
    scrollToCursor();
    return true;
}

QRect FormatsPicker::cursorRect() const
{
    const int offset = verticalScrollBar()->value();
    for (const Line& line : m_lines) {
        if (line.group != m_cursor.group)
            continue;
        if (m_cursor.row < 0 && line.kind == Kind::Group)
            return {0, line.top - offset, viewport()->width(), line.height};
        if (m_cursor.row >= 0 && line.kind == Kind::Cells && line.row == m_cursor.row) {
            const int cw = columnWidth(m_groups[line.group]);
            return {kMargin + rowHeadWidth() + m_cursor.column * cw + kCellGap / 2 - 1, line.top - offset + 1,
                    cw - kCellGap + 2, line.height - 2};
        }
    }
    return {};
}

void FormatsPicker::scrollToCursor()
{
    const QRect place = cursorRect();
    if (place.isEmpty())
        return;
    QScrollBar* bar = verticalScrollBar();
    if (place.top() < 0)
        bar->setValue(bar->value() + place.top());
    else if (place.bottom() > viewport()->height())
        bar->setValue(bar->value() + place.bottom() - viewport()->height() + 1);
}

QFont FormatsPicker::headFont(const Group& group) const
{
    QFont font = m_itemFont;
    font.setPointSizeF(m_itemFont.pointSizeF() * 0.8);
    // A word wider than its column would be cut: the headings get smaller, down to a
    // size still read comfortably; they wrap between words.
    const int room = columnWidth(group) - 4;
    for (const QString& text : group.columns)
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            while (font.pointSizeF() > 6.5 && QFontMetrics(font).horizontalAdvance(word) > room)
                font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

int FormatsPicker::headHeight(const Group& group) const
{
    QFont small = m_itemFont;
    small.setPointSizeF(m_itemFont.pointSizeF() * 0.8);
    QFont smallBold = small;
    smallBold.setBold(true);
    const QFont font = headFont(group);
    const int room = columnWidth(group) - 4;
    int tallest = 2 * QFontMetrics(small).height();
    for (const QString& text : group.columns)
        tallest = qMax(tallest, QFontMetrics(font)
                                    .boundingRect(QRect(0, 0, room, 100000),
                                                  Qt::AlignCenter | Qt::TextWordWrap, text)
                                    .height());
    return QFontMetrics(smallBold).height() + 4 + tallest + 6;
}

QRect FormatsPicker::columnHeadRect(int column) const
{
    if (m_open < 0 || column < 0 || column >= m_groups[m_open].columns.size())
        return {};
    const Group& g = m_groups[m_open];
    QFont smallBold = m_itemFont;
    smallBold.setPointSizeF(m_itemFont.pointSizeF() * 0.8);
    smallBold.setBold(true);
    const int over = QFontMetrics(smallBold).height() + 4;
    for (const Line& line : m_lines)
        if (line.kind == Kind::ColumnHeads && line.group == m_open) {
            const int top = line.top - verticalScrollBar()->value();
            const int cw = columnWidth(g);
            return {kMargin + rowHeadWidth() + column * cw + 2, top + over, cw - 4, line.height - over};
        }
    return {};
}

QFont FormatsPicker::columnHeadFont() const { return m_open < 0 ? QFont() : headFont(m_groups[m_open]); }
