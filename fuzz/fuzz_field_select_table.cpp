// Field select tables and stop words, then the keys of a sample record.
#include "FuzzSupport.h"

#include "platform/isis/IsisRecord.h"
#include "platform/isis/search/IsisFieldSelectTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray tableText, stopWords;
    // Input bytes 05 00 make the next five bytes the table and the remainder the stop words. Under
    // two bytes, both parts are empty.
    FuzzSupport::split(FuzzSupport::bytes(data, size), tableText, stopWords);
    IsisFieldSelectTable table;
    if (!table.parse(QString::fromUtf8(tableText)))
        return 0;
    table.setStopWords(QString::fromUtf8(stopWords));
    IsisRecord r;
    r.mfn = 3;
    // Tag 20 stands twice, once with a line break inside, and tag 14 has subfields, so a table can
    // meet repeated, multi-line and divided fields.
    r.fields = {{10, QStringLiteral("Banco de la Rioja")}, {14, QStringLiteral("^cLogroño^p26")},
                {20, QStringLiteral("uno\ndos")}, {20, QStringLiteral("tres")}};
    std::vector<IsisLink> links;
    table.extract(r, links);
    // Each link has to point to record 3, with occurrence and count starting from 1, not 0.
    for (const IsisLink& l : links)
        FUZZ_CHECK(l.posting.mfn == 3 && l.posting.occ >= 1 && l.posting.cnt >= 1);
    return 0;
}
