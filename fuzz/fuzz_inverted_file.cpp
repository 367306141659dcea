// Inverted files (.ifp) read from disk, then looked up.
#include "FuzzSupport.h"

#include "platform/isis/search/IsisInvertedFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString name = FuzzSupport::path(QStringLiteral("inv"));
    if (!FuzzSupport::writeFile(name + QStringLiteral(".ifp"), FuzzSupport::bytes(data, size)))
        return 0;
    int code = 0;
    const auto file = IsisInvertedFile::open(name, code);
    if (!file)
        return 0;
    std::vector<IsisPosting> out;
    file->prefixPostings(QStringLiteral("B"), out);
    file->postings(QStringLiteral("BANCO"), out);
    file->firstMfn(QStringLiteral("A"));
    file->postingCount();
    return 0;
}
