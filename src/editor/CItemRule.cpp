#include "editor/CItemRule.h"

#include <QAction>

QVariantList CItemRule::values(const QVariant& vArgs)
{
    if (vArgs.typeId() == QMetaType::QVariantList)
        return vArgs.toList();
    return QVariantList{vArgs};
}

QObject* CItemRule::objectAt(const QVariantList& values, int index)
{
    return index < values.size() ? values.at(index).value<QObject*>() : nullptr;
}

int CItemRule::intAt(const QVariantList& values, int index)
{
    return index < values.size() ? values.at(index).toInt() : 0;
}

void CItemRule::setItem(QObject* item) { m_item = qobject_cast<QAction*>(item); }

void CItemRule::setEnabled(bool value)
{
    if (m_item)
        m_item->setEnabled(value);
}

void CItemRule::setChecked(bool value)
{
    if (!m_item)
        return;
    m_item->setCheckable(true);
    m_item->setChecked(value);
}

void CItemRule::setCaption(const QString& text)
{
    if (m_item)
        m_item->setText(text);
}

void CItemRule::setVisible(bool value)
{
    if (m_item)
        m_item->setVisible(value);
}
