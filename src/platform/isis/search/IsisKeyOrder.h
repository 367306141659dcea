#pragma once

#include <QByteArrayView>
#include <algorithm>
#include <cstring>

// The order of keys in the inverted file and its link runs: their UTF-8
// bytes, compared as unsigned bytes (negative, 0 or positive).
inline int compareKeys(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), size_t(n));
    if (c != 0)
        return c;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}
