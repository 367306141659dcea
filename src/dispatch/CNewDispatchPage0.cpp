#include "dispatch/CNewDispatchPage0.h"

#include "model/careerdata/CName.h"
#include "model/careerdata/CNameParser.h"
#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

void CNewDispatchPage0::addContactRows(QWidget* form, QGridLayout*, const RowAdder& addRow, int helpTopic)
{
    m_contactName = new QLineEdit(form);
    m_contactName->setObjectName(QStringLiteral("txtContactName"));
    m_contactName->setFixedWidth(3420 / 15);
    // The gender list beside the name box, on the same line.
    auto* holder = new QWidget(form);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_contactName);
    row->addWidget(new QLabel(GString::rcString(2214), holder));
    row->addWidget(makeGenderList(holder));
    row->addStretch(1);
    addRow(GString::rcString(2224).replace(QStringLiteral("%1"), GString::rcString(2230)), holder, 0);
    setHelpTopic(m_contactName, helpTopic);
    QObject::connect(m_contactName, &QLineEdit::textChanged, form, [this] { markDirty(); });
    m_contactName->installEventFilter(new CFocusOutWatcher(m_contactName, [this] { validateName(); }));
}

void CNewDispatchPage0::validateName()
{
    guarded("CNewDispatchPage0", "validateName", [&] {
        const QString typed = m_contactName->text().simplified();
        m_contact = CName();
        m_contact.setGender(eUndetermined);
        if (typed.isEmpty()) {
            m_greeting.clear();
            return;
        }
        // Split by the edition's rules, with no window: this runs as the focus
        // leaves the box, and a window opened then (empty where the rules find
        // nothing) would take the text typed for the next box.
        CNameParser parser;
        parser.Parse(typed);
        const QString rewritten = QStringList{parser.Treatment(), parser.Forename(), parser.Surname(), parser.SUFFIX()}
                                      .join(QLatin1Char(' '))
                                      .simplified();
        if (!rewritten.isEmpty() && !parser.Surname().trimmed().isEmpty()) {
            m_contactName->setText(rewritten);
            m_contact = parser.getName();
        } else {
            // Rules that find no surname keep the text as typed; its last word
            // stands for the surname the salutation names.
            const qsizetype blank = typed.lastIndexOf(QLatin1Char(' '));
            m_contact.setFirstName(blank < 0 ? QString() : typed.left(blank));
            m_contact.setLastName(typed.mid(blank + 1));
        }
        m_greeting = greetingFor(m_contact);
    });
}

void CNewDispatchPage0::prepareGreeting()
{
    // The gender is often chosen after the name: the salutation follows the name
    // and the choice in force when the page is left.
    validateName();
}

QString CNewDispatchPage0::contactNameForLetter() const { return m_contactName->text(); }

bool CNewDispatchPage0::hasContactName() const { return !m_contactName->text().trimmed().isEmpty(); }
