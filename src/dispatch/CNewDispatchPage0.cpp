#include "dispatch/CNewDispatchPage0.h"

#include "model/careerdata/CName.h"
#include "model/careerdata/CNameParser.h"
#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "wizard/GParseAndConfirm.h"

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
        if (m_contactName->text().isEmpty())
            return;
        // Split by the edition's rules; a doubtful split opens the name-details window.
        CString parts;
        GParseAndConfirm::name(m_contactName->text(), parts, false, m_contactName->window());
        CNameParser parser;
        parser.setTreatment(parts.SubField(QStringLiteral("d")));
        parser.setForename(parts.SubField(QStringLiteral("n")));
        parser.setSurname(parts.SubField(QStringLiteral("a")));
        parser.setSUFFIX(parts.SubField(QStringLiteral("s")));
        const QString rewritten = QStringList{parser.Treatment(), parser.Forename(), parser.Surname(), parser.SUFFIX()}
                                      .join(QLatin1Char(' '))
                                      .simplified();
        // Rules that find no part at all (the null rules) would erase what was typed.
        if (!rewritten.isEmpty())
            m_contactName->setText(rewritten);
        // The choice in the list wins over the gender the title implies.
        m_greeting = greetingFor(parser.getName());
    });
}

void CNewDispatchPage0::prepareGreeting()
{
    if (m_greeting.isEmpty())
        validateName();
}

QString CNewDispatchPage0::contactNameForLetter() const { return m_contactName->text(); }

bool CNewDispatchPage0::hasContactName() const { return !m_contactName->text().trimmed().isEmpty(); }
