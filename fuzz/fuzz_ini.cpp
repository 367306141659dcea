// Profile (ini) files: reads, and a write that must read back.
#include "FuzzSupport.h"

#include "platform/ini/ProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = FuzzSupport::path(QStringLiteral("p.ini"));
    if (!FuzzSupport::writeFile(file, FuzzSupport::bytes(data, size)))
        return 0;
    const QString section = QStringLiteral("main"), key = QStringLiteral("name");
    ProfileFile::read(file, section, key);
    ProfileFile::read(file, QStringLiteral("other"), QStringLiteral("x"));
    if (ProfileFile::write(file, section, key, QStringLiteral("valor nuevo"))) {
        FUZZ_CHECK(ProfileFile::read(file, section, key) == QStringLiteral("valor nuevo"));
        if (ProfileFile::write(file, section, key, std::nullopt))
            FUZZ_CHECK(ProfileFile::read(file, section, key) != QStringLiteral("valor nuevo"));
    }
    return 0;
}
