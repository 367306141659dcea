#pragma once

#include "platform/mailer/IMailSender.h"

// A route that cannot be used (not configured): every send ends at once with
// the given error, through the usual single completion.
class CUnavailableMailSender : public IMailSender {
    Q_OBJECT
public:
    CUnavailableMailSender(CMailError error, QObject* parent = nullptr);

    bool send(const CMailMessage& message) override;
    bool isBusy() const override { return m_busy; }

private:
    CMailError m_error;
    bool m_busy = false;
};
