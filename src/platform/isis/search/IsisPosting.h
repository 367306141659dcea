#pragma once

#include <QString>
#include <QtGlobal>
#include <tuple>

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
    friend bool operator<(const IsisPosting& a, const IsisPosting& b)
    {
        return std::tie(a.mfn, a.tag, a.occ, a.cnt) < std::tie(b.mfn, b.tag, b.occ, b.cnt);
    }
};
static_assert(sizeof(IsisPosting) == 16, "a posting is four 32-bit integers");

// A key with its posting, as the field select table extracts it (a "link").
struct IsisLink {
    QString key;
    IsisPosting posting;
};
