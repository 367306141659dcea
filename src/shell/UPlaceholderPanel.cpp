#include "shell/UPlaceholderPanel.h"

#include "controls/GUnits.h"
#include "core/ErrorGuard.h"
#include "shell/CNullIPanel.h"
#include "shell/GDynamicControls.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

UPlaceholderPanel::UPlaceholderPanel(const QString& className, QWidget* parent)
    : QWidget(parent), m_className(className)
{
    m_captionBar = new QLabel(this);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("heading"));
    QFont font = m_heading->font();
    font.setPointSize(20);
    font.setBold(true);
    m_heading->setFont(font);
    QPalette pal = m_heading->palette();
    pal.setColor(QPalette::WindowText, QColor(0x1f, 0x3f, 0x8a));
    m_heading->setPalette(pal);
}

QString UPlaceholderPanel::heading() const { return m_heading->text(); }

float UPlaceholderPanel::Width() { return float(GUnits::toTwipsX(width(), this)); }

void UPlaceholderPanel::Create(const ObjectRef& model, const QString& caption)
{
    guarded("UPlaceholderPanel", "IPanel_Create", [&] {
        m_model = model;
        m_caption.Create(m_captionBar, caption, 0);
        m_heading->setText(caption);
        setAccessibleName(caption);
    });
}

void UPlaceholderPanel::attach(QWidget* container)
{
    guarded("UPlaceholderPanel", "IPanel_attach", [&] {
        resize(container);
        raise();
        show();
    });
}

void UPlaceholderPanel::detach()
{
    guarded("UPlaceholderPanel", "IPanel_detach", [&] {
        hide();
        lower();
    });
}

void UPlaceholderPanel::resize(QWidget* container)
{
    guarded("UPlaceholderPanel", "IPanel_resize", [&] {
        if (!container)
            return;
        if (parentWidget() != container)
            QWidget::setParent(container);
        setGeometry(0, 0, container->width(), container->height());
        // The caption strip stays hidden, so the content starts at the top.
        const int top = m_caption.visible() ? GUnits::toPixelsY(360, this) : 0;
        m_heading->setGeometry(32, top + 26, qMax(0, width() - 64), 44);
        if (m_observer)
            m_observer->notifyResize(*this);
    });
}

ObjectRef UPlaceholderPanel::TxTextFormat() { return CNullIPanel().TxTextFormat(); }

void UPlaceholderPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // A soft band under the heading, as the program's pages have.
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, QColor(0xdc, 0xe6, 0xf8));
    band.setColorAt(1, QColor(0xff, 0xff, 0xff));
    p.fillRect(QRect(0, 0, width(), 96), band);
    p.setPen(QPen(QColor(0x6b, 0x8f, 0xd6), 2));
    p.drawLine(32, 80, width() - 32, 80);
}

void UPlaceholderPanel::registerPlaceholders()
{
    for (const char* id : {"Pondril.UStartHerePanel", "Pondril.UBrowserPanel", "Pondril.UCareerLogPanel",
                           "Pondril.UResumesPanel", "Pondril.UMailingLabelPanel", "Pondril.UTargetCompanyPanel",
                           "Pondril.UEditorPanel", "Pondril.UTabbedOptionsPanel",
                           "Pondril.USimpleTabbedPreferencesPanel"}) {
        const QString typeName = QString::fromLatin1(id);
        if (!GDynamicControls::isRegistered(typeName))
            GDynamicControls::registerControl(typeName, [typeName](QWidget* parent) -> QWidget* {
                return new UPlaceholderPanel(typeName, parent);
            });
    }
}
