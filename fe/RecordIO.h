#pragma once
// Little-endian words of the FE records, and the checks that record readers
// make of counts read from a file before anything is sized.
#include <cstdint>
#include <cstdio>

#include "FileBlocks.h"

inline void WriteRecordInt(std::FILE* stream, std::int32_t value)
{
    WriteFileBlock(stream, &value, 4);
}

// A short read throws "Ошибка при чтении файла!".
inline std::int32_t ReadRecordInt(std::FILE* stream)
{
    std::int32_t value = 0;
    ReadFileBlock(stream, &value, 4);
    return value;
}

// Load variants are numbered in five-digit fields of the text model file.
constexpr std::int32_t kMaxLoadVariantNumber = 99999;

// True when count items of itemSize bytes fit in what remains of the file
// (a stream that cannot tell its size is not refused); false for a negative
// count.
bool CountFitsInFile(std::FILE* stream, std::int64_t count, std::int64_t itemSize);

// True when a numbered table of `size` slots is plausible for what remains
// of the file: empty slots take no bytes in a file, so a table may be longer
// than the file by a spare margin of slots, but not without bound, for the
// slots cost memory as soon as an object near the end fills them.
bool TableSizeFitsInFile(std::FILE* stream, std::int64_t size);

// True when an array of `length` slots holding `used` sets is plausible and
// the sets, at least eight bytes each, fit in the file.
bool LoadSetCountsFit(std::FILE* stream, std::int32_t length, std::int32_t used);

// The standard conversions of the text model files, without regard to the
// locale: white space skipped, a leading '+' allowed, the longest numeric
// prefix taken; a text that is no number gives 0.
double TextToDouble(const char* text);
std::int32_t TextToInt(const char* text);
