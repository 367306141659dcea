/*
 * Draws pivot positions from one static generator, which is seeded on the first call and advanced
 * by later ones.
 */
#include "core/GQuickSort.h"

#include <chrono>
#include <random>

namespace GQuickSort {

qsizetype randomPosition(qsizetype lo, qsizetype hi)
{
    static std::mt19937_64 generator(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<qsizetype> pick(lo, hi);
    return pick(generator);
}

} // namespace GQuickSort
