// Search expressions, parsed and run against a small inverted file.
#include "FuzzSupport.h"

#include "platform/isis/IsisRecord.h"
#include "platform/isis/search/IsisFieldSelectTable.h"
#include "platform/isis/search/IsisInvertedFile.h"
#include "platform/isis/search/IsisLinkBuffer.h"
#include "platform/isis/search/IsisQuery.h"

#include <algorithm>

namespace {

std::shared_ptr<IsisInvertedFile> sampleFile()
{
    IsisFieldSelectTable table;
    table.parse(QStringLiteral("10 4 v10\n20 0 v20\n"));
    table.setStopWords(QStringLiteral("DE\nLA\n"));
    int code = 0;
    auto file = IsisInvertedFile::create(FuzzSupport::path(QStringLiteral("q")), table, code);
    IsisLinkBuffer links;
    const char* names[] = {"Banco de la Rioja", "Seguros Norte", "Ventas Banco", "Ventanas del Sur", "Ñandú"};
    for (int mfn = 1; mfn <= 5; ++mfn) {
        IsisRecord r;
        r.mfn = mfn;
        r.fields = {{10, QString::fromUtf8(names[mfn - 1])}, {20, QStringLiteral("SEC=%1").arg(mfn % 3)}};
        std::vector<IsisLink> l;
        table.extract(r, l);
        links.add(l);
    }
    file->load(links);
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::shared_ptr<IsisInvertedFile> file = sampleFile();
    IsisQuery q;
    if (!q.parse(FuzzSupport::text(data, size)))
        return 0;
    std::vector<IsisPosting> postings;
    q.evaluate(*file, postings);
    FUZZ_CHECK(std::is_sorted(postings.begin(), postings.end()));
    FUZZ_CHECK(std::adjacent_find(postings.begin(), postings.end()) == postings.end());
    return 0;
}
