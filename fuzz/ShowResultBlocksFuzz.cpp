// Untrusted bytes as the nodal and the element result file of a small fixed
// model (hexahedra and a shell plate): the first byte picks the block and
// where the bytes split; a refused read leaves the values as they were, and
// the passes over what was read must not crash whatever the numbers.
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "FuzzInput.h"
#include "GridDoc.h"
#include "Show.h"
#include "TextError.h"

namespace {
TGridDoc& Document(bool shells)
{
    static TGridDoc* solids = [] {
        auto* doc = new TGridDoc;
        FuzzCheck(doc->BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
        return doc;
    }();
    static TGridDoc* plate = [] {
        auto* doc = new TGridDoc;
        FuzzCheck(doc->BuildQuadPlate(2.0f, 1.0f, 2, 1, 0.1f, 0));
        return doc;
    }();
    return shells ? *plate : *solids;
}

void Exercise(CShowSE& se, CShow& show)
{
    se.ResetDeformedShape();
    se.ComputeDeformedShape();
    se.ClearNodeValues();
    se.ComputeDisplacementValues(16);
    show.ComputeAutoScale();
    for (const int mode : {0, 1, 2, 3, 100}) {
        se.ClearNodeValues();
        se.ComputePointResults(77, 0);
        se.MapPointsToNodes(mode);
        se.ComputeNodeScalars(32);
    }
    se.SetAllElementsMode(1);
    se.AverageNodeValues(1);
    se.AverageNodeValues(2);
    se.ExtrapolateShellSurfaces();
    float min = FLT_MAX, max = -FLT_MAX;
    se.PointValueRange(min, max);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int block = data[0] & 3;
    const bool shells = (data[0] & 4) != 0;
    const std::size_t split = size < 2 ? 1 : 1 + (size - 1) * (data[0] >> 3) / 31;
    // Without a document the listing writes the values held.
    CShow show;
    CShowSE& se = *show.AddModel(Document(shells).GetFirstModel());

    CFuzzStream nodal(data + 1, split - 1, "nodal");
    const std::vector<CShowSE::TNodalRecord> before = se.nodalValues;
    try {
        FuzzCheck(se.ReadNodalBlock(nodal.File, block, 0));
        FuzzCheck(static_cast<std::int64_t>(split - 1) >= (block + 1) * se.NodalBlockSize());
    } catch (const CTextError&) {
        FuzzCheck(se.nodalValues == before);
    }
    FuzzCheck(static_cast<int>(se.nodalValues.size()) == se.nodeCount);

    CFuzzStream element(data + split, size - split, "element");
    const bool read = se.ReadElementResults(element.File, block, 0);
    FuzzCheck(read == (static_cast<std::int64_t>(size - split) >= (block + 1) * se.ElementBlockSize()));
    Exercise(se, show);
    FuzzCheck(CShow::WriteListing(show, "/dev/null", 5));
    return 0;
}
