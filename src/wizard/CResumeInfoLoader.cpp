#include "wizard/CResumeInfoLoader.h"

#include "core/ErrorGuard.h"
#include "widgets/html/HtmlView.h"
#include "wizard/GHelp.h"

namespace {
// What a résumé holds, then what it holds at the start of a working life, after a
// long one and on a change of sector: the wizard's advice, written for a page read
// on its own (the wizard's help speaks of the boxes beside it).
constexpr int kResumeAdvice = 390;
constexpr int kHelpTemplate = 301;
constexpr int kHelpStyleSheet = 300;
} // namespace

CResumeInfoLoader::CResumeInfoLoader() : CPictureTableLoader("CResumeInfoLoader", {}, 0, kHelpStyleSheet) {}

QString CResumeInfoLoader::page()
{
    return GHelp::getAdviceStringUsingTemplate(GHelp::getHelpString(kResumeAdvice), kHelpTemplate);
}

void CResumeInfoLoader::Create(HtmlView* browser)
{
    guarded("CResumeInfoLoader", "IHtmlResLoader_Create", [&] {
        CPictureTableLoader::Create(browser);
        if (browser)
            browser->loadHtml(page());
    });
}
