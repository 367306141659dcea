#pragma once

#include <QString>
#include <memory>

// The outcome of one send: number 0 exactly on success. A failure may carry the
// error that led to it (the previous error), so a chain reads newest first.
class CMailError {
public:
    // Numbers of failures found before or around the SMTP dialogue; a server's
    // refusal is numbered by its reply code (550, 535...), and a transport
    // failure by TransportBase + the transfer library's code.
    enum : qint32 {
        NoError = 0,
        BadAddress = 901,
        NoMailServer = 902,
        MissingAttachment = 903,
        NotConfigured = 904,
        // The name servers gave no answer on the recipient's mail servers.
        LookupFailed = 905,
        TransportBase = 1000,
    };

    CMailError() = default;
    CMailError(qint32 number, QString description, std::shared_ptr<const CMailError> previous = {});

    qint32 Number() const { return m_number; }
    QString Description() const { return m_description; }
    // The error behind this one, or nullptr.
    std::shared_ptr<const CMailError> Previous() const { return m_previous; }
    bool isSuccess() const { return m_number == NoError; }
    // For support, never instead of the description: what the transfer library met
    // (in Spanish where the case is known, with its code) or the server's reply as
    // the server said it.
    QString Detail() const { return m_detail; }
    void setDetail(const QString& value) { m_detail = value; }
    // The recipient a server refused for good (a 5xx reply to RCPT); "" otherwise.
    // No other route can deliver to that address.
    QString RefusedRecipient() const { return m_refusedRecipient; }
    void setRefusedRecipient(const QString& value) { m_refusedRecipient = value; }
    // The server refused the login (user or password).
    bool LoginRefused() const { return m_loginRefused; }
    void setLoginRefused(bool value) { m_loginRefused = value; }

private:
    qint32 m_number = NoError;
    QString m_description;
    QString m_detail;
    QString m_refusedRecipient;
    bool m_loginRefused = false;
    std::shared_ptr<const CMailError> m_previous;
};
