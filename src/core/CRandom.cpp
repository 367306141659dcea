/*
 * Draws numbers from one Mersenne Twister, with the other two methods scaling NextSingle.
 */
#include "core/CRandom.h"

#include <chrono>
#include <cmath>

CRandom::CRandom()
    : m_generator(static_cast<std::mt19937::result_type>(
          std::chrono::system_clock::now().time_since_epoch().count()))
{
}

float CRandom::NextSingle()
{
    // 24 random bits: exactly representable, and never 1.
    return static_cast<float>(m_generator() >> 8) * (1.0f / 16777216.0f);
}

qint32 CRandom::NextLong()
{
    // Computed in double because float would round 2147483647 up to 2147483648. The largest draw
    // gives 2147483519.
    return static_cast<qint32>(std::nearbyint(static_cast<double>(NextSingle()) * 2147483647.0));
}

float CRandom::NextSingleInInterval(float from, float upTo)
{
    return (upTo - from) * NextSingle() + from;
}
