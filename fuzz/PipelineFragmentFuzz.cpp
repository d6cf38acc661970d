// Any bytes as a clipboard fragment pasted into a small model: a block that
// does not read leaves the model as it was; one that reads goes in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzModel.h"
#include "PipelineFragment.h"
#include "TextError.h"
#include "UndoRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    TFuzzModel model;
    TPipeline& pipeline = *model.Pipeline;
    TPipelineFragment fragment;
    std::string error;
    const TFragmentRead read = ReadPipelineFragment(data + 1, size - 1, pipeline, fragment, error);
    if (read != TFragmentRead::Read) {
        if (error.empty() || !fragment.Runs.empty() || pipeline.GetRuns().GetCount() != 2)
            std::abort();
        return 0;
    }
    TFragmentPlacement placement;
    placement.InsertionNode = 2;
    placement.Merge = (data[0] & 1) != 0;
    placement.Break = (data[0] & 2) != 0;
    placement.Transform = (data[0] >> 2) % 3;
    placement.Angles[2] = 90.0f;
    TUndoRecord undo;
    try {
        PastePipelineFragment(pipeline, fragment, placement, undo);
    } catch (const CTextError&) {
        // A model read from any bytes may hold values the edits refuse.
    }
    return 0;
}
