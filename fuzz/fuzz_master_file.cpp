// The master and cross-reference files: open, read every record, write one.
#include "FuzzSupport.h"

#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisMasterFile.h"
#include "platform/isis/IsisRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray mst, xrf;
    FuzzSupport::split(FuzzSupport::bytes(data, size), mst, xrf);
    const QString base = FuzzSupport::path(QStringLiteral("db"));
    if (!FuzzSupport::writeFile(base + QStringLiteral(".mst"), mst)
        || !FuzzSupport::writeFile(base + QStringLiteral(".xrf"), xrf))
        return 0;
    IsisMasterFile file(base);
    if (file.open() != IsisCode::Ok)
        return 0;
    const int next = file.nextMfn();
    IsisRecord r;
    for (int mfn = 0; mfn <= std::min(next, 300); ++mfn)
        file.read(mfn, r);
    // A write must keep the file readable: the record it wrote reads back.
    IsisRecord w;
    w.fields.push_back(IsisField{10, QStringLiteral("fuzz")});
    if (file.write(w) == IsisCode::Ok) {
        IsisRecord back;
        FUZZ_CHECK(file.read(w.mfn, back) == IsisCode::Ok);
        FUZZ_CHECK(back.fields == w.fields);
    }
    return 0;
}
