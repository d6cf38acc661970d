// The static solver's spring file: read, then taken into the model's
// springs. A refusal at either step leaves every spring as it was.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "FuzzModel.h"
#include "PrugSpringFile.h"
#include "TextError.h"

namespace {
struct TSpringValues {
    float Stiffness, Load, SelectedStiffness, SelectedLoad;
    std::int32_t Number, SelectedNumber;
    bool operator==(const TSpringValues&) const = default;
};

TSpringValues ValuesOf(const TBasePrug& spring)
{
    return {spring.ChainStiffness, spring.WorkingLoad, spring.SelectedStiffness,
            spring.SelectedLoad,   spring.ChainNumber, spring.SelectedNumber};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte says what the user accepted.
    const int accepted = data[0] % 4;
    CFuzzStream stream(data + 1, size - 1, "apu");
    TFuzzModel model;
    std::vector<TSpringFileEntry> entries;
    try {
        entries = ReadOutsideBytes([&] { return ReadSpringFile(stream.File); });
    } catch (const CTextError&) {
        return 0;
    }
    const TSpringValues before = ValuesOf(*model.Hanger);
    try {
        ApplySpringFile(*model.Pipeline, entries, accepted);
    } catch (const CTextError&) {
        FuzzCheck(ValuesOf(*model.Hanger) == before);
    }
    // The model reads by path as well, and keeps its selection on a refusal.
    model.Pipeline->InitSpringResults();
    const TSpringValues initial = ValuesOf(*model.Hanger);
    if (!model.Pipeline->ReadSpringResults(stream.Path.c_str()))
        FuzzCheck(ValuesOf(*model.Hanger) == initial);
    return 0;
}
