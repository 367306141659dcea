#pragma once

#include <QString>

// The arithmetic of the print previews, in twips: how big the page box is in
// each zoom state, the zoom factor that makes the page fill it, the scroll
// range at page width and where the page stands for a scroll value.
namespace PreviewGeometry {

// Zoom states: the whole page in view, or the page as wide as the window.
enum State { WholePage = 1, PageWidth = 2 };

// Room left around the page box, and the page's shadow offset.
constexpr int Margin = 400;
constexpr int ShadowOffset = 40;

struct Box {
    int width = 0;
    int height = 0;
};

// aspect: page height / page width. Never negative.
Box pageBox(int state, int containerWidth, int containerHeight, int scrollBarWidth, double aspect);
// The smaller of the two ratios box / page, in per cent, each rounded.
int zoomFactor(const Box& box, int pageWidth, int pageHeight);

struct ScrollRange {
    bool shown = false;
    int maximum = 0;
    int value = 0;
    int largeChange = 0;
    int smallChange = 0;
};
// Shown only at page width and only when the page box is taller than its
// container; the page starts scrolled to half the range.
ScrollRange scrollRange(int state, int boxHeight, int containerHeight);
// The page box's top for a scroll value: 200 at 0, and at the maximum the
// page's foot stands 200 above the container's foot.
int pageTop(int boxHeight, int containerHeight, int value, int maximum);
// The page box's top when it does not scroll: centred.
int centredTop(int boxHeight, int containerHeight);

// The page painted: one out of 1..pages becomes 1.
int pageToPaint(int page, int pages);
bool hasPreviousPage(int page);
bool hasNextPage(int page, int pages);
// "Página 2 de 3" from the caller's words: the word, the page, the word between
// (" de ", with its own blanks) and the count, each pair joined by a blank.
QString pageText(const QString& pageWord, int page, const QString& between, int pages);
// A click on the page: page width goes back to the whole page, anything else to page width.
int toggled(int state);

} // namespace PreviewGeometry
