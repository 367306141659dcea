#pragma once

#include <memory>

class ISecretStore;

// The program's one secret store: the desktop keyring unless another was set.
namespace GSecrets {
ISecretStore& store();
// Replaces the store (tests: a fake keyring or none); nullptr goes back to the keyring.
void setStore(std::shared_ptr<ISecretStore> store);
} // namespace GSecrets
