#pragma once

#include "controls/IAction.h"

#include <QPointer>
#include <QString>
#include <QVariantList>

class QAction;
class QObject;

// What every enable rule of the editor shares: the command-bar item it
// refreshes and the reading of its creation values.
class CItemRule : public IAction {
public:
    QAction* Item() const { return m_item; }

protected:
    static QVariantList values(const QVariant& vArgs);
    static QObject* objectAt(const QVariantList& values, int index);
    static int intAt(const QVariantList& values, int index);

    void setItem(QObject* item);
    void setEnabled(bool value);
    // Greyed with its reason in the item's tip; enabled with the tip it had.
    void setEnabled(bool value, const QString& whyNot);
    void setChecked(bool value);
    void setCaption(const QString& text);
    void setVisible(bool value);

    QPointer<QAction> m_item;

private:
    QString m_ownTip;
    bool m_ownTipKept = false;
};
