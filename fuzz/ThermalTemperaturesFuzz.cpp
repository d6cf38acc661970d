// Untrusted bytes as the computed temperatures of a fitting's thermal step,
// read into a model of three nodes: nothing may crash, and a file that is
// refused leaves every node without a temperature load.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "FuzzInput.h"
#include "GridDoc.h"
#include "GridModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string stem = FuzzScratchFile("thermal");
    const std::string path = stem + "_therm_displ.001";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    if (size != 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);

    TGridDoc document;
    document.PathStem = stem;
    auto* model = new CGridModel(&document);
    for (const int number : {1, 2, 5})
        model->GetOrCreateNode(number);
    document.AddModel(model);
    const bool loaded = model->ReadThermalDisplacements(20.0f);
    FuzzCheck(loaded == (size >= 3 * 28));
    for (const int number : {1, 2, 5})
        FuzzCheck((model->GetNode(number)->FindTemperature(2) != nullptr) == loaded);
    ::unlink(path.c_str());
    return 0;
}
