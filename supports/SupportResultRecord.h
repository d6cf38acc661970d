#pragma once
// A support's result loads as a result object holds them: Fx, Fy, Fz, Mx,
// My, Mz and a mark word that the result checks set (0: nothing found).
#include <cstdint>

struct TSupportResultRecord {
    float Loads[6] = {};
    std::uint32_t Mark = 0;
};
static_assert(sizeof(TSupportResultRecord) == 28);

// Mark words of the support checks.
inline constexpr std::uint32_t SupportMarkLiftOff = 0x01000000;    // a one-sided support lifts off
inline constexpr std::uint32_t SupportMarkUpwardLoad = 0x02000000; // a two-sided support carries an upward load
inline constexpr std::uint32_t SupportMarkOverload = 0x03000000;   // a permissible load is exceeded
