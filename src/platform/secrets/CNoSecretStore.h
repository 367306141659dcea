#pragma once

#include "platform/secrets/ISecretStore.h"

// No keyring: nothing is stored and nothing is found.
class CNoSecretStore : public ISecretStore {
public:
    bool isAvailable() override { return false; }
    std::optional<QString> read(const QString&) override { return std::nullopt; }
    bool write(const QString&, const QString&) override { return false; }
    bool remove(const QString&) override { return true; }
};
