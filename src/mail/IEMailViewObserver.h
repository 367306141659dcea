#pragma once

#include <QString>
#include <memory>

class CAttachments;

// Told of every mail the compose window sent or failed to send.
class IEMailViewObserver {
public:
    virtual ~IEMailViewObserver() = default;
    virtual void SentEmail(const QString& FromAddress, const QString& ToAddress, const QString& Subject,
                           const QString& Body, const std::shared_ptr<CAttachments>& Attachments) = 0;
    virtual void ErrorSendingEmail(const QString& ToAddress, const QString& Message) = 0;
};
