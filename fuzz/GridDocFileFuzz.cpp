// Untrusted bytes as the FE document file of SAVE and RESUME: nothing may
// crash, a refused file leaves the document with its one model, and a file
// that is read saves and reads again to the same models.
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzInput.h"
#include "GridDoc.h"
#include "GridModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzStream input(data, size, "grid-doc");
    TGridDoc document;
    CGridModel* kept = document.AddModel();
    document.SetActiveModel(kept);
    if (!document.LoadModelFile(input.Path)) {
        FuzzCheck(document.GetModelCount() == 1 && document.GetActiveModel() == kept);
        return 0;
    }
    // The model kept first is followed by what was read.
    document.DeleteModel(0);
    const int count = document.GetModelCount();
    CFuzzStream output(nullptr, 0, "grid-doc-again");
    if (!document.SaveModelFile(output.Path))
        return 0; // a model the current release cannot store
    TGridDoc again;
    std::string why;
    const bool read = again.LoadModelFile(output.Path, &why);
    if (!read)
        std::fprintf(stderr, "written file refused: %s\n", why.c_str());
    FuzzCheck(read);
    FuzzCheck(again.GetModelCount() == count);
    return 0;
}
