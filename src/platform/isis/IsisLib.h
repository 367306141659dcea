#pragma once

#include <QString>

// The ISIS library routines: integer handles in, integer results out (0 or
// more: success; negative: an IsisCode). Texts go in as QString; outputs go to
// the caller's buffer of stated size (IsisEngine::copyToBuffer) and the result
// is the number of characters placed. The same engine serves both library
// builds the program loads ("isis.dll" and "isis32.dll").

// The control record of a master file, as IsisRecControlMap gives it.
struct IsisControl {
    int ctlmfn = 0;
    int nxtmfn = 0;   // the number the next new record gets
    int nxtmfb = 0;
    int nxtmfp = 0;
    int mftype = 0;
    int reccnt = 0;
    int mfcxx1 = 0;
    int mfcxx2 = 0;
    int mfcxx3 = 0;
};

// The leader of the record on a shelf, as IsisRecLeaderMap gives it (the
// stored copy's leader for a record read from the file, else as it would be
// written).
struct IsisLeader {
    int mfn = 0;
    int mfrl = 0;
    int mfbwb = 0;
    int mfbwp = 0;
    int base = 0;
    int nvf = 0;
    int status = 0;
};

// A new application handle (above 0).
int IsisAppNew();
// Sets the application's debug level; 0, or BadApplication.
int IsisAppDebug(int app, int level);
// Releases the application and its spaces; 0, or BadApplication.
int IsisAppDelete(int app);

// A new space on the application (above 0), with one record shelf; or BadApplication.
int IsisSpaNew(int app);
// Releases the space (its files stay); 0, or BadSpace.
int IsisSpaDelete(int space);
// Gives the space n record shelves numbered from 0 (at least one); 0, BadSpace or BadArgument.
int IsisSpaRecShelves(int space, int n);
// Gives the space n term shelves; 0, BadSpace or BadArgument.
int IsisSpaTrmShelves(int space, int n);
// Sets a shelf's size in bytes; records grow past it as needed, so no text is
// ever cut. 0, BadSpace, BadShelf or BadArgument.
int IsisRecShelfSize(int space, int shelf, int size);

// Binds the master file name + ".mst"/".xrf" to the space: 0; NoMasterFile
// (-209) when the files are missing (the name stays bound for
// IsisSpaMfCreate); CorruptFile when they are not a sound master file.
int IsisSpaMf(int space, const QString& name);
// Creates the bound master file anew and empty: 0, NoMasterFile when no name
// is bound, IoError.
int IsisSpaMfCreate(int space);

// Puts an empty record numbered as the next new record on the shelf: that
// number (above 0); NoMasterFile, CorruptFile.
int IsisRecNew(int space, int shelf);
// Reads record mfn onto the shelf (a logically deleted one too, with status
// 1): 0; NoMasterFile, BadMfn, RecordAbsent, CorruptFile, IoError.
int IsisRecRead(int space, int shelf, int mfn);
// Puts an empty record numbered 0 on the shelf: 0.
int IsisRecDummy(int space, int shelf);
// Writes the shelf's record into the master file: a new record when its
// number is 0 or the next new number (the shelf's record takes the number
// given), else an update. 0; NoMasterFile, BadMfn, IoError.
int IsisRecWrite(int space, int shelf);
// Batch mode for loads and imports: the writes of the space between
// IsisSpaBatchBegin and IsisSpaBatchEnd are synced once, at the end, with
// the crash safety of single writes (every record old or new). Other spaces
// see the batch's records after its end. 0; BadSpace, NoMasterFile; the end
// also IoError (the batch's records then read as before it).
int IsisSpaBatchBegin(int space);
int IsisSpaBatchEnd(int space);
// Copies the record of (space, shelf) onto (space2, shelf2): 0.
int IsisRecCopy(int space, int shelf, int space2, int shelf2);
// Fills the control record of the bound master file: its next record number
// (above 0); NoMasterFile, CorruptFile, IoError.
int IsisRecControlMap(int space, IsisControl& control);
// Fills the leader of the shelf's record: its number of fields; NoMasterFile
// when the space has no master file.
int IsisRecLeaderMap(int space, int shelf, IsisLeader& leader);

// The number of occurrences of a field (0 when absent).
int IsisRecFieldOcc(int space, int shelf, int tag);
// Occurrence occ (from 1) of a field into the buffer: the characters placed;
// NoField (-507) when there is no such occurrence.
int IsisRecField(int space, int shelf, int tag, int occ, QString& buffer, int size);
// Applies field-update commands, several in one text without separators:
// "a" tag d text d (add an occurrence at the end; d is the first character
// after the tag digits), "d" tag (delete the field), "d*" (delete every
// field), "s" (sort the fields by tag). All or nothing: 0, or BadArgument
// when a command is malformed (the record is then unchanged).
int IsisRecFieldUpdate(int space, int shelf, const QString& commands);
// Adds one occurrence of a field at the end, the text taken as it is (no
// command syntax, so text a user typed can never act as a command): 0;
// BadArgument for a tag outside 1..65535.
int IsisRecFieldAppend(int space, int shelf, int tag, const QString& text);
// Replaces the shelf's whole record by the fields of a dump text (lines
// "<tag>text</tag>" separated by CR LF; empty lines are passed over). 0, or
// BadArgument when a line is not of that form (the record is then unchanged).
int IsisRecUpdate(int space, int shelf, const QString& text);
// The shelf's record as dump text into the buffer: one line "<tag>text</tag>"
// CR LF per occurrence in record order; the characters placed.
int IsisRecDump(int space, int shelf, QString& buffer, int size);

// Binds name + ".iso" for output (created empty): 0; BadArgument, IoError.
int IsisSpaIsoOut(int space, const QString& name);
// Appends the shelf's record to the output ISO file: 0; NoIsoFile, IoError.
int IsisRecIsoWrite(int space, int shelf);
// Binds name + ".iso" for input, reading from its first record: 0;
// NoIsoFile when it does not exist.
int IsisSpaIsoIn(int space, const QString& name);
// Reads the next record of the input ISO file onto the shelf (as a new record
// numbered 0): 0; NoIsoFile, IsoEnd, IsoCorrupt.
int IsisRecIsoRead(int space, int shelf);
