/*
 * An address box with a button that checks the address without blocking the window. A click hands
 * the trimmed text to a validator made on first use, and the button shows a waiting text until the
 * validator's signal brings the result. The result slot then puts the caption back, colours the
 * address and shows a message. The caption is therefore kept in a member of its own, apart from
 * what the button shows at the moment.
 */
#include "mail/UEmailField.h"

#include "controls/UMemoCombo.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "platform/mailer/CEmailAddressValidator.h"
#include "services/GPlainBox.h"

#include <QComboBox>
#include <QPushButton>

namespace {
const char* const kUEmailFieldModule = "UEmailField";
// Red sits in the lowest byte: 0xff0000 is 255 * 65536, so pure blue, and 0x0000ff is 255, so pure
// red.
const qint32 kBlue = 0xff0000;  // RGB as red + 256 green + 65536 blue
const qint32 kRed = 0x0000ff;

// One maker is shared by all fields. A field asks for it only at its first check, so a maker set
// later does not reach a field that already has its validator.
UEmailField::ValidatorMaker& validatorMaker()
{
    static UEmailField::ValidatorMaker maker;
    return maker;
}
} // namespace

UEmailField::UEmailField(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("UEmailField"));
    m_cboEmail = new UMemoCombo(this);
    m_cboEmail->setObjectName(QStringLiteral("cboEmail"));
    m_cmdVerifyEmail = new QPushButton(this);
    m_cmdVerifyEmail->setObjectName(QStringLiteral("cmdVerifyEmail"));
    connect(m_cmdVerifyEmail, &QPushButton::clicked, this, &UEmailField::verify);
    setFixedHeight(m_cmdVerifyEmail->sizeHint().height());
}

UEmailField::~UEmailField() = default;

void UEmailField::setValidatorMaker(ValidatorMaker maker) { validatorMaker() = std::move(maker); }

void UEmailField::Create()
{
    guarded(kUEmailFieldModule, "Create", [&] { m_cboEmail->Create(); });
}

void UEmailField::setCaption(const QString& value)
{
    m_caption = value;
    m_cmdVerifyEmail->setText(value);
    // A new caption changes the width the button asks for, so box and button are laid out again at
    // once. The handler ignores its event, which is why null will do.
    resizeEvent(nullptr);
}

QString UEmailField::Email() const { return m_cboEmail->Text(); }

void UEmailField::setEmail(const QString& value)
{
    if (value.contains(QLatin1Char('@')))
        m_cboEmail->setText(value.trimmed());
}

QString UEmailField::Hint() const { return m_cboEmail->toolTip(); }

void UEmailField::setHint(const QString& value)
{
    m_cboEmail->setToolTip(value);
    m_cmdVerifyEmail->setToolTip(value);
}

qint32 UEmailField::BackColor() const { return m_cboEmail->BackColor(); }

void UEmailField::setBackColor(qint32 value) { m_cboEmail->setBackColor(value); }

void UEmailField::saveAs(const QString& key) const
{
    guarded(kUEmailFieldModule, "saveAs", [&] { m_cboEmail->saveAs(key); });
}

void UEmailField::readFrom(const QString& key)
{
    guarded(kUEmailFieldModule, "readFrom", [&] { m_cboEmail->readFrom(key); });
}

void UEmailField::verify()
{
    guarded(kUEmailFieldModule, "cmdVerifyEmail_Click", [&] {
        const QString address = m_cboEmail->Text().trimmed();
        if (address.isEmpty())
            return;
        // Made and connected once, then reused: connecting again at each click would show the
        // message once per connection.
        if (!m_validator) {
            m_validator = validatorMaker() ? validatorMaker()() : std::make_unique<CEmailAddressValidator>();
            connect(m_validator.get(), &IEmailAddressValidator::ValidationComplete, this,
                    &UEmailField::m_rValidator_ValidationComplete);
        }
        // Stays on the button until the result slot restores the caption; an empty address has
        // returned before this and leaves the button alone.
        m_cmdVerifyEmail->setText(GString::rcString(5020));
        m_validator->validate(address);
    });
}

void UEmailField::m_rValidator_ValidationComplete(const QString& address, int result, const QString& detail)
{
    guarded(kUEmailFieldModule, "m_rValidator_ValidationComplete", [&] {
        m_cmdVerifyEmail->setText(m_caption);
        // The message texts use the rich labels' line mark; a plain box gets line breaks.
        const auto plain = [](QString text) {
            // For example "[b]Good[/b][]Bye" becomes "Good", a line break and "Bye". Only the
            // string-table text goes through this; the validator's detail is appended as it comes.
            return text.replace(QLatin1String("[]"), QLatin1String("\n"))
                .remove(QLatin1String("[b]"))
                .remove(QLatin1String("[/b]"));
        };
        switch (result) {
        case IEmailAddressValidator::Valid:
            m_cboEmail->setForeColor(kBlue);
            GPlainBox::show(QStringLiteral("UEmailField.valid"), GPlainBox::Icon::Information, address,
                            plain(GString::rcString(5021)), this);
            break;
        case IEmailAddressValidator::MayBeValid:
            m_cboEmail->setForeColor(kBlue);
            GPlainBox::show(QStringLiteral("UEmailField.maybe"), GPlainBox::Icon::Information, address,
                            plain(GString::rcString(5022)) + detail, this);
            break;
        // Every result other than the two above counts as invalid.
        default:
            m_cboEmail->setForeColor(kRed);
            GPlainBox::show(QStringLiteral("UEmailField.invalid"), GPlainBox::Icon::Information, address,
                            plain(GString::rcString(5023)) + detail, this);
            break;
        }
    });
}

void UEmailField::resizeEvent(QResizeEvent*)
{
    // With a width of 300 and a caption that needs 70, the button takes 80 at x = 220 and the box
    // gets 216, which leaves a gap of 4. In a very narrow field the box shrinks to 0 rather than
    // to a negative width.
    const int buttonWidth = std::max(m_cmdVerifyEmail->sizeHint().width(), 80);
    const int h = m_cmdVerifyEmail->sizeHint().height();
    m_cmdVerifyEmail->setGeometry(width() - buttonWidth, 0, buttonWidth, h);
    m_cboEmail->setGeometry(0, 0, std::max(0, width() - buttonWidth - 4), h);
}
