#include "printing/PreviewGeometry.h"

#include <algorithm>
#include <cmath>

namespace PreviewGeometry {

Box pageBox(int state, int containerWidth, int containerHeight, int scrollBarWidth, double aspect)
{
    aspect = aspect > 0 ? aspect : 1.0;
    Box box;
    if (state == PageWidth) {
        box.width = std::max(0, containerWidth - scrollBarWidth - Margin);
        box.height = int(std::lround(box.width * aspect));
    } else {
        box.height = std::max(0, containerHeight - Margin);
        box.width = int(std::lround(box.height / aspect));
    }
    return box;
}

int zoomFactor(const Box& box, int pageWidth, int pageHeight)
{
    if (pageWidth <= 0 || pageHeight <= 0)
        return 100;
    const long h = std::lround(double(box.height) * 100.0 / pageHeight);
    const long w = std::lround(double(box.width) * 100.0 / pageWidth);
    return int(std::min(h, w));
}

ScrollRange scrollRange(int state, int boxHeight, int containerHeight)
{
    ScrollRange r;
    if (state != PageWidth)
        return r;
    const long long maximum = static_cast<long long>(boxHeight) - containerHeight;
    // A page that fits needs no scrolling: no bar, rather than an empty or reversed range.
    if (maximum <= 0)
        return r;
    r.shown = true;
    r.maximum = int(std::min<long long>(maximum, 2147483647LL));
    r.value = r.maximum / 2;
    r.largeChange = std::max(1, r.maximum / 10);
    r.smallChange = std::max(1, r.largeChange / 2);
    return r;
}

int pageTop(int boxHeight, int containerHeight, int value, int maximum)
{
    if (maximum <= 0)
        return centredTop(boxHeight, containerHeight);
    const long long travel = static_cast<long long>(boxHeight) + Margin - containerHeight;
    value = std::clamp(value, 0, maximum);
    return int(Margin / 2 - travel * value / maximum);
}

int centredTop(int boxHeight, int containerHeight) { return (containerHeight - boxHeight) / 2; }

int pageToPaint(int page, int pages) { return page < 1 || page > pages ? 1 : page; }

bool hasPreviousPage(int page) { return page > 1; }

bool hasNextPage(int page, int pages) { return page < pages; }

QString pageText(const QString& pageWord, int page, const QString& between, int pages)
{
    return pageWord + QLatin1Char(' ') + QString::number(page) + QLatin1Char(' ') + between + QLatin1Char(' ')
        + QString::number(pages);
}

int toggled(int state) { return state == PageWidth ? WholePage : PageWidth; }

} // namespace PreviewGeometry
