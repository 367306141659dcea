#include "shell/UPlaceholderPanel.h"

#include "controls/GUnits.h"
#include "core/ErrorGuard.h"
#include "shell/CNullIPanel.h"
#include "shell/GDynamicControls.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

UPlaceholderPanel::UPlaceholderPanel(const QString& className, QWidget* parent)
    : UPanelFrame("UPlaceholderPanel", parent), m_className(className)
{
    setAutoFillBackground(false);
    m_heading = new QLabel(picContainer());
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

void UPlaceholderPanel::Create(const ObjectRef& model, const QString& caption)
{
    guarded("UPlaceholderPanel", "IPanel_Create", [&] {
        m_model = model;
        initCaption(caption);
        m_heading->setText(caption);
    });
}

void UPlaceholderPanel::layoutInner(int width, int) { m_heading->setGeometry(22, 16, qMax(0, width - 44), 44); }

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
                           "Pondril.UResumesPanel", "Pondril.UMailingLabelPanel", "Pondril.UTargetCompanyPanel", "Pondril.UTargetCompaniesPanel",
                           "Pondril.UEditorPanel", "Pondril.UTabbedOptionsPanel",
                           "Pondril.USimpleTabbedPreferencesPanel"}) {
        const QString typeName = QString::fromLatin1(id);
        if (!GDynamicControls::isRegistered(typeName))
            GDynamicControls::registerControl(typeName, [typeName](QWidget* parent) -> QWidget* {
                return new UPlaceholderPanel(typeName, parent);
            });
    }
}
