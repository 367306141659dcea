/*
 * Fetches one tip when constructed, cuts it into text and author, and writes both into the help
 * page when Create is given a view. The base class answers for the two pictures, so this code only
 * supplies the page's HTML.
 */
#include "wizard/CBrowserHelpLoader.h"

#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "widgets/html/HtmlView.h"
#include "wizard/CTipOfTheDay.h"

namespace {
constexpr int kHelpPage = 385;
constexpr int kTips = 760;
} // namespace

CBrowserHelpLoader::CBrowserHelpLoader()
    : CPictureTableLoader("CBrowserHelpLoader",
                          Table{{QStringLiteral("bg002.gif"), 354}, {QStringLiteral("gradienth.gif"), 351}})
{
    guarded("CBrowserHelpLoader", "Class_Initialize", [&] {
        CTipOfTheDay tips;
        tips.loadTips(kTips);
        const auto tip = tips.tipText();
        // Without a tip the record is empty, and so are both parts.
        const CString encoded(tip ? GString::htmlEncode(tip->Text()) : QString());
        m_tipText = encoded.SubField(QStringLiteral("t"));
        m_tipAuthor = encoded.SubField(QStringLiteral("a"));
    });
}

QString CBrowserHelpLoader::helpPage(const QString& tipText, const QString& tipAuthor)
{
    return GString::replaceAll(GString::rcFile(kHelpPage, QStringLiteral("HTML")),
                               {QStringLiteral("${Tip.Text}"), QStringLiteral("${Tip.Author}")},
                               {tipText, tipAuthor});
}

void CBrowserHelpLoader::Create(HtmlView* browser)
{
    guarded("CBrowserHelpLoader", "IHtmlResLoader_Create", [&] {
        // The view must be bound before the page is loaded, because laying out the page asks for
        // the pictures the loader serves.
        CPictureTableLoader::Create(browser);
        if (browser)
            browser->loadHtml(helpPage(m_tipText, m_tipAuthor));
    });
}
