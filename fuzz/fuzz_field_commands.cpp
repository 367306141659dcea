// Field-update commands and dump texts.
#include "FuzzSupport.h"

#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisFieldCommands.h"
#include "platform/isis/IsisRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::text(data, size);
    IsisRecord r;
    r.fields.push_back(IsisField{10, QStringLiteral("^aUno^bDos")});
    r.fields.push_back(IsisField{20, QStringLiteral("tres")});
    // Copied before the commands run, since apply() edits the record in place and a failed call
    // must leave the fields equal to these.
    const IsisRecord before = r;
    if (IsisFieldCommands::apply(r, text) != IsisCode::Ok)
        FUZZ_CHECK(r.fields == before.fields); // all or nothing
    // A dump reads back as the same record.
    IsisRecord again;
    if (IsisFieldCommands::undump(again, IsisFieldCommands::dump(r)) == IsisCode::Ok) {
        // The fields are compared only if no value holds a line break or "<". For other records
        // the dump and its reading back just have to run.
        bool plain = true;
        for (const IsisField& f : r.fields)
            plain = plain && !f.data.contains(u'\n') && !f.data.contains(u'\r') && !f.data.contains(u'<');
        if (plain)
            FUZZ_CHECK(again.fields == r.fields);
    }
    // The raw input is also read as a dump, into an empty record; either result code is accepted.
    IsisRecord other;
    IsisFieldCommands::undump(other, text);
    return 0;
}
