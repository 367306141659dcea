#pragma once

#include <QtGlobal>
#include <numeric>
#include <utility>
#include <vector>

// The one quicksort of the collections: random pivot, smaller side first.
// cmp(a, b) is a total order: negative, 0 or positive. The whole-container
// sort keeps equal items in the order they came in.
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

// Equal items keep their order: with the random pivot alone, two jobs of the
// same year changed places from one run to the next, and a résumé printed in
// another order than it was previewed in.
template <class Container, class Compare>
void sort(Container& a, Compare cmp)
{
    const qsizetype n = static_cast<qsizetype>(a.size());
    if (n < 2)
        return;
    std::vector<qsizetype> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), qsizetype(0));
    sort(order, 0, n - 1, [&](qsizetype x, qsizetype y) {
        const int c = cmp(a[x], a[y]);
        return c != 0 ? c : (x < y ? -1 : (x > y ? 1 : 0));
    });
    Container sorted;
    sorted.reserve(a.size());
    for (const qsizetype i : order)
        sorted.push_back(std::move(a[i]));
    a = std::move(sorted);
}

} // namespace GQuickSort
