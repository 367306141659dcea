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

    std::vector<Group> m_groups;
    QHash<QString, int> m_groupIndex;
    QHash<QString, std::pair<int, int>> m_keyIndex; // key → group, item
    std::vector<Line> m_lines;
    int m_itemCount = 0;
    int m_rowHeadWidth = 0;
    int m_open = -1;
    bool m_filling = false;
    QString m_selected;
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
