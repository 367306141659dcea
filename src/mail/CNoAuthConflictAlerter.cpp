/*
 * Runs a modal dialog that offers mail account settings preset for one address and stores them
 * once they are saved and tested. The constructor builds the widgets and lets the buttons and the
 * test signal set two flags. prepare fills in the texts and the preset, and alert calls it before
 * showing the window, then turns the saved flag into 1 or 5. The callback registered by install
 * creates a fresh dialog for each alert, so both flags start false, and reads the test flag after
 * alert has returned.
 */
#include "mail/CNoAuthConflictAlerter.h"

#include "controls/CColor.h"
#include "controls/HyperLabel.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "mail/GEmail.h"
#include "mail/UEmailSettings.h"
#include "services/GModalHook.h"
#include "services/GPlainBox.h"
#include "services/GOwnerWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const char* const kCNoAuthConflictAlerterModule = "CNoAuthConflictAlerter";
} // namespace

CNoAuthConflictAlerter::CNoAuthConflictAlerter(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CNoAuthConflictAlerter"));
    m_hlbMessage = new HyperLabel(this);
    m_hlbMessage->setObjectName(QStringLiteral("hlbMessage"));
    m_hlbMessage->setMinimumHeight(150);
    m_settings = new UEmailSettings(this);
    m_settings->setObjectName(QStringLiteral("UEmailSettings1"));
    // The dialog's own buttons decide what is kept.
    m_settings->setAskBeforeLeaving(false);
    m_cmdIgnore = new QPushButton(this);
    m_cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
    m_cmdSave = new QPushButton(this);
    m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
    m_cmdSave->setDefault(true);
    // The flag is set before accept closes the dialog, because alert reads m_saved and ignores the
    // result of exec. Each other way out leaves it false and yields 5.
    connect(m_cmdSave, &QPushButton::clicked, this, [this] {
        m_saved = true;
        accept();
    });
    connect(m_cmdIgnore, &QPushButton::clicked, this, &CNoAuthConflictAlerter::reject);
    connect(m_settings, &UEmailSettings::TestPassed, this, [this] { m_testPassed = true; });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdIgnore);
    buttons->addWidget(m_cmdSave);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_hlbMessage);
    layout->addWidget(m_settings, 1);
    layout->addLayout(buttons);
    resize(585, 545);
}

void CNoAuthConflictAlerter::prepare(const QString& sEmail, int MailServer)
{
    setWindowTitle(GString::rcString(40092));
    m_cmdSave->setText(GString::rcString(40093));
    m_cmdIgnore->setText(GString::rcString(40094));
    m_hlbMessage->setHeaderFont(QFont(QStringLiteral("SF Grandezza"), 10, QFont::Bold));
    m_hlbMessage->setBorderColor(CColor().newNamedColor(142)->asOleColor());
    m_hlbMessage->setHeader(true);
    m_hlbMessage->setBorderStyle(3);
    m_hlbMessage->setHeaderCaption(GString::rcString(40090));
    // A value that is neither of the two gives an empty name, so "%1" simply disappears from the
    // caption.
    const QString provider = MailServer == GEmail::Gmail     ? QStringLiteral("Gmail")
                             : MailServer == GEmail::Hotmail ? QStringLiteral("Hotmail / Windows Live")
                                                             : QString();
    // The provider goes in before the address, so a "%1" inside an address is left alone. Escaping
    // keeps brackets in the address from being read as label markup.
    m_hlbMessage->setCaption(
        GString::rcString(40091).replace(QLatin1String("%1"), provider).replace(QLatin1String("%2"),
                                                                               GString::escapeLabelMarkup(sEmail)));
    m_settings->Create();
    m_settings->setEmailAddress(sEmail);
    // The provider's server and the address as the login; the password is the user's to type.
    const GEmail::CProviderPreset preset =
        MailServer == GEmail::Gmail ? GEmail::presetForGmail(sEmail) : GEmail::presetForHotmail(sEmail);
    // The preset fills gaps only: a server or user already present after setEmailAddress stays. An
    // empty Gmail form gets smtp.gmail.com:587 and the address itself as the user.
    if (m_settings->SMTPServer().isEmpty())
        m_settings->setSMTPServer(preset.SMTPServer);
    if (m_settings->user().isEmpty())
        m_settings->setUser(preset.user);
    m_settings->enableStateAuthentication(preset.authentication);
    m_settings->setPassword(m_settings->Password());
}

int CNoAuthConflictAlerter::alert(const QString& sEmail, int MailServer)
{
    return guarded(kCNoAuthConflictAlerterModule, "alert", 5, [&] {
        prepare(sEmail, MailServer);
        int answer = 0;
        // prepare has to run first, since the hook is given the title and caption it sets. An
        // intercepted alert shows no window; an answer of 1 passes through and any other becomes
        // 5.
        if (GModalHook::intercept({QStringLiteral("CNoAuthConflictAlerter"), windowTitle(), m_hlbMessage->Caption()},
                                  answer))
            return answer == 1 ? 1 : 5;
        // Centres the dialog on the primary screen. With 1920 by 1040 available from the origin
        // and a dialog of 585 by 545, (959, 519) minus (292, 272) puts it at (667, 247).
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        GOwnerWindow::exec(*this);
        return m_saved ? 1 : 5;
    });
}

// Escape and the title bar's close button reach this override too, so they ask the same question
// as the ignore button. Any answer but 6 keeps the dialog open; saving goes through accept and is
// not asked about.
void CNoAuthConflictAlerter::reject()
{
    // Leaving without an account is confirmed first.
    if (GPlainBox::askYesNo(QStringLiteral("CNoAuthConflictAlerter.ignore"), GPlainBox::Icon::Question,
                            GString::rcString(40096), GString::rcString(40095), EDefaultAnswer::No, this) == 6)
        QDialog::reject();
}

void CNoAuthConflictAlerter::saveToRegistry()
{
    guarded(kCNoAuthConflictAlerterModule, "saveToRegistry", [&] { m_settings->saveEmailAccount(); });
}

void CNoAuthConflictAlerter::install()
{
    GEmail::setNoAuthAlerter([](const QString& address, int mailServer) {
        CNoAuthConflictAlerter dialog(QApplication::activeWindow());
        // Stored only when the user saved after a passed test.
        if (dialog.alert(address, mailServer) == 1 && dialog.TestPassed())
            dialog.saveToRegistry();
    });
}
