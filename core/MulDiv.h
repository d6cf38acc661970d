#pragma once
// number * numerator / denominator through 64 bits, rounded to the nearest
// with halves away from zero; -1 for a zero denominator or a result that
// does not fit 32 bits (as the platform's own does).
#include <cstdint>
#include <limits>

inline int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator)
{
    if (denominator == 0)
        return -1;
    const int64_t product = static_cast<int64_t>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const uint64_t p = static_cast<uint64_t>(product < 0 ? -product : product);
    const uint64_t d = static_cast<uint64_t>(denominator < 0 ? -static_cast<int64_t>(denominator) : denominator);
    const uint64_t q = (p + d / 2) / d;
    if (q > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return -1;
    return negative ? -static_cast<int32_t>(q) : static_cast<int32_t>(q);
}
