#include "wizard/CPersonalInfoPage0.h"

#include "controls/GForms.h"
#include "core/GString.h"
#include "widgets/html/HtmlView.h"
#include "wizard/GHelp.h"

#include <QScrollBar>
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
    // The text is a Tab stop only while it is longer than the page (the arrows
    // scroll it then): otherwise the page starts on "Siguiente" and Return goes on.
    QTextBrowser* text = browser->textBrowser();
    const auto stopWhenScrolling = [text] {
        text->setFocusPolicy(text->verticalScrollBar()->maximum() > 0 ? Qt::StrongFocus : Qt::NoFocus);
    };
    QObject::connect(text->verticalScrollBar(), &QScrollBar::rangeChanged, text, stopWhenScrolling);
    browser->loadHtml(GHelp::getHelpStringUsingTemplate(326, 301));
    stopWhenScrolling();
}
