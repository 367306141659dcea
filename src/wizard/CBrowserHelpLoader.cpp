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
        CTipOfTheDay tips;
        tips.loadTips(kTips);
        // One tip per showing of the page: the next one shows the next time.
        const auto tip = tips.tipText();
        const CString encoded(tip ? GString::htmlEncode(tip->Text()) : QString());
        CPictureTableLoader::Create(browser);
        if (browser)
            browser->loadHtml(helpPage(encoded.SubField(QStringLiteral("t")), encoded.SubField(QStringLiteral("a"))));
    });
}
