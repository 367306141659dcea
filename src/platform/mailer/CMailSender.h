#pragma once

#include "platform/mailer/IMailSender.h"

#include <atomic>
#include <memory>
#include <thread>

class QDnsLookup;

// The sender over the SMTP client of libcurl: the dialogue runs in a worker
// thread and its events come back queued to the sender's thread. The message
// is built with the library's MIME parts (text and HTML as alternatives, files
// as base64 attachments, UTF-8 headers encoded for the mail).
class CMailSender : public IMailSender {
    Q_OBJECT
public:
    explicit CMailSender(QObject* parent = nullptr);
    // Stops a running send (its completion is not delivered) and waits for the worker.
    ~CMailSender() override;

    bool send(const CMailMessage& message) override;
    bool isBusy() const override { return m_busy; }

    struct Job;

private:
    void lookUpMailServers(std::shared_ptr<Job> job, int resolverIndex);
    void startWorker(std::shared_ptr<Job> job);
    void finish(const CMailError& error);

    bool m_busy = false;
    CMailMessage m_message;
    std::thread m_worker;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    QDnsLookup* m_lookup = nullptr;
};
