#pragma once

#include "controls/IAction.h"

#include <QString>

// Stands in the command table for a command class not built yet: it keeps its
// class name and creation values and runs nothing.
class CPendingEditorCommand : public IAction {
public:
    explicit CPendingEditorCommand(QString className) : m_className(std::move(className)) {}
    void Create(const QVariant& vArgs) override { m_args = vArgs; }
    void exe() override {}

    const QString& ClassName() const { return m_className; }
    const QVariant& Args() const { return m_args; }

private:
    QString m_className;
    QVariant m_args;
};
