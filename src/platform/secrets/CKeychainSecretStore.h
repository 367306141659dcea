#pragma once

#include "platform/secrets/ISecretStore.h"

// The desktop's keyring (Secret Service, KWallet) through QtKeychain, under one
// service name. Never falls back to a plain file: without a keyring it reports
// itself unavailable. Each call waits for the keyring's answer, with a limit.
class CKeychainSecretStore : public ISecretStore {
public:
    explicit CKeychainSecretStore(QString service, int waitMs = 10000);

    bool isAvailable() override;
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& secret) override;
    bool remove(const QString& key) override;

private:
    QString m_service;
    int m_waitMs;
    std::optional<bool> m_available;
};
