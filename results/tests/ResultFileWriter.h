#pragma once
// Builds binary result files for tests: little-endian 32-bit integers and
// floats, the common head (release, header word count, header words) and
// the record blocks the readers expect, written byte by byte.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class TResultFileWriter {
public:
    TResultFileWriter& Int32(std::int32_t value);
    TResultFileWriter& Float(float value);
    TResultFileWriter& Floats(std::initializer_list<float> values);
    TResultFileWriter& Floats(const float* values, std::size_t n);
    // n copies of one value: filler for records a test does not look at.
    TResultFileWriter& Repeat(float value, std::size_t n);
    TResultFileWriter& Head(std::int32_t release, const std::vector<std::int32_t>& words);
    // Floats numbered by their word position up to the length, so a value
    // read back tells where it came from.
    TResultFileWriter& NumberedTo(std::int64_t length);
    // Overwrites the four bytes at the offset, which must lie inside.
    TResultFileWriter& SetFloat(std::size_t offset, float value);
    // Drops the last n bytes, for files that end inside a record.
    TResultFileWriter& Truncate(std::size_t n);

    const std::vector<unsigned char>& GetBytes() const { return Bytes; }
    std::int64_t GetSize() const { return static_cast<std::int64_t>(Bytes.size()); }
    // Replaces whatever the path (as the operating system takes it) held;
    // false when the file cannot be written whole.
    bool Save(const std::string& path) const;

private:
    std::vector<unsigned char> Bytes;
};

// A fresh path in the test's scratch folder, the file removed if present.
std::string ScratchResultPath(const std::string& name);
