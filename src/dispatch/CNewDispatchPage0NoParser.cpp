#include "dispatch/CNewDispatchPage0NoParser.h"

#include "careerdata/CName.h"
#include "careerdata/GVersion.h"
#include "careerdata/IGreeting.h"
#include "careerdata/IVersion.h"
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

const char* const kModule = "CNewDispatchPage0NoParser";

// Reports losing the focus, as the name control's validation does.
class FocusOutWatcher : public QObject {
public:
    FocusOutWatcher(QObject* parent, std::function<void()> onFocusOut)
        : QObject(parent), m_onFocusOut(std::move(onFocusOut))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_onFocusOut();
        return false;
    }

private:
    std::function<void()> m_onFocusOut;
};

} // namespace

QString CNewDispatchPage0NoParser::Title() const { return GString::rcString(41010); }

void CNewDispatchPage0NoParser::initGUI(QWidget* form)
{
    guarded(kModule, "initGUI", [&] {
        const auto c = controller();
        const EDispatchType type = c ? c->DispatchType() : dtNone;
        const bool offer = type == dtAnswerToPost;
        const bool solicitation = type == dtDirectSolicitation;
        const auto topic = [&](int forOffer, int forSolicitation) { return offer ? forOffer : forSolicitation; };

        auto* grid = new QGridLayout(form);
        grid->setContentsMargins(29, 12, 24, 12);
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(8);
        grid->setColumnMinimumWidth(0, 3420 / 15 - 29 - 12);
        m_title = makeTitle(GString::rcString(offer ? 2220 : solicitation ? 2219 : 2218), form);
        setHelpTopic(m_title, topic(302, 310));
        grid->addWidget(m_title, 0, 0, 1, 2);
        int row = 1;
        // A control the type hides has no help topic, so it never names the page's help.
        const auto addRow = [&](int captionId, QWidget* box, int helpTopic, const QString& caption = QString()) {
            auto* label = new QLabel(caption.isEmpty() ? GString::rcString(captionId) : caption, form);
            label->setBuddy(box);
            if (helpTopic > 0)
                setHelpTopic(box, helpTopic);
            grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignTop);
            grid->addWidget(box, row, 1);
            const bool shown = offer || solicitation;
            label->setVisible(shown);
            box->setVisible(shown);
            ++row;
            return label;
        };
        m_jobTitle = new QLineEdit(form);
        m_refCode = new QLineEdit(form);
        m_posted = new QLineEdit(form);
        m_companyName = new QLineEdit(form);
        m_contactPosition = new QLineEdit(form);
        m_firstName = new QLineEdit(form);
        m_lastName = new QLineEdit(form);
        m_gender = new QComboBox(form);
        m_address = new QPlainTextEdit(form);
        m_address->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_address->setTabChangesFocus(true);
        m_jobTitle->setObjectName(QStringLiteral("txtJobTitle"));
        m_refCode->setObjectName(QStringLiteral("txtRefCode"));
        m_posted->setObjectName(QStringLiteral("txtPosted"));
        m_companyName->setObjectName(QStringLiteral("txtCompanyName"));
        m_contactPosition->setObjectName(QStringLiteral("txtContactPosition"));
        m_firstName->setObjectName(QStringLiteral("snContactNameFirst"));
        m_lastName->setObjectName(QStringLiteral("snContactNameLast"));
        m_gender->setObjectName(QStringLiteral("cboGender"));
        m_address->setObjectName(QStringLiteral("txtAddress"));

        QLabel* jobTitle = addRow(2222, m_jobTitle, offer ? 303 : 0);
        QLabel* refCode = addRow(2225, m_refCode, offer ? 304 : 0);
        QLabel* posted = addRow(2229, m_posted, offer ? 305 : 0);
        for (QWidget* w : {static_cast<QWidget*>(jobTitle), static_cast<QWidget*>(m_jobTitle),
                           static_cast<QWidget*>(refCode), static_cast<QWidget*>(m_refCode),
                           static_cast<QWidget*>(posted), static_cast<QWidget*>(m_posted)})
            w->setVisible(offer);
        addRow(2221, m_companyName, topic(306, 314));
        addRow(2228, m_contactPosition, topic(307, 311));
        const QString contactCaption = GString::rcString(2224);
        addRow(0, m_firstName, topic(308, 312), QString(contactCaption).replace(QStringLiteral("%1"), GString::rcString(2230)));
        addRow(0, m_lastName, topic(308, 312), QString(contactCaption).replace(QStringLiteral("%1"), GString::rcString(2231)));
        m_gender->addItems({GString::rcString(2215), GString::rcString(2216), GString::rcString(2217)});
        m_gender->setCurrentIndex(0);
        addRow(2214, m_gender, 378);
        m_gender->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        grid->removeWidget(m_gender);
        grid->addWidget(m_gender, row - 1, 1, Qt::AlignLeft);
        addRow(2223, m_address, topic(309, 313));
        grid->setRowStretch(row - 1, 1);

        for (QLineEdit* box : {m_jobTitle, m_refCode, m_posted, m_companyName, m_contactPosition, m_firstName,
                               m_lastName})
            QObject::connect(box, &QLineEdit::textChanged, form, [this] { markDirty(); });
        QObject::connect(m_address, &QPlainTextEdit::textChanged, form, [this] { markDirty(); });
        QObject::connect(m_gender, &QComboBox::currentIndexChanged, form, [this](int index) {
            markDirty();
            m_genderCode = index == 0 ? 0 : index == 1 ? 1 : 2;
        });
        for (QLineEdit* box : {m_firstName, m_lastName})
            box->installEventFilter(new FocusOutWatcher(box, [this] { m_greeting = generateGreeting(); }));
    });
}

void CNewDispatchPage0NoParser::markDirty()
{
    if (const auto c = controller())
        c->setIsDirty(true);
}

QString CNewDispatchPage0NoParser::generateGreeting()
{
    return guarded(kModule, "generateGreeting", QString(), [&] {
        CName name;
        name.setFirstName(m_firstName->text());
        name.setLastName(m_lastName->text());
        name.setGender(static_cast<EGender>(m_genderCode));
        const auto edition = GVersion::Current();
        const auto greeting = edition ? edition->Greeting() : nullptr;
        return greeting ? greeting->Exec(name) : QString();
    });
}

bool CNewDispatchPage0NoParser::beforePageHide(CWizard*, int)
{
    return guarded(kModule, "IWizardPage_beforePageHide", false, [&] {
        const auto c = controller();
        if (!c || !m_companyName)
            return true;
        const EDispatchType type = c->DispatchType();
        const bool offer = type == dtAnswerToPost;
        if (type != dtAnswerToPost && type != dtDirectSolicitation)
            return true;
        // One blank counts as filled, as the messages tell the user.
        const bool missing = m_companyName->text().isEmpty() || m_address->toPlainText().isEmpty()
            || (offer && m_jobTitle->text().isEmpty());
        if (missing) {
            GPlainBox::show(QString::fromLatin1(kModule), GPlainBox::Icon::Warning, GString::rcString(8700),
                            GString::rcString(offer ? 7112 : 7113));
            return false;
        }
        if (m_greeting.isEmpty() || c->IsDirty())
            m_greeting = generateGreeting();
        QString address = m_address->toPlainText();
        address.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        address.replace(QLatin1Char('\n'), QStringLiteral("\\par "));
        QString contact = m_firstName->text() + QLatin1Char(' ') + m_lastName->text();
        if (m_genderCode == 0)
            contact.prepend(QStringLiteral("Sr. D. "));
        else if (m_genderCode == 1)
            contact.prepend(QStringLiteral("Sra. Dª. "));
        c->setAddress(address);
        c->setCompanyName(m_companyName->text());
        c->setContactName(contact);
        c->setContactPosition(m_contactPosition->text());
        c->setJobTitle(offer ? m_jobTitle->text() : QString());
        c->setRefCode(offer ? m_refCode->text() : QString());
        c->setPostedIn(offer ? m_posted->text() : QString());
        c->setGreeting(m_greeting);
        c->setGender(m_genderCode);
        return true;
    });
}
