#include "widgets/html/CLinkBehaviors.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "widgets/html/HtmlView.h"
#include "services/GUrl.h"

CLinkBehaviors::CLinkBehaviors()
{
    guarded("CLinkBehaviors", "addUrlAndResBehaviors", [&] {
        addBehavior(QStringLiteral("res"), std::make_shared<CResLinkBehavior>());
        const auto url = std::make_shared<CUrlLinkBehavior>();
        addBehavior(QStringLiteral("http"), url);
        addBehavior(QStringLiteral("https"), url);
        addBehavior(QStringLiteral("mailto"), url);
    });
}

CLinkBehaviors::~CLinkBehaviors() { QObject::disconnect(m_connection); }

void CLinkBehaviors::addBehavior(const QString& sProtocol, const std::shared_ptr<IHtmLayoutBehavior>& rBehavior)
{
    guarded("CLinkBehaviors", "addBehavior", [&] {
        if (rBehavior)
            m_behaviors.emplace(sProtocol, rBehavior);
    });
}

std::shared_ptr<IHtmLayoutBehavior> CLinkBehaviors::behavior(const QString& key) const
{
    const auto it = m_behaviors.find(key);
    return it == m_behaviors.end() ? nullptr : it->second;
}

QString CLinkBehaviors::getKey(const QString& href)
{
    for (const char* scheme : {"res", "https", "http", "ftp", "mailto"})
        if (href.startsWith(QLatin1String(scheme)))
            return QString::fromLatin1(scheme);
    return href;
}

void CLinkBehaviors::attach(HtmlView* view)
{
    guarded("CLinkBehaviors", "attach", [&] {
        if (view == m_view)
            return;
        QObject::disconnect(m_connection);
        m_view = view;
        if (!view)
            return;
        // The router may go before the view: the click reaches it only while it lives.
        std::weak_ptr<CLinkBehaviors> weak = weak_from_this();
        m_connection = QObject::connect(view, &HtmlView::HyperlinkClick, view, [weak, view](const QString& href) {
            if (const auto router = weak.lock()) {
                bool handled = false;
                router->OnEvent(view, href, HyperlinkClick, handled);
            }
        });
    });
}

void CLinkBehaviors::OnEvent(HtmlView* element, const QString& href, int eventType, bool& handled)
{
    guarded("CLinkBehaviors", "IHtmLayoutBehavior_OnEvent", [&] {
        if (eventType != HyperlinkClick)
            return;
        if (const auto target = behavior(getKey(href))) {
            target->OnEvent(element, href, eventType, handled);
            return;
        }
        GUrl::RunUrl(href, nullptr);
        handled = true;
    });
}

void CUrlLinkBehavior::OnEvent(HtmlView* element, const QString& href, int eventType, bool& handled)
{
    guarded("CUrlLinkBehavior", "IHtmLayoutBehavior_OnEvent", [&] {
        if (eventType != HyperlinkClick)
            return;
        GUrl::RunUrl(href, element ? element->window() : nullptr);
        handled = true;
    });
}

void CResLinkBehavior::Create(HtmlView* rBrowser) { m_browser = rBrowser; }

void CResLinkBehavior::OnEvent(HtmlView*, const QString& href, int eventType, bool&)
{
    guarded("CResLinkBehavior", "IHtmLayoutBehavior_OnEvent", [&] {
        if (eventType != HyperlinkClick)
            return;
        bool ok = false;
        const int id = href.mid(href.lastIndexOf(QLatin1Char(':')) + 1).toInt(&ok);
        if (!ok)
            raiseError(13, QStringLiteral("CResLinkBehavior"), QStringLiteral("Not a resource number: ") + href);
        // Routers register this behaviour without a view; such a click has nowhere to go.
        if (m_browser)
            m_browser->loadHtml(GString::rcFile(id, QStringLiteral("HTML")));
    });
}
