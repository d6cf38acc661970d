#pragma once
// The system's version as a version word: major in the low byte, minor in the
// next, the build in the high 16 bits unless the top bit is set.
#include <cstdint>

std::uint32_t GetOsVersionWord();
// Build is 0 when the version word has its top bit set.
void GetOsVersion(int& major, int& minor, int& build);
void DecodeOsVersion(std::uint32_t word, int& major, int& minor, int& build);
std::uint32_t GetOsVersionMajorMinor(int& major, int& minor);
