#pragma once

#include "controls/IAction.h"

#include <QPointer>
#include <QWidget>

// Shows the About box modally over its owner window.
class CAboutDisplayer : public IAction {
public:
    // The owner window (a QObject* in the Variant).
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    QPointer<QWidget> m_owner;
};
