#include "wizard/CResumeInfoLoader.h"

#include "core/ErrorGuard.h"
#include "widgets/html/HtmlView.h"
#include "wizard/GHelp.h"

namespace {
// What a résumé holds, then what it holds at the start of a working life, after a
// long one and on a change of sector: the help pages of the new-résumé wizard.
constexpr int kResumeTopics[] = {316, 315, 317, 318};
constexpr int kHelpTemplate = 301;
constexpr int kHelpStyleSheet = 300;
} // namespace

CResumeInfoLoader::CResumeInfoLoader() : CPictureTableLoader("CResumeInfoLoader", {}, 0, kHelpStyleSheet) {}

QString CResumeInfoLoader::page()
{
    QString body;
    for (const int topic : kResumeTopics)
        body += GHelp::getHelpString(topic);
    return GHelp::getAdviceStringUsingTemplate(body, kHelpTemplate);
}

void CResumeInfoLoader::Create(HtmlView* browser)
{
    guarded("CResumeInfoLoader", "IHtmlResLoader_Create", [&] {
        CPictureTableLoader::Create(browser);
        if (browser)
            browser->loadHtml(page());
    });
}
