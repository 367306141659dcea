// Files of the serializer, read back by the deserializer.
#include "FuzzSupport.h"

#include "core/CDeserializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = FuzzSupport::path(QStringLiteral("data.bin"));
    if (!FuzzSupport::writeFile(file, FuzzSupport::bytes(data, size)))
        return 0;
    CDeserializer d;
    d.Create(file);
    // Eight rounds make 24 reads whatever the file's length, so a short or empty file is also read
    // past its end. The values themselves are not checked.
    for (int i = 0; i < 8; ++i) {
        d.GetString();
        d.getLong();
        d.getSingle();
    }
    return 0;
}
