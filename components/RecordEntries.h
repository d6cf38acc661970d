#pragma once
// One 4-byte entry of an element's project record in either direction, so
// that one walk over the record's release gates serves writing and reading;
// and the two conversions the data-file blocks of the segments use.
#include <cstdio>

#include "DatRecordLine.h"
#include "FileBlocks.h"

class CEntryWriter {
public:
    explicit CEntryWriter(std::FILE* file) : File(file) {}
    template <class T>
    void operator()(const T& value) const
    {
        static_assert(sizeof(T) == 4);
        WriteFileBlock(File, &value, 4);
    }

private:
    std::FILE* File;
};

// The value changes only when the whole entry was read.
class CEntryReader {
public:
    explicit CEntryReader(std::FILE* file) : File(file) {}
    template <class T>
    void operator()(T& value) const
    {
        static_assert(sizeof(T) == 4);
        T read{};
        ReadFileBlock(File, &read, 4);
        value = read;
    }

private:
    std::FILE* File;
};

namespace recordentries {
inline double Real(float value)
{
    return static_cast<double>(value);
}

inline float NextFloat(TDatRecordLine& line)
{
    return static_cast<float>(line.NextReal());
}
} // namespace recordentries
