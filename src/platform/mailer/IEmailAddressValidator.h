#pragma once

#include <QObject>
#include <QString>

// Checks an e-mail address without blocking: validate returns at once and
// ValidationComplete reports later, with the address as given, a result code
// and a detail text for the user.
class IEmailAddressValidator : public QObject {
    Q_OBJECT
public:
    enum Result { Invalid = 0, MayBeValid = 1, Valid = 2 };

    using QObject::QObject;
    virtual void validate(const QString& address) = 0;

signals:
    void ValidationComplete(const QString& address, int result, const QString& detail);
};
