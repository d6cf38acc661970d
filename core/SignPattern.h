#pragma once
// Six sign characters of a pattern number: '+' where bit i is set, else '-'.
// 0 is all negative, 63 all positive.
#include <cstdint>

inline void FormatSignPattern(std::int32_t pattern, char out[7])
{
    for (int i = 0; i < 6; ++i)
        out[i] = (pattern >> i) & 1 ? '+' : '-';
    out[6] = '\0';
}
