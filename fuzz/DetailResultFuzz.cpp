// Untrusted bytes as the detail program's result file ".sdout": whatever it
// holds, every size of the model stays a finite number above 0, and one
// undo brings back every value it changed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "DetailSelection.h"
#include "DocumentGlobals.h"
#include "FuzzInput.h"
#include "ModelPlacing.h"
#include "Node.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "Reducer.h"
#include "Section.h"
#include "SuperElement.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {

bool IsSize(float value)
{
    return std::isfinite(value) && value > 0.0f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An untitled document's listing goes to the temporary folder: this
    // run's own, so that nothing stays behind.
    static const bool temporary = setenv("TMPDIR", FuzzScratchFolder().c_str(), 1) == 0;
    FuzzCheck(temporary);
    TPipelineDoc document;
    SetCurrentDocument(&document);
    document.GetOrCreateNode(1);
    document.GetOrCreateNode(2);
    TSuperElement* run = NewRun(document, 1, 2);
    for (int i = 0; i < 3; ++i)
        run->AddSection(new TSection());
    auto* pipe = new TPipe();
    pipe->Dh = 219.0f;
    pipe->S = 8.0f;
    SetSegment(run->GetSection(0), pipe);
    auto* reducer = new TReducer();
    reducer->Dh1 = reducer->Dh2 = 159.0f;
    reducer->S1 = reducer->S2 = 6.0f;
    SetSegment(run->GetSection(1), reducer);
    run->RebuildSegmentList();
    document.AppendRun(run);
    auto* tee = PutElement<TTroinik>(document.FindNode(2));
    tee->Dmag = 159.0f;

    CFuzzStream stream(data, size, "sdout");
    auto* undo = new TUndoRecord("Подбор деталей");
    ApplyDetailResults(&document, stream.Path.c_str(), undo, nullptr);
    for (const float value : {pipe->Dh, pipe->S, reducer->Dh1, reducer->Dh2, reducer->S1, reducer->S2, tee->Dmag})
        FuzzCheck(IsSize(value));
    if (!undo->IsEmpty()) {
        document.AddUndoRecord(undo);
        document.Undo();
    } else {
        delete undo;
    }
    FuzzCheck(pipe->Dh == 219.0f && pipe->S == 8.0f && reducer->Dh1 == 159.0f && reducer->S2 == 6.0f &&
              tee->Dmag == 159.0f);
    SetCurrentDocument(nullptr);
    return 0;
}
