#include "shell/UHtmlPanel.h"

#include "core/ErrorGuard.h"
#include "widgets/html/CLinkBehaviors.h"
#include "widgets/html/HtmlView.h"
#include "widgets/html/IHtmlResLoader.h"

#include <cstring>
#include <utility>

UHtmlPanel::UHtmlPanel(const char* className, QWidget* parent) : UPanelFrame(className, parent)
{
    m_browser = new HtmlView(picContainer());
    m_browser->setObjectName(QStringLiteral("browser"));
}

// The router goes first: it stops listening to the view.
UHtmlPanel::~UHtmlPanel() { m_router.reset(); }

void UHtmlPanel::makeRouter()
{
    guarded(m_className, "initBehaviors", [&] {
        m_router = std::make_shared<CLinkBehaviors>();
        m_router->attach(m_browser);
    });
}

HtmlView* UHtmlPanel::browser() const
{
    if (!m_seen && !m_unseen.empty()) {
        m_seen = true;
        for (const auto& [name, work] : std::exchange(m_unseen, {}))
            work();
    }
    return m_browser;
}

void UHtmlPanel::whenSeen(const char* name, std::function<void()> work)
{
    // Only a panel hidden on purpose waits: one made to be shown is seen at once.
    if (m_seen || !isHidden() || !testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        work();
        return;
    }
    for (auto& [earlier, left] : m_unseen)
        if (std::strcmp(earlier, name) == 0) {
            left = std::move(work);
            return;
        }
    m_unseen.emplace_back(name, std::move(work));
}

void UHtmlPanel::showEvent(QShowEvent* event)
{
    browser();
    m_seen = true;
    UPanelFrame::showEvent(event);
}

void UHtmlPanel::setLoader(std::shared_ptr<IHtmlResLoader> loader)
{
    guarded(m_className, "Loader", [&] {
        m_loader = std::move(loader);
        if (m_loader)
            whenSeen("loader", [this, loader = m_loader] {
                guarded(m_className, "Loader", [&] { loader->Create(m_browser); });
            });
    });
}

void UHtmlPanel::layoutInner(int width, int height) { m_browser->setGeometry(0, 0, width, height); }
