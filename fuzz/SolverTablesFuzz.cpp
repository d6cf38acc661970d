// Untrusted bytes as the FE chain's solver table file: nothing may crash; a
// file that is refused leaves the model empty with a reason, and one that is
// read gives a linked model whose elements all have their nodes and
// material.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "GridModel.h"
#include "SolverTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CFuzzStream input(data, size, "solver-tables");
    CGridModel model;
    std::string error;
    std::vector<TModelPiece> pieces;
    if (!ReadSolverTables(input.Path, model, error, {}, &pieces)) {
        FuzzCheck(!error.empty() && model.nodes.GetCount() == 0 && model.elements.GetCount() == 0);
        return 0;
    }
    // The pieces take the model's slots one after the other, all of them.
    FuzzCheck(!pieces.empty());
    int nextNode = 1, nextElement = 1;
    for (const TModelPiece& piece : pieces) {
        FuzzCheck(piece.firstNode == nextNode && piece.lastNode >= nextNode - 1 && piece.firstElement == nextElement &&
                  piece.lastElement >= nextElement - 1);
        nextNode = piece.lastNode + 1;
        nextElement = piece.lastElement + 1;
    }
    FuzzCheck(nextNode == model.nodes.GetCount() + 1 && nextElement == model.elements.GetCount() + 1);
    for (const CBaseFE* element : model.elements)
        if (element != nullptr) {
            FuzzCheck(element->GetMaterial() != nullptr);
            for (int i = 0; i < element->GetNodeCount(); ++i)
                FuzzCheck(element->GetNode(i) != nullptr);
        }
    return 0;
}
