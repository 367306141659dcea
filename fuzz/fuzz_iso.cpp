// ISO 2709 files as ISIS writes them.
#include "FuzzSupport.h"

#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisIsoReader.h"
#include "platform/isis/IsisRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    qsizetype pos = 0;
    IsisRecord r;
    for (int i = 0; i < 1000 && pos < bytes.size(); ++i) {
        const qsizetype before = pos;
        if (IsisIsoReader::decode(bytes, pos, r) != IsisCode::Ok)
            break;
        FUZZ_CHECK(pos > before); // every record moves on
    }
    return 0;
}
