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

void CItemRule::setEnabled(bool value, const QString& whyNot)
{
    if (!m_item)
        return;
    if (!m_ownTipKept) {
        // A tip that only repeats the caption is Qt's own, not the item's.
        QString caption = m_item->text().remove(QLatin1Char('&'));
        caption.remove(QStringLiteral("...")).remove(QChar(0x2026));
        m_ownTip = m_item->toolTip() == caption.trimmed() ? QString() : m_item->toolTip();
        m_ownTipKept = true;
    }
    m_item->setEnabled(value);
    m_item->setToolTip(value ? m_ownTip : whyNot);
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
