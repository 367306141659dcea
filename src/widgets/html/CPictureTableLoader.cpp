#include "widgets/html/CPictureTableLoader.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "widgets/html/HtmlView.h"
#include "services/GUrl.h"

CPictureTableLoader::CPictureTableLoader(const char* className, Table table, int pageId, int styleSheetId,
                                         QString resourceRoot)
    : m_className(className), m_table(std::move(table)), m_pageId(pageId), m_styleSheetId(styleSheetId),
      m_root(std::move(resourceRoot))
{
}

void CPictureTableLoader::Create(HtmlView* browser)
{
    guarded(m_className, "IHtmlResLoader_Create", [&] {
        if (m_browser)
            disconnect(m_browser, nullptr, this, nullptr);
        m_browser = browser;
        if (!browser)
            return;
        connect(browser, &HtmlView::OnLoadData, this, &CPictureTableLoader::onLoadData);
        if (m_pageId)
            browser->loadHtml(GString::rcFile(m_pageId, m_root + QStringLiteral("HTML")));
    });
}

int CPictureTableLoader::imageFor(const QString& url) const
{
    const QString name = GUrl::GetFilename(url);
    for (const auto& [file, id] : m_table)
        if (file == name)
            return id;
    return 0;
}

void CPictureTableLoader::onLoadData(HtmlLoadRequest* request)
{
    guarded(m_className, "m_rBrowser_OnLoadData", [&] {
        int id = 0;
        QString type;
        if (request->dataType == HtmlView::Style && m_styleSheetId) {
            id = m_styleSheetId;
            type = m_root + QStringLiteral("CSS");
        } else if (request->dataType == HtmlView::Image) {
            id = imageFor(request->url);
            type = m_root + QStringLiteral("IMAGE");
        }
        if (!id)
            return;
        if (GString::resourcePath(id, type).isEmpty())
            raiseError(vbObjectError + 1, QString::fromLatin1(m_className),
                       QStringLiteral("Resource %1 of type %2 not found").arg(id).arg(type));
        request->data = GString::rcBytes(id, type);
        request->answered = true;
    });
}

namespace GHtmlResLoaders {

std::shared_ptr<CPictureTableLoader> makeStartHereLoader()
{
    return std::make_shared<CPictureTableLoader>(
        "CStartHereLoader", CPictureTableLoader::Table{{QStringLiteral("bg002.gif"), 354},
                                                      {QStringLiteral("gradienth.gif"), 351},
                                                      {QStringLiteral("dt_tools.gif"), 373},
                                                      {QStringLiteral("CreateCareerLog.png"), 374},
                                                      {QStringLiteral("MyResumes.png"), 375}});
}

std::shared_ptr<CPictureTableLoader> makeCareerLogLoader()
{
    return std::make_shared<CPictureTableLoader>(
        "CCareerLogLoader", CPictureTableLoader::Table{{QStringLiteral("gradienth.gif"), 351},
                                                      {QStringLiteral("logo_esq.png"), 352},
                                                      {QStringLiteral("viewCareerLog.gif"), 353},
                                                      {QStringLiteral("bg002.gif"), 354},
                                                      {QStringLiteral("bullet.gif"), 364}});
}

std::shared_ptr<CPictureTableLoader> makeCreateResumesLoader()
{
    return std::make_shared<CPictureTableLoader>(
        "CCreateResumesLoader", CPictureTableLoader::Table{{QStringLiteral("bg002.gif"), 354},
                                                          {QStringLiteral("gradienth.gif"), 351},
                                                          {QStringLiteral("resume.png"), 365}});
}

std::shared_ptr<CPictureTableLoader> makeWhatIsCareerLogLoader()
{
    return std::make_shared<CPictureTableLoader>(
        "CWhatIsCareerLogLoader",
        CPictureTableLoader::Table{{QStringLiteral("bg002.gif"), 354},
                                   {QStringLiteral("gradienth.gif"), 351},
                                   {QStringLiteral("dt_tools.gif"), 373},
                                   {QStringLiteral("editcareerlog.png"), 384}},
        383);
}

std::shared_ptr<CPictureTableLoader> makeOnlineDegreeLoader()
{
    return std::make_shared<CPictureTableLoader>(
        "COnlineDegreeLoader",
        CPictureTableLoader::Table{{QStringLiteral("bg002.gif"), 354},
                                   {QStringLiteral("gradienth.gif"), 351},
                                   {QStringLiteral("dt_tools.gif"), 373},
                                   {QStringLiteral("3-graduates.png"), 381},
                                   {QStringLiteral("graduate-fist-up.png"), 382}},
        379);
}

namespace {

// Every page of the sibling product shares its style sheet and its pictures; the
// start page adds its two buttons.
std::shared_ptr<CPictureTableLoader> tolvanterLoader(const char* className, bool startPage)
{
    CPictureTableLoader::Table table{
        {QStringLiteral("mainN.jpg"), 359},    {QStringLiteral("main.jpg"), 360},  {QStringLiteral("lineL.jpg"), 361},
        {QStringLiteral("menu1.jpg"), 362},    {QStringLiteral("cap1.gif"), 363},  {QStringLiteral("bgRpt2.gif"), 364},
        {QStringLiteral("lineR.jpg"), 365},    {QStringLiteral("wel1.jpg"), 366},  {QStringLiteral("wel2.jpg"), 367},
        {QStringLiteral("pic1.jpg"), 368},     {QStringLiteral("line_bot.jpg"), 369},
        {QStringLiteral("footbg.gif"), 370},   {QStringLiteral("pic2.jpg"), 371},
    };
    if (startPage) {
        table.emplace_back(QStringLiteral("create_resume.png"), 372);
        table.emplace_back(QStringLiteral("edit_career.png"), 373);
    }
    return std::make_shared<CPictureTableLoader>(className, std::move(table), 0, 350,
                                                 QString::fromLatin1(kTolvanterResources));
}

} // namespace

std::shared_ptr<CPictureTableLoader> makeStartHereLoaderTolvanter()
{
    return tolvanterLoader("CStartHereLoaderTolvanter", true);
}

std::shared_ptr<CPictureTableLoader> makeCareerLogLoaderTolvanter()
{
    return tolvanterLoader("CCareerLogLoaderTolvanter", false);
}

std::shared_ptr<CPictureTableLoader> makeCreateResumesLoaderTolvanter()
{
    return tolvanterLoader("CCreateResumesLoaderTolvanter", false);
}

std::shared_ptr<CPictureTableLoader> makeWhatIsCareerLogLoaderTolvanter()
{
    return tolvanterLoader("CWhatIsCareerLogLoaderTolvanter", false);
}

} // namespace GHtmlResLoaders
