#pragma once

#include "widgets/html/IHtmlResLoader.h"

#include <QObject>
#include <QPointer>

struct HtmlLoadRequest;

// Answers an image box page's picture requests for "resid:" plus an IMAGE resource id.
class CImageBoxLoader : public QObject, public IHtmlResLoader {
    Q_OBJECT

public:
    void Create(HtmlView* browser) override;

    // The resource id of a picture address: the number after "resid:" in its last
    // "/"-piece (0 when no digits follow), or -1 when it is no "resid:" address.
    static qint32 resourceId(const QString& url);

private:
    void m_rBrowser_OnLoadData(HtmlLoadRequest* request);

    QPointer<HtmlView> m_rBrowser;
};
