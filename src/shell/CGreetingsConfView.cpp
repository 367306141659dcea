#include "shell/CGreetingsConfView.h"

#include "controls/HyperLabel.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "services/GModalHook.h"
#include "shell/CGreetingBR.h"
#include "shell/CGreetingUS.h"
#include "shell/UGreetingsPreferencesView.h"
#include "shell/UTabbedOptionsPanel.h"
#include "services/GOwnerWindow.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CGreetingsConfView::CGreetingsConfView(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, Qt::white);
    setPalette(look);

    auto* picture = new QLabel(this);
    picture->setPixmap(QIcon::fromTheme(QStringLiteral("dialog-information")).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);
    m_hblMessage = new HyperLabel(this, QStringLiteral("hblMessage"));
    m_hblMessage->setAutoNavigate(false);
    m_hblMessage->setBackColor(0xffffff);
    m_hblMessage->setFont(QFont(QStringLiteral("Verdana"), 9));
    m_hblMessage->setMinimumSize(440, 270);
    m_cmdEdit = new QPushButton(this);
    m_cmdOK = new QPushButton(this);
    m_cmdOK->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(m_hblMessage, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdEdit);
    buttons->addWidget(m_cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        m_accepted = true;
        hide();
        done(Accepted);
    });
    connect(m_cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
}

void CGreetingsConfView::cmdEdit_Click()
{
    guarded("CGreetingsConfView", "cmdEdit_Click", [&] {
        m_changeChosen = true;
        hide();
        done(Change);
        UTabbedOptionsPanel::showTab(3);
    });
}

QString CGreetingsConfView::announcedSalutations()
{
    // What letters will say: the salutations in force, as the salutations tab shows
    // them, under the words of the edition whose rules they are.
    const auto version = GVersion::Current();
    const auto greeting = version ? version->Greeting() : nullptr;
    const int captionId = std::dynamic_pointer_cast<CGreetingUS>(greeting)   ? 796
                          : std::dynamic_pointer_cast<CGreetingBR>(greeting) ? 797
                                                                             : 791;
    const QString caption = GString::rcFile(captionId, QStringLiteral("HYPERLABEL_CAPTIONS"));
    const QStringList templates = UGreetingsPreferencesView::editionTemplates(
        UGreetingsPreferencesView::userTemplatesInForce());
    if (templates.size() != 3)
        return caption;
    const auto shown = [](const QString& text) {
        return GString::escapeLabelMarkup(UGreetingsPreferencesView::shownTemplate(text));
    };
    return caption.arg(shown(templates[0]), shown(templates[1]), shown(templates[2]));
}

bool CGreetingsConfView::queryModifyAddressingOptions()
{
    return guarded("CGreetingsConfView", "queryModifyAddressingOptions", false, [&] {
        m_accepted = false;
        m_changeChosen = false;
        setWindowTitle(GString::rcString(7996));
        m_hblMessage->setCaption(announcedSalutations());
        m_cmdOK->setText(GString::rcString(5005));
        m_cmdEdit->setText(GString::rcString(7997));
        int answer = Closed;
        if (GModalHook::intercept({QStringLiteral("CGreetingsConfView"), windowTitle(), m_hblMessage->Caption()},
                                  answer)) {
            if (answer == Accepted)
                m_cmdOK->click();
            else if (answer == Change)
                m_cmdEdit->click();
        } else {
            GOwnerWindow::exec(*this);
        }
        hide();
        return m_accepted;
    });
}
