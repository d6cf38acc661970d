/*
 * Checks counts read from a file against the bytes left in it, and converts text to numbers. The
 * converters share NumberStart, which prepares the text for std::from_chars.
 */
#include "RecordIO.h"

#include <charconv>
#include <cstring>

#include "FileBlocks.h"

namespace {
// A set takes at least its variant number and its end tag.
constexpr std::int64_t kMinLoadSetSize = 8;
}

bool CountFitsInFile(std::FILE* stream, std::int64_t count, std::int64_t itemSize)
{
    if (count < 0)
        return false;
    const std::int64_t remaining = GetStreamRemaining(stream);
    return remaining < 0 || count * itemSize <= remaining;
}

bool TableSizeFitsInFile(std::FILE* stream, std::int64_t size)
{
    // Slots are weighed against bytes: with 100 bytes left, up to 1048576 + 100 slots pass.
    constexpr std::int64_t kSpareSlots = 1 << 20;
    if (size < 0)
        return false;
    const std::int64_t remaining = GetStreamRemaining(stream);
    return remaining < 0 || size <= remaining + kSpareSlots;
}

bool LoadSetCountsFit(std::FILE* stream, std::int32_t length, std::int32_t used)
{
    if (length > kMaxLoadVariantNumber || used > length)
        return false;
    // A negative used count is refused inside CountFitsInFile; three sets need 24 bytes.
    return length >= 0 && CountFitsInFile(stream, used, kMinLoadSetSize);
}

namespace {
const char* NumberStart(const char* text, const char*& end)
{
    if (text == nullptr) {
        end = nullptr;
        return nullptr;
    }
    while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n')
        ++text;
    end = text + std::strlen(text);
    // std::from_chars takes no leading plus, so it is stepped over. Before a minus it stays, which
    // makes "+-5" fail and give 0 instead of -5.
    if (*text == '+' && text[1] != '-')
        ++text;
    return text;
}
} // namespace

double TextToDouble(const char* text)
{
    const char* end = nullptr;
    const char* begin = NumberStart(text, end);
    double value = 0.0;
    if (begin != nullptr)
        std::from_chars(begin, end, value, std::chars_format::general);
    return value;
}

std::int32_t TextToInt(const char* text)
{
    const char* end = nullptr;
    const char* begin = NumberStart(text, end);
    std::int32_t value = 0;
    // On failure, overflow included, from_chars leaves value at 0; "12abc" gives 12.
    if (begin != nullptr)
        std::from_chars(begin, end, value);
    return value;
}
