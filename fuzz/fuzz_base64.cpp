// Base64 decoding of any text, and the round trip of any bytes.
#include "FuzzSupport.h"

#include "core/GBase64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    GBase64::bytesFromBase64(FuzzSupport::text(data, size));
    GBase64::stringFromBase64(QString::fromLatin1(bytes));
    FUZZ_CHECK(GBase64::bytesFromBase64(GBase64::base64FromBytes(bytes)) == bytes);
    return 0;
}
