#pragma once

#include "shell/UHtmlPanel.h"

class IHtmLayoutBehavior;

// A general HTML page of the main window: its loader brings the page, its router takes the links.
class UBrowserPanel : public UHtmlPanel {
    Q_OBJECT
public:
    explicit UBrowserPanel(QWidget* parent = nullptr);

    // Keeps the loader and binds it to the view; page loaders show their page now.
    void setLoader(std::shared_ptr<IHtmlResLoader> loader) { UHtmlPanel::setLoader(std::move(loader)); }
    const std::shared_ptr<IHtmlResLoader>& Loader() const { return m_loader; }
    // Makes the router on first need, then registers the behaviour under the key.
    void addBehavior(const QString& sProtocol, const std::shared_ptr<IHtmLayoutBehavior>& rBehavior);

    void Create(const ObjectRef& model, const QString& caption) override;
    void displayThis(const ObjectRef& model);

    static void registerControl();

private:
    std::weak_ptr<IObject> m_model;
};
