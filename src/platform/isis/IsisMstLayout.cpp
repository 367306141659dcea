/*
 * Turns records, the control record and cross-reference pointers into their stored little-endian
 * bytes and back, working only on memory the caller passes in. On the way out, measure() converts
 * the fields to UTF-8 and fixes the lengths and the form, classic or wide, and both leaderOf() and
 * encodeRecord() build on it, so their lengths agree. On the way in, decodeLeader() checks the
 * head, and decodeRecord() then checks the directory before it touches the caller's record. The
 * remaining functions translate between file offsets, record numbers and packed pointers. No state
 * is kept between calls.
 */
#include "platform/isis/IsisMstLayout.h"

#include "core/GCodePage.h"
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisRecord.h"
#include "platform/isis/IsisUtf8.h"

#include <QStringDecoder>
#include <QtEndian>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace IsisMstLayout {

namespace {

void put32(char* p, qint32 v) { qToLittleEndian<qint32>(v, p); }
void put16(char* p, qint32 v) { qToLittleEndian<qint16>(qint16(v), p); }
qint32 get32(const char* p) { return qFromLittleEndian<qint32>(p); }
qint32 get16(const char* p) { return qFromLittleEndian<qint16>(p); }
// Tags, positions and lengths of the classic directory are read unsigned, so a tag of 40000 comes
// back as 40000 and not as a negative number.
qint32 getU16(const char* p) { return qFromLittleEndian<quint16>(p); }

constexpr qint64 ClassicMaxLength = 32766; // MFRL is a signed 16-bit even number
constexpr qint64 KeptRoom = 4096;          // UTF-16 units a field's string keeps beyond its text

struct Encoded {
    QByteArray bytes;           // every field's UTF-8, one after another
    std::vector<qint32> sizes;  // each field's share of them
    qint64 dataSize = 0;
    qint64 mfrl = 0;
    qint64 base = 0;
    bool wide = false;
};

// The fields' bytes go into one block (a block per field made writing a
// record cost mostly memory management).
Encoded measure(const IsisRecord& record)
{
    Encoded e;
    qsizetype room = 0;
    // A UTF-16 unit takes at most 3 bytes in UTF-8 (a surrogate pair takes 4 for its two units),
    // so writeUtf8() cannot run past the block. The block stays larger than its content: only the
    // first dataSize bytes count.
    for (const IsisField& f : record.fields)
        room += f.data.size() * 3;
    e.bytes.resize(room);
    e.sizes.reserve(record.fields.size());
    char* const begin = e.bytes.data();
    char* o = begin;
    for (const IsisField& f : record.fields) {
        char* const end = writeUtf8(f.data, o);
        e.sizes.push_back(qint32(end - o));
        o = end;
    }
    e.dataSize = o - begin;
    const qint64 nvf = qint64(record.fields.size());
    e.base = LeaderSize + DirEntrySize * nvf;
    e.mfrl = e.base + e.dataSize;
    // Tested before the padding, which is enough because the limit is even: 32765 bytes are padded
    // to 32766 and stay classic, 32767 go wide. The wide form has a longer leader and longer
    // entries, so base and length are worked out again.
    if (e.mfrl > ClassicMaxLength) {
        e.wide = true;
        e.base = WideLeaderSize + WideDirEntrySize * nvf;
        e.mfrl = e.base + e.dataSize;
    }
    // One field "abc" gives base 18 + 6 = 24 and length 27, padded to 28.
    e.mfrl += e.mfrl % 2;
    return e;
}

bool isAscii(const char* data, qint64 size)
{
    // Gathers the bits of all bytes and looks at the top bit of each only once at the end. The
    // memcpy makes the 8-byte load valid at any alignment; the last 0 to 7 bytes go into the
    // lowest byte, which the mask covers too.
    quint64 seen = 0;
    qint64 i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        seen |= word;
    }
    for (; i < size; ++i)
        seen |= uchar(data[i]);
    return (seen & 0x8080808080808080ull) == 0;
}

} // namespace

// Block and position both count from 1: offset 1000 becomes block 2, position 489, and
// nextOffset() turns these back into 512 + 488 = 1000.
void Control::setNextOffset(qint64 offset)
{
    nxtmfb = qint32(offset / BlockSize + 1);
    nxtmfp = qint32(offset % BlockSize + 1);
}

QByteArray encodeControl(const Control& c)
{
    // The fields fill the first 32 bytes; the rest of the 64 stays zero.
    QByteArray b(ControlSize, '\0');
    char* p = b.data();
    put32(p, c.ctlmfn);
    put32(p + 4, c.nxtmfn);
    put32(p + 8, c.nxtmfb);
    put16(p + 12, c.nxtmfp);
    put16(p + 14, c.mftype);
    put32(p + 16, c.reccnt);
    put32(p + 20, c.mfcxx1);
    put32(p + 24, c.mfcxx2);
    put32(p + 28, c.mfcxx3);
    return b;
}

int decodeControl(const QByteArray& bytes, qint64 fileSize, Control& out)
{
    if (bytes.size() < ControlSize || fileSize < ControlSize)
        return IsisCode::CorruptFile;
    const char* p = bytes.constData();
    Control c;
    c.ctlmfn = get32(p);
    c.nxtmfn = get32(p + 4);
    c.nxtmfb = get32(p + 8);
    c.nxtmfp = get16(p + 12);
    c.mftype = qint16(get16(p + 14));
    c.reccnt = get32(p + 16);
    c.mfcxx1 = get32(p + 20);
    c.mfcxx2 = get32(p + 24);
    c.mfcxx3 = get32(p + 28);
    if (c.ctlmfn != 0 || c.nxtmfn < 1 || c.nxtmfb < 1 || c.nxtmfp < 1 || c.nxtmfp > BlockSize)
        return IsisCode::CorruptFile;
    // The free position may equal the file size, as in an empty master file of 64 bytes, but may
    // not lie inside the control record or past the end. out is assigned only after every check
    // has passed.
    const qint64 next = c.nextOffset();
    if (next < ControlSize || next > fileSize)
        return IsisCode::CorruptFile;
    out = c;
    return IsisCode::Ok;
}

bool controlFitsXrf(const Control& c, qint64 xrfSize)
{
    if (c.nxtmfn >= std::numeric_limits<qint32>::max() || xrfSize < 0)
        return false;
    // A partial block at the end is not counted. With 1024 bytes there are 2 blocks, so up to 3 *
    // 127 = 381 records are accepted.
    const qint64 blocks = xrfSize / BlockSize;
    return qint64(c.nxtmfn) - 1 <= (blocks + 1) * PointersPerXrfBlock;
}

QByteArray fieldBytes(const QString& text)
{
    return text.toUtf8();
}

QString fieldText(const char* data, qint64 size)
{
    QString text;
    setFieldText(text, data, size);
    return text;
}

void setFieldText(QString& text, const char* data, qint64 size)
{
    // Decoded into the string's own room: a record read into the same
    // IsisRecord again allocates nothing (UTF-8 never gives more UTF-16
    // units than bytes). The room of a large field is not kept.
    if (text.capacity() > size + KeptRoom)
        text = QString();
    if (isAscii(data, size)) { // most fields: widened as they are
        text = QLatin1StringView(data, qsizetype(size));
        return;
    }
    const QByteArrayView bytes(data, size);
    // The byte count is the upper bound for the decoded length; the surplus is cut off below.
    // Stateless makes a sequence broken off at the end count as an error instead of being held
    // back for a next call.
    text.resize(qsizetype(size));
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QChar* end = utf8.appendToBuffer(text.data(), bytes);
    if (!utf8.hasError())
        text.truncate(qsizetype(end - text.constData()));
    else
        text = GCodePage::fromAnsi(bytes.toByteArray());
}

Leader leaderOf(const IsisRecord& record, qint32 mfn)
{
    const Encoded e = measure(record);
    Leader l;
    l.mfn = mfn;
    l.mfrl = qint32(e.mfrl);
    l.base = qint32(e.base);
    l.nvf = qint32(record.fields.size());
    l.status = record.status;
    l.wide = e.wide;
    return l;
}

QByteArray encodeRecord(const IsisRecord& record, qint32 mfn, qint32 mfbwb, qint32 mfbwp)
{
    const Encoded e = measure(record);
    // Zero-filled, so the padding byte of an odd length is already in place.
    QByteArray b(qsizetype(e.mfrl), '\0');
    char* p = b.data();
    const qint32 nvf = qint32(record.fields.size());
    put32(p, mfn);
    put32(p + 6, mfbwb);
    put16(p + 10, mfbwp);
    put16(p + 16, record.status);
    if (e.wide) {
        // Three zeros here mark the wide form for decodeLeader(). A classic record cannot look
        // like this, since its base is at least 18 even without fields.
        put16(p + 4, 0);
        put16(p + 12, 0);
        put16(p + 14, 0);
        put32(p + 18, qint32(e.mfrl));
        put32(p + 22, qint32(e.base));
        put32(p + 26, nvf);
    } else {
        put16(p + 4, qint32(e.mfrl));
        put16(p + 12, qint32(e.base));
        put16(p + 14, nvf);
    }
    char* dir = p + (e.wide ? WideLeaderSize : LeaderSize);
    char* data = p + e.base;
    qint64 pos = 0;
    for (std::size_t i = 0; i < e.sizes.size(); ++i) {
        const qint32 size = e.sizes[i];
        const qint32 tag = record.fields[i].tag;
        if (e.wide) {
            put16(dir, tag);
            // Positions count from the start of the field data (base), not from the start of the
            // record.
            put32(dir + 2, qint32(pos));
            put32(dir + 6, size);
            dir += WideDirEntrySize;
        } else {
            put16(dir, tag);
            put16(dir + 2, qint32(pos));
            put16(dir + 4, size);
            dir += DirEntrySize;
        }
        pos += size;
    }
    std::copy(e.bytes.constData(), e.bytes.constData() + e.dataSize, data);
    return b;
}

int decodeLeader(const char* head, qint64 available, Leader& out)
{
    if (available < LeaderSize)
        return IsisCode::CorruptFile;
    Leader l;
    l.mfn = get32(head);
    const qint32 mfrl16 = get16(head + 4);
    l.mfbwb = get32(head + 6);
    l.mfbwp = get16(head + 10);
    const qint32 base16 = get16(head + 12);
    const qint32 nvf16 = get16(head + 14);
    l.status = get16(head + 16);
    qint64 entry = DirEntrySize;
    qint64 leaderSize = LeaderSize;
    if (mfrl16 == 0 && base16 == 0 && nvf16 == 0) {
        if (available < WideLeaderSize)
            return IsisCode::CorruptFile;
        l.wide = true;
        l.mfrl = get32(head + 18);
        l.base = get32(head + 22);
        l.nvf = get32(head + 26);
        entry = WideDirEntrySize;
        leaderSize = WideLeaderSize;
    } else {
        // A superseded copy carries a negative length; its size is the same.
        l.mfrl = std::abs(mfrl16);
        l.base = base16;
        l.nvf = nvf16;
    }
    // The directory must end exactly where the data begin: 2 classic fields need base 18 + 12 =
    // 30. The sum is 64-bit, so a damaged field count cannot overflow it, and a negative wide
    // length fails because it is below base.
    if (l.nvf < 0 || l.base != leaderSize + entry * qint64(l.nvf) || l.mfrl < l.base)
        return IsisCode::CorruptFile;
    if (l.status != 0 && l.status != 1)
        return IsisCode::CorruptFile;
    out = l;
    return IsisCode::Ok;
}

// Goes through the directory twice, first to check and then to fill, so that a bad last entry
// cannot leave out half changed. The number in the leader must be the one asked for, which catches
// a pointer that leads to another record.
int decodeRecord(const char* data, qint64 size, qint32 expectedMfn, IsisRecord& out)
{
    Leader l;
    if (decodeLeader(data, size, l) != IsisCode::Ok || l.mfn != expectedMfn || l.mfrl > size)
        return IsisCode::CorruptFile;
    const qint64 room = l.mfrl - l.base;
    const char* const dir = data + (l.wide ? WideLeaderSize : LeaderSize);
    const auto entry = [&](qint32 i, qint64& tag, qint64& pos, qint64& len) {
        if (l.wide) {
            const char* e = dir + qint64(i) * WideDirEntrySize;
            tag = getU16(e);
            pos = get32(e + 2);
            len = get32(e + 6);
        } else {
            const char* e = dir + qint64(i) * DirEntrySize;
            tag = getU16(e);
            pos = getU16(e + 2);
            len = getU16(e + 4);
        }
    };
    qint64 tag, pos, len;
    for (qint32 i = 0; i < l.nvf; ++i) {
        entry(i, tag, pos, len);
        // The values are 64-bit, so pos + len cannot wrap around for damaged wide entries.
        if (pos < 0 || len < 0 || pos + len > room)
            return IsisCode::CorruptFile;
    }
    // Sound: only now is out changed, its fields' room reused.
    out.mfn = l.mfn;
    out.status = l.status;
    out.fields.resize(std::size_t(l.nvf));
    for (qint32 i = 0; i < l.nvf; ++i) {
        entry(i, tag, pos, len);
        IsisField& f = out.fields[std::size_t(i)];
        f.tag = int(tag);
        setFieldText(f.data, data + l.base + pos, len);
    }
    return IsisCode::Ok;
}

// Each block starts with its 4-byte number, followed by 127 pointers, so one more slot is skipped
// per block: mfn 1 lies at 4, mfn 127 at 508, and mfn 128 at 516, past the number of block 2.
qint64 xrfOffset(qint32 mfn)
{
    return (qint64(mfn) + (qint64(mfn) - 1) / PointersPerXrfBlock) * 4;
}

qint32 xrfBlockOf(qint32 mfn)
{
    return (mfn - 1) / PointersPerXrfBlock + 1;
}

QByteArray xrfBlock(qint32 block, bool last)
{
    QByteArray b(BlockSize, '\0');
    put32(b.data(), last ? -block : block);
    return b;
}

// The block number sits above bit 11, the flags in bits 9 and 10, the offset within the block in
// the low 9 bits. Offset 1000 with FlagNewRecord gives 2 * 2048 + 488 + 1024 = 5608, or -5608 when
// deleted. The block number must stay below 1048576 for the result to fit 32 bits.
qint32 makePointer(qint64 offset, qint32 flags, bool deleted)
{
    const qint64 block = offset / BlockSize + 1;
    const qint64 p = block * 2048 + offset % BlockSize + flags;
    return qint32(deleted ? -p : p);
}

qint64 pointerOffset(qint32 pointer)
{
    // Widened before abs(), as the lowest 32-bit value has no positive counterpart. 5608 gives
    // block 2 and 488, thus offset 1000. A zero pointer gives -1, but PhysicallyDeleted gives 0,
    // so callers must tell that one apart themselves.
    const qint64 a = std::abs(qint64(pointer));
    const qint64 block = a >> 11;
    if (block < 1)
        return -1;
    return (block - 1) * BlockSize + (a & 511);
}

qint32 pointerFlags(qint32 pointer)
{
    return qint32(std::abs(qint64(pointer)) & (FlagUpdatePending | FlagNewRecord));
}

// Unlike the control record's nxtmfp, the position counts from 0 here: offset 1000 gives block 2,
// position 488.
void backPointer(qint64 offset, qint32& block, qint32& pos)
{
    block = qint32(offset / BlockSize + 1);
    pos = qint32(offset % BlockSize);
}

} // namespace IsisMstLayout
