#pragma once

#include <QIcon>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QScrollArea>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class TaskPanel;
class TaskPanelGroup;

// One entry of a task-panel group: a link that can be clicked, a plain text, or
// a hosted control under a caption.
class TaskPanelItem : public QWidget {
    Q_OBJECT
public:
    enum Kind { Link, Text, Control };

    TaskPanelItem(Kind kind, qint32 id, const QString& caption, TaskPanelGroup* group);

    Kind kind() const { return m_kind; }
    qint32 id() const { return m_id; }
    QString caption() const;
    void setCaption(const QString& caption);
    void setIcon(const QIcon& icon);
    TaskPanelGroup* group() const { return m_group; }
    // The hosted control of a control item (none for the others).
    QWidget* control() const { return m_control; }
    void setControl(QWidget* control);
    void setItemMargins(const QMargins& margins);
    // Visible as the panel shows it (independent of whether the panel is on screen).
    bool itemVisible() const { return !isHidden(); }

signals:
    void clicked(TaskPanelItem* item);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Return, Enter and Space follow a link, as a click does.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateLook();

    Kind m_kind;
    qint32 m_id;
    TaskPanelGroup* m_group;
    QLabel* m_icon = nullptr;
    QLabel* m_text = nullptr;
    QWidget* m_control = nullptr;
    QVBoxLayout* m_outer = nullptr;
    bool m_hover = false;
};

// A group of items with a caption bar that folds the group away and back.
class TaskPanelGroup : public QWidget {
    Q_OBJECT
public:
    TaskPanelGroup(qint32 id, const QString& caption, TaskPanel* panel);

    qint32 id() const { return m_id; }
    QString caption() const { return m_caption; }
    void setIcon(const QIcon& icon);
    // The highlighted look: the group the user should start from.
    bool special() const { return m_special; }
    void setSpecial(bool special);
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    TaskPanelItem* addLinkItem(qint32 id, const QString& caption);
    TaskPanelItem* addTextItem(qint32 id, const QString& caption);
    TaskPanelItem* addControlItem(qint32 id, const QString& caption, QWidget* control);
    QList<TaskPanelItem*> items() const { return m_items; }
    // The first item with that id, or none.
    TaskPanelItem* findItem(qint32 id) const;
    TaskPanel* panel() const { return m_panel; }
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TaskPanelItem* add(TaskPanelItem* item);

    qint32 m_id;
    QString m_caption;
    QIcon m_icon;
    bool m_special = false;
    bool m_expanded = true;
    TaskPanel* m_panel;
    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;
    QList<TaskPanelItem*> m_items;
};

// A column of link groups, the user's road into the program's features.
class TaskPanel : public QScrollArea {
    Q_OBJECT
public:
    explicit TaskPanel(QWidget* parent = nullptr);

    TaskPanelGroup* addGroup(qint32 id, const QString& caption);
    QList<TaskPanelGroup*> groups() const { return m_groups; }
    TaskPanelGroup* findGroup(qint32 id) const;
    // The first item with that id in any group, or none.
    TaskPanelItem* findItem(qint32 id) const;
    QSize iconSize() const { return m_iconSize; }
    void setIconSize(const QSize& size) { m_iconSize = size; }
    // Margins around the groups and the space between them (pixels).
    void setGroupMargins(const QMargins& margins, int spacing);
    // The icon of a group or item by its id (empty when none is set).
    QIcon icon(qint32 id) const;
    void setIcon(qint32 id, const QIcon& icon);

signals:
    void itemClick(TaskPanelItem* item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_column;
    QVBoxLayout* m_columnLayout;
    QList<TaskPanelGroup*> m_groups;
    QSize m_iconSize{24, 24};
    QHash<qint32, QIcon> m_icons;
};
