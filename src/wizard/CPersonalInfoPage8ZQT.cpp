#include "wizard/CPersonalInfoPage8ZQT.h"

#include "controls/CColor.h"
#include "controls/IAction.h"
#include "controls/UImageBox.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "widgets/common/GradientFrameX.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/GPageWidgets.h"
#include "wizard/GResumeCommands.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPersonalInfoPage8ZQTTitle = 41006;
constexpr int kPersonalInfoPage8ZQTClosingTopic = 348;
constexpr int kChronological = 2;
constexpr int kFunctional = 0;

// One résumé kind's panel: its caption band in two colours, picture, text and button.
struct PanelSpec {
    int style;
    const char* frame;
    int captionId;
    int firstColour; // named colours of the caption band
    int secondColour;
    const char* image;
    int imageId;
    const char* text;
    int textId;
    const char* button;
    int buttonId;
};

const PanelSpec kPanels[] = {
    {kChronological, "fraChrono", 2204, 6, 6, "imgChrono", 34, "lblChrono", 2526, "cmdChrono", 2527},
    {kFunctional, "fraFunctional", 2203, 139, 117, "imgFunct", 35, "lblFunctional", 2525, "cmdFunctional", 2528},
};

} // namespace

CPersonalInfoPage8ZQT::CPersonalInfoPage8ZQT()
    : CPersonalInfoPageBase(QStringLiteral("CPersonalInfoPage8ZQT"), kPersonalInfoPage8ZQTTitle)
{
}

void CPersonalInfoPage8ZQT::buildForm(QWidget* form)
{
    auto* page = new QVBoxLayout(form);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(4);
    QFont captionFont(QStringLiteral("Tahoma"));
    captionFont.setPointSize(9);
    captionFont.setBold(true);
    QFont textFont(QStringLiteral("Arial"));
    textFont.setPointSize(9);
    for (const PanelSpec& spec : kPanels) {
        auto* frame = new GradientFrameX(form);
        frame->setObjectName(QString::fromLatin1(spec.frame));
        auto* grid = new QGridLayout(frame);
        grid->setContentsMargins(0, 0, 12, 10);
        grid->setHorizontalSpacing(12);
        QLabel* caption = GPageWidgets::label(frame, "lblCaption", spec.captionId);
        caption->setFont(captionFont);
        caption->setContentsMargins(12, 4, 12, 4);
        caption->setStyleSheet(QStringLiteral("color: white; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                              "stop:0 %1, stop:1 %2);")
                                   .arg(CColor::namedColorHtml(spec.firstColour), CColor::namedColorHtml(spec.secondColour)));
        grid->addWidget(caption, 0, 0, 1, 3);
        auto* picture = new UImageBox(frame);
        picture->setObjectName(QString::fromLatin1(spec.image));
        picture->forceBackColorTo(CColor::fromQColor(frame->StartColor()));
        picture->loadImageFromRes(spec.imageId);
        picture->setFixedSize(100, 100);
        grid->addWidget(picture, 1, 0, 2, 1, Qt::AlignTop | Qt::AlignHCenter);
        grid->setColumnMinimumWidth(0, 124);
        QLabel* text = GPageWidgets::label(frame, spec.text, spec.textId);
        text->setFont(textFont);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(text, 1, 1, 1, 2);
        auto* button = new QPushButton(GString::rcString(spec.buttonId), frame);
        button->setObjectName(QString::fromLatin1(spec.button));
        button->setFont(textFont);
        button->setDefault(spec.style == kChronological);
        QObject::connect(button, &QPushButton::clicked, button, [this, style = spec.style] { makeResume(style); });
        grid->addWidget(button, 2, 2, Qt::AlignRight | Qt::AlignBottom);
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(1, 1);
        GPageWidgets::setTagOfChildren(frame, kPersonalInfoPage8ZQTClosingTopic);
        page->addWidget(frame, 1);
    }
}

void CPersonalInfoPage8ZQT::makeResume(int style)
{
    guarded("CPersonalInfoPage8ZQT", style == kChronological ? "cmdChrono_Click" : "cmdFunctional_Click", [&] {
        // The wizard closes whatever the command made of it.
        const auto controller = this->controller();
        guarded("CPersonalInfoPage8ZQT", "makeResume", [&] { GResumeCommands::make(style)->exe(); });
        if (controller)
            controller->silentClose();
    });
}
