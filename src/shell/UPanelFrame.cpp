#include "shell/UPanelFrame.h"

#include "controls/GUnits.h"
#include "core/ErrorGuard.h"
#include "shell/CNullIPanel.h"

#include <QLabel>

UPanelFrame::UPanelFrame(const char* className, QWidget* parent) : QWidget(parent), m_className(className)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_captionBar = new QLabel(this);
    // Captions may name a dispatch: shown as typed, never as markup.
    m_captionBar->setTextFormat(Qt::PlainText);
    m_picContainer = new QWidget(this);
    m_picContainer->setObjectName(QStringLiteral("picContainer"));
}

float UPanelFrame::Width() { return float(GUnits::toTwipsX(width(), this)); }

ObjectRef UPanelFrame::TxTextFormat() { return CNullIPanel().TxTextFormat(); }

void UPanelFrame::initCaption(const QString& caption)
{
    guarded(m_className, "initCaption", [&] {
        m_captionText = caption;
        m_caption.Create(m_captionBar, caption, 0);
        setAccessibleName(caption);
    });
}

void UPanelFrame::attach(QWidget* container)
{
    guarded(m_className, "IPanel_attach", [&] {
        resize(container);
        raise();
        show();
        afterAttach();
    });
}

void UPanelFrame::detach()
{
    guarded(m_className, "IPanel_detach", [&] {
        hide();
        lower();
    });
}

void UPanelFrame::resize(QWidget* container)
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

void UPanelFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void UPanelFrame::layoutContent()
{
    const int margin = GUnits::toPixelsX(10, this);
    int top = margin;
    if (m_caption.visible())
        top = m_captionBar->geometry().bottom() + 1 + margin;
    const int w = qMax(0, width() - 2 * margin);
    const int h = qMax(0, height() - top - margin);
    m_picContainer->setGeometry(margin, top, w, h);
    layoutInner(w, h);
}
