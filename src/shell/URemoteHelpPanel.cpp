/*
 * Fetches a help page over the network, puts its HTML in the panel's browser, and supplies the
 * command that opens it. Create readies the link router; Refresh, run after each attach and by the
 * command, either starts an asynchronous request or installs the local help loader. A reply
 * reaches the browser later, from the event loop. The command finds its panel once, in its own
 * Create, and compares view states in exe to decide whether a reload is still needed.
 */
#include "shell/URemoteHelpPanel.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "shell/GAppParts.h"
#include "widgets/html/CLinkBehaviors.h"
#include "widgets/html/HtmlView.h"
#include "shell/CActionLinkBehaviors.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/GActions.h"
#include "shell/GDynamicControls.h"
#include "shell/IAppPresenter.h"
#include "wizard/CBrowserHelpLoader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

URemoteHelpPanel::URemoteHelpPanel(QWidget* parent) : UHtmlPanel("URemoteHelpPanel", parent) {}

void URemoteHelpPanel::Create(const ObjectRef& model, const QString& caption)
{
    guarded(m_className, "IPanel_Create", [&] {
        m_model = model;
        displayThis(model);
        initCaption(caption);
    });
}

void URemoteHelpPanel::displayThis(const ObjectRef&)
{
    guarded(m_className, "IValuePresenter_displayThis", [&] {
        // The router doubles as the "already done" mark, so a repeated call adds no second
        // behavior.
        if (m_router)
            return;
        makeRouter();
        m_router->addBehavior(QStringLiteral("code:debugInfo"), std::make_shared<CDebugInfoBehavior>());
    });
}

QString URemoteHelpPanel::HelpUrl() const { return GString::rcString(40000); }

void URemoteHelpPanel::Refresh()
{
    guarded(m_className, "Refresh", [&] {
        const QUrl address(HelpUrl());
        const QString scheme = address.scheme().toLower();
        // An empty or relative address has no scheme and so takes this branch too.
        if (!address.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))) {
            // No web address to show: the program's own help page stands in.
            setLoader(std::make_shared<CBrowserHelpLoader>());
            return;
        }
        // Made at the first web load and reused; as a child of the panel it is destroyed with it.
        if (!m_network)
            m_network = new QNetworkAccessManager(this);
        QNetworkRequest request(address);
        // Redirects are followed, but not from https down to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply* reply = m_network->get(request);
        // With the panel as context, a reply that ends after the panel is gone calls nothing.
        // After an error the browser keeps what it showed.
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            reply->deleteLater();
            if (reply->error() == QNetworkReply::NoError)
                browser()->loadHtml(QString::fromUtf8(reply->readAll()));
        });
    });
}

void URemoteHelpPanel::registerControl()
{
    GDynamicControls::registerControl(QStringLiteral("Pondril.URemoteHelpPanel"),
                                      [](QWidget* parent) -> QWidget* { return new URemoteHelpPanel(parent); });
}

void CRemoteHelpDisplayer::Create(const QVariant&)
{
    guarded("CRemoteHelpDisplayer", "IAction_Create", [&] {
        m_stateChanger = GActions::makeAppViewStateChanger(7);
        const auto presenter = GAppParts::presenter();
        if (presenter && presenter->PanelsPresenter())
            m_panel = dynamic_cast<URemoteHelpPanel*>(presenter->PanelsPresenter()->Panels()->Panel(7).get());
    });
}

void CRemoteHelpDisplayer::exe()
{
    guarded("CRemoteHelpDisplayer", "IAction_exe", [&] {
        // Coming from another view state the attach has just loaded the page; load it once, not twice.
        const auto presenter = GAppParts::presenter();
        // Read before the state changer runs: afterwards the state could be 7 in both cases, and
        // the two could not be told apart.
        const bool shown = presenter && presenter->State() == 7;
        if (m_stateChanger)
            m_stateChanger->exe();
        if (m_panel && shown)
            m_panel->Refresh();
    });
}
