#pragma once

#include "shell/UPanelFrame.h"

#include <memory>

class CLinkBehaviors;
class HtmlView;
class IHtmlResLoader;

// The frame of the main window's HTML panels: the panel frame with the page's HTML view
// filling its picture box, the page's loader and its link router.
class UHtmlPanel : public UPanelFrame {
    Q_OBJECT
public:
    UHtmlPanel(const char* className, QWidget* parent);
    ~UHtmlPanel() override;

    HtmlView* browser() const { return m_browser; }
    CLinkBehaviors* linkBehaviors() const { return m_router.get(); }

protected:
    // Makes the router (web, mail and resource links) and routes the view's clicks to it.
    void makeRouter();
    void setLoader(std::shared_ptr<IHtmlResLoader> loader);
    void layoutInner(int width, int height) override;

    std::shared_ptr<CLinkBehaviors> m_router;
    std::shared_ptr<IHtmlResLoader> m_loader;

private:
    HtmlView* m_browser;
};
