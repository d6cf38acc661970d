// Untrusted bytes as the load-step index and as the frequency file of an FE
// document: nothing may crash, a refused index leaves no steps, and what is
// read never holds more entries than the bytes could carry.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "GridDoc.h"

namespace {
// One folder for the run, as the readers find files beside the document.
const std::string& Stem()
{
    static const std::string stem = FuzzScratchFile("f");
    return stem;
}

void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    FuzzCheck(file != nullptr);
    if (size != 0)
        FuzzCheck(std::fwrite(data, 1, size, file) == size);
    FuzzCheck(std::fclose(file) == 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TGridDoc document;
    document.PathStem = Stem();
    WriteBytes(Stem() + "_res.001", data, size);
    WriteBytes(Stem() + ".F13", data, size);
    for (std::int32_t set : {0, 1}) {
        if (document.ReadResultStepsOf(set)) {
            FuzzCheck(document.StepNumbers.size() == document.LoadParameters.size());
            FuzzCheck(document.StepNumbers.size() * 8 <= size);
        } else {
            FuzzCheck(document.GetStepCount() == 0 && document.LoadParameters.empty());
        }
    }
    document.Frequencies = {1.0f};
    if (document.ReadFrequencies())
        FuzzCheck(document.Frequencies.size() * 4 <= size);
    else
        FuzzCheck(document.Frequencies.size() == 1);
    return 0;
}
