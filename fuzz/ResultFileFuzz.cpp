// Untrusted bytes as a result file: the common head (release, header word
// count, words), then records of six floats to the end. A refused read keeps
// what was read before, and no count reaches the allocator unchecked.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "FuzzInput.h"
#include "../results/ResultFile.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = FuzzScratchFile("result");
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    TResultFile file;
    if (!file.Open(path.c_str()))
        return 0;
    Check(file.GetLength() == static_cast<std::int64_t>(size));
    std::int32_t release = 0;
    std::int32_t count = 0;
    std::vector<std::int32_t> words{-7};
    if (!file.ReadInt32(release) || !file.ReadInt32(count))
        return 0;
    const std::int64_t before = file.GetPosition();
    if (!file.ReadInt32s(words, count)) {
        Check(words.size() == 1 && words[0] == -7);
        Check(file.GetPosition() == before);
        return 0;
    }
    Check(static_cast<std::int64_t>(words.size()) == count);
    unsigned char record[24];
    float values[6];
    while (file.Read(record, sizeof record))
        DecodeFloats(record, values, 6);
    Check(file.GetRemaining() < static_cast<std::int64_t>(sizeof record));
    return 0;
}
