// The modes the dynamic solvers take from the modal run: any ".hfr" and
// ".frm" are read whole or refused with their file named, never beyond
// their ends. The input: a 4-byte length of the ".hfr" part, that part,
// then the ".frm".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "FuzzInput.h"
#include "ModalFiles.h"

namespace {
void Put(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    FuzzCheck(file != nullptr);
    if (size != 0)
        FuzzCheck(std::fwrite(data, 1, size, file) == size);
    std::fclose(file);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    std::size_t first = static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8 |
                        static_cast<std::size_t>(data[2]) << 16 | static_cast<std::size_t>(data[3]) << 24;
    if (first > size - 4)
        first = size - 4;
    static const std::string base = FuzzScratchFile("modal");
    Put(base + ".hfr", data + 4, first);
    Put(base + ".frm", data + 4 + first, size - 4 - first);
    try {
        const TModalSet set = ReadModalFiles(base);
        FuzzCheck(!set.Mass.empty());
        FuzzCheck(set.Frequencies.size() == set.Shapes.size() && set.Frequencies.size() < set.Mass.size());
        for (const auto& shape : set.Shapes)
            FuzzCheck(shape.size() == set.Mass.size());
    } catch (const EModalFailure&) {
    }
    return 0;
}
