#pragma once

#include "core/CStateMachine.h"
#include "shell/UPanelFrame.h"

#include <QMetaObject>

class CDispatchesModel;
class CLinkBehaviors;
class HtmlView;
class HyperLabel;
class IHtmlResLoader;
class QTabWidget;
class UResumeViewer;

// The manage tab: the list of résumés with their previews and the instructions, which
// the user folds and unfolds (the choice lasts from one run to the next).
class CManageResumesTab : public QWidget {
    Q_OBJECT
public:
    explicit CManageResumesTab(QWidget* parent = nullptr);
    ~CManageResumesTab() override;

    void loadTab();
    void loadResumes();
    void setInstructions(const QString& InstructionsTitle, const QString& Instructions);
    // 1 instructions shown, 2 folded.
    qint32 InstructionsState() const { return m_rInstructions.State(); }
    void toggleInstructions();

    // The preview's zoom in percent for a screen of that width in pixels.
    static int getResumePreviewZoom(int screenWidth);

    UResumeViewer* ResumeViewer() const { return m_viewer; }
    HyperLabel* hlbInstructions() const { return m_hlbInstructions; }
    HyperLabel* hlbToggle() const { return m_hlbToggle; }

signals:
    void OnResumeEdit(const QString& name, const QString& path);
    void OnResumeDeleteQuery(bool& Cancel, const QString& name);
    void OnResumeDelete(const QString& name, const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void init();
    void afterStateChange(qint32 state);
    void layoutTab();

    CStateMachine m_rInstructions;
    int m_stateHandler = 0;
    bool m_tabLoaded = false;
    HyperLabel* m_hlbInstructions;
    HyperLabel* m_hlbToggle;
    UResumeViewer* m_viewer;
};

// The create tab: the page with the three ways of starting a new résumé.
class CCreateResumesTab : public QWidget {
    Q_OBJECT
public:
    explicit CCreateResumesTab(QWidget* parent = nullptr);
    ~CCreateResumesTab() override;

    void loadTab();
    HtmlView* browser() const { return m_browser; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    HtmlView* m_browser;
    std::shared_ptr<IHtmlResLoader> m_loader;
    std::shared_ptr<CLinkBehaviors> m_router;
};

// The résumés panel: the user's résumés (open, delete) and the ways to create one. It also
// answers, for the whole program, whether the open résumé is saved before it is closed,
// from the start; its tabs are made when it first shows.
class UResumesPanel : public UPanelFrame {
    Q_OBJECT
    // The résumés commands choose the tab through this property.
    Q_PROPERTY(qint32 CurrentTab READ CurrentTab WRITE setCurrentTab)
public:
    explicit UResumesPanel(QWidget* parent = nullptr);
    ~UResumesPanel() override;

    void Create(const ObjectRef& model, const QString& caption) override;
    void displayThis(const ObjectRef& model);

    qint32 CurrentTab() const;
    void setCurrentTab(qint32 value);
    void ResumeInstructions(const QString& InstructionsHeader, const QString& Instructions);

    // The tabs are made when the panel first shows or is first asked for them.
    CManageResumesTab* ManageTab();
    CCreateResumesTab* CreateTab();
    QTabWidget* tabContainer() const { return m_tabContainer; }

    static void registerControl();

protected:
    void afterAttach() override;
    void layoutInner(int width, int height) override;

private:
    void makeTabs();
    void onResumeEdit(const QString& name);
    void onResumeDeleteQuery(bool& Cancel, const QString& name);
    void onResumeDelete();
    void onQuerySaveBeforeClose(bool& GoAhead, bool& Cancel);
    void onBeforeRunningWizard(QObject* wizardController);
    void onBeforeRedisplayingHelpWindow(QObject* wizardController);

    std::shared_ptr<CDispatchesModel> m_rModel;
    QList<QMetaObject::Connection> m_modelConnections;
    QTabWidget* m_tabContainer;
    CManageResumesTab* m_rManageTab = nullptr;
    CCreateResumesTab* m_createTab = nullptr;
    bool m_tabsMade = false;
};
