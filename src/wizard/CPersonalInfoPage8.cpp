#include "wizard/CPersonalInfoPage8.h"

#include "core/GString.h"
#include "wizard/GPageWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
constexpr int kPersonalInfoPage8Title = 41006;
constexpr int kHeadline = 2005;
constexpr int kPersonalInfoPage8Message = 2200;
constexpr int kPicture = 30;
constexpr int kClosingTopic = 348;
} // namespace

CPersonalInfoPage8::CPersonalInfoPage8()
    : CPersonalInfoPageBase(QStringLiteral("CPersonalInfoPage8"), kPersonalInfoPage8Title)
{
}

void CPersonalInfoPage8::buildForm(QWidget* form)
{
    using namespace GPageWidgets;
    auto* page = new QHBoxLayout(form);
    page->setContentsMargins(12, 8, 0, 0);
    page->setSpacing(16);
    auto* text = new QVBoxLayout;
    QLabel* title = label(form, "lblTitle", kHeadline);
    QFont titleFont(QStringLiteral("Verdana"));
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setWordWrap(true);
    QLabel* message = label(form, "lblMsg", 0);
    message->setText(GString::rcString(kPersonalInfoPage8Message).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    QFont messageFont(QStringLiteral("Verdana"));
    messageFont.setPointSizeF(9.75);
    message->setFont(messageFont);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTag({title, message}, kClosingTopic);
    text->addWidget(title);
    text->addSpacing(12);
    text->addWidget(message, 1);
    page->addLayout(text, 1);
    auto* picture = new QLabel(form);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(QPixmap(GString::resourcePath(kPicture, QStringLiteral("BITMAP"))));
    picture->setAlignment(Qt::AlignRight | Qt::AlignTop);
    page->addWidget(picture, 0, Qt::AlignRight | Qt::AlignTop);
}
