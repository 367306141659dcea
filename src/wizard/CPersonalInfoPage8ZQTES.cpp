#include "wizard/CPersonalInfoPage8ZQTES.h"

#include "controls/IAction.h"
#include "core/CSet.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"
#include "services/GHyperMessageBox.h"
#include "services/GPlainBox.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CVSizeLimitedTextBox.h"
#include "wizard/GPageWidgets.h"
#include "wizard/GResumeCommands.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPersonalInfoPage8ZQTESTitle = 41006;
constexpr int kPersonalInfoPage8ZQTESClosingTopic = 348;
constexpr int kPersonalInfoPage8ZQTESHeadline = 2005;
constexpr int kPersonalInfoPage8ZQTESMessage = 2200;
constexpr int kPrompt = 2520;
constexpr int kProductTitle = 8700;
constexpr int kNoName = 7118;
constexpr int kNameTaken = 7117;
constexpr int kNameTooLong = 7119;
constexpr int kMaxName = 59;
constexpr int kPersonalInfoPage8ZQTESPicture = 30;

struct ButtonSpec {
    int style;
    const char* name;
    int captionId;
    int imageId;
};
const ButtonSpec kButtons[] = {{0, "cmdFunctional", 2203, 35}, {2, "cmdChrono", 2204, 34}};

// Clicking into the box while it shows the prompt empties it.
class CPromptClearer : public QObject {
public:
    CPromptClearer(QLineEdit* box, QString prompt) : QObject(box), m_prompt(std::move(prompt))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && event->type() == QEvent::MouseButtonPress && box->text().trimmed() == m_prompt)
            box->clear();
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_prompt;
};

} // namespace

CPersonalInfoPage8ZQTES::CPersonalInfoPage8ZQTES()
    : CPersonalInfoPageBase(QStringLiteral("CPersonalInfoPage8ZQTES"), kPersonalInfoPage8ZQTESTitle)
{
}

CPersonalInfoPage8ZQTES::~CPersonalInfoPage8ZQTES() = default;

void CPersonalInfoPage8ZQTES::buildForm(QWidget* form)
{
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(16);
    auto* picture = new QLabel(form);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(QPixmap(GString::resourcePath(kPersonalInfoPage8ZQTESPicture, QStringLiteral("BITMAP"))));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(picture, 0, 0, 3, 1);

    QLabel* title = GPageWidgets::label(form, "lblTitle", kPersonalInfoPage8ZQTESHeadline);
    QFont titleFont(QStringLiteral("Verdana"));
    titleFont.setPointSizeF(14.25);
    title->setFont(titleFont);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("color: rgb(61, 55, 88);"));
    QLabel* message = GPageWidgets::label(form, "lblMsg", 0);
    message->setText(GString::rcString(kPersonalInfoPage8ZQTESMessage).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    QFont messageFont(QStringLiteral("Verdana"));
    messageFont.setPointSizeF(9.75);
    message->setFont(messageFont);
    message->setWordWrap(true);
    GPageWidgets::setTag({title, message}, kPersonalInfoPage8ZQTESClosingTopic);
    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addSpacing(8);
    text->addWidget(message);
    text->addStretch(1);
    grid->addLayout(text, 0, 1);

    QFont boxFont(QStringLiteral("Arial"));
    boxFont.setPointSizeF(9.75);
    m_name = GPageWidgets::textBox(form, "txtName");
    m_name->setFont(boxFont);
    grid->addWidget(m_name, 1, 1);
    m_resumeName = std::make_unique<CVSizeLimitedTextBox>();
    m_resumeName->Create(m_name, kMaxName);
    QObject::connect(m_resumeName.get(), &CVSizeLimitedTextBox::OnSizeExceed, m_name,
                     [this](CVSizeLimitedTextBox*, const QString& offending) { nameTooLong(offending); });
    m_name->setText(GString::rcString(kPrompt));
    m_name->selectAll();
    new CPromptClearer(m_name, GString::rcString(kPrompt));

    auto* buttons = new QHBoxLayout;
    for (const ButtonSpec& spec : kButtons) {
        auto* button = new QPushButton(GString::rcString(spec.captionId), form);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setFont(boxFont);
        button->setIcon(QIcon(GString::resourcePath(spec.imageId, QStringLiteral("IMAGE"))));
        button->setIconSize(QSize(48, 48));
        button->setMinimumHeight(64);
        QObject::connect(button, &QPushButton::clicked, button, [this, style = spec.style] { delayResume(style); });
        buttons->addWidget(button);
    }
    grid->addLayout(buttons, 2, 1, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
}

void CPersonalInfoPage8ZQTES::nameTooLong(const QString& offending)
{
    guarded("CPersonalInfoPage8ZQTES", "m_rResumeName_OnSizeExceed", [&] {
        QString text = GString::rcString(kNameTooLong);
        text.replace(QStringLiteral("%1"), QStringLiteral("[b]\"") + GString::escapeLabelMarkup(offending) + QStringLiteral("\"[/b]"));
        GHyperMessageBox::ShowMsg(GString::rcString(kProductTitle), text, form());
        m_name->setText(offending.right(m_resumeName->MaxSize()));
        if (form())
            form()->show();
    });
}

bool CPersonalInfoPage8ZQTES::isResumeNameOK(const QString& name) const
{
    return guarded("CPersonalInfoPage8ZQTES", "isResumeNameOK", false, [&] {
        const QString caption = GString::rcString(kProductTitle);
        if (name.isEmpty()) {
            GPlainBox::show(QStringLiteral("CPersonalInfoPage8ZQTES"), GPlainBox::Icon::Warning, caption,
                            GString::rcString(kNoName), form());
            return false;
        }
        if (name == GString::rcString(kPrompt) || !GFileSystem::isValidFileOrFolderName(name)) {
            GFileSystem::reportWrongFileName(name);
            return false;
        }
        const auto existing = GFileSystem::getFolders(GApp::DispatchPath(), QStringLiteral("*"));
        if (existing && existing->Exists(name)) {
            GPlainBox::show(QStringLiteral("CPersonalInfoPage8ZQTES"), GPlainBox::Icon::Warning, caption,
                            GString::rcString(kNameTaken), form());
            return false;
        }
        return true;
    });
}

void CPersonalInfoPage8ZQTES::delayResume(int style)
{
    guarded("CPersonalInfoPage8ZQTES", "delayResume", [&] {
        const QString name = m_name ? m_name->text().trimmed() : QString();
        if (!isResumeNameOK(name))
            return;
        // The wizard saves the page shown, runs the command and closes.
        if (const auto c = controller())
            c->stopWizard(GResumeCommands::makeNamed(style, name));
    });
}
