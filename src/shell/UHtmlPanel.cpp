#include "shell/UHtmlPanel.h"

#include "core/ErrorGuard.h"
#include "widgets/html/CLinkBehaviors.h"
#include "widgets/html/HtmlView.h"
#include "widgets/html/IHtmlResLoader.h"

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

void UHtmlPanel::setLoader(std::shared_ptr<IHtmlResLoader> loader)
{
    guarded(m_className, "Loader", [&] {
        m_loader = std::move(loader);
        if (m_loader)
            m_loader->Create(m_browser);
    });
}

void UHtmlPanel::layoutInner(int width, int height) { m_browser->setGeometry(0, 0, width, height); }
