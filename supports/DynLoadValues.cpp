/*
 * Turns an action number into its "№n" text and back; both directions use the one NumberSign, so
 * the formatted text of a given number scans to the same number.
 */
#include "DynLoadValues.h"

#include <charconv>
#include <cstdio>

#include "TextTools.h"

namespace {
constexpr char NumberSign[] = "№";
}

char* FormatActionNumber(std::int32_t number, char* buffer, std::size_t size)
{
    if (buffer == nullptr || size == 0)
        return buffer;
    buffer[0] = '\0';
    if (IsLoadValueGiven(number))
        std::snprintf(buffer, size, "%s%d", NumberSign, number);
    return buffer;
}

bool ScanActionNumber(const char* text, std::int32_t& number)
{
    if (text == nullptr)
        return false;
    while (IsBlankChar(*text))
        ++text;
    // sizeof counts the terminating zero as well, so one is taken off.
    const std::size_t signLength = sizeof NumberSign - 1;
    if (std::strncmp(text, NumberSign, signLength) != 0)
        return false;
    text += signLength;
    while (IsBlankChar(*text))
        ++text;
    const char* end = text + std::strlen(text);
    // from_chars refuses a plus sign, so one is stepped over: "№ +7" gives 7.
    if (*text == '+')
        ++text;
    std::int32_t value = 0;
    const auto result = std::from_chars(text, end, value);
    if (result.ec != std::errc())
        return false;
    number = value;
    return true;
}
