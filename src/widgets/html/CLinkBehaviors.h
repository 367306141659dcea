#pragma once

#include "widgets/html/IHtmLayoutBehavior.h"

#include <QMetaObject>
#include <QPointer>
#include <map>
#include <memory>

// Routes a page's link clicks: the key of an href is the first of "res", "https", "http",
// "ftp" and "mailto" it begins with (exact case), else the whole href; the behaviour
// registered under the key gets the click. An href without one is handed to the desktop,
// which opens only web and mail addresses and the program's own files.
class CLinkBehaviors : public IHtmLayoutBehavior, public std::enable_shared_from_this<CLinkBehaviors> {
public:
    // Registers "res" and one shared behaviour for "http", "https" and "mailto".
    CLinkBehaviors();
    ~CLinkBehaviors() override;

    // A key already registered keeps its first behaviour.
    void addBehavior(const QString& sProtocol, const std::shared_ptr<IHtmLayoutBehavior>& rBehavior);
    std::shared_ptr<IHtmLayoutBehavior> behavior(const QString& key) const;
    static QString getKey(const QString& href);

    // Takes the clicks of the view's pages from now on (a second call moves it to that view).
    void attach(HtmlView* view);

    void OnEvent(HtmlView* element, const QString& href, int eventType, bool& handled) override;

private:
    std::map<QString, std::shared_ptr<IHtmLayoutBehavior>> m_behaviors;
    QPointer<HtmlView> m_view;
    QMetaObject::Connection m_connection;
};

// Opens web and mail links with the desktop, owned by the page's window.
class CUrlLinkBehavior : public IHtmLayoutBehavior {
public:
    void OnEvent(HtmlView* element, const QString& href, int eventType, bool& handled) override;
};

// Loads the "html" resource numbered after the href's last ":" into its view.
class CResLinkBehavior : public IHtmLayoutBehavior {
public:
    void Create(HtmlView* rBrowser);
    void OnEvent(HtmlView* element, const QString& href, int eventType, bool& handled) override;

private:
    QPointer<HtmlView> m_browser;
};
