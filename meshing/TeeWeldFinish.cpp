// The welded solid quarter tee's last stage: the thermal variant's film and
// inner temperatures on the fills' solids and nodes, the end loads, the
// inner pressure and the symmetry of the loading variant, the numbering.
#include <vector>

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "ElementAttachList.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "OrvTroinik.h"
#include "TeeEndLoads.h"
#include "TeeSolidWeldModel.h"

namespace {
// The fills' element bits: a solid on the outer column, on the inner one.
constexpr std::int32_t OuterSolidBit = 0x1000;
constexpr std::int32_t InnerSolidBit = 0x2000;
// The fills' node bits: inner column, first row (x = 0), last row (z = 0).
constexpr std::int32_t InnerNodeBit = 0x8000;
constexpr std::int32_t FirstRowNodeBit = 0x10000;
constexpr std::int32_t LastRowNodeBit = 0x20000;

enum { UX = 1, UY = 2, UZ = 3 };

std::vector<CGridNode*> Listed(const CMeshList<CGridNode>& list)
{
    std::vector<CGridNode*> nodes;
    list.ForEach([&](CGridNode* node) { nodes.push_back(node); });
    return nodes;
}
} // namespace

std::unique_ptr<CGridModel> TTeeWeldBuilder::Finish()
{
    CGridModel& m = *model;
    if (heat) {
        for (CBaseFE* e : m.elements)
            if (e != nullptr && (e->GetFlags() & OuterSolidBit) != 0) {
                CWinklerFace* face = AddFaceRecord(*e, 2);
                face->values[0] = tee.WinklerValue1;
                face->values[1] = tee.WinklerValue2;
            }
        for (CGridNode* node : m.nodes)
            if (node != nullptr && (node->meshCode & InnerNodeBit) != 0)
                node->GetOrAddConstraints()->SetValue(1, innerTemperature);
    } else if (variantIndex != -1) {
        ApplyTeeEndLoads(tee, m, variantIndex, BranchEndGrid, RunEndGrid, Listed(LongitudinalPlaneNodes),
                         Listed(TransversePlaneNodes), loadRecord);
        if (variantIndex == 0)
            for (CBaseFE* e : m.elements)
                if (e != nullptr && (e->GetFlags() & InnerSolidBit) != 0)
                    e->GetOrAddFacePressure(1, 1)->value = loadCasePressure;
        // Any other index holds both planes as the symmetric variant does.
        const bool antiX = variantIndex == 2 || variantIndex == 3;
        const bool antiZ = variantIndex == 1 || variantIndex == 3;
        for (CGridNode* node : m.nodes) {
            if (node == nullptr)
                continue;
            if ((node->meshCode & FirstRowNodeBit) != 0) {
                CNodeDofValues* held = node->GetOrAddConstraints();
                if (antiX) {
                    held->SetValue(UY, 0.0f);
                    held->SetValue(UZ, 0.0f);
                } else {
                    held->SetValue(UX, 0.0f);
                }
            }
            if ((node->meshCode & LastRowNodeBit) != 0) {
                CNodeDofValues* held = node->GetOrAddConstraints();
                if (antiZ) {
                    held->SetValue(UX, 0.0f);
                    held->SetValue(UY, 0.0f);
                } else {
                    held->SetValue(UZ, 0.0f);
                }
            }
        }
    }
    m.outputMode.KDSP = -1;
    if (tee.HookFlag != 0)
        m.EmptyHook(0);
    m.LinkAndNumber();
    Mesher.Release();
    LongitudinalPlaneNodes.Clear();
    TransversePlaneNodes.Clear();
    for (CNodeGrid* grid : {&PadStartGrid, &PadEdgeGrid, &PrevPadLayer, &NextPadLayer, &MidPadLayer, &PrevLayer,
                            &MidLayer, &NextLayer, &BottomLineGrid, &OutlineAxialSide, &RunToeGrid, &BranchToeGrid,
                            &BranchFillStartGrid, &BranchZoneEndGrid, &PatchRing, &OutlineGrid, &RunZoneStartGrid,
                            &RunEndGrid, &BranchEndGrid})
        grid->SetSize(0, 0);
    IntersectionTemplate.SetSize(0, 0);
    StepInner.clear();
    StepOuter.clear();
    RatioInner.clear();
    RatioOuter.clear();
    return std::move(model);
}
