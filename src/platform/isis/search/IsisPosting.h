#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// One posting of the inverted file, as the hit map hands it out: 16 bytes,
// record number, tag (the id of the field select table line that made the
// key), occurrence of the field the key came from, and the key's place within
// that occurrence (line or word number, from 1).
struct IsisPosting {
    qint32 mfn = 0;
    qint32 tag = 0;
    qint32 occ = 0;
    qint32 cnt = 0;

    friend bool operator==(const IsisPosting&, const IsisPosting&) = default;
    // Record, tag, occurrence, place: as two unsigned 64-bit numbers (the
    // sign bits flipped keep the order of signed values), which sorts fast.
    // Always inline: merges call it once or twice per posting.
    [[gnu::always_inline]] friend bool operator<(const IsisPosting& a, const IsisPosting& b)
    {
        const quint64 ah = a.high(), bh = b.high();
        return ah < bh || (ah == bh && a.low() < b.low());
    }

private:
    static quint64 bits(qint32 v) { return quint64(quint32(v) ^ 0x80000000u); }
    quint64 high() const { return bits(mfn) << 32 | bits(tag); }
    quint64 low() const { return bits(occ) << 32 | bits(cnt); }
};
static_assert(sizeof(IsisPosting) == 16, "a posting is four 32-bit integers");

// A key with its posting, as the field select table extracts it (a "link").
struct IsisLink {
    QString key;
    IsisPosting posting;
};

// Empties v with room for n postings. A buffer too small goes before the new
// one is made, so that the two are never held together.
inline void emptyWithRoom(std::vector<IsisPosting>& v, size_t n)
{
    v.clear();
    if (v.capacity() < n) {
        v = std::vector<IsisPosting>();
        v.reserve(n);
    }
}
