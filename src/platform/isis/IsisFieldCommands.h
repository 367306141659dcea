#pragma once

#include <QString>

struct IsisRecord;

// The field-update command language and the dump text of a record.
namespace IsisFieldCommands {

constexpr int MaxTag = 65535;

// Applies "a" tag d text d, "d" tag, "d*" and "s" commands in order (d: the
// first character after the tag digits). All or nothing: IsisCode::Ok, or
// BadArgument at the first malformed command with the record unchanged.
int apply(IsisRecord& record, const QString& commands);

// "<tag>text</tag>" CR LF per occurrence, in record order.
QString dump(const IsisRecord& record);

// The fields of a dump text replace the record's fields (CR LF or LF between
// lines; empty lines passed over). IsisCode::Ok, or BadArgument with the record
// unchanged when a line is not "<tag>text</tag>".
int undump(IsisRecord& record, const QString& text);

} // namespace IsisFieldCommands
