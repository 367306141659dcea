#pragma once

#include <QtGlobal>
#include <utility>

// The one quicksort of the collections: random pivot, smaller side first.
// cmp(a, b) is a total order: negative, 0 or positive. Not stable.
namespace GQuickSort {

// A whole number from lo to hi, both included (the generator is seeded from the clock once).
qsizetype randomPosition(qsizetype lo, qsizetype hi);

template <class Container, class Compare>
void sort(Container& a, qsizetype lo, qsizetype hi, Compare cmp)
{
    using std::swap;
    // Recurse into the smaller side and loop on the larger, so depth stays logarithmic.
    while (lo < hi) {
        if (hi - lo == 1) {
            if (cmp(a[lo], a[hi]) > 0)
                swap(a[lo], a[hi]);
            return;
        }
        swap(a[hi], a[randomPosition(lo, hi)]);
        const auto pivot = a[hi];
        qsizetype i = lo;
        qsizetype j = hi;
        do {
            while (i < j && cmp(a[i], pivot) <= 0)
                ++i;
            while (j > i && cmp(a[j], pivot) >= 0)
                --j;
            if (i < j)
                swap(a[i], a[j]);
        } while (i < j);
        swap(a[i], a[hi]);
        if (i - lo < hi - i) {
            sort(a, lo, i - 1, cmp);
            lo = i + 1;
        } else {
            sort(a, i + 1, hi, cmp);
            hi = i - 1;
        }
    }
}

template <class Container, class Compare>
void sort(Container& a, Compare cmp)
{
    sort(a, 0, static_cast<qsizetype>(a.size()) - 1, cmp);
}

} // namespace GQuickSort
