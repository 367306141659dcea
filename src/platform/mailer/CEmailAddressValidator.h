#pragma once

#include "platform/mailer/IEmailAddressValidator.h"


// The address's form is checked first (local part, "@", a domain with a dot);
// then the domain's mail servers are looked up (MX). Servers found: valid; the
// domain answered without any: invalid, but only when the same resolver knows
// the domain's top level (offline resolvers deny every name); no answer (no
// network, a resolver failure, no reply within the wait): may be valid.
class CEmailAddressValidator : public IEmailAddressValidator {
    Q_OBJECT
public:
    explicit CEmailAddressValidator(QObject* parent = nullptr);

    void validate(const QString& address) override;

    // The form check alone.
    static bool hasValidSyntax(const QString& address);
    // For tests: the name server to ask (the system's when null) and the wait.
    void setNameserver(const QString& address) { m_nameserver = address; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

private:
    QString m_nameserver;
    int m_timeoutMs = 15000;
};
