#pragma once

#include "shell/UPanelFrame.h"

#include <functional>
#include <memory>
#include <vector>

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

    // The page's view, with the page a hidden panel left for its first showing brought in.
    HtmlView* browser() const;
    CLinkBehaviors* linkBehaviors() const { return m_router.get(); }

protected:
    // Makes the router (web, mail and resource links) and routes the view's clicks to it.
    void makeRouter();
    void setLoader(std::shared_ptr<IHtmlResLoader> loader);
    void layoutInner(int width, int height) override;
    void showEvent(QShowEvent* event) override;
    // Runs the work now, or, while the panel has been hidden since it was made, at its first
    // showing or first call to browser(): a page nobody opens costs nothing at start. Work
    // of the same name left before replaces the earlier, keeping its place.
    void whenSeen(const char* name, std::function<void()> work);

    std::shared_ptr<CLinkBehaviors> m_router;
    std::shared_ptr<IHtmlResLoader> m_loader;

private:
    HtmlView* m_browser;
    mutable std::vector<std::pair<const char*, std::function<void()>>> m_unseen;
    mutable bool m_seen = false;
};
