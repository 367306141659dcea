#pragma once

#include "controls/IAction.h"

#include <QString>

// Opens the user's mail program with a new message to a fixed address; without
// one, shows the address and offers to copy it.
class CDefaultEmailSender : public IAction {
public:
    void Create(const QVariant& vInitArgs) override;
    void exe() override;
    QString Address() const { return m_address; }
    // What is opened: "mailto:" and the address.
    QString Url() const { return QStringLiteral("mailto:") + m_address; }

private:
    QString m_address;
};
