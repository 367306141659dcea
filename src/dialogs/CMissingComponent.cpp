/*
 * Shows a warning with a title, a message, a link and a "never again" check box. The constructor
 * builds the empty dialog, Create fills in the texts and remembers the link address and component
 * number, and showModal runs it. Create must therefore come before showModal. The check box is
 * evaluated when the dialog finishes, so a real closing and an answer from the modal hook store
 * the choice through the same handler.
 */
#include "dialogs/CMissingComponent.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "services/GApp.h"
#include "services/GModalHook.h"
#include "services/GUrl.h"
#include "services/GOwnerWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

struct CMissingComponent::Impl {
    // A plain member, so it goes away with Impl. The widgets below are its children and are
    // deleted by it, which is why the raw pointers need no delete.
    QDialog dialog;
    QLabel* picture = nullptr;
    QLabel* title = nullptr;
    QLabel* message = nullptr;
    QLabel* link = nullptr;
    QCheckBox* neverAgain = nullptr;
    QPushButton* ok = nullptr;
    // The link's markup holds only a placeholder, so the real address is kept here for the click.
    QString address;
    // Read when the dialog finishes, to say which component the choice is for.
    qint32 component = 0;
};

CMissingComponent::CMissingComponent() : d(std::make_unique<Impl>())
{
    QDialog& dialog = d->dialog;
    d->picture = new QLabel(&dialog);
    d->picture->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    d->title = new QLabel(&dialog);
    QFont bold = d->title->font();
    bold.setBold(true);
    d->title->setFont(bold);
    d->title->setWordWrap(true);
    d->message = new QLabel(&dialog);
    d->message->setWordWrap(true);
    d->link = new QLabel(&dialog);
    d->link->setTextFormat(Qt::RichText);
    d->link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    d->neverAgain = new QCheckBox(&dialog);
    auto* buttons = new QDialogButtonBox(&dialog);
    // The text is set in Create; the accept role is what makes a click emit accepted.
    d->ok = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);

    auto* text = new QVBoxLayout;
    text->addWidget(d->title);
    text->addWidget(d->message);
    text->addWidget(d->link);
    auto* top = new QHBoxLayout;
    top->addWidget(d->picture, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(top);
    layout->addWidget(d->neverAgain);
    layout->addWidget(buttons);

    // QLabel is not told to open links itself, so each activation by mouse or keyboard arrives
    // here.
    QObject::connect(d->link, &QLabel::linkActivated, &dialog, [this] {
        guarded("CMissingComponent", "lblLink_Click", [&] { GUrl::RunUrl(d->address, &d->dialog); });
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    // finished is emitted for OK, Esc and the close box alike, so a ticked box counts however the
    // dialog is closed. An unticked box writes nothing and does not clear an earlier choice.
    QObject::connect(&dialog, &QDialog::finished, &dialog, [this] {
        guarded("CMissingComponent", "Form_Unload", [&] {
            if (d->neverAgain->isChecked())
                GApp::setNeverAgain(d->component, true);
        });
    });
}

CMissingComponent::~CMissingComponent() = default;

void CMissingComponent::Create(const QString& caption, const QString& title, const QString& message,
                               const QString& linkText, const QString& linkAddress, qint32 component)
{
    guarded("CMissingComponent", "Create", [&] {
        d->dialog.setWindowTitle(caption);
        d->title->setText(title);
        d->message->setText(message);
        // The text is escaped because the label reads it as HTML: "A & B" goes in as "A &amp; B"
        // and is shown as written.
        d->link->setText(QStringLiteral("<a href=\"#\">") + linkText.toHtmlEscaped() + QStringLiteral("</a>"));
        d->address = linkAddress;
        d->component = component;
        d->ok->setText(GString::rcString(5005));
        d->neverAgain->setText(GString::rcString(8150));
    });
}

void CMissingComponent::showModal()
{
    guarded("CMissingComponent", "showModal", [&] {
        int answer = 0;
        if (GModalHook::intercept({QStringLiteral("CMissingComponent"), d->dialog.windowTitle(), d->message->text()},
                                  answer)) {
            // An answer of 1 ticks the box and any other number unticks it. done then emits
            // finished without the dialog having been shown, which stores the choice.
            d->neverAgain->setChecked(answer == 1);
            d->dialog.done(QDialog::Accepted);
            return;
        }
        // The cast is null when there is no application object or it is not a widget one. The call
        // then returns without running the dialog, and no choice is stored.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            GOwnerWindow::exec(d->dialog);
    });
}

// The dialog still belongs to this object: the caller must not delete it or use it after the
// object is gone.
QDialog* CMissingComponent::dialog() const { return &d->dialog; }
