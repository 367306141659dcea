#include "dispatch/CNewDispatchPage.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "controls/CColor.h"
#include "controls/GForms.h"
#include "core/ErrorGuard.h"
#include "dispatch/CNewDispatchController.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace {
// The page's design size in twips, at 15 twips a pixel.
constexpr int kWidth = 10170 / 15;
constexpr int kHeight = 5865 / 15;
} // namespace

CNewDispatchPage::~CNewDispatchPage()
{
    if (m_form && !m_form->parent())
        delete m_form.data();
}

void CNewDispatchPage::Create(const std::shared_ptr<IWizardController>& rController)
{
    m_controller = std::dynamic_pointer_cast<CNewDispatchController>(rController);
    afterCreate();
}

QWidget* CNewDispatchPage::Form()
{
    if (m_form)
        return m_form;
    auto* form = new QWidget;
    form->resize(kWidth, kHeight);
    form->setMinimumSize(kWidth, kHeight);
    form->setAutoFillBackground(true);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, backgroundColor());
    form->setPalette(pal);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    form->setFont(font);
    m_form = form;
    initGUI(form);
    return form;
}

void CNewDispatchPage::setHelpTopic(QWidget* control, int topic)
{
    control->setProperty(GForms::kTagProperty, QString::number(topic));
}

QColor CNewDispatchPage::backgroundColor()
{
    const auto edition = GVersion::Current();
    return CColor::toQColor(edition ? edition->WizardBackgroundColor() : 0xFFFFFF);
}

QLabel* CNewDispatchPage::makeTitle(const QString& text, QWidget* parent)
{
    auto* title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(12);
    font.setBold(true);
    title->setFont(font);
    title->setWordWrap(true);
    return title;
}
