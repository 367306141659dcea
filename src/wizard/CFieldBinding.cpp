#include "wizard/CFieldBinding.h"

#include "core/CString.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/GFieldControls.h"

CFieldBinding& CFieldBinding::bind(const QString& letter, QWidget* control)
{
    m_bindings.append({letter, control});
    return *this;
}

QList<QWidget*> CFieldBinding::controls() const
{
    QList<QWidget*> list;
    for (const Binding& b : m_bindings)
        list << b.control.data();
    return list;
}

void CFieldBinding::load(const CPersonalInfoController& controller)
{
    const CString stored(controller.getNonRepField(m_tag));
    for (const Binding& b : m_bindings) {
        if (b.control)
            GFieldControls::setText(b.control, b.letter.isEmpty() ? stored.Text() : stored.SubField(b.letter));
    }
}

QString CFieldBinding::merged(const QString& stored) const
{
    CString field(stored);
    for (const Binding& b : m_bindings) {
        if (!b.control)
            continue;
        const QString value = GFieldControls::text(b.control).trimmed();
        if (b.letter.isEmpty()) {
            if (field.Text().trimmed() != value)
                field.setText(value);
            continue;
        }
        const bool had = field.getDelims().contains(b.letter);
        if (!had && value.isEmpty())
            continue;
        if (had && field.SubField(b.letter).trimmed() == value)
            continue;
        field.setSubField(b.letter, value);
    }
    return field.Text();
}

bool CFieldBinding::save(CPersonalInfoController& controller) const
{
    const QString stored = controller.getNonRepField(m_tag);
    QString text = merged(stored);
    if (text == stored)
        return false;
    const CString field(text);
    if (field.Text().trimmed().isEmpty() || (field.IsisFormated() && field.allSubFieldsEmpty()))
        text.clear();
    controller.SaveNonRepField(m_tag, text);
    return true;
}
