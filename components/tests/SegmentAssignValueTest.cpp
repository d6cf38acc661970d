// Copying the presence of soil and of stiffening rings between segments, and
// the pipe sizes that a tee keeps for itself.
#include <memory>

#include "ElementTemplates.h"
#include "Ground.h"
#include "QuantityCatalogue.h"
#include "QuantityInfo.h"
#include "RigidRing.h"
#include "TeeJunctionFixture.h"
#include "UndoRecord.h"

namespace {
// A catalogue row owned by the filter-set template of the kind.
TQuantityInfo RowOf(std::uint32_t id, int ownerKind)
{
    TQuantityInfo row{};
    row.id = id;
    row.name = "";
    row.type = QuantityInteger;
    row.filterTemplate = FilterTemplates.GetTemplate(ownerKind);
    row.patternTemplate = PatternTemplates.GetTemplate(ownerKind);
    row.valueSize = 4;
    row.unitGroup = -1;
    return row;
}

using SegmentAssignValueTest = TeeJunctionTest;

TEST_F(SegmentAssignValueTest, SoilPresenceAddsAndRemovesTheSoilElement)
{
    Build(1);
    const TQuantityInfo grnExist = RowOf(1297, CatalogueGroundKind);
    TPipe* withSoil = PipeOf(1);
    TPipe* without = PipeOf(2);
    ASSERT_NE(nullptr, withSoil->GetOrCreateGround());
    withSoil->FindGround()->GrnExist = 1;

    // Nothing to change still answers true.
    EXPECT_TRUE(PipeOf(3)->AssignValue(&grnExist, without, nullptr));
    EXPECT_EQ(nullptr, PipeOf(3)->FindGround());

    TUndoRecord added;
    EXPECT_TRUE(without->AssignValue(&grnExist, withSoil, &added));
    EXPECT_NE(nullptr, without->FindGround());

    TUndoRecord removed;
    EXPECT_TRUE(withSoil->AssignValue(&grnExist, PipeOf(3), &removed));
    EXPECT_EQ(nullptr, withSoil->FindGround());
}

TEST_F(SegmentAssignValueTest, RingPresenceAddsAndRemovesTheRingOnPipesOnly)
{
    Build(1);
    const TQuantityInfo rings = RowOf(1290, CatalogueRigidRingKind);
    ASSERT_NE(nullptr, PipeOf(1)->GetOrCreateRigidRing());
    EXPECT_TRUE(PipeOf(2)->AssignValue(&rings, PipeOf(1), nullptr));
    EXPECT_NE(nullptr, PipeOf(2)->FindRigidRing());
    EXPECT_TRUE(PipeOf(1)->AssignValue(&rings, PipeOf(3), nullptr));
    EXPECT_EQ(nullptr, PipeOf(1)->FindRigidRing());
}

TEST_F(SegmentAssignValueTest, PipeSizesOfATeePieceStayWithTheTee)
{
    Build(1);
    TQuantityInfo dh = RowOf(1131, 101);
    ASSERT_NE(nullptr, dh.filterTemplate);
    TPipe other;
    other.Dh = 325.0f;
    EXPECT_FALSE(PipeOf(3)->AssignValue(&dh, &other, nullptr));
    EXPECT_EQ(219.0f, PipeOf(3)->Dh);
    // The tee passes the refusal on for its pieces.
    EXPECT_FALSE(tee->AssignValue(&dh, &other, nullptr));
}

TEST_F(SegmentAssignValueTest, QuantitiesOfOtherClassesAreNotCopied)
{
    Build(1);
    const TQuantityInfo foreign = RowOf(1195, 4);
    EXPECT_FALSE(PipeOf(1)->AssignValue(&foreign, PipeOf(2), nullptr));
    EXPECT_FALSE(PipeOf(1)->AssignValue(&foreign, tee, nullptr));
}
} // namespace
