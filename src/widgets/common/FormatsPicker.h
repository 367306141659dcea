#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// The theme gallery: a scrolling list of groups (one per theme), each opening
// into a grid of its items, one row per style and one column per emphasis.
// Items are plain records painted on demand, so thousands of them fill in an
// instant. A click on an item reports its three texts and its key.
// By keyboard: Up and Down go from group to group, opening each as a click does;
// Right goes into the open group's grid, where the arrows move between its
// items and Up from the first row or Left from the first column come back out;
// Space or Return choose (on a group, the item chosen in it before, else its
// first); Return then goes on to the window (its default button); Esc closes
// the group.
class FormatsPicker : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit FormatsPicker(QWidget* parent = nullptr);
    ~FormatsPicker() override;

    // Looks, set before Initialize.
    void setGroupFontBold(bool value) { m_groupBold = value; }
    void setBorderStyle(int value) { m_borderStyle = value; }
    void setGroupFontName(const QString& value) { m_groupFont.setFamily(value); }
    void setGroupFontSize(int value) { m_groupFont.setPointSize(value); }
    void setItemFontName(const QString& value) { m_itemFont.setFamily(value); }
    void setItemFontSize(int value) { m_itemFont.setPointSize(value); }
    void setLineColor(const QColor& value) { m_lineColor = value; }
    void setTextColor(const QColor& value) { m_textColor = value; }
    void setGroupHighlightColor(const QColor& value) { m_groupHighlight = value; }
    void setItemHighlightColor(const QColor& value) { m_itemHighlight = value; }
    void setColumnsPerGroup(int value) { m_columns = value; }
    void setCloseText(const QString& value) { m_closeText = value; }
    void setHeadingText(const QString& value) { m_headingText = value; }
    void setLoadingText(const QString& value) { m_loadingText = value; }
    void setColumnHeading(const QString& value) { m_columnHeading = value; }
    void setRowHeading(const QString& value) { m_rowHeading = value; }
    // Applies the looks.
    void Initialize();

    // Filling: Clear, then groups and items in the order they are shown, then EndUpdate.
    void Clear();
    void AddGroup(const QString& name);
    // An item of a group added before: its column text, its row text, the group and its key.
    void AddItem(const QString& column, const QString& row, const QString& group, const QString& key);
    void EndUpdate();
    void Refresh();

    int GroupCount() const { return static_cast<int>(m_groups.size()); }
    int ItemCount() const { return m_itemCount; }
    QStringList GroupNames() const;
    // The items of a group as their keys, in the order added.
    QStringList ItemKeys(const QString& group) const;
    // Opens a group (closing the open one), or closes it with -1.
    void openGroup(int index);
    int OpenGroup() const { return m_open; }
    // The line of a group in the viewport (empty for no such group); a long name
    // wraps, so the line is as high as the name needs at the gallery's width.
    QRect groupRect(int index) const;
    QFont groupFont() const { return m_groupFont; }
    // Selects the item and reports the click, as a mouse click on it does.
    bool clickItem(const QString& key);
    QString SelectedKey() const { return m_selected; }
    // Where the keyboard is: a group (-1 for none) and, inside its grid, a row and a
    // column (row -1 on the group's own line).
    int cursorGroup() const { return m_cursor.group; }
    int cursorRow() const { return m_cursor.row; }
    int cursorColumn() const { return m_cursor.column; }
    // The key of the item under the keyboard (empty on a group's line).
    QString cursorKey() const;
    // The heading of a column of the open group, where it is drawn in the viewport,
    // and the font it is drawn in (empty for no such column).
    QRect columnHeadRect(int column) const;
    QFont columnHeadFont() const;

signals:
    void OnItemClick(const QString& column, const QString& row, const QString& group, const QString& key);
    void OnError(const QString& description);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Item {
        QString column, row, key;
    };
    struct Group {
        QString name;
        std::vector<Item> items;
        QStringList rows, columns; // distinct texts in the order met
    };
    enum class Kind { Group, Heading, ColumnHeads, Cells, Close };
    struct Cursor {
        int group = -1;
        int row = -1; // -1: the group's own line
        int column = 0;
    };
    struct Line {
        Kind kind;
        int group;
        int row; // for Cells
        int top;
        int height;
    };
    void layoutLines();
    void updateScrollBar();
    const Line* lineAt(int y) const;
    // The item under a point of a Cells line; -1 for none.
    int cellAt(const Line& line, int x) const;
    int rowHeadWidth() const;
    int columnWidth(const Group& group) const;
    // The item at a row and column of a group; -1 for an empty cell.
    int itemAt(int group, int row, int column) const;
    // The cell of the item chosen in a group, else of its first item.
    Cursor startCell(int group) const;
    // The column nearest to the wanted one that holds an item in that row; -1 for none.
    int nearestColumn(int group, int row, int column) const;
    void moveCursor(const Cursor& to);
    // Puts the keyboard on the chosen item's group, else the open one, else the first.
    void placeCursor();
    // Opens a group as a click does, keeping the keyboard on its line.
    void openAtCursor(int group);
    // Chooses under the cursor; false when that is the item already chosen.
    bool chooseAtCursor();
    void scrollToCursor();
    // The place of the cursor in the viewport (empty when it is not on a drawn line).
    QRect cursorRect() const;
    // The column headings' font: the items' small font, smaller where a word would not fit its column.
    QFont headFont(const Group& group) const;
    int headHeight(const Group& group) const;

    std::vector<Group> m_groups;
    QHash<QString, int> m_groupIndex;
    QHash<QString, std::pair<int, int>> m_keyIndex; // key → group, item
    std::vector<Line> m_lines;
    int m_itemCount = 0;
    int m_rowHeadWidth = 0;
    int m_open = -1;
    bool m_filling = false;
    QString m_selected;
    Cursor m_cursor;
    int m_hoverLine = -1;
    QString m_hoverKey;

    bool m_groupBold = false;
    int m_borderStyle = 0;
    QFont m_groupFont;
    QFont m_itemFont;
    QColor m_lineColor = QColor(210, 210, 210);
    QColor m_textColor = Qt::black;
    QColor m_groupHighlight = QColor(190, 190, 0);
    QColor m_itemHighlight = QColor(0, 190, 190);
    int m_columns = 2;
    QString m_closeText, m_headingText, m_loadingText, m_columnHeading, m_rowHeading;
};
