#pragma once

#include <QObject>
#include <QPointer>
#include <map>
#include <memory>

class CDispatchesModel;
class CToolbarAction;
class EditorTab;
class QAction;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class QWidget;

// The command bars of one editor tab: its menu bar, toolbar and pop-up menu,
// built from the command table with the edition's switches, and three maps from
// command id to toolbar action. A pick runs the menu map's command when the menu
// bar holds a visible control of the same kind and id, else the toolbar's, else
// the pop-up's; before a bar shows its controls every map's rule refreshes them.
class CEditorPanelToolbarPresenter : public QObject {
    Q_OBJECT
public:
    // Control kinds: a plain command, a sub-menu, a command that drops a sub-menu down.
    enum ControlType { Command = 1, SubMenu = 2, DropDown = 3 };
    enum Bar { MenuBar, Toolbar, PopUp };

    explicit CEditorPanelToolbarPresenter(QObject* parent = nullptr);
    ~CEditorPanelToolbarPresenter() override;

    // Keeps the tab, prepares it and takes its command-bar container.
    void Create(EditorTab* tab);
    // Builds the bars and then the maps; reads the edition's switches once.
    void displayThis(CDispatchesModel* model);

    void showPopUpBar();

    // A pick of the control: runs the one command it stands for.
    void execute(QAction* control);
    // Runs the rules of every map whose bar holds a control of the control's kind and
    // id, shown or hidden.
    void update(QAction* control);
    // Refreshes every control of the bar.
    void updateBar(Bar bar);

    QMenuBar* menuBar() const;
    QToolBar* toolbar() const;
    QMenu* popUpBar() const;
    // The bar's control of the id, searching sub-menus; none when the bar lacks it.
    QAction* control(Bar bar, qint32 id) const;
    // The map's toolbar action of the id, or none.
    std::shared_ptr<CToolbarAction> entry(Bar bar, qint32 id) const;

    static qint32 controlId(const QAction* control);
    static int controlType(const QAction* control);

private:
    struct Entry {
        std::shared_ptr<CToolbarAction> action;
        QPointer<QAction> control;
        bool pending = false;
    };
    using Map = std::map<qint32, Entry>;

    void initCommandBars();
    void makeMenuBar();
    void makeToolbar();
    void makePopUpToolbar();
    void makeActionMaps();
    void makeActionMap(Bar bar, QChar letter);

    QAction* makeMenu(qint32 id);
    QAction* makeMenuItem(QAction* parent, qint32 id, bool group, int type = Command);
    QAction* makeButton(qint32 id, bool group, int type = Command);
    QAction* makePopupItem(QAction* parent, qint32 id, bool group, int type = Command);
    // Appends a command or a sub-menu to the menu, after a separator when it starts a group.
    QAction* addToMenu(QMenu* menu, qint32 id, bool group, int type);
    void tag(QAction* control, qint32 id, int type);
    void watchMenu(QMenu* menu);

    QWidget* barOf(Bar bar) const;
    Map& mapOf(Bar bar);
    const Map& mapOf(Bar bar) const;
    QAction* findVisible(Bar bar, int type, qint32 id) const;
    // The entry a pick of the control runs, by the bars' order.
    const Entry* resolve(QAction* control) const;

    QPointer<EditorTab> m_tab;
    QPointer<CDispatchesModel> m_model;
    QPointer<QMenuBar> m_menuBar;
    QPointer<QToolBar> m_toolbar;
    QPointer<QMenu> m_popup;
    QTimer* m_updateTimer = nullptr;
    Map m_menuMap;
    Map m_toolbarMap;
    Map m_popupMap;
};
