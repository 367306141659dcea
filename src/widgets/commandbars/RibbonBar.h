#pragma once

#include <QIcon>
#include <QMap>
#include <QString>
#include <QWidget>

class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

// A ribbon: an application button with its menu, tabs of captioned groups of large
// buttons, labels and hosted controls, and a status pane. Every control carries an id;
// a click reports it through Execute.
class RibbonBar : public QWidget {
    Q_OBJECT
public:
    explicit RibbonBar(QWidget* parent = nullptr);

    int addTab(const QString& caption);
    int tabCount() const;
    QString tabCaption(int index) const;
    int selectedTab() const;
    void selectTab(int index);

    // A captioned group at the end of the tab.
    QWidget* addGroup(int tab, const QString& caption, int id);
    QToolButton* addButton(QWidget* group, int id, const QString& caption, const QIcon& icon = QIcon(),
                           const QString& description = QString());
    QLabel* addLabel(QWidget* group, int id, const QString& caption);
    // Hosts the control in the group (it becomes the group's child).
    void addCustom(QWidget* group, int id, QWidget* control);

    QToolButton* applicationButton() const { return m_applicationButton; }
    QMenu* applicationMenu() const { return m_applicationMenu; }
    void addMenuButton(int id, const QString& caption, const QIcon& icon = QIcon());
    void addMenuSeparator();

    QLabel* statusPane() const { return m_statusPane; }
    // The control or menu entry of the id; none when the ribbon has none.
    QObject* control(int id) const { return m_controls.value(id); }
    // What a click on the control of the id does.
    void execute(int id) { emit Execute(id); }

signals:
    void Execute(int id);

private:
    QToolButton* m_applicationButton;
    QMenu* m_applicationMenu;
    QTabBar* m_tabs;
    QStackedWidget* m_pages;
    QLabel* m_statusPane;
    QMap<int, QObject*> m_controls;
    // The last control put on each tab's page: Tab goes through a page in the order its
    // controls were put there, whenever they were made.
    QMap<QWidget*, QWidget*> m_lastOnPage;

    void chainOnPage(QWidget* group, QWidget* control);
};
