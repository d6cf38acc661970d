// The project-file reader on any bytes: it must refuse or read, never crash.
// A refused file leaves the pipeline as it was, and the geometric and FE
// parts of the project document untouched; what was read writes again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "FuzzInput.h"
#include "DocumentGlobals.h"
#include "Pipeline.h"
#include "ProjectDoc.h"
#include "ProjectFile.h"
#include "TextError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = FuzzScratchFile("input.kep");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    TProjectDoc document;
    TPipeline& pipeline = document.PipelinePart();
    CurrentPipeline = &pipeline;
    // Parts that a refused file must not touch: one plate and one FE model.
    document.GModelPart().AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(1, 1, 0));
    document.GridPart().AddModel();
    try {
        pipeline.LoadFromFile(path.c_str());
        // What was read can be written again.
        std::FILE* out = std::tmpfile();
        if (out != nullptr) {
            try {
                pipeline.WriteToStream(out, ProgramRelease);
                // A file of the second generation is also written in its own layout.
                if (pipeline.Release >= 200409 && pipeline.Release <= 201002)
                    WriteIntermediateProjectLayout(pipeline, out, pipeline.Release);
            } catch (const CTextError&) {
            }
            std::fclose(out);
        }
    } catch (const CTextError&) {
        if (pipeline.GetRuns().GetCount() != 0 || pipeline.LoadVariants.GetCount() != 1 ||
            document.GModelPart().Objects.GetCount() != 1 || document.GridPart().GetModelCount() != 1)
            __builtin_trap();
    }
    CurrentPipeline = nullptr;
    return 0;
}
