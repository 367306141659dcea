#pragma once

#include "shell/CPanelCaption.h"
#include "shell/IDynamicUserControl.h"
#include "shell/IPanel.h"

#include <QWidget>
#include <memory>

class CLinkBehaviors;
class HtmlView;
class IHtmlResLoader;
class QLabel;

// The frame the main window's HTML panels share: a caption bar, a picture box and the
// page's HTML view filling it, with the panel answers of the frame.
class UHtmlPanel : public QWidget, public IPanel, public IDynamicUserControl {
    Q_OBJECT
public:
    UHtmlPanel(const char* className, QWidget* parent);
    ~UHtmlPanel() override;

    HtmlView* browser() const { return m_browser; }
    CLinkBehaviors* linkBehaviors() const { return m_router.get(); }
    QString caption() const { return m_captionText; }

    float Width() override;
    void attach(QWidget* container) override;
    void detach() override;
    void resize(QWidget* container) override;
    bool isEditor() override { return false; }
    QWidget* TxText() override { return nullptr; }
    ObjectRef TxTextFormat() override;
    bool isDBView() override { return false; }
    bool isDBSearchView() override { return false; }
    void Display() override { show(); }
    bool visible() override { return isVisible(); }
    void subscribe(IPanelObserver* observer) override { m_observer = observer; }

    QWidget* Extender() override { return this; }
    void setParent(QWidget* container) override { QWidget::setParent(container); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The caption strip (style 0) with the kept caption.
    void initCaption(const QString& caption);
    // Makes the router (web, mail and resource links) and routes the view's clicks to it.
    void makeRouter();
    void setLoader(std::shared_ptr<IHtmlResLoader> loader);
    virtual void afterAttach() {}

    const char* m_className;
    std::shared_ptr<CLinkBehaviors> m_router;
    std::shared_ptr<IHtmlResLoader> m_loader;

private:
    void layoutContent();

    QLabel* m_captionBar;
    QWidget* m_picContainer;
    HtmlView* m_browser;
    CPanelCaption m_caption;
    QString m_captionText;
    IPanelObserver* m_observer = nullptr;
};
