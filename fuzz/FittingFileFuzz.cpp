// Untrusted bytes as a fitting file (".orv"): nothing may crash, a refused
// file leaves the document without a fitting, and a fitting that is read
// saves and reads again as the same kind.
#include <cstdint>
#include <string>

#include "FittingFile.h"
#include "FuzzInput.h"
#include "GridDoc.h"
#include "OrvElement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzStream input(data, size, "fitting-file");
    TGridDoc document;
    TFittingModelFile file(document);
    if (!file.ReadFittingFile(input.Path)) {
        FuzzCheck(document.Fitting == nullptr);
        return 0;
    }
    if (document.Fitting == nullptr)
        return 0; // a plain FE model
    const int kind = document.Fitting->GetKind();
    const std::string again = FuzzScratchFile("again.orv");
    file.WriteModelFile(again);
    TGridDoc second;
    TFittingModelFile secondFile(second);
    FuzzCheck(secondFile.ReadFittingFile(again));
    FuzzCheck(second.Fitting != nullptr && second.Fitting->GetKind() == kind);
    secondFile.Release();
    second.DeleteContents();
    file.Release();
    document.DeleteContents();
    return 0;
}
