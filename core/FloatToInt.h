#pragma once
// A float or double turned into an integer is undefined when it is not a
// number or lies outside the integer's range; values read from files are
// checked here before they become counts, codes or indices.
#include <cmath>
#include <cstdint>
#include <limits>

// x truncated toward zero into out; false (out untouched) for NaN, an
// infinity or a value the type cannot hold.
inline bool TruncToInt32(double x, std::int32_t& out)
{
    // Both bounds are exact in double; the open upper one keeps 2^31 out.
    if (!(x > -2147483649.0 && x < 2147483648.0))
        return false;
    out = static_cast<std::int32_t>(x);
    return true;
}

// The same, saturated at the bounds, NaN giving 0: for values the program
// writes, which a user may have set to anything.
inline std::int32_t SaturatedInt32(double x)
{
    if (std::isnan(x))
        return 0;
    if (x <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    if (x >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(x);
}
