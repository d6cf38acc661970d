// The FE document's test models through the builders' shared mesh check.
#include <gtest/gtest.h>

#include "BaseFE.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "MeshChecker.h"

namespace {

// Builds each box and plate in a fresh document, then compares the shared mesh report with
// hand-countable totals and asks every element whether it is inverted.
TEST(FormedModels, BoxesAndPlatesAreMeshesWithoutMirroredElements)
{
    // Counts follow from the last box divisions: 2 x 3 x 2 cells give 3 x 4 x 3 = 36 nodes and 12
    // bricks, 24 wedges at two per cell or 72 tetrahedra at six.
    const struct {
        const char* name;
        bool (*build)(TGridDoc&);
        int nodes, elements;
    } cases[] = {
        {"hexahedra", [](TGridDoc& d) { return d.BuildHexahedronBox(2, 3, 4, 2, 3, 2); }, 36, 12},
        {"wedges", [](TGridDoc& d) { return d.BuildWedgeBox(2, 3, 4, 2, 3, 2); }, 36, 24},
        {"tetrahedra", [](TGridDoc& d) { return d.BuildTetrahedronBox(2, 3, 4, 2, 3, 2); }, 36, 72},
        {"quadrilaterals", [](TGridDoc& d) { return d.BuildQuadPlate(2, 3, 2, 3, 0.2f, 0); }, 12, 6},
        {"triangles", [](TGridDoc& d) { return d.BuildTrianglePlate(2, 3, 2, 3, 0.2f, 1); }, 12, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TGridDoc doc;
        // A failed build ends the whole test here, before the model pointer is dereferenced.
        ASSERT_TRUE(c.build(doc));
        const CGridModel& model = *doc.GetFirstModel();
        const TMeshReport report = CheckMesh(model);
        EXPECT_EQ(c.nodes, report.nodes);
        EXPECT_EQ(c.elements, report.elements);
        // Strictly positive, so a flattened element of zero volume fails too.
        EXPECT_GT(report.minJacobian, 0.0);
        EXPECT_EQ(0, report.coincident);
        EXPECT_EQ(0, report.unused);
        EXPECT_EQ(0, report.overShared);
        EXPECT_EQ(0, report.openEdges);
        for (const CBaseFE* element : model.elements)
            if (element != nullptr)
                EXPECT_FALSE(element->IsInverted()) << element->GetPosition();
    }
}

} // namespace
