#pragma once

#include "platform/html/IHtmlResLoader.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <utility>
#include <vector>

struct HtmlLoadRequest;

// A page's loader: answers the view's picture requests from a fixed table of file
// names (exact, with case; the folder part of the address plays no role) to IMAGE
// resources, read again at every request. Style sheets are answered only when the
// loader has one; a page id makes Create load that page into the view.
class CPictureTableLoader : public QObject, public IHtmlResLoader {
    Q_OBJECT
public:
    using Table = std::vector<std::pair<QString, int>>;

    CPictureTableLoader(const char* className, Table table, int pageId = 0, int styleSheetId = 0);

    void Create(HtmlView* browser) override;
    // The IMAGE number of the address's file name; 0 when the table has none.
    int imageFor(const QString& url) const;
    const char* ClassName() const { return m_className; }

private:
    void onLoadData(HtmlLoadRequest* request);

    const char* m_className;
    Table m_table;
    int m_pageId;
    int m_styleSheetId;
    QPointer<HtmlView> m_browser;
};

// The loaders of this product's pages.
namespace GHtmlResLoaders {
std::shared_ptr<CPictureTableLoader> makeStartHereLoader();
std::shared_ptr<CPictureTableLoader> makeCareerLogLoader();
std::shared_ptr<CPictureTableLoader> makeCreateResumesLoader();
std::shared_ptr<CPictureTableLoader> makeWhatIsCareerLogLoader();
std::shared_ptr<CPictureTableLoader> makeOnlineDegreeLoader();
} // namespace GHtmlResLoaders
