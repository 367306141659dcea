#include "mail/UEmailSettings.h"

#include "controls/CColor.h"
#include "controls/HyperLabel.h"
#include "controls/UTwoOptionPage.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"

UEmailSettings::UEmailSettings(QWidget* parent) : QWidget(parent)
{
    m_label = new HyperLabel(this);
    m_label->setAutoNavigate(false);
}

void UEmailSettings::Create()
{
    guarded("UEmailSettings", "Create", [&] {
        UTwoOptionPage::styleHeaderLabel(m_label);
        m_label->setBorderColor(CColor::getColor(CColor::namedColorHtml(141)));
        m_label->setHeaderCaption(GString::rcString(40033));
        m_label->setCaption(GString::rcString(40032));
    });
}

qint32 UEmailSettings::Color() const { return m_label->BorderColor(); }

void UEmailSettings::resizeEvent(QResizeEvent*)
{
    m_label->setGeometry(16, 16, std::max(0, width() - 32), std::max(0, height() - 32));
}
