#include "platform/secrets/GSecrets.h"

#include "platform/secrets/CKeychainSecretStore.h"

namespace {
std::shared_ptr<ISecretStore>& current()
{
    static std::shared_ptr<ISecretStore> store;
    return store;
}
} // namespace

ISecretStore& GSecrets::store()
{
    auto& s = current();
    if (!s)
        s = std::make_shared<CKeychainSecretStore>(QStringLiteral("Brandelmosquin"));
    return *s;
}

void GSecrets::setStore(std::shared_ptr<ISecretStore> store)
{
    current() = std::move(store);
}
