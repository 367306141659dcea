/*
 * Compiles a print format into a space and runs it over a record on one of that space's shelves.
 * The compiled program stays in the space between calls, so IsisSpaPft has to come before
 * IsisRecFormat. The Cisis variants only forward.
 */
#include "platform/isis/IsisFormat.h"

#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisEngine.h"
#include "platform/isis/IsisSearch.h"
#include "platform/isis/IsisSpace.h"
#include "platform/isis/pft/IsisFormatProgram.h"

int IsisSpaPft(int space, const QString& format)
{
    IsisSpace* s = IsisEngine::space(space);
    if (!s)
        return IsisCode::BadSpace;
    // Replaces the earlier format even when the new one does not compile; the failed program is
    // kept because IsisSpaFormatError takes its message from it.
    s->format = IsisFormatProgram::compile(format);
    return s->format->code();
}

int IsisSpaPftCisis(int space, const QString& format)
{
    return IsisSpaPft(space, format);
}

int IsisRecFormat(int space, int shelf, QString& buffer, int size)
{
    IsisSpace* s = IsisEngine::space(space);
    if (!s)
        return IsisCode::BadSpace;
    const IsisRecord* record = s->shelf(shelf);
    if (!record)
        return IsisCode::BadShelf;
    if (size < 0)
        return IsisCode::BadArgument;
    if (!s->format)
        return IsisCode::NoFormat;
    const IsisSearchIndex::SpaceDatabase database(*s);
    // The run writes to a string of its own, so a failed one leaves the caller's buffer untouched.
    QString output;
    const int rc = s->format->run(*record, output, {}, &database);
    if (rc < 0)
        return rc;
    return IsisEngine::copyToBuffer(output, buffer, size);
}

int IsisRecFormatCisis(int space, int shelf, QString& buffer, int size)
{
    return IsisRecFormat(space, shelf, buffer, size);
}

QString IsisSpaFormatError(int space)
{
    const IsisSpace* s = IsisEngine::space(space);
    return s && s->format ? s->format->errorMessage() : QString();
}
