#pragma once

#include "core/GVariant.h"

#include <QList>
#include <QString>
#include <memory>

class IAppViewObserver;
class IPanel;
class IView;
class IWindowLeaf;
class QIcon;
class QObject;
class QWidget;

// The main window as the rest of the program sees it: containers, texts and
// notices, the view state, full-screen mode and the wizards' window tree.
class IAppView : public virtual IObject {
public:
    virtual void addWindowLeaf(const std::shared_ptr<IWindowLeaf>& rLeaf) = 0;
    // Moves that window onto the main window's screen rectangle.
    virtual void coverMeWith(QWidget* window) = 0;
    virtual void displayWindowLeaf(const std::shared_ptr<IWindowLeaf>& rLeaf) = 0;
    virtual void displayWindowLeafs() = 0;
    // A new window tree rooted here with the wizard's window and its help window
    // as leaves, not shown yet. Source names the caller and is not used.
    virtual void setWindowTree(const QList<std::shared_ptr<IWindowLeaf>>& leaves, const QString& Source) = 0;
    virtual qint32 State() = 0;
    virtual void setState(qint32 value) = 0;
    // 0 normal, 1 full screen.
    virtual qint32 ViewMode() = 0;
    virtual void setViewMode(qint32 value) = 0;
    virtual QString Caption() = 0;
    virtual void setCaption(const QString& value) = 0;
    virtual IView* IViewInterface() = 0;
    virtual void subscribeMe(const std::shared_ptr<IAppViewObserver>& observer) = 0;
    virtual void setStatusMessage(const QString& text) = 0;
    virtual void setPopupMessage(const QString& text) = 0;
    // A new control of the registered kind under that name, or none.
    virtual QWidget* AddControl(const QString& TypeName, const QString& Name) = 0;
    virtual QWidget* panelsContainer() = 0;
    virtual QWidget* controlPanelContainer() = 0;
    virtual void setAppIcon(const QIcon& icon) = 0;
    // Starts the status clean-up and shows the window.
    virtual void Display() = 0;
    virtual QObject* toolbarIcons() = 0;
    // The control of that name as a panel; reported and none when there is none.
    virtual IPanel* Panel(const QString& PanelName) = 0;
    // The toolbar strip.
    virtual QWidget* Toolbars() = 0;
    // None in the classic window: the résumé combo lives on the task panel.
    virtual QWidget* ResumeCombo() = 0;
};
