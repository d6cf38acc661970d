// The static solver's support-iteration file converted into the
// convergence protocol over a model with a simple, a link and a spring
// support. A file that does not fit is refused; none may make the
// protocol grow past a bound set by the file's size.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "CommonOpor.h"
#include "ConvergenceProtocol.h"
#include "FuzzInput.h"
#include "FuzzModel.h"
#include "LinksOpor.h"
#include "ModelPlacing.h"
#include "TextError.h"
#include "UpOpor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzStream stream(data, size, "ite");
    TFuzzModel model;
    const auto& runs = model.Pipeline->GetRuns();
    PutElement<TCommonOpor>(runs.At(0)->GetSection(0));
    PutElement<TLinksOpor>(runs.At(0)->GetSection(2));
    PutElement<TUpOpor>(runs.At(1)->GetSection(1));
    char* text = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&text, &length);
    FuzzCheck(out != nullptr);
    try {
        WriteConvergenceProtocol(*model.Pipeline, stream.File, out);
    } catch (const CTextError&) {
    }
    std::fclose(out);
    // A record prints a few hundred bytes at most, each heading a few
    // lines; every record and stage costs the file bytes.
    FuzzCheck(length <= 4096 + 1024 * size);
    std::free(text);
    return 0;
}
