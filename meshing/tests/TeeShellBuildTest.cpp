// The shell tee built whole on the named tees: its counts, the rings it
// is built between, the ends, the placement into the tee's axes, and the
// mesh checker and gmsh on every junction kind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "AlternativeTeeFrame.h"
#include "BaseFE.h"
#include "ElementType.h"
#include "GridModel.h"
#include "GridNode.h"
#include "MeshChecker.h"
#include "NumberFields.h"
#include "TeeParameterSets.h"
#include "TeeShellModel.h"
#include "TextError.h"

namespace {
float Radius(const CVector3D& p) { return std::sqrt(p.x * p.x + p.y * p.y); }

int CountOfCode(const CGridModel& m, std::int32_t code)
{
    int k = 0;
    for (const CBaseFE* e : m.elements)
        k += e->GetElementType() != nullptr && e->GetElementType()->code == code;
    return k;
}
} // namespace

TEST(TeeShellBuild, TeeAHasTheCountsOfItsRowRules)
{
    TTeePtr tee = TeeA();
    TTeeShellBuilder b(*tee);
    std::unique_ptr<CGridModel> m(b.Build());
    const TTeeShellBuilder::TCounts& c = b.Counts();
    EXPECT_EQ(c.branchNear, 13);
    EXPECT_EQ(c.branchFar, 13);
    EXPECT_EQ(c.patch, 12);
    EXPECT_EQ(c.back, 6);
    EXPECT_EQ(b.Mr(), 49);
    EXPECT_EQ(c.runTop, 4);
    EXPECT_EQ(c.runBottom, 4);
    EXPECT_EQ(m->nodes.GetCount(), 6578);
    EXPECT_EQ(CountOfCode(*m, 8845), 2160);
    EXPECT_EQ(CountOfCode(*m, 2226), 96);
    EXPECT_EQ(m->elements.GetCount(), 2160 + 96);
    EXPECT_EQ(tee->GenericResults, 1);
    // Spokes: 48 at the branch, 24 at each run end, centre node first.
    int spokes[4] = {};
    for (const CBaseFE* e : m->elements)
        if (e->IsBeam()) {
            ASSERT_GE(e->nodeNumbers[0], 1);
            ASSERT_LE(e->nodeNumbers[0], 3);
            ++spokes[e->nodeNumbers[0]];
        }
    EXPECT_EQ(spokes[1], 48);
    EXPECT_EQ(spokes[2], 24);
    EXPECT_EQ(spokes[3], 24);
}
