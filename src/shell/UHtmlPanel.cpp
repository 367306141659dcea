#include "shell/UHtmlPanel.h"

#include "controls/GUnits.h"
#include "core/ErrorGuard.h"
#include "platform/html/CLinkBehaviors.h"
#include "platform/html/HtmlView.h"
#include "platform/html/IHtmlResLoader.h"
#include "shell/CNullIPanel.h"

#include <QLabel>

UHtmlPanel::UHtmlPanel(const char* className, QWidget* parent)
    : QWidget(parent), m_className(className)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_captionBar = new QLabel(this);
    m_picContainer = new QWidget(this);
    m_picContainer->setObjectName(QStringLiteral("picContainer"));
    m_browser = new HtmlView(m_picContainer);
    m_browser->setObjectName(QStringLiteral("browser"));
}

// The router goes first: it stops listening to the view.
UHtmlPanel::~UHtmlPanel() { m_router.reset(); }

float UHtmlPanel::Width() { return float(GUnits::toTwipsX(width(), this)); }

ObjectRef UHtmlPanel::TxTextFormat() { return CNullIPanel().TxTextFormat(); }

void UHtmlPanel::initCaption(const QString& caption)
{
    guarded(m_className, "initCaption", [&] {
        m_captionText = caption;
        m_caption.Create(m_captionBar, caption, 0);
        setAccessibleName(caption);
    });
}

void UHtmlPanel::makeRouter()
{
    guarded(m_className, "initBehaviors", [&] {
        m_router = std::make_shared<CLinkBehaviors>();
        m_router->attach(m_browser);
    });
}

void UHtmlPanel::setLoader(std::shared_ptr<IHtmlResLoader> loader)
{
    guarded(m_className, "Loader", [&] {
        m_loader = std::move(loader);
        if (m_loader)
            m_loader->Create(m_browser);
    });
}

void UHtmlPanel::attach(QWidget* container)
{
    guarded(m_className, "IPanel_attach", [&] {
        resize(container);
        raise();
        show();
        afterAttach();
    });
}

void UHtmlPanel::detach()
{
    guarded(m_className, "IPanel_detach", [&] {
        hide();
        lower();
    });
}

void UHtmlPanel::resize(QWidget* container)
{
    // Layout failures are ignored.
    try {
        if (!container)
            return;
        if (parentWidget() != container)
            QWidget::setParent(container);
        setGeometry(0, 0, container->width(), container->height());
        layoutContent();
        if (m_observer)
            m_observer->notifyResize(*this);
    } catch (...) {
    }
}

void UHtmlPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void UHtmlPanel::layoutContent()
{
    const int margin = GUnits::toPixelsX(10, this);
    int top = margin;
    if (m_caption.visible())
        top = m_captionBar->geometry().bottom() + 1 + margin;
    const int w = qMax(0, width() - 2 * margin);
    const int h = qMax(0, height() - top - margin);
    m_picContainer->setGeometry(margin, top, w, h);
    m_browser->setGeometry(0, 0, w, h);
}
