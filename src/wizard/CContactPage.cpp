/*
 * Builds and runs a wizard page for a person's name, address, phones, e-mail, web page and, unless
 * the variant leaves it out, job search situation. onCreate makes the persister, buildForm the
 * controls, loadData fills them from the controller's fields and save writes them back, so they
 * have to run in that order. The Parser variant has one free box each for name and address, split
 * into subfields through GParseAndConfirm; m_nameTyped and m_addressTyped tell it whether there is
 * something new to split. The other variants have a box for each part and compare the parts with
 * the stored subfields.
 */
#include "wizard/CContactPage.h"

#include "model/careerdata/CJobSearchSituationPersister.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GPersonalInfo.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IAddressDisplayer.h"
#include "model/careerdata/IVersion.h"
#include "controls/GCombo.h"
#include "controls/GForms.h"
#include "controls/GUnits.h"
#include "core/CException.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dialogs/GDialogLook.h"
#include "platform/mailer/CEmailAddressValidator.h"
#include "widgets/common/RepeatableNavX.h"
#include "widgets/common/VelmCountryCombo.h"
#include "services/GApp.h"
#include "services/GHyperMessageBox.h"
#include "wizard/CFieldBinding.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CVRepeatableField.h"
#include "wizard/CVRepeatableFieldNavigator.h"
#include "wizard/CVRestrictedTextbox.h"
#include "wizard/GFieldControls.h"
#include "wizard/GIsisRestrictedFields.h"
#include "wizard/GParseAndConfirm.h"
#include "wizard/ISemanticMistake.h"
#include "wizard/USimpleAddress.h"
#include "wizard/USimpleName.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/UImageBox.h"

namespace {

// A section's value is both its index in m_images and its distance from kFirstImage, so the order
// here must match the picture ids: PhoneSection is 2, which gives m_images[2] and picture 122.
enum Section { NameSection = 0, AddressSection, PhoneSection, EmailSection, WebSection };
constexpr int kFirstImage = 120;
constexpr int kHelpName = 331;
constexpr int kHelpAddress = 328;
constexpr int kHelpPhone = 332;
constexpr int kHelpEmail = 329;
constexpr int kHelpWeb = 333;
constexpr int kHelpSituation = 330;

// The seven situations in the order of their places (left column top to
// bottom, then right): the option's number, its caption and the situation it
// stands for; the option's number is not the situation.
struct SituationOption {
    int option;
    int caption;
    int situation;
};
constexpr SituationOption kSituations[] = {
    {0, 2030, 0}, {1, 2031, 1}, {6, 2034, 5}, {4, 2035, 6}, {5, 2036, 4}, {2, 2032, 2}, {3, 2033, 3},
};

// Calls back when the watched control loses the focus.
class FocusOutWatcher : public QObject {
public:
    FocusOutWatcher(QObject* parent, std::function<void()> onFocusOut)
        : QObject(parent), m_onFocusOut(std::move(onFocusOut))
    {
    }
    // Runs the callback before the control itself handles the event, then passes the event on so
    // that the control still loses its focus normally. FocusOut also comes when another window
    // becomes active, so a callback must stand being called with nothing new typed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_onFocusOut();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onFocusOut;
};

void tag(QWidget* control, int topic)
{
    control->setProperty(GForms::kTagProperty, QString::number(topic));
}

QLabel* caption(QWidget* parent, int id)
{
    return new QLabel(GString::rcString(id), parent);
}

// Changes the Text role alone in a copy of the box's palette; setColor without a colour group
// covers the active, inactive and disabled states.
void setTextColour(QWidget* box, const QColor& colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Text, colour);
    box->setPalette(p);
}

const QColor kBlue(0, 0, 0xC0);

// One check serves all pages, since it lives in this function's static. It starts out empty, so it
// has to be tested before it is called.
CContactPage::EmailConflictCheck& emailConflictCheck()
{
    static CContactPage::EmailConflictCheck check;
    return check;
}

} // namespace

CContactPage::CContactPage(const QString& className, Variant variant)
    : CPersonalInfoPageBase(className, 41000), m_variant(variant)
{
}

CContactPage::~CContactPage() = default;

// The persister gets a null database when the controller has no career log, and its Create is not
// called at all without a controller.
void CContactPage::onCreate()
{
    m_persister = std::make_shared<CJobSearchSituationPersister>();
    if (const auto c = controller())
        m_persister->Create(c->careerLog() ? c->careerLog()->DB() : nullptr);
}

// Takes the first character of each piece between separators, with its case left as typed; the
// pieces are counted from 1. "Ana López Ruiz" gives "ALR". An apostrophe separates and a hyphen
// does not, so "O'Neil" gives "ON" but "Jean-Paul" gives "J".
QString CContactPage::getUserInitials(const QString& text)
{
    const auto pieces = CString(text).Parse(QStringLiteral(" \t\r\n,;.:*+()[]{}<>/\\~_#|·=¬\"'¿?¡!"));
    QString initials;
    if (pieces)
        for (int i = 1; i <= pieces->Count(); ++i)
            initials += pieces->Item(i).left(1);
    return initials;
}

void CContactPage::buildForm(QWidget* form)
{
    // A page the edition keeps is built again for each run.
    m_wrappers.clear();
    // The validator made in an earlier run is a child of that run's form, so the pointer is
    // dropped here and setEmailValidator puts in a new one at the end.
    m_validator = nullptr;
    form->setFont(GDialogLook::font(QStringLiteral("Verdana"), 8.25));
    // Wider than the other pages: two columns of entries with their pictures.
    form->resize(GUnits::toPixelsX(kWidePageWidthTwips, form), form->height());
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    for (int i = 0; i < 5; ++i) {
        m_images[i] = addPicture(form, kFirstImage + i);
        m_images[i]->setFixedSize(48, 48);
    }
    // These two come before the layouts below, which place the widgets they create. Which name and
    // address widgets are made depends on the variant: single boxes for Parser, the composite
    // controls otherwise.
    buildNameAndAddress(form);
    buildPhones(form);

    // E-mail and web page.
    auto* emailBox = new QGridLayout;
    emailBox->setVerticalSpacing(2);
    emailBox->addWidget(caption(form, 2051), 0, 0);
    m_email = new QLineEdit(form);
    m_email->setObjectName(QStringLiteral("txtEmail"));
    setTextColour(m_email, kBlue);
    tag(m_email, kHelpEmail);
    emailBox->addWidget(m_email, 1, 0, 1, 2);
    // Made after the box it checks, so Tab reaches it after the address is typed.
    m_validate = new QPushButton(GString::rcString(5019), form);
    m_validate->setObjectName(QStringLiteral("cmdValidateEmail"));
    tag(m_validate, kHelpEmail);
    emailBox->addWidget(m_validate, 0, 1, Qt::AlignRight);
    auto* webBox = new QVBoxLayout;
    webBox->setSpacing(2);
    webBox->addWidget(caption(form, 2052));
    m_webPage = new QLineEdit(form);
    m_webPage->setObjectName(QStringLiteral("txtWebPage"));
    setTextColour(m_webPage, kBlue);
    tag(m_webPage, kHelpWeb);
    webBox->addWidget(m_webPage);

    auto* right = new QGridLayout;
    right->addWidget(m_images[PhoneSection], 0, 0, Qt::AlignTop);
    auto* phoneBox = new QGridLayout;
    phoneBox->addWidget(m_phoneKind, 0, 0);
    phoneBox->addWidget(m_phoneNumber, 0, 1);
    phoneBox->addWidget(m_phoneBar, 1, 0, 1, 2);
    phoneBox->setColumnStretch(1, 1);
    right->addLayout(phoneBox, 0, 1);
    right->addWidget(m_images[EmailSection], 1, 0, Qt::AlignTop);
    right->addLayout(emailBox, 1, 1);
    right->addWidget(m_images[WebSection], 2, 0, Qt::AlignTop);
    right->addLayout(webBox, 2, 1);
    right->setRowStretch(3, 1);

    auto* left = new QGridLayout;
    left->addWidget(m_images[NameSection], 0, 0, Qt::AlignTop);
    // The cast gives the conditional a common type, QWidget*, which the compiler cannot work out
    // by itself from two sibling widget classes.
    left->addWidget(m_variant == Variant::Parser ? static_cast<QWidget*>(m_nameBox) : m_name, 0, 1);
    left->addWidget(m_images[AddressSection], 1, 0, Qt::AlignTop);
    left->addWidget(m_variant == Variant::Parser ? static_cast<QWidget*>(m_addressBox) : m_address, 1, 1);
    if (m_variant == Variant::Parser) {
        auto* buttons = new QHBoxLayout;
        for (const char* name : {"cmdName", "cmdAddress"}) {
            // The fourth letter tells the buttons apart: "cmdName" has N there and gets caption
            // 2517, "cmdAddress" has A and gets 2516.
            auto* b = new QPushButton(GString::rcString(name[3] == 'N' ? 2517 : 2516), form);
            b->setObjectName(QString::fromLatin1(name));
            b->setToolTip(GString::rcString(6411));
            buttons->addWidget(b);
            QObject::connect(b, &QPushButton::clicked, form, [this, b] {
                if (b->objectName() == QLatin1String("cmdName"))
                    parseName(true);
                else
                    parseAddress(true);
            });
        }
        buttons->addStretch(1);
        left->addLayout(buttons, 2, 1);
    }
    left->setRowStretch(3, 1);
    left->setColumnStretch(1, 1);

    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->setColumnStretch(0, 11);
    grid->setColumnStretch(1, 9);
    if (m_variant != Variant::NoSituation) {
        buildSituation(form);
        grid->addWidget(m_situationFrame, 1, 0, 1, 2);
    }
    grid->setRowStretch(0, 1);

    std::shared_ptr<ISemanticMistake> none;
    m_wrappers.push_back(GIsisFields::makeIsisRestrictedTextBox(m_email, none));
    m_wrappers.push_back(GIsisFields::makeIsisRestrictedTextBox(m_webPage, none));
    bindField(CareerLogTag::Email).bind(QString(), m_email);
    bindField(CareerLogTag::WebPage).bind(QString(), m_webPage);

    // Any edit turns the text blue again, so the red set by a failed validation does not outlive
    // the address it was about.
    QObject::connect(m_email, &QLineEdit::textChanged, form, [this] {
        sectionChanged(m_images[EmailSection], kFirstImage + EmailSection);
        setTextColour(m_email, kBlue);
    });
    QObject::connect(m_webPage, &QLineEdit::textChanged, form,
                     [this] { sectionChanged(m_images[WebSection], kFirstImage + WebSection); });
    QObject::connect(m_validate, &QPushButton::clicked, form, [this] { validateEmail(); });
    // The check is looked up each time the box is left, so one installed after the page was built
    // still takes effect.
    m_email->installEventFilter(new FocusOutWatcher(m_email, [this] {
        guarded("CPersonalInfoPage1NoParser", "txtEmail_Validate", [&] {
            if (emailConflictCheck())
                emailConflictCheck()(m_email->text().trimmed());
        });
    }));
    setEmailValidator(new CEmailAddressValidator(form));
}

void CContactPage::buildNameAndAddress(QWidget* form)
{
    if (m_variant == Variant::Parser) {
        m_nameBox = new QLineEdit(form);
        m_nameBox->setObjectName(QStringLiteral("txtName"));
        tag(m_nameBox, kHelpName);
        m_addressBox = new QPlainTextEdit(form);
        m_addressBox->setObjectName(QStringLiteral("txtAddress"));
        m_addressBox->setTabChangesFocus(true);
        m_addressBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        tag(m_addressBox, kHelpAddress);
        std::shared_ptr<ISemanticMistake> none;
        m_wrappers.push_back(GIsisFields::makeIsisRestrictedTextBox(m_nameBox, none));
        m_wrappers.push_back(GIsisFields::makeIsisRestrictedTextBox(m_addressBox, none));
        // textChanged also fires when the code itself puts text in the box, so the typed flag goes
        // on then too. Whoever calls showParsedName or showParsedAddress has to clear the flag
        // afterwards, not before.
        QObject::connect(m_nameBox, &QLineEdit::textChanged, form, [this] {
            sectionChanged(m_images[NameSection], kFirstImage + NameSection);
            m_nameTyped = true;
        });
        QObject::connect(m_addressBox, &QPlainTextEdit::textChanged, form, [this] {
            sectionChanged(m_images[AddressSection], kFirstImage + AddressSection);
            m_addressTyped = true;
        });
        // An emptied box is not parsed here; saveName and saveAddress clear the stored field for
        // it.
        m_nameBox->installEventFilter(new FocusOutWatcher(m_nameBox, [this] {
            if (m_nameTyped && !m_nameBox->text().trimmed().isEmpty())
                parseName(false);
        }));
        m_addressBox->installEventFilter(new FocusOutWatcher(m_addressBox, [this] {
            if (m_addressTyped && !m_addressBox->toPlainText().trimmed().isEmpty())
                parseAddress(false);
        }));
        return;
    }
    m_name = new USimpleName(form);
    m_name->setFirstNameCaption(GString::rcString(2053));
    m_name->setLastNameCaption(GString::rcString(2054));
    m_name->setBackColor(backgroundColor());
    // The name boxes start where the address boxes below them do (the name
    // control adds 40 twips after its captions).
    m_name->setCaptionWidth(USimpleAddress::entryLeftTwips() - 40);
    tag(m_name->firstNameBox(), kHelpName);
    tag(m_name->lastNameBox(), kHelpName);
    m_address = new USimpleAddress(form);
    m_address->Create();
    m_address->setBackColor(backgroundColor());
    m_address->setAddress1Caption(GString::rcString(2510));
    m_address->setCityCaption(GString::rcString(2512));
    m_address->setStateCaption(GString::rcString(2513));
    m_address->setZipCodeCaption(GString::rcString(2515));
    m_address->setCountryCaption(GString::rcString(2514));
    // findChildren descends through nested widgets, so the inner parts of a composite entry get
    // the help topic too.
    for (QWidget* child : m_address->findChildren<QWidget*>())
        tag(child, kHelpAddress);
    if (m_variant == Variant::Standard)
        if (const auto version = GVersion::Current())
            version->setCountryNames(m_address->CountryCombo());
    QObject::connect(m_name, &USimpleName::OnChange, form, [this](USimpleName* sender) {
        if (!sender->FullName().trimmed().isEmpty())
            sectionChanged(m_images[NameSection], kFirstImage + NameSection);
    });
    QObject::connect(m_address, &USimpleAddress::OnChange, form, [this](USimpleAddress* sender) {
        if (!sender->Address1().isEmpty())
            sectionChanged(m_images[AddressSection], kFirstImage + AddressSection);
    });
}

void CContactPage::buildPhones(QWidget* form)
{
    m_phoneKind = new QComboBox(form);
    m_phoneKind->setObjectName(QStringLiteral("cboPhone"));
    m_phoneKind->setEditable(true);
    m_phoneKind->setInsertPolicy(QComboBox::InsertAlphabetically);
    m_phoneKind->setMinimumContentsLength(10);
    m_phoneNumber = new QLineEdit(form);
    m_phoneNumber->setObjectName(QStringLiteral("txtPhone"));
    m_phoneNumber->setAlignment(Qt::AlignRight);
    m_phoneBar = new RepeatableNavX(form);
    m_phoneBar->setObjectName(QStringLiteral("PhoneNav"));
    for (QWidget* w : {static_cast<QWidget*>(m_phoneKind), static_cast<QWidget*>(m_phoneNumber),
                       static_cast<QWidget*>(m_phoneBar)})
        tag(w, kHelpPhone);
    QObject::connect(m_phoneBar, &RepeatableNavX::OnError, form,
                     [](const QString& text) {
                         // reportCurrentException works on the exception being handled, so the
                         // text is thrown and caught on the spot to give it one.
                         try {
                             throw CException(0, QStringLiteral("PhoneNav"), text);
                         } catch (...) {
                             ErrorGuard::reportCurrentException("CPersonalInfoPage1NoParser", "PhoneNav_OnError");
                         }
                     });
    m_phoneKind->installEventFilter(new FocusOutWatcher(m_phoneKind, [this] { phoneKindLeft(); }));
}

void CContactPage::buildSituation(QWidget* form)
{
    m_situationFrame = new QGroupBox(GString::rcString(2029), form);
    m_situationFrame->setObjectName(QStringLiteral("fraExperience"));
    m_situationFrame->setToolTip(GString::rcString(6415));
    tag(m_situationFrame, kHelpSituation);
    // One option a line, in the order of their places (left column, then right):
    // the captions are too long to stand side by side.
    auto* list = new QVBoxLayout(m_situationFrame);
    list->setSpacing(1);
    list->setContentsMargins(8, 4, 8, 4);
    m_situation = new QButtonGroup(m_situationFrame);
    for (const SituationOption& o : kSituations) {
        auto* option = new QRadioButton(GString::rcString(o.caption), m_situationFrame);
        option->setObjectName(QStringLiteral("optExperience(%1)").arg(o.option));
        option->setToolTip(GString::rcString(6415));
        tag(option, kHelpSituation);
        // The id is the situation and not the option's number, so checkedId can be stored as it
        // is: optExperience(6) carries id 5.
        m_situation->addButton(option, o.situation);
        list->addWidget(option);
    }
}

void CContactPage::loadData()
{
    const auto c = controller();
    if (!c)
        return;
    if (m_situation) {
        // A stored value with no option is kept in m_loadedSituation while situation 0 is checked.
        // With 9 stored, button(9) is null and 0 is shown; if the user leaves it so, save finds 0
        // against 9 and stores 0.
        m_loadedSituation = m_persister ? m_persister->JobSearchSituation() : 0;
        QAbstractButton* option = m_situation->button(m_loadedSituation);
        (option ? option : m_situation->button(0))->setChecked(true);
    }
    const CString address(c->getNonRepField(CareerLogTag::PostalAddress));
    const CString name(c->getNonRepField(CareerLogTag::Name));
    if (m_variant == Variant::Parser) {
        showParsedAddress();
        showParsedName();
        // Cleared once the boxes are filled, because filling sets the flags; left on, merely
        // leaving a box would parse text nobody typed.
        m_nameTyped = false;
        m_addressTyped = false;
    } else {
        m_address->setAddress1(address.SubField(QStringLiteral("s")));
        m_address->setZIPCode(address.SubField(QStringLiteral("z")));
        m_address->setCity(address.SubField(QStringLiteral("v")));
        m_address->setState(address.SubField(QStringLiteral("p")));
        m_address->setCountry(address.SubField(QStringLiteral("c")));
        m_name->setFirstName(name.SubField(QStringLiteral("n")));
        m_name->setLastName(name.SubField(QStringLiteral("a")));
    }
    // The list gets the stock kinds and then those already used in the record's phones. It is
    // sorted only once both are in, and the selection is cleared last so that the box starts blank
    // instead of showing an item.
    GCombo::loadComboFromRes(2049, m_phoneKind);
    GCombo::loadSubFieldToCombo(*c->getSimpleRepField(CareerLogTag::Phones), QStringLiteral("t"), m_phoneKind);
    m_phoneKind->model()->sort(0);
    m_phoneKind->setCurrentIndex(-1);
    m_phoneKind->setEditText(QString());
    m_phones = bindRepeatable(CareerLogTag::Phones, {{QStringLiteral("z"), m_phoneNumber}},
                              {{QStringLiteral("t"), m_phoneKind}}, GString::rcString(2112), m_phoneBar,
                              GString::rcString(2405), GString::rcString(2406));
    auto* form = this->form();
    // Connected after the list is filled and the phones are bound, so that this loading does not
    // reach repeatableChanged as an edit. m_phones is read through the page at each signal.
    QObject::connect(m_phoneNumber, &QLineEdit::textChanged, form,
                     [this] { repeatableChanged(m_phones, m_images[PhoneSection], kFirstImage + PhoneSection); });
    QObject::connect(m_phoneKind, &QComboBox::editTextChanged, form,
                     [this] { repeatableChanged(m_phones, m_images[PhoneSection], kFirstImage + PhoneSection); });
}

void CContactPage::phoneKindLeft()
{
    const QString kind = m_phoneKind->currentText().trimmed();
    GCombo::addDistinctItem(m_phoneKind, kind);
    if (kind.isEmpty() || !GPersonalInfo::isPhoneNumber(kind) || GApp::AlreadyWarnedAboutPhoneNumber())
        return;
    // The flag is set before the message, because opening a window can move the focus again and
    // bring another FocusOut here.
    GApp::setAlreadyWarnedAboutPhoneNumber(true);
    // The focus is still moving while FocusOut is handled, so the return to the combo waits for
    // the event loop.
    QTimer::singleShot(0, m_phoneKind, [combo = m_phoneKind] { combo->setFocus(); });
    GHyperMessageBox::ShowMsg(GString::rcString(2050),
                              GString::rcFile(801, QStringLiteral("HYPERLABEL_CAPTIONS")).replace(QLatin1String("%1"), kind),
                              form());
}

void CContactPage::setEmailConflictCheck(EmailConflictCheck check)
{
    emailConflictCheck() = std::move(check);
}

// With the validator itself as context object, the connection ends when the validator is
// destroyed. The page does not delete the validator; the one from buildForm belongs to the form.
void CContactPage::setEmailValidator(IEmailAddressValidator* validator)
{
    m_validator = validator;
    if (m_validator)
        QObject::connect(m_validator, &IEmailAddressValidator::ValidationComplete, m_validator,
                         [this](const QString& address, int result, const QString& detail) {
                             validationComplete(address, result, detail);
                         });
}

void CContactPage::validateEmail()
{
    guarded("CPersonalInfoPage1NoParser", "cmdValidateEmail_Click", [&] {
        if (!m_validator)
            return;
        // The caption for a running check goes on before the call, and validationComplete takes it
        // off. In the other order, an answer arriving during validate would leave the button with
        // the wrong caption.
        m_validate->setText(GString::rcString(5020));
        m_validator->validate(m_email->text().trimmed());
    });
}

void CContactPage::validationComplete(const QString& address, int result, const QString& detail)
{
    guarded("CPersonalInfoPage1NoParser", "m_rValidator_ValidationComplete", [&] {
        if (m_validate)
            m_validate->setText(GString::rcString(5019));
        QString text;
        if (result == IEmailAddressValidator::Valid) {
            text = GString::rcString(5021);
            if (m_email)
                setTextColour(m_email, kBlue);
        } else if (result == IEmailAddressValidator::MayBeValid) {
            text = GString::rcString(5022) + GString::escapeLabelMarkup(detail);
            if (m_email)
                setTextColour(m_email, kBlue);
        } else {
            // Every result other than Valid and MayBeValid lands here and turns the address red
            // until it is edited or a later check sets it blue. The detail is escaped so that its
            // characters are not read as label markup, while the resource text keeps its own.
            text = GString::rcString(5023) + GString::escapeLabelMarkup(detail);
            if (m_email)
                setTextColour(m_email, Qt::red);
        }
        GHyperMessageBox::ShowMsg(address, text, form());
    });
}

void CContactPage::showParsedName()
{
    const auto c = controller();
    if (!c || !m_nameBox)
        return;
    const CString name(c->getNonRepField(CareerLogTag::Name));
    // Joins the subfields with blanks between them, and the outer trim removes those left by a
    // missing first or last part: "^nAna^aRoy" gives " Ana Roy ", shown as "Ana Roy".
    const QString shown = (name.SubField(QStringLiteral("d")) + QLatin1Char(' ')
                           + name.SubField(QStringLiteral("n")).trimmed() + QLatin1Char(' ')
                           + name.SubField(QStringLiteral("a")).trimmed() + QLatin1Char(' ')
                           + name.SubField(QStringLiteral("s")))
                              .trimmed();
    m_nameBox->setText(shown);
}

void CContactPage::showParsedAddress()
{
    const auto c = controller();
    const auto version = GVersion::Current();
    if (!c || !m_addressBox)
        return;
    const CString a(c->getNonRepField(CareerLogTag::PostalAddress));
    const auto displayer = version ? version->AddressDisplayer() : nullptr;
    // The current version's displayer lays out the five parts; without one the box shows the
    // street subfield alone.
    const QString shown = displayer ? displayer->format(a.SubField(QStringLiteral("s")), a.SubField(QStringLiteral("v")),
                                                        a.SubField(QStringLiteral("p")), a.SubField(QStringLiteral("z")),
                                                        a.SubField(QStringLiteral("c")))
                                    : a.SubField(QStringLiteral("s"));
    GFieldControls::setText(m_addressBox, shown.trimmed());
}

// Starts from the stored field, lets GParseAndConfirm change it and stores whatever it then holds,
// so the box ends up showing the stored parts rather than the raw typing. The buttons pass true
// for forceWindow; leaving the box and saving pass false.
void CContactPage::parseName(bool forceWindow)
{
    guarded(ClassName().toLatin1().constData(), "parseName", [&] {
        const auto c = controller();
        if (!c || !m_nameBox)
            return;
        CString field(c->getNonRepField(CareerLogTag::Name));
        GParseAndConfirm::name(m_nameBox->text(), field, forceWindow, form());
        c->SaveNonRepField(CareerLogTag::Name, field.Text());
        // Initials come from the first and last name only, so a treatment or suffix adds no
        // letter: "^dDr^nAna^aRoy^sJr" gives "AR".
        c->SaveNonRepField(CareerLogTag::Initials,
                           getUserInitials(field.SubField(QStringLiteral("n")) + QLatin1Char(' ')
                                           + field.SubField(QStringLiteral("a"))));
        showParsedName();
        m_nameTyped = false;
    });
}

void CContactPage::parseAddress(bool forceWindow)
{
    guarded(ClassName().toLatin1().constData(), "parseAddress", [&] {
        const auto c = controller();
        if (!c || !m_addressBox)
            return;
        CString field(c->getNonRepField(CareerLogTag::PostalAddress));
        GParseAndConfirm::address(GFieldControls::text(m_addressBox), field, forceWindow, form());
        // A field whose subfields are all empty is stored as an empty string, so that a plain
        // isEmpty test recognises a missing address.
        c->SaveNonRepField(CareerLogTag::PostalAddress, field.allSubFieldsEmpty() ? QString() : field.Text());
        showParsedAddress();
        m_addressTyped = false;
    });
}

void CContactPage::saveName()
{
    // save has already made sure that there is a controller; this method relies on that and does
    // not test again.
    const auto c = controller();
    const CString stored(c->getNonRepField(CareerLogTag::Name));
    if (m_variant == Variant::Parser) {
        // Emptying the box removes the name, and the initials go with it; each is written only
        // when something is stored. No parsing takes place for an empty box.
        if (m_nameBox->text().trimmed().isEmpty()) {
            if (!stored.Text().isEmpty())
                c->SaveNonRepField(CareerLogTag::Name, QString());
            if (!c->getNonRepField(CareerLogTag::Initials).isEmpty())
                c->SaveNonRepField(CareerLogTag::Initials, QString());
        } else if (m_nameTyped) {
            // Saving can come while the box still has the focus, before a FocusOut has parsed the
            // typing.
            parseName(false);
        }
        return;
    }
    const QString first = m_name->FirstName();
    const QString last = m_name->LastName();
    // This comparison comes before the test for an empty name, so empty boxes over an empty record
    // write nothing.
    if (stored.SubField(QStringLiteral("n")).trimmed() == first && stored.SubField(QStringLiteral("a")).trimmed() == last)
        return;
    if (m_name->FullName().trimmed().isEmpty()) {
        c->SaveNonRepField(CareerLogTag::Name, QString());
        c->SaveNonRepField(CareerLogTag::Initials, QString());
        return;
    }
    // Treatment and suffix have no box here: they stay as stored.
    c->SaveNonRepField(CareerLogTag::Name, QStringLiteral("^d") + stored.SubField(QStringLiteral("d"))
                                               + QStringLiteral("^n") + first + QStringLiteral("^a") + last
                                               + QStringLiteral("^s") + stored.SubField(QStringLiteral("s")));
    // With "^dDr^nAna^aRoy^sJr" stored and the last name changed to Lee, the field becomes
    // "^dDr^nAna^aLee^sJr" and the initials "AL".
    c->SaveNonRepField(CareerLogTag::Initials, getUserInitials(first + QLatin1Char(' ') + last));
}

void CContactPage::saveAddress()
{
    const auto c = controller();
    if (m_variant == Variant::Parser) {
        if (GFieldControls::text(m_addressBox).trimmed().isEmpty()) {
            if (!c->getNonRepField(CareerLogTag::PostalAddress).isEmpty())
                c->SaveNonRepField(CareerLogTag::PostalAddress, QString());
        } else if (m_addressTyped) {
            parseAddress(false);
        }
        return;
    }
    const CString stored(c->getNonRepField(CareerLogTag::PostalAddress));
    // Letter and part share an index, so both lists must keep the same order: s street, z ZIP
    // code, v city, p state, c country.
    const QString letters = QStringLiteral("szvpc");
    const QStringList parts{m_address->Address1(), m_address->ZIPCode(), m_address->City(), m_address->State(),
                            m_address->Country()};
    bool same = true;
    bool allEmpty = true;
    for (int i = 0; i < parts.size(); ++i) {
        // Both tests ignore outer blanks, so a change of blanks alone is not stored; the text put
        // together further down keeps them as typed.
        same = same && stored.SubField(letters.mid(i, 1)).trimmed() == parts[i].trimmed();
        allEmpty = allEmpty && parts[i].trimmed().isEmpty();
    }
    if (same)
        return;
    // Any part given keeps the address, the street line or not.
    if (allEmpty) {
        c->SaveNonRepField(CareerLogTag::PostalAddress, QString());
        return;
    }
    // All five subfields are written, empty ones included: the street "12 Elm St" and the city
    // "Leeds" alone give "^s12 Elm St^z^vLeeds^p^c".
    QString text;
    for (int i = 0; i < parts.size(); ++i)
        text += QLatin1Char('^') + letters.at(i) + parts[i];
    c->SaveNonRepField(CareerLogTag::PostalAddress, text);
}

void CContactPage::save()
{
    const auto c = controller();
    if (!c)
        return;
    // Phones, e-mail and web page.
    CPersonalInfoPageBase::save();
    if (m_variant == Variant::NoSituation) {
        // This variant shows no choice, so the fixed situation is stored whenever the record has
        // another one.
        if (m_persister && m_persister->JobSearchSituation() != jssLongConsistentHistory)
            m_persister->setJobSearchSituation(jssLongConsistentHistory);
    } else if (m_situation && m_persister) {
        // checkedId is -1 when nothing is checked, and max turns that into situation 0.
        const int shown = std::max(0, m_situation->checkedId());
        // Comparing with the loaded value spares an unneeded write, and updating it afterwards
        // keeps a second save from writing again.
        if (shown != m_loadedSituation) {
            m_persister->setJobSearchSituation(shown);
            m_loadedSituation = shown;
        }
    }
    saveName();
    saveAddress();
}
