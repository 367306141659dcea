#pragma once

#include "controls/IAction.h"

#include <QString>

// Stands for a command whose subsystem cannot run yet: it tells the user so in
// a message box instead of doing nothing.
class CPendingAction : public IAction {
public:
    explicit CPendingAction(QString className) : m_className(std::move(className)) {}
    void Create(const QVariant&) override {}
    void exe() override;
    const QString& ClassName() const { return m_className; }

private:
    QString m_className;
};
