/*
 * Settings page for the mail account of one sender address. Loading copies the account from GEmail
 * into the boxes and takes a snapshot of them; whatever differs from that snapshot counts as an
 * untested change. The test button tries the values in the boxes, and only a passed test saves
 * them and renews the snapshot. Leaving the page or closing its window with such changes asks what
 * to do with them. Create has to run before the login tick enables or disables the login boxes.
 */
#include "mail/UEmailSettings.h"

#include "controls/CColor.h"
#include "controls/HyperLabel.h"
#include "controls/UTwoOptionPage.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "mail/CTestEmail.h"
#include "mail/GEmail.h"
#include "services/GModalHook.h"
#include "services/GPlainBox.h"

#include <QCheckBox>
#include <QHideEvent>
#include <QTabWidget>
#include <QTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const kUEmailSettingsModule = "UEmailSettings";
} // namespace

UEmailSettings::UEmailSettings(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("UEmailSettings"));
    m_hblEmail = new HyperLabel(this);
    m_hblEmail->setObjectName(QStringLiteral("hblEmail"));
    m_hblEmail->setAutoNavigate(false);
    m_lblServer = new QLabel(this);
    m_txtSMTP = new QLineEdit(this);
    m_txtSMTP->setObjectName(QStringLiteral("txtSMTP"));
    m_chkAuthentication = new QCheckBox(this);
    m_chkAuthentication->setObjectName(QStringLiteral("chkAuthentication"));
    m_picContainer = new QWidget(this);
    m_picContainer->setObjectName(QStringLiteral("picContainer"));
    m_lblUserName = new QLabel(m_picContainer);
    m_txtUserName = new QLineEdit(m_picContainer);
    m_txtUserName->setObjectName(QStringLiteral("txtUserName"));
    m_lblPassword = new QLabel(m_picContainer);
    m_txtPassword = new QLineEdit(m_picContainer);
    m_txtPassword->setObjectName(QStringLiteral("txtPassword"));
    m_txtPassword->setEchoMode(QLineEdit::Password);
    m_cmdTestEmail = new QPushButton(m_picContainer);
    m_cmdTestEmail->setObjectName(QStringLiteral("cmdTestEmail"));
    m_lblSaveNote = new QLabel(m_picContainer);
    m_lblSaveNote->setObjectName(QStringLiteral("lblSaveNote"));
    m_lblSaveNote->setWordWrap(true);
    m_lblKeyring = new QLabel(m_picContainer);
    m_lblKeyring->setObjectName(QStringLiteral("lblKeyring"));
    m_lblKeyring->setWordWrap(true);
    // Hidden until Create finds that no keyring can keep passwords.
    m_lblKeyring->hide();

    auto* login = new QGridLayout(m_picContainer);
    login->setContentsMargins(24, 0, 0, 0);
    login->addWidget(m_lblUserName, 0, 0);
    login->addWidget(m_txtUserName, 0, 1);
    login->addWidget(m_lblPassword, 1, 0);
    login->addWidget(m_txtPassword, 1, 1);
    login->addWidget(m_lblKeyring, 2, 1);
    login->addWidget(m_cmdTestEmail, 3, 1, Qt::AlignRight);
    login->addWidget(m_lblSaveNote, 4, 1);
    login->setColumnStretch(1, 1);

    auto* server = new QHBoxLayout;
    server->addWidget(m_lblServer);
    server->addWidget(m_txtSMTP, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    m_hblEmail->setMinimumHeight(130);
    layout->addWidget(m_hblEmail);
    layout->addLayout(server);
    layout->addWidget(m_chkAuthentication);
    layout->addWidget(m_picContainer);
    layout->addStretch();

    // The toggled signal also fires when code changes the tick, so the handler needs
    // m_clickHandling to tell when to act.
    connect(m_chkAuthentication, &QCheckBox::toggled, this, &UEmailSettings::chkAuthentication_Click);
    for (QLineEdit* box : {m_txtSMTP, m_txtUserName, m_txtPassword})
        connect(box, &QLineEdit::textChanged, this, &UEmailSettings::updateTestButton);
    connect(m_cmdTestEmail, &QPushButton::clicked, this, &UEmailSettings::cmdTestEmail_Click);
}

void UEmailSettings::Create()
{
    guarded(kUEmailSettingsModule, "Create", [&] {
        // Until this is set, a toggle only refreshes the test button and leaves the login boxes as
        // they are.
        m_clickHandling = true;
        UTwoOptionPage::styleHeaderLabel(m_hblEmail);
        m_hblEmail->setBorderColor(CColor::getColor(CColor::namedColorHtml(141)));
        m_hblEmail->setHeaderCaption(GString::rcString(40033));
        m_hblEmail->setCaption(GString::rcString(40032));
        m_cmdTestEmail->setText(GString::rcString(40037));
        m_lblServer->setText(GString::rcString(43650));
        m_lblPassword->setText(GString::rcString(40153));
        m_lblUserName->setText(GString::rcString(40152));
        m_chkAuthentication->setText(GString::rcString(40036));
        m_lblSaveNote->setText(GString::rcString(48117));
        m_lblKeyring->setText(GString::rcString(48109));
        m_lblKeyring->setVisible(!GEmail::canKeepPasswords());
        // Shown again, the page keeps what was typed and not yet settled.
        if (!hasUntestedChanges())
            loadAccount();
        enableStateAuthentication(m_chkAuthentication->isChecked());
        updateTestButton();
    });
}

void UEmailSettings::setEmailAddress(const QString& value)
{
    guarded(kUEmailSettingsModule, "EmailAddress", [&] {
        // Setting the same address again must not wipe what is being typed. A different address
        // loads its own account over the boxes, and unsaved edits are dropped without a question.
        if (value == m_emailAddress && hasUntestedChanges())
            return;
        m_emailAddress = value;
        loadAccount();
    });
}

UEmailSettings::Account UEmailSettings::shown() const
{
    // The values come trimmed from the accessors, so blanks typed around a value are no change.
    Account a{SMTPServer(), m_chkAuthentication->isChecked(), QString(), QString()};
    // Without the tick the login is not stored, so it changes nothing.
    if (a.login) {
        a.user = user();
        a.password = Password();
    }
    return a;
}

bool UEmailSettings::hasUntestedChanges() const { return !(shown() == m_stored); }

// True means the page may be left: nothing was changed, asking is switched off, or the answer
// settled the changes.
bool UEmailSettings::settleChanges()
{
    return guarded(kUEmailSettingsModule, "settleChanges", true, [&] {
        if (!m_askBeforeLeaving || m_settling || !hasUntestedChanges())
            return true;
        // Stays set through the question and the test, so a hide or close event that arrives under
        // their windows does not ask a second time.
        m_settling = true;
        const int answer = GPlainBox::askYesNoCancel(QStringLiteral("UEmailSettings.leave"), GPlainBox::Icon::Question,
                                                     GString::rcString(48118), GString::rcString(48119), this);
        // Answer 6 runs the test, which saves only when it passes; 7 puts the stored account back;
        // any other answer leaves the edits in place.
        if (answer == 6)
            cmdTestEmail_Click();
        else if (answer == 7)
            loadAccount();
        m_settling = false;
        // Asked afresh rather than taken from the answer: after a failed or abandoned test the
        // edits are still there, and the page is not to be left.
        return !hasUntestedChanges();
    });
}

void UEmailSettings::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Closing the window that holds the page (the program) asks first, too.
    if (m_watchedWindow != window()) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        if (m_watchedWindow != this)
            m_watchedWindow->installEventFilter(this);
    }
}

void UEmailSettings::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Another tab or panel took the page's place: asked once that is done.
    if (!event->spontaneous() && m_askBeforeLeaving && !m_settling && hasUntestedChanges())
        QTimer::singleShot(0, this, &UEmailSettings::leftPage);
}

void UEmailSettings::leftPage()
{
    // The page may be back on screen by the time the timer fires, and then there is nothing to
    // settle.
    if (isVisible() || settleChanges())
        return;
    // Kept to go on editing: back to the page when it is a tab, and back to
    // the panel that holds it when another one took its place.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            // Only the nearest tab widget is looked at, and it is switched only when this page is
            // itself one of its tabs; indexOf gives -1 for a page nested deeper.
            if (tabs->indexOf(this) >= 0)
                tabs->setCurrentWidget(this);
            break;
        }
    }
    // Sent whether or not a tab was found, so that the holder of the page can bring its panel
    // back.
    emit KeptToEdit();
}

bool UEmailSettings::eventFilter(QObject* watched, QEvent* event)
{
    // The question is asked only for a close of the watched window, since settleChanges stands
    // last in the condition. Ignoring the event is what keeps the window open; returning true
    // keeps the event from the window's own handler.
    if (watched == m_watchedWindow && event->type() == QEvent::Close && !settleChanges()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void UEmailSettings::loadAccount()
{
    // GEmail has a single current account, so this replaces whichever one was read before. Its
    // password is dropped there as soon as the box has it.
    GEmail::readAccountFromRegistry(m_emailAddress);
    m_txtSMTP->setText(GEmail::SMTPServer());
    m_txtUserName->setText(GEmail::UserName());
    m_txtPassword->setText(GEmail::Password());
    GEmail::forgetPassword();
    // A stored login is ticked even when no keyring kept its password.
    const bool login = !m_txtUserName->text().isEmpty();
    // setChecked sends toggled only when the state changes. With an unchanged tick the handler is
    // called by hand, so that the login boxes and the test button are brought up to date either
    // way.
    if (m_chkAuthentication->isChecked() == login)
        chkAuthentication_Click();
    else
        m_chkAuthentication->setChecked(login);
    // Must come last: the snapshot is taken from the filled boxes and the final tick, so a freshly
    // loaded page has no changes.
    m_stored = shown();
}

QString UEmailSettings::SMTPServer() const { return m_txtSMTP->text().trimmed(); }
void UEmailSettings::setSMTPServer(const QString& value) { m_txtSMTP->setText(value); }
QString UEmailSettings::user() const { return m_txtUserName->text().trimmed(); }
void UEmailSettings::setUser(const QString& value) { m_txtUserName->setText(value); }
QString UEmailSettings::Password() const { return m_txtPassword->text().trimmed(); }
void UEmailSettings::setPassword(const QString& value) { m_txtPassword->setText(value); }

void UEmailSettings::enableStateAuthentication(bool fEnabled)
{
    for (QWidget* w : {static_cast<QWidget*>(m_lblUserName), static_cast<QWidget*>(m_txtUserName),
                       static_cast<QWidget*>(m_lblPassword), static_cast<QWidget*>(m_txtPassword)})
        w->setEnabled(fEnabled);
    // The tick is set here without the handler coming back into this method. The former value is
    // restored instead of true, because before Create it may not be on yet.
    const bool handling = m_clickHandling;
    m_clickHandling = false;
    m_chkAuthentication->setChecked(fEnabled);
    m_clickHandling = handling;
}

void UEmailSettings::chkAuthentication_Click()
{
    if (m_clickHandling)
        enableStateAuthentication(m_chkAuthentication->isChecked());
    updateTestButton();
}

// Without the tick the test is open even with an empty server box. With it, server, user and
// password must all be filled: a stored login whose password was lost keeps the button off until
// one is typed.
void UEmailSettings::updateTestButton()
{
    m_cmdTestEmail->setEnabled(!m_chkAuthentication->isChecked()
                               || (!SMTPServer().isEmpty() && !user().isEmpty() && !Password().isEmpty()));
}

void UEmailSettings::saveEmailAccount()
{
    guarded(kUEmailSettingsModule, "saveEmailAccount", [&] {
        // Without the tick no login is kept, so the address does not take the account route.
        GEmail::setAccount(SMTPServer(), user(), Password(), m_chkAuthentication->isChecked());
        const bool kept = GEmail::saveAccountToRegistry(m_emailAddress);
        GEmail::forgetPassword();
        // From here on the boxes count as settled, even when the keyring did not keep the
        // password.
        m_stored = shown();
        // Said when saving: the password lives for this run only.
        if (!kept)
            GPlainBox::show(QStringLiteral("UEmailSettings.passwordNotKept"), GPlainBox::Icon::Information,
                            GString::rcString(40092), GString::rcString(GEmail::canKeepPasswords() ? 48112 : 48108), this);
    });
}

// The page has no colour of its own; the value lives in the border of the header label.
qint32 UEmailSettings::Color() const { return m_hblEmail->BorderColor(); }

void UEmailSettings::setColor(qint32 value) { m_hblEmail->setBorderColor(value); }

void UEmailSettings::cmdTestEmail_Click()
{
    guarded(kUEmailSettingsModule, "cmdTestEmail_Click", [&] {
        QString address = m_emailAddress.trimmed();
        if (address.isEmpty()) {
            int answer = 0;
            // When the hook takes the question, no input box opens and the address stays empty, so
            // the test ends here just as it does when the person cancels.
            if (!GModalHook::intercept({QStringLiteral("UEmailSettings.address"), GString::rcString(8700),
                                        GString::rcString(8208)}, answer))
                address = QInputDialog::getText(this, GString::rcString(8700), GString::rcString(8208)).trimmed();
            if (address.isEmpty())
                return;
        }
        CTestEmail test(window());
        // Tests what the boxes hold now, not what is stored. If it fails, nothing is saved and the
        // edits still count as untested.
        test.test(address, m_chkAuthentication->isChecked(), SMTPServer(), user(), Password());
        if (test.TestPassed()) {
            // An address asked for above becomes the page's own only if it had none. This has to
            // precede the saving, which stores the account under m_emailAddress.
            if (m_emailAddress.trimmed().isEmpty())
                m_emailAddress = address;
            saveEmailAccount();
            // Sent after the saving, so a listener that reads the account finds the new values.
            emit TestPassed();
        }
    });
}
