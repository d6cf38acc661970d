/*
 * Packs the system release into one 32-bit word and unpacks it again. Callers that want separate
 * numbers go through the same word, so they see the clamped values, not the raw ones.
 */
#include "OsVersion.h"

#include <algorithm>

#include "SystemInfo.h"

std::uint32_t GetOsVersionWord()
{
    TSystemRelease release;
    GetSystemRelease(release);
    auto byte = [](int value) { return std::uint32_t(std::clamp(value, 0, 0xFF)); };
    // The build keeps 15 bits so that the top bit stays clear.
    auto build = std::uint32_t(std::clamp(release.patch, 0, 0x7FFF));
    // Release 5.15.300 gives 0x05 | 0x0F00 | 0x012C0000 = 0x012C0F05.
    return byte(release.major) | (byte(release.minor) << 8) | (build << 16);
}

void DecodeOsVersion(std::uint32_t word, int& major, int& minor, int& build)
{
    major = int(word & 0xFF);
    minor = int((word >> 8) & 0xFF);
    build = (word & 0x80000000u) ? 0 : int(word >> 16);
}

void GetOsVersion(int& major, int& minor, int& build) { DecodeOsVersion(GetOsVersionWord(), major, minor, build); }

std::uint32_t GetOsVersionMajorMinor(int& major, int& minor)
{
    std::uint32_t word = GetOsVersionWord();
    int build = 0;
    DecodeOsVersion(word, major, minor, build);
    return word;
}
