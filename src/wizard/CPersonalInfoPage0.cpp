#include "wizard/CPersonalInfoPage0.h"

#include "controls/GForms.h"
#include "core/GString.h"
#include "widgets/html/HtmlView.h"
#include "wizard/GHelp.h"

#include <QTextBrowser>
#include <QVBoxLayout>

CPersonalInfoPage0::CPersonalInfoPage0() : CPersonalInfoPageBase(QStringLiteral("CPersonalInfoPage0"), 41007) {}

void CPersonalInfoPage0::buildForm(QWidget* form)
{
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* browser = new HtmlView(form);
    browser->setObjectName(QStringLiteral("browser"));
    browser->setProperty(GForms::kTagProperty, QStringLiteral("325"));
    QObject::connect(browser, &HtmlView::OnLoadData, browser, [](HtmlLoadRequest* request) {
        if (request->url == QLatin1String("res:300")) {
            request->data = GString::rcBytes(300, QStringLiteral("css"));
            request->answered = true;
        }
    });
    layout->addWidget(browser);
    // Shown whole, the text is no Tab stop: the page opens on "Siguiente" and Return goes on.
    GForms::tabStopWhileScrolling(browser->textBrowser());
    browser->loadHtml(GHelp::getHelpStringUsingTemplate(326, 301));
}
