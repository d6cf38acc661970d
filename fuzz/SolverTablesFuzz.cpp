// Untrusted bytes as the FE chain's solver table file: nothing may crash; a
// file that is refused leaves the model empty with a reason, and one that is
// read gives a linked model whose elements all have their nodes and
// material.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "GridModel.h"
#include "SolverTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CFuzzStream input(data, size, "solver-tables");
    CGridModel model;
    std::string error;
    if (!ReadSolverTables(input.Path, model, error)) {
        FuzzCheck(!error.empty() && model.nodes.GetCount() == 0 && model.elements.GetCount() == 0);
        return 0;
    }
    for (const CBaseFE* element : model.elements)
        if (element != nullptr) {
            FuzzCheck(element->GetMaterial() != nullptr);
            for (int i = 0; i < element->GetNodeCount(); ++i)
                FuzzCheck(element->GetNode(i) != nullptr);
        }
    return 0;
}
