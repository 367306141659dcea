#pragma once

#include "editor/IEditorPanel.h"
#include "shell/CPanelCaption.h"
#include "shell/IDynamicUserControl.h"
#include "shell/IPanel.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class CDispatchesModel;
class CRegistry;
class QLabel;
class QTabWidget;

// The editor's panel: the active dispatch's résumé and cover letter, each on a
// tab of its own. It keeps no document: both tabs follow the dispatches model,
// and the panel's caption names the open dispatch. The tabs are made when the
// panel first shows or is first asked for them (they then load the open dispatch).
class UEditorPanel : public QWidget, public IPanel, public IDynamicUserControl, public IEditorPanel {
    Q_OBJECT
public:
    explicit UEditorPanel(QWidget* parent = nullptr);
    ~UEditorPanel() override;

    // Shows the cover-letter tab only where the edition says so.
    void Create();
    void displayThis(const ObjectRef& aModel);

    // Tab 0 the résumé's, any other the cover letter's: its title, ":  ", the text and five blanks.
    void setTabCaption(qint32 eTab, const QString& sCaption);
    QString TabCaption(qint32 eTab) const;
    EditorTab* resumeEditor();
    EditorTab* coverLetterEditor();
    bool ShowCoverLetterTab() const;
    void setShowCoverLetterTab(bool value);
    QTabWidget* tabControl();
    // The caption strip's text.
    QString caption() const { return m_caption.Text(); }

    // IPanel
    float Width() override;
    void Create(const ObjectRef& model, const QString& caption) override;
    void attach(QWidget* container) override;
    void detach() override;
    void resize(QWidget* container) override;
    bool isEditor() override { return true; }
    QWidget* TxText() override;
    ObjectRef TxTextFormat() override;
    bool isDBView() override { return false; }
    bool isDBSearchView() override { return false; }
    void Display() override { show(); }
    bool visible() override { return isVisible(); }
    void subscribe(IPanelObserver* observer) override { m_observer = observer; }

    // IDynamicUserControl
    QWidget* Extender() override { return this; }
    void setParent(QWidget* container) override { QWidget::setParent(container); }

    // IEditorPanel
    bool isShown() override { return isVisible(); }
    EditorTab* Editor() override;
    TxTextControl* ActiveTxText() override;
    TxTextControl* TxTextOf(int docType) override;

    // Registers the panel's class and installs the editor's host.
    static void registerControl();
    // Answers the editor's questions to the main window and gives the editor's
    // bars the main window's own commands (full screen).
    static void installEditorHost();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void makeTabs();
    void initGUI();
    void setCaption();
    void layoutContent();
    void showFullScreenTip();

    QLabel* m_captionBar;
    QTabWidget* m_tabControl;
    EditorTab* m_resumeTab = nullptr;
    EditorTab* m_coverLetterTab = nullptr;
    // What the tabs take when they are made.
    QString m_tabTexts[2];
    bool m_showCoverLetterTab = true;
    CPanelCaption m_caption;
    QString m_baseCaption;
    std::shared_ptr<CDispatchesModel> m_model;
    std::unique_ptr<CRegistry> m_registry;
    // The full-screen tip shows once a run, the first time the editor opens.
    bool m_tipShown = false;
    IPanelObserver* m_observer = nullptr;
    QList<QMetaObject::Connection> m_connections;
};
