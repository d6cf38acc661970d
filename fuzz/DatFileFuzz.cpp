// The data-file reader on any text: it must read, refuse or throw its text,
// never crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "FuzzInput.h"
#include "DocumentGlobals.h"
#include "Pipeline.h"
#include "TextError.h"

// Passes the input through a scratch file because ReadDatFile takes a path, and gives each input a
// fresh pipeline.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = FuzzScratchFile("input.dat");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    TPipeline pipeline;
    CurrentPipeline = &pipeline;
    std::vector<std::string> warnings;
    bool read = false;
    try {
        read = pipeline.ReadDatFile(path.c_str(), &warnings);
    } catch (const CTextError&) {
    }
    // A throw leaves read false, so it falls under the same rule as a refusal: no run may remain.
    if (!read && pipeline.GetRuns().GetCount() != 0)
        __builtin_trap();
    // The pipeline dies on return, and the global must not keep pointing at it.
    CurrentPipeline = nullptr;
    return 0;
}
