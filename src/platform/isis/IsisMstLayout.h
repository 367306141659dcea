#pragma once

#include <QByteArray>
#include <QtGlobal>

struct IsisRecord;

// Byte layout of the classic CDS/ISIS master and cross-reference files
// (little-endian). Pure encoding and checked decoding; no file access.
namespace IsisMstLayout {

constexpr int BlockSize = 512;
constexpr int ControlSize = 64;
constexpr int LeaderSize = 18;
constexpr int DirEntrySize = 6;
// Our wide form for records past the 16-bit limits: the classic leader with
// MFRL, BASE and NVF 0, followed by 32-bit MFRL, BASE and NVF; directory
// entries of TAG uint16, POS and LEN int32. Classic readers see MFRL 0.
constexpr int WideLeaderSize = 30;
constexpr int WideDirEntrySize = 10;
// A record never starts in the last 12 bytes of a block.
constexpr int NoStartTail = 12;
constexpr int PointersPerXrfBlock = 127;
constexpr qint32 FlagUpdatePending = 512;
constexpr qint32 FlagNewRecord = 1024;
constexpr qint32 PhysicallyDeleted = -2048;  // block -1, offset 0

struct Control {
    qint32 ctlmfn = 0;
    qint32 nxtmfn = 1;
    qint32 nxtmfb = 1;
    qint32 nxtmfp = ControlSize + 1;
    qint16 mftype = 0;
    qint32 reccnt = 0;
    qint32 mfcxx1 = 0;
    qint32 mfcxx2 = 0;
    qint32 mfcxx3 = 0;

    // File offset of the next free (even) position.
    qint64 nextOffset() const { return qint64(nxtmfb - 1) * BlockSize + (nxtmfp - 1); }
    void setNextOffset(qint64 offset);
};

struct Leader {
    qint32 mfn = 0;
    qint32 mfrl = 0;     // record length in bytes (even)
    qint32 mfbwb = 0;
    qint32 mfbwp = 0;
    qint32 base = 0;
    qint32 nvf = 0;
    qint32 status = 0;
    bool wide = false;
};

QByteArray encodeControl(const Control& c);
// IsisCode::Ok or CorruptFile when the bytes cannot be a control record of a
// master file of fileSize bytes.
int decodeControl(const QByteArray& bytes, qint64 fileSize, Control& out);

// Whether the control record can belong to a cross-reference file of xrfSize
// bytes: the records it counts lie at most one block past the file (a crash
// may stop a write between the control record and a new block), and its next
// record number can still be given.
bool controlFitsXrf(const Control& c, qint64 xrfSize);

// The stored record: leader, directory, UTF-8 field data, padded to even
// length; the wide form only when the classic one cannot hold it.
QByteArray encodeRecord(const IsisRecord& record, qint32 mfn, qint32 mfbwb, qint32 mfbwp);
// The leader of the encoded record (as encodeRecord would write it).
Leader leaderOf(const IsisRecord& record, qint32 mfn);

// How many bytes the leader at the start of `head` says the whole record has
// (Ok), or CorruptFile. `head` holds at least WideLeaderSize bytes when there are.
int decodeLeader(const char* head, qint64 available, Leader& out);
// Decodes a whole record read at its pointer, checking every length and
// position against `size`: Ok or CorruptFile (out then unchanged).
int decodeRecord(const char* data, qint64 size, qint32 expectedMfn, IsisRecord& out);

// Where the pointer of record mfn lies in the cross-reference file.
qint64 xrfOffset(qint32 mfn);
// The block of the cross-reference file holding the pointer of mfn (from 1).
qint32 xrfBlockOf(qint32 mfn);
// One empty cross-reference block numbered `block` (negative when last).
QByteArray xrfBlock(qint32 block, bool last);

// Pointer of a record stored at `offset`, with flags; negative when deleted.
qint32 makePointer(qint64 offset, qint32 flags, bool deleted);
// File offset a pointer names (its flags and sign removed).
qint64 pointerOffset(qint32 pointer);
qint32 pointerFlags(qint32 pointer);
// Back-pointer parts (MFBWB, MFBWP) of a file offset.
void backPointer(qint64 offset, qint32& block, qint32& pos);

// Field text as stored: UTF-8; bytes that are not UTF-8 (files of other
// tools) are read as Windows-1252 so that nothing is lost.
QByteArray fieldBytes(const QString& text);
QString fieldText(const char* data, qint64 size);
// The same into text, in its own room where that suffices.
void setFieldText(QString& text, const char* data, qint64 size);

} // namespace IsisMstLayout
