#include "RecordIO.h"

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

bool LoadSetCountsFit(std::FILE* stream, std::int32_t length, std::int32_t used)
{
    if (length > kMaxLoadVariantNumber || used > length)
        return false;
    return length >= 0 && CountFitsInFile(stream, used, kMinLoadSetSize);
}
