// The registry store's JSON file.
#include "FuzzSupport.h"

#include "core/registry/RegistryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = FuzzSupport::path(QStringLiteral("registry.json"));
    if (!FuzzSupport::writeFile(file, FuzzSupport::bytes(data, size)))
        return 0;
    RegistryStoreTesting::useFile(file);
    const QString key = QStringLiteral("Software\\Pondril\\App");
    RegistryStore::keyExists(HKEY_CURRENT_USER, key);
    RegistryStore::value(HKEY_CURRENT_USER, key, QStringLiteral("Name"));
    RegistryStore::value(HKEY_CURRENT_USER, QStringLiteral("Software"), QString());
    if (RegistryStore::createKey(HKEY_CURRENT_USER, key)
        && RegistryStore::setValue(HKEY_CURRENT_USER, key, QStringLiteral("n"), RegValue::dword(5))) {
        const auto v = RegistryStore::value(HKEY_CURRENT_USER, key, QStringLiteral("n"));
        FUZZ_CHECK(v.has_value());
    }
    return 0;
}
