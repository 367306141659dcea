#pragma once

#include "core/GVariant.h"

#include <QtGlobal>
#include <random>

// Uniform pseudo-random numbers, seeded from the clock when made.
class CRandom : public virtual IObject {
public:
    CRandom();

    // 0 <= r < 1, single precision.
    float NextSingle();
    // NextSingle times 2147483647, rounded half to even: always below 2147483647.
    qint32 NextLong();
    // (upTo - from) * r + from, single precision.
    float NextSingleInInterval(float from, float upTo);

private:
    std::mt19937 m_generator;
};
