#include "shell/CPanelCaption.h"

#include "controls/GUnits.h"
#include "core/ErrorGuard.h"
#include "shell/IPanel.h"

#include <QLabel>

void CPanelCaption::Create(QLabel* captionBar, const QString& text, qint32 style)
{
    guarded("CPanelCaption", "Create", [&] {
        m_bar = captionBar;
        if (!m_bar)
            return;
        m_bar->setText(QStringLiteral("» ") + text);
        if (auto* panel = dynamic_cast<IPanel*>(m_bar->parentWidget()))
            panel->subscribe(this);
        QFont font(QStringLiteral("SF Grandezza"), 12);
        font.setBold(true);
        m_bar->setFont(font);
        setStyle(style);
        m_bar->setVisible(false);
    });
}

QString CPanelCaption::Text() const { return m_bar ? m_bar->text() : QString(); }

void CPanelCaption::setText(const QString& value)
{
    if (m_bar)
        m_bar->setText(value);
}

void CPanelCaption::setStyle(qint32 value)
{
    m_style = value;
    if (!m_bar)
        return;
    QFont font = m_bar->font();
    font.setPointSize(value == 1 ? 10 : 12);
    font.setBold(value != 1);
    m_bar->setFont(font);
}

bool CPanelCaption::visible() const { return m_bar && m_bar->isVisible(); }

void CPanelCaption::setVisible(bool value)
{
    if (m_bar)
        m_bar->setVisible(value);
}

void CPanelCaption::notifyResize(IPanel& Sender)
{
    try {
        if (!m_bar)
            return;
        const double width = Sender.Width() - 40;
        if (width <= 0)
            return;
        m_bar->setGeometry(GUnits::toPixelsX(10, m_bar), 0, GUnits::toPixelsX(width, m_bar),
                           GUnits::toPixelsY(360, m_bar));
    } catch (...) {
    }
}
