#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>

// The pixels two pictures of a view set apart by more than the shading of a
// glyph's edge (which a font drawn from another layout of the same text may
// take); -1 when they differ in size.
inline int pixelsApart(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            apart += std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())}) > 96;
        }
    return apart;
}
