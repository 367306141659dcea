/*
 * Carries out the library routines on integer handles: each call finds its space, and often a
 * shelf in it, then works on the record, master file or ISO file held there. Records pass through
 * shelves: one is read or started on a shelf, changed there by the field routines, and stored by a
 * separate write. A space therefore needs IsisSpaMf before records can be numbered, read or
 * written, and IsisSpaIsoIn or IsisSpaIsoOut before ISO transfer. Failures come back as negative
 * codes, mostly passed on unchanged from the layer below.
 */
#include "platform/isis/IsisLib.h"

#include "platform/isis/IsisApplication.h"
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisEngine.h"
#include "platform/isis/IsisFieldCommands.h"
#include "platform/isis/IsisIsoReader.h"
#include "platform/isis/IsisIsoWriter.h"
#include "platform/isis/IsisMasterFile.h"
#include "platform/isis/IsisMstLayout.h"
#include "platform/isis/IsisRecord.h"
#include "platform/isis/IsisSearch.h"
#include "platform/isis/IsisSpace.h"

#include <QFile>

namespace {

// Runs f on the record of (space, shelf), or gives BadSpace / BadShelf.
template <typename F>
int onShelf(int space, int shelf, F f)
{
    IsisSpace* s = IsisEngine::space(space);
    if (!s)
        return IsisCode::BadSpace;
    IsisRecord* r = s->shelf(shelf);
    if (!r)
        return IsisCode::BadShelf;
    // f's result goes back as it is, so it may be a count, a record number or a code. The space is
    // checked first: BadSpace wins over BadShelf, and both win over whatever f checks.
    return f(*s, *r);
}

// Runs f with the space's master file, or gives BadSpace / NoMasterFile.
template <typename F>
int onMasterFile(int space, F f)
{
    IsisSpace* s = IsisEngine::space(space);
    if (!s)
        return IsisCode::BadSpace;
    if (!s->masterFile())
        return IsisCode::NoMasterFile;
    return f(*s, *s->masterFile());
}

} // namespace

int IsisAppNew()
{
    return IsisEngine::newApplication();
}

int IsisAppDebug(int app, int level)
{
    IsisApplication* a = IsisEngine::application(app);
    if (!a)
        return IsisCode::BadApplication;
    a->setDebugLevel(level);
    return IsisCode::Ok;
}

int IsisAppDelete(int app)
{
    return IsisEngine::deleteApplication(app) ? IsisCode::Ok : IsisCode::BadApplication;
}

int IsisSpaNew(int app)
{
    return IsisEngine::newSpace(app);
}

int IsisSpaDelete(int space)
{
    return IsisEngine::deleteSpace(space) ? IsisCode::Ok : IsisCode::BadSpace;
}

int IsisSpaRecShelves(int space, int n)
{
    IsisSpace* s = IsisEngine::space(space);
    if (!s)
        return IsisCode::BadSpace;
    if (n < 1)
        return IsisCode::BadArgument;
    s->setShelfCount(n);
    return IsisCode::Ok;
}

int IsisSpaTrmShelves(int space, int n)
{
    IsisSpace* s = IsisEngine::space(space);
    if (!s)
        return IsisCode::BadSpace;
    // Zero is allowed here, while IsisSpaRecShelves asks for at least one shelf.
    if (n < 0)
        return IsisCode::BadArgument;
    s->setTermShelfCount(n);
    return IsisCode::Ok;
}

int IsisRecShelfSize(int space, int shelf, int size)
{
    return onShelf(space, shelf, [&](IsisSpace& s, IsisRecord&) {
        if (size < 0)
            return IsisCode::BadArgument;
        s.setShelfSize(shelf, size);
        return IsisCode::Ok;
    });
}

int IsisSpaMf(int space, const QString& name)
{
    IsisSpace* s = IsisEngine::space(space);
    if (!s)
        return IsisCode::BadSpace;
    if (name.isEmpty())
        return IsisCode::BadArgument;
    // Binding comes before opening and is not undone when open() fails; otherwise IsisSpaMfCreate
    // would have no name to create the files under. Any master file bound before is replaced in
    // either case.
    s->bindMasterFile(name, std::make_unique<IsisMasterFile>(name));
    return s->masterFile()->open();
}

int IsisSpaMfCreate(int space)
{
    // During an open batch create() refuses with IoError and leaves the files alone.
    return onMasterFile(space, [](IsisSpace&, IsisMasterFile& mf) { return mf.create(); });
}

int IsisRecNew(int space, int shelf)
{
    return onShelf(space, shelf, [&](IsisSpace& s, IsisRecord& r) {
        if (!s.masterFile())
            return IsisCode::NoMasterFile;
        // The number is looked up, not reserved. With next number 8, two shelves can both get 8;
        // the first write adds record 8 and the second then updates it.
        const int next = s.masterFile()->nextMfn();
        if (next < 0)
            return next;
        // Cleared only once the number is known, so a failure keeps the shelf's old record.
        r = IsisRecord{};
        r.mfn = next;
        return next;
    });
}

int IsisRecRead(int space, int shelf, int mfn)
{
    return onShelf(space, shelf, [&](IsisSpace& s, IsisRecord& r) {
        if (!s.masterFile())
            return IsisCode::NoMasterFile;
        // Read into the shelf's record (left as it was on failure), whose
        // fields' room the new record reuses.
        return s.masterFile()->read(mfn, r);
    });
}

int IsisRecDummy(int space, int shelf)
{
    return onShelf(space, shelf, [](IsisSpace&, IsisRecord& r) {
        // Number 0 makes a later IsisRecWrite add a new record, whatever the next number is by
        // then.
        r = IsisRecord{};
        return IsisCode::Ok;
    });
}

int IsisRecWrite(int space, int shelf)
{
    return onShelf(space, shelf, [](IsisSpace& s, IsisRecord& r) {
        if (!s.masterFile())
            return IsisCode::NoMasterFile;
        IsisSearchIndex::WriteWatch watch(s); // inverted files follow the write
        const int rc = s.masterFile()->write(r);
        // written() must come after the write, which puts the number given into r. On failure r
        // keeps its old number, so a record numbered 0 can be written again as new.
        if (rc == IsisCode::Ok)
            watch.written(r);
        return rc;
    });
}

int IsisSpaBatchBegin(int space)
{
    return onMasterFile(space, [](IsisSpace&, IsisMasterFile& mf) {
        mf.beginBatch();
        return IsisCode::Ok;
    });
}

int IsisSpaBatchEnd(int space)
{
    return onMasterFile(space, [](IsisSpace& s, IsisMasterFile& mf) {
        IsisSearchIndex::WriteWatch watch(s); // inverted files in step keep their stamp
        // Batches nest: after two begins the first end only lowers the depth and gives Ok, and the
        // second commits. An end without a begin also gives Ok.
        const int rc = mf.endBatch();
        if (rc == IsisCode::Ok)
            watch.restamp();
        return rc;
    });
}

int IsisRecCopy(int space, int shelf, int space2, int shelf2)
{
    return onShelf(space, shelf, [&](IsisSpace&, IsisRecord& from) {
        return onShelf(space2, shelf2, [&](IsisSpace&, IsisRecord& to) {
            // Both pairs may name the same shelf, which leaves nothing to copy.
            if (&from != &to)
                to = from;
            return IsisCode::Ok;
        });
    });
}

int IsisRecControlMap(int space, IsisControl& control)
{
    return onMasterFile(space, [&](IsisSpace&, IsisMasterFile& mf) {
        IsisMstLayout::Control c;
        const int rc = mf.control(c);
        if (rc < 0)
            return rc;
        // The values are matched by position, so their order must follow the members of
        // IsisControl. The caller's struct is filled only on success.
        control = IsisControl{c.ctlmfn, c.nxtmfn, c.nxtmfb, c.nxtmfp, c.mftype,
                              c.reccnt, c.mfcxx1, c.mfcxx2, c.mfcxx3};
        return int(c.nxtmfn);
    });
}

int IsisRecLeaderMap(int space, int shelf, IsisLeader& leader)
{
    return onShelf(space, shelf, [&](IsisSpace& s, IsisRecord& r) {
        // The leader is worked out from the shelf's record without reading the file, so a bound
        // name whose file is missing has to be caught here.
        if (!s.masterFile() || !QFile::exists(s.masterFile()->mstPath()))
            return IsisCode::NoMasterFile;
        const IsisMstLayout::Leader l = IsisMstLayout::leaderOf(r, r.mfn);
        leader = IsisLeader{l.mfn, l.mfrl, l.mfbwb, l.mfbwp, l.base, l.nvf, l.status};
        return int(l.nvf);
    });
}

int IsisRecFieldOcc(int space, int shelf, int tag)
{
    return onShelf(space, shelf, [&](IsisSpace&, IsisRecord& r) { return r.occurrenceCount(tag); });
}

int IsisRecField(int space, int shelf, int tag, int occ, QString& buffer, int size)
{
    return onShelf(space, shelf, [&](IsisSpace&, IsisRecord& r) {
        if (size < 0)
            return IsisCode::BadArgument;
        // Only fields with the tag are counted: with tags 10, 20, 10, occurrence 2 of tag 10 is
        // the third field. The count is at least 1 when compared, so an occ of 0 or less gives
        // NoField.
        int seen = 0;
        for (const IsisField& f : r.fields)
            if (f.tag == tag && ++seen == occ)
                return IsisEngine::copyToBuffer(f.data, buffer, size);
        return IsisCode::NoField;
    });
}

int IsisRecFieldUpdate(int space, int shelf, const QString& commands)
{
    return onShelf(space, shelf, [&](IsisSpace&, IsisRecord& r) { return IsisFieldCommands::apply(r, commands); });
}

int IsisRecFieldAppend(int space, int shelf, int tag, const QString& text)
{
    return onShelf(space, shelf, [&](IsisSpace&, IsisRecord& r) {
        // This range is wider than ISO output takes: a field with tag 1000 is accepted here, but
        // IsisRecIsoWrite then gives IsoTooLarge for the record.
        if (tag < 1 || tag > IsisFieldCommands::MaxTag)
            return IsisCode::BadArgument;
        r.fields.push_back(IsisField{tag, text});
        return IsisCode::Ok;
    });
}

int IsisRecUpdate(int space, int shelf, const QString& text)
{
    return onShelf(space, shelf, [&](IsisSpace&, IsisRecord& r) { return IsisFieldCommands::undump(r, text); });
}

int IsisRecDump(int space, int shelf, QString& buffer, int size)
{
    return onShelf(space, shelf, [&](IsisSpace&, IsisRecord& r) {
        return IsisEngine::copyToBuffer(IsisFieldCommands::dump(r), buffer, size);
    });
}

int IsisSpaIsoOut(int space, const QString& name)
{
    IsisSpace* s = IsisEngine::space(space);
    if (!s)
        return IsisCode::BadSpace;
    // The former output is let go before anything is checked, so after a failed call
    // IsisRecIsoWrite gives NoIsoFile instead of adding to the old file.
    s->isoOut.reset();
    if (name.isEmpty())
        return IsisCode::BadArgument;
    auto writer = std::make_shared<IsisIsoWriter>(name + QStringLiteral(".iso"));
    // create() empties an existing file of that name. The writer is bound only if this succeeds.
    const int rc = writer->create();
    if (rc < 0)
        return rc;
    s->isoOut = std::move(writer);
    return IsisCode::Ok;
}

int IsisRecIsoWrite(int space, int shelf)
{
    return onShelf(space, shelf, [](IsisSpace& s, IsisRecord& r) {
        return s.isoOut ? s.isoOut->append(r) : IsisCode::NoIsoFile;
    });
}

int IsisSpaIsoIn(int space, const QString& name)
{
    IsisSpace* s = IsisEngine::space(space);
    if (!s)
        return IsisCode::BadSpace;
    // As with output, a failed call leaves no input bound. An empty name gives NoIsoFile here, but
    // BadArgument in IsisSpaIsoOut.
    s->isoIn.reset();
    if (name.isEmpty())
        return IsisCode::NoIsoFile;
    auto reader = std::make_shared<IsisIsoReader>(name + QStringLiteral(".iso"));
    const int rc = reader->open();
    if (rc < 0)
        return rc;
    s->isoIn = std::move(reader);
    return IsisCode::Ok;
}

int IsisRecIsoRead(int space, int shelf)
{
    return onShelf(space, shelf, [](IsisSpace& s, IsisRecord& r) {
        if (!s.isoIn)
            return IsisCode::NoIsoFile;
        // Read into a record of its own, so that the end of the file or damaged input leaves the
        // shelf as it was. A caller can loop until the result is negative and still have the last
        // good record there.
        IsisRecord read;
        const int rc = s.isoIn->next(read);
        if (rc < 0)
            return rc;
        r = std::move(read);
        return IsisCode::Ok;
    });
}
