// Untrusted bytes as the load, constraint equation and Winkler face records
// of a text model file: nothing may crash, and every record that is taken
// names a variant, an element or a node of the model.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "GridModel.h"
#include "IPFE.h"
#include "TextModelLoads.h"
#include "TextModelRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CFuzzStream input(data, size, "text-loads");
    CGridModel model;
    for (int n = 1; n <= 8; ++n)
        model.GetOrCreateNode(n)->SetCoords(static_cast<float>(n & 1), static_cast<float>((n >> 1) & 1),
                                            static_cast<float>((n >> 2) & 1));
    model.AddElement(new CIPFE_8_6);
    std::string error;
    const bool read = ReadTextModelLoads(input.Path, model, error);
    FuzzCheck(read || !error.empty());
    FuzzCheck(model.loadVariants.GetCount() <= 10000);
    const bool records = ReadTextModelRecords(input.Path, model, error);
    FuzzCheck(records || !error.empty());
    for (const CConstraintEq* equation : model.constraintEquations)
        for (const CConstraintTerm* term : equation->terms)
            FuzzCheck(term != nullptr && term->node != nullptr && term->dof >= 1 && term->dof <= 6);
    return 0;
}
