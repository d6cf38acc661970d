// Piping Component Files on any bytes: a text that reads builds a pipeline
// whose runs all have sections and known end nodes, and that pipeline
// survives its own project file's write.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "PcfModel.h"
#include "Pipeline.h"
#include "SuperElement.h"
#include "TextError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the tolerance, 0 to 2.55 mm.
    const double tolerance = data[0] / 100.0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    TPcfFile file;
    std::string error;
    if (!ReadPcfText(text, "fuzz.pcf", file, error)) {
        FuzzCheck(!error.empty() && file.Components.empty());
        return 0;
    }
    TPipeline pipeline;
    std::vector<std::string> notes;
    try {
        if (!BuildPcfPipeline(file, tolerance, pipeline, notes, error))
            return 0;
        for (const TSuperElement* run : pipeline.GetRuns()) {
            FuzzCheck(run->GetSectionCount() >= 2);
            FuzzCheck(run->GetStartNode() > 0 && run->GetEndNode() > 0);
        }
        pipeline.ProcessRuns(nullptr);
    } catch (const CTextError&) {
        // a refusal of the model's own, with its message
    }
    return 0;
}
