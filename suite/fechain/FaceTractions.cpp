// Node tractions on the boundary faces of solids.
#include "FaceTractions.h"

#include <algorithm>
#include <map>

#include "BaseFE.h"
#include "ElementMatrices.h"
#include "GridModel.h"
#include "GridNode.h"

namespace {
bool IsPlainSolid(const CBaseFE& element) { return element.IsSolid() && !element.IsShell(); }

// A face by its nodes, whatever their order.
std::vector<const CGridNode*> FaceKey(const CBaseFE& element, int face)
{
    std::vector<const CGridNode*> key;
    const int count = element.GetFaceNodeCount(face);
    const int* rows = element.GetFaceNodes(face);
    if (count <= 0 || rows == nullptr)
        return key;
    for (int i = 0; i < count; ++i)
        key.push_back(element.GetNode(rows[i]));
    std::sort(key.begin(), key.end());
    return key;
}

const CNodeInitialStress* TractionOf(const CGridNode* node, int variant)
{
    return node != nullptr ? node->FindStressLoad(variant) : nullptr;
}
} // namespace

bool AddFaceTractions(const CGridModel& model, const std::vector<const CBaseFE*>& elements, const TDofMap& map,
                      int variant, Vec F, std::string& error)
{
    bool any = false;
    for (const CGridNode* node : model.nodes) {
        const CNodeInitialStress* s = TractionOf(node, variant);
        if (s == nullptr)
            continue;
        if (s->signFlag != 0) {
            error = "нагрузка STRESS в осях торца (узел " + std::to_string(node->GetPosition()) +
                    ") не рассчитывается";
            return false;
        }
        for (const CBaseFE* element : node->incidentElements)
            if (element != nullptr && element->IsShell()) {
                error = "нагрузка STRESS на краю оболочки (узел " + std::to_string(node->GetPosition()) +
                        ") не рассчитывается";
                return false;
            }
        any = true;
    }
    if (!any)
        return true;
    // A face that two solids share is inside the body.
    std::map<std::vector<const CGridNode*>, int> faces;
    for (const CBaseFE* element : model.elements)
        if (element != nullptr && IsPlainSolid(*element))
            for (int face = 0; face < element->GetFaceCount(); ++face)
                ++faces[FaceKey(*element, face)];
    std::vector<double> f;
    std::vector<PetscInt> dofs;
    std::vector<PetscInt> rows;
    std::vector<CVector3D> tractions;
    for (const CBaseFE* element : elements) {
        if (element == nullptr || !IsPlainSolid(*element))
            continue;
        for (int face = 0; face < element->GetFaceCount(); ++face) {
            const std::vector<const CGridNode*> key = FaceKey(*element, face);
            if (key.empty() || faces[key] != 1)
                continue;
            bool loaded = true;
            for (const CGridNode* node : key)
                loaded = loaded && TractionOf(node, variant) != nullptr;
            if (!loaded)
                continue;
            tractions.assign(static_cast<std::size_t>(element->GetNodeCount()), CVector3D());
            for (int i = 0; i < element->GetNodeCount(); ++i)
                if (const CNodeInitialStress* s = TractionOf(element->GetNode(i), variant))
                    tractions[static_cast<std::size_t>(i)] =
                        CVector3D(static_cast<float>(s->values[0]), static_cast<float>(s->values[1]),
                                  static_cast<float>(s->values[2]));
            if (!ElementFaceTraction(*element, face + 1, tractions, f, error) ||
                !ElementDofs(*element, map, dofs, error))
                return false;
            rows.resize(dofs.size());
            for (std::size_t i = 0; i < dofs.size(); ++i)
                rows[i] = map.equation[static_cast<std::size_t>(dofs[i])];
            VecSetValues(F, static_cast<PetscInt>(rows.size()), rows.data(), f.data(), ADD_VALUES);
        }
    }
    return true;
}

bool RefuseShellTemperaturePairs(const CGridModel& model, int variant, std::string& error)
{
    for (const CBaseFE* element : model.elements) {
        if (element == nullptr || !element->IsShell())
            continue;
        const float* pair = element->FindTemperature(variant);
        if (pair != nullptr && pair[0] != pair[1]) {
            error = "пара температур оболочки (элемент " + std::to_string(element->GetPosition()) +
                    ") не рассчитывается";
            return false;
        }
    }
    return true;
}
