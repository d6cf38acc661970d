#include "CaseTables.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Same letters at the same positions: Latin in keyboard order, then Ё and
// the other Cyrillic letters in keyboard order.
constexpr char UpperLetters[] = "QWERTYUIOPASDFGHJKLZXCVBNMЁЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ";
constexpr char LowerLetters[] = "qwertyuiopasdfghjklzxcvbnmёйцукенгшщзхъфывапролджэячсмитьбю";
static_assert(sizeof(UpperLetters) == 60 && sizeof(LowerLetters) == 60,
              "the letter tables hold 59 single-byte letters each");

struct CCaseMaps {
    std::array<unsigned char, 256> ToLower{};
    std::array<unsigned char, 256> ToUpper{};

    constexpr CCaseMaps()
    {
        for (int i = 0; i < 256; ++i)
            ToLower[i] = ToUpper[i] = static_cast<unsigned char>(i);
        for (std::size_t i = 0; i + 1 < sizeof(UpperLetters); ++i) {
            const auto up = static_cast<unsigned char>(UpperLetters[i]);
            const auto low = static_cast<unsigned char>(LowerLetters[i]);
            ToLower[up] = low;
            ToUpper[low] = up;
        }
    }
};

// Made by the compiler: no guard to pass on each use.
constexpr CCaseMaps Maps;

const CCaseMaps& CaseMaps()
{
    return Maps;
}

unsigned char LowerByte(char c)
{
    return CaseMaps().ToLower[static_cast<unsigned char>(c)];
}

} // namespace

char CharToLower(char c)
{
    return static_cast<char>(LowerByte(c));
}

char CharToUpper(char c)
{
    return static_cast<char>(CaseMaps().ToUpper[static_cast<unsigned char>(c)]);
}

// The table is fetched once a string, not once a character: every line of
// the solvers' data file is upper-cased here.
char* StrToLower(char* text)
{
    if (text) {
        const auto& map = CaseMaps().ToLower;
        for (char* p = text; *p; ++p)
            *p = static_cast<char>(map[static_cast<unsigned char>(*p)]);
    }
    return text;
}

char* StrToUpper(char* text)
{
    if (text) {
        const auto& map = CaseMaps().ToUpper;
        for (char* p = text; *p; ++p)
            *p = static_cast<char>(map[static_cast<unsigned char>(*p)]);
    }
    return text;
}

std::string& StringToLower(std::string& text)
{
    const auto& map = CaseMaps().ToLower;
    for (char& c : text)
        c = static_cast<char>(map[static_cast<unsigned char>(c)]);
    return text;
}

std::string& StringToUpper(std::string& text)
{
    const auto& map = CaseMaps().ToUpper;
    for (char& c : text)
        c = static_cast<char>(map[static_cast<unsigned char>(c)]);
    return text;
}

// Eight bytes at a time while they are plain ASCII without a zero byte: the
// Latin small letters are the only ones the table changes there. Every line
// of a data file passes here.
std::size_t CopyToUpper(const char* from, std::size_t count, char* to)
{
    constexpr std::uint64_t Ones = 0x0101010101010101ull;
    constexpr std::uint64_t Highs = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, from + i, 8);
        const bool zero = ((word - Ones) & ~word & Highs) != 0;
        if (zero || (word & Highs) != 0)
            break;
        // A byte's high bit after the sums: at or past 'a', past 'z'.
        const std::uint64_t fromA = word + (0x80 - 'a') * Ones;
        const std::uint64_t pastZ = word + (0x80 - 'z' - 1) * Ones;
        const std::uint64_t small = (fromA ^ pastZ) & Highs;
        word ^= small >> 2;
        std::memcpy(to + i, &word, 8);
    }
    const auto& map = CaseMaps().ToUpper;
    for (; i < count && from[i] != '\0'; ++i)
        to[i] = static_cast<char>(map[static_cast<unsigned char>(from[i])]);
    return i;
}

int CompareNoCase(const char* a, const char* b)
{
    if (a == b)
        return 0;
    if (!a)
        return -1;
    if (!b)
        return 1;
    for (;; ++a, ++b) {
        const int ca = LowerByte(*a);
        const int cb = LowerByte(*b);
        if (ca != cb)
            return ca - cb;
        if (ca == 0)
            return 0;
    }
}
