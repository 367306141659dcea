#pragma once

#include <QString>
#include <optional>

// Where passwords are kept: the desktop's keyring, never a file of ours. A store
// without a keyring keeps nothing; callers then ask again when they need it.
class ISecretStore {
public:
    virtual ~ISecretStore() = default;
    // Whether passwords written now can be read in a later run.
    virtual bool isAvailable() = 0;
    // The secret under that key; none when missing or when the store cannot answer.
    virtual std::optional<QString> read(const QString& key) = 0;
    // False when nothing was stored.
    virtual bool write(const QString& key, const QString& secret) = 0;
    // True when the key is gone afterwards (missing counts as gone).
    virtual bool remove(const QString& key) = 0;
};
