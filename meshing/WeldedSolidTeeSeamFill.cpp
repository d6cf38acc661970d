// The welded solid tee's weld seam between the run surface and the branch
// wall's foot, filled in layers of bricks, and the loads and plane nodes
// the fill marked.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "ElementLoads.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "WeldedSolidTeeModel.h"

namespace {
constexpr int OuterFaceBit = 0x1000;
constexpr int InnerFaceBit = 0x2000;
} // namespace

void TWeldedSolidTeeBuilder::SeamFill()
{
    const float Lw = (toeSection.At(2 * N, 2 * A)->coords - branchRefSection.At(2 * N, 2 * B)->coords).Length();
    const float step = Lw / static_cast<float>(B);
    seamLayers = in.weldLayers;
    if (step > 0.0f)
        seamLayers = std::max(seamLayers, static_cast<int>(std::trunc(Lw / step)));
    // The materials stand m1, m2, the pad's, then the weld's.
    const int weldNumber = subKind == 1 ? 4 : 3;
    work.BuildHexLayers(model, weldBaseSurface, weldTopSection, 0.0f, 0.0f, 0.0f, 0.0f, seamLayers, weldNumber,
                        subKind == 1 ? &weldOuterLine : nullptr, 0);

    for (int e = 0; e < model->elements.GetCount(); ++e) {
        CBaseFE* element = model->elements.GetAt(e);
        if (element == nullptr)
            continue;
        const int flags = element->GetFlags();
        if ((flags & OuterFaceBit) != 0)
            Surface(element, 2, in.outerSurfaceCf1, in.outerSurfaceCf2);
        if ((flags & InnerFaceBit) != 0)
            Press(element, 1);
        // Only the layer bits go: the middle-surface marks and the zero of
        // the loaded end layers stay.
        element->SetFlags(flags & ~(OuterFaceBit | InnerFaceBit));
    }

    std::unordered_set<const CGridNode*> first(firstPlaneNodes.begin(), firstPlaneNodes.end());
    std::unordered_set<const CGridNode*> last(lastPlaneNodes.begin(), lastPlaneNodes.end());
    for (int k = 0; k < model->nodes.GetCount(); ++k) {
        CGridNode* node = model->nodes.GetAt(k);
        if (node == nullptr)
            continue;
        if (heat && (node->meshCode & kRowFirstBit) != 0)
            node->GetOrAddConstraints()->SetValue(1, innerTemperature);
        if ((node->meshCode & kFirstRowBit) != 0 && first.insert(node).second)
            firstPlaneNodes.push_back(node);
        if ((node->meshCode & kLastRowBit) != 0 && last.insert(node).second)
            lastPlaneNodes.push_back(node);
    }
}
