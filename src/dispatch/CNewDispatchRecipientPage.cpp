/*
 * Builds the recipient page for the dispatch type, checks it when the user leaves and then hands
 * its values to the controller. While the user types, the controller is only marked dirty; the
 * values go over together in beforePageHide once the checks have passed. The page's variants
 * supply the contact rows, the contact's name and the salutation through virtual methods. A
 * variant's addContactRows has to call makeGenderList, because initGUI uses m_gender right after
 * it.
 */
#include "dispatch/CNewDispatchRecipientPage.h"

#include "model/careerdata/CName.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IGreeting.h"
#include "model/careerdata/IVersion.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dispatch/CNewDispatchController.h"
#include "services/GPlainBox.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
const char* const kCNewDispatchRecipientPageModule = "CNewDispatchPage0";
}

// The watcher does not attach itself: its creator still has to install it as an event filter on
// the control.
CFocusOutWatcher::CFocusOutWatcher(QObject* parent, std::function<void()> onFocusOut)
    : QObject(parent), m_onFocusOut(std::move(onFocusOut))
{
}

bool CFocusOutWatcher::eventFilter(QObject*, QEvent* event)
{
    // An event filter runs ahead of the watched object, so the callback is called before the
    // control handles the loss of focus itself.
    if (event->type() == QEvent::FocusOut)
        m_onFocusOut();
    return false;
}

QString CNewDispatchRecipientPage::Title() const { return GString::rcString(41010); }

// Creates the list and returns it unplaced, so that the caller can put it in a row of its own or
// beside the name.
QComboBox* CNewDispatchRecipientPage::makeGenderList(QWidget* form)
{
    m_gender = new QComboBox(form);
    m_gender->setObjectName(QStringLiteral("cboGender"));
    // The position of an entry becomes m_genderCode, so a new order here would change the gender
    // handed over.
    m_gender->addItems({GString::rcString(2215), GString::rcString(2216), GString::rcString(2217)});
    // Nothing chosen until the user chooses: a guess would put the wrong form of
    // address in the letter.
    m_gender->setPlaceholderText(GString::rcString(41065));
    // The choice is cleared before the signal is connected, so building the page does not mark the
    // dispatch dirty. The slot has not run at this point, which is why m_genderCode is set by
    // hand.
    m_gender->setCurrentIndex(-1);
    m_genderCode = -1;
    m_gender->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QObject::connect(m_gender, &QComboBox::currentIndexChanged, form, [this](int index) {
        markDirty();
        m_genderCode = index < 0 ? -1 : index == 0 ? 0 : index == 1 ? 1 : 2;
    });
    return m_gender;
}

void CNewDispatchRecipientPage::initGUI(QWidget* form)
{
    guarded(kCNewDispatchRecipientPageModule, "initGUI", [&] {
        const auto c = controller();
        // Without a controller the type is dtNone: the rows are still created, so the pointers are
        // valid, but they stay hidden.
        const EDispatchType type = c ? c->DispatchType() : dtNone;
        const bool offer = type == dtAnswerToPost;
        const bool solicitation = type == dtDirectSolicitation;
        const bool shown = offer || solicitation;
        const auto topic = [&](int forOffer, int forSolicitation) { return offer ? forOffer : forSolicitation; };

        auto* grid = new QGridLayout(form);
        grid->setContentsMargins(29, 12, 24, 12);
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(8);
        // 3420 / 15 is 228; less the margin of 29 and the spacing of 12, that leaves 187. The
        // boxes thus start 228 pixels from the form's left edge, unless a caption needs more room.
        grid->setColumnMinimumWidth(0, 3420 / 15 - 29 - 12);
        m_title = makeTitle(GString::rcString(offer ? 2220 : solicitation ? 2219 : 2218), form);
        setHelpTopic(m_title, topic(302, 310));
        grid->addWidget(m_title, 0, 0, 1, 3);
        int row = 1;
        // The rows' controls in the order the page reads; the Tab order follows it.
        QList<QWidget*> reading;
        // A control the type hides has no help topic, so it never names the page's help.
        const RowAdder addRow = [&, form, grid](const QString& caption, QWidget* box, int helpTopic) {
            reading << box;
            auto* label = new QLabel(caption, form);
            label->setBuddy(box);
            if (helpTopic > 0)
                setHelpTopic(box, helpTopic);
            grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignTop);
            grid->addWidget(box, row, 1, 1, 2);
            label->setVisible(shown);
            box->setVisible(shown);
            ++row;
            return label;
        };
        const auto box = [form](const char* name) {
            auto* b = new QLineEdit(form);
            b->setObjectName(QString::fromLatin1(name));
            return b;
        };
        m_jobTitle = box("txtJobTitle");
        m_refCode = box("txtRefCode");
        m_posted = box("txtPosted");
        m_companyName = box("txtCompanyName");
        m_contactPosition = box("txtContactPosition");
        m_address = new QPlainTextEdit(form);
        m_address->setObjectName(QStringLiteral("txtAddress"));
        m_address->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_address->setTabChangesFocus(true);

        const std::pair<int, QLineEdit*> offerRows[] = {{2222, m_jobTitle}, {2225, m_refCode}, {2229, m_posted}};
        int offerTopic = 303;
        for (const auto& [captionId, offerBox] : offerRows) {
            QLabel* label = addRow(GString::rcString(captionId), offerBox, offer ? offerTopic : 0);
            // addRow has shown the row for either type, so the rows that belong to an offer alone
            // are hidden again for a solicitation.
            label->setVisible(offer);
            offerBox->setVisible(offer);
            // Counts on from 303, so the job title gets topic 303, the reference code 304 and the
            // third box 305.
            ++offerTopic;
        }
        addRow(GString::rcString(2221), m_companyName, topic(306, 314));
        addRow(GString::rcString(2228), m_contactPosition, topic(307, 311));
        addContactRows(form, grid, addRow, topic(308, 312));
        setHelpTopic(m_gender, 378);
        addRow(GString::rcString(2223), m_address, topic(309, 313));
        // row already points past the last row, so row - 1 is the address, which takes the spare
        // height.
        grid->setRowStretch(row - 1, 1);
        // The controls were made in another order (the address before the contact's name).
        QWidget* previous = nullptr;
        for (QWidget* box : reading) {
            QList<QWidget*> stops{box};
            // A row's control may hold the real input controls inside it, so its children are
            // candidates too.
            stops << box->findChildren<QWidget*>();
            // A control that Tab cannot reach, or that passes its focus to a proxy, is left out
            // and does not break the chain between its neighbours.
            for (QWidget* stop : stops) {
                if (!(stop->focusPolicy() & Qt::TabFocus) || stop->focusProxy())
                    continue;
                if (previous)
                    QWidget::setTabOrder(previous, stop);
                previous = stop;
            }
        }
        grid->setColumnStretch(1, 1);

        for (QLineEdit* b : {m_jobTitle, m_refCode, m_posted, m_companyName, m_contactPosition})
            QObject::connect(b, &QLineEdit::textChanged, form, [this] { markDirty(); });
        QObject::connect(m_address, &QPlainTextEdit::textChanged, form, [this] { markDirty(); });
    });
}

void CNewDispatchRecipientPage::markDirty()
{
    if (const auto c = controller())
        c->setIsDirty(true);
}

QString CNewDispatchRecipientPage::greetingFor(CName name) const
{
    // Without a choice the name keeps the gender its own form of address implies.
    if (m_genderCode >= 0)
        name.setGender(static_cast<EGender>(m_genderCode));
    const auto edition = GVersion::Current();
    // Without an edition or a greeting generator the salutation is empty.
    const auto greeting = edition ? edition->Greeting() : nullptr;
    return greeting ? greeting->Exec(name) : QString();
}

bool CNewDispatchRecipientPage::beforePageHide(CWizard*, int)
{
    return guarded(kCNewDispatchRecipientPageModule, "IWizardPage_beforePageHide", false, [&] {
        const auto c = controller();
        // m_companyName is null until initGUI has run; then there is nothing to check or hand
        // over, and the page may be left.
        if (!c || !m_companyName)
            return true;
        const EDispatchType type = c->DispatchType();
        const bool offer = type == dtAnswerToPost;
        // Any other type leaves the page without storing anything in the controller.
        if (type != dtAnswerToPost && type != dtDirectSolicitation)
            return true;
        // One blank counts as filled, as the messages tell the user.
        const bool missing = m_companyName->text().isEmpty() || m_address->toPlainText().isEmpty()
            || (offer && m_jobTitle->text().isEmpty());
        if (missing) {
            GPlainBox::show(QString::fromLatin1(kCNewDispatchRecipientPageModule), GPlainBox::Icon::Warning, GString::rcString(8700),
                            GString::rcString(offer ? 7112 : 7113), m_companyName->window());
            // Back to the first box still empty, in the order Tab goes.
            const QList<QWidget*> empty{m_companyName->text().isEmpty() ? m_companyName : nullptr,
                                        offer && m_jobTitle->text().isEmpty() ? m_jobTitle : nullptr,
                                        m_address->toPlainText().isEmpty() ? m_address : nullptr};
            QWidget* window = m_companyName->window();
            // The focus chain is a ring, so reaching the window again ends the search. Filled
            // boxes stand as null in the list and match nothing, since w is not null here. In an
            // offer that lacks job title and address, the job title gets the focus because its row
            // comes first.
            for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
                if (empty.contains(w)) {
                    w->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
            return false;
        }
        // A named contact needs the user's choice of form of address; without a
        // name the letter addresses nobody in particular.
        if (m_genderCode < 0 && hasContactName()) {
            GPlainBox::show(QString::fromLatin1(kCNewDispatchRecipientPageModule), GPlainBox::Icon::Warning, GString::rcString(8700),
                            GString::rcString(7141), m_gender->window());
            m_gender->setFocus();
            return false;
        }
        // Has to come before setGreeting, which passes on m_greeting. It follows the checks, so a
        // refused page does not work out a salutation.
        prepareGreeting();
        QString address = m_address->toPlainText();
        // CR LF is reduced to LF first, so that each line break gives one "\par " and no stray CR
        // remains. "Main Street 1", a break and "Town" become "Main Street 1\par Town".
        address.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        address.replace(QLatin1Char('\n'), QStringLiteral("\\par "));
        c->setAddress(address);
        c->setCompanyName(m_companyName->text());
        c->setContactName(contactNameForLetter());
        c->setContactPosition(m_contactPosition->text());
        // A solicitation sets the three offer fields to empty, which clears values the controller
        // may still hold.
        c->setJobTitle(offer ? m_jobTitle->text() : QString());
        c->setRefCode(offer ? m_refCode->text() : QString());
        c->setPostedIn(offer ? m_posted->text() : QString());
        c->setGreeting(m_greeting);
        // Codes 0 to 2 go over unchanged; only the -1 of an open choice is replaced.
        c->setGender(m_genderCode < 0 ? int(eUndetermined) : m_genderCode);
        return true;
    });
}
