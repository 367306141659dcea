#include "dispatch/CNewDispatchPage0NoParser.h"

#include "model/careerdata/CName.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dispatch/CNewDispatchController.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

void CNewDispatchPage0NoParser::addContactRows(QWidget* form, QGridLayout*, const RowAdder& addRow, int helpTopic)
{
    const QString caption = GString::rcString(2224);
    m_firstName = new QLineEdit(form);
    m_firstName->setObjectName(QStringLiteral("snContactNameFirst"));
    m_lastName = new QLineEdit(form);
    m_lastName->setObjectName(QStringLiteral("snContactNameLast"));
    addRow(QString(caption).replace(QStringLiteral("%1"), GString::rcString(2230)), m_firstName, helpTopic);
    addRow(QString(caption).replace(QStringLiteral("%1"), GString::rcString(2231)), m_lastName, helpTopic);
    // The gender list on its own line, below the name.
    QComboBox* gender = makeGenderList(form);
    auto* holder = new QWidget(form);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(gender);
    row->addStretch(1);
    addRow(GString::rcString(2214), holder, 0);
    for (QLineEdit* box : {m_firstName, m_lastName}) {
        QObject::connect(box, &QLineEdit::textChanged, form, [this] { markDirty(); });
        box->installEventFilter(new CFocusOutWatcher(box, [this] { m_greeting = generateGreeting(); }));
    }
}

QString CNewDispatchPage0NoParser::generateGreeting()
{
    return guarded("CNewDispatchPage0NoParser", "generateGreeting", QString(), [&] {
        CName name;
        name.setFirstName(m_firstName->text());
        name.setLastName(m_lastName->text());
        return greetingFor(name);
    });
}

void CNewDispatchPage0NoParser::prepareGreeting()
{
    const auto c = controller();
    if (m_greeting.isEmpty() || (c && c->IsDirty()))
        m_greeting = generateGreeting();
}

QString CNewDispatchPage0NoParser::contactNameForLetter() const
{
    // Without a name the letter addresses nobody in particular: a form of address
    // alone would read "Sr. D." with no one after it.
    if (!hasContactName())
        return m_firstName->text() + QLatin1Char(' ') + m_lastName->text();
    QString contact = (m_firstName->text() + QLatin1Char(' ') + m_lastName->text()).trimmed();
    if (m_genderCode == 0)
        contact.prepend(QStringLiteral("Sr. D. "));
    else if (m_genderCode == 1)
        contact.prepend(QStringLiteral("Sra. D.ª "));
    return contact;
}

bool CNewDispatchPage0NoParser::hasContactName() const { return !(m_firstName->text().trimmed().isEmpty() && m_lastName->text().trimmed().isEmpty()); }
