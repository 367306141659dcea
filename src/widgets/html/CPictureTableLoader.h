#pragma once

#include "widgets/html/IHtmlResLoader.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <utility>
#include <vector>

struct HtmlLoadRequest;

// A page's loader: answers the view's picture requests from a fixed table of file
// names (exact, with case; the folder part of the address plays no role) to IMAGE
// resources, read again at every request. Style sheets are answered only when the
// loader has one; a page id makes Create load that page into the view. A resource
// root names the folder of another product's resources ("tolvanter/").
class CPictureTableLoader : public QObject, public IHtmlResLoader {
    Q_OBJECT
public:
    using Table = std::vector<std::pair<QString, int>>;

    CPictureTableLoader(const char* className, Table table, int pageId = 0, int styleSheetId = 0,
                        QString resourceRoot = QString());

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
    QString m_root;
    QPointer<HtmlView> m_browser;
};

// The loaders of this product's pages.
namespace GHtmlResLoaders {
std::shared_ptr<CPictureTableLoader> makeStartHereLoader();
std::shared_ptr<CPictureTableLoader> makeCareerLogLoader();
std::shared_ptr<CPictureTableLoader> makeCreateResumesLoader();
std::shared_ptr<CPictureTableLoader> makeWhatIsCareerLogLoader();
std::shared_ptr<CPictureTableLoader> makeOnlineDegreeLoader();
// The sibling product's pages: its own pictures and style sheet.
std::shared_ptr<CPictureTableLoader> makeStartHereLoaderTolvanter();
std::shared_ptr<CPictureTableLoader> makeCareerLogLoaderTolvanter();
std::shared_ptr<CPictureTableLoader> makeCreateResumesLoaderTolvanter();
std::shared_ptr<CPictureTableLoader> makeWhatIsCareerLogLoaderTolvanter();
// The folder of the sibling product's resources, before the resource type.
inline constexpr const char* kTolvanterResources = "tolvanter/";
} // namespace GHtmlResLoaders
