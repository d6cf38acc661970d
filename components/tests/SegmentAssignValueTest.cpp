// Copying the presence of soil and of stiffening rings between segments, and
// the pipe sizes that a tee keeps for itself.
#include <memory>

#include "Cap.h"
#include "ElementTemplates.h"
#include "PointValues.h"
#include "Ground.h"
#include "QuantityCatalogue.h"
#include "QuantityInfo.h"
#include "RigidRing.h"
#include "TeeJunctionFixture.h"
#include "UndoRecord.h"

namespace {
// A catalogue row; the presence rows act only when the pattern gives them.
const TQuantityInfo* Row(std::uint32_t id)
{
    const TQuantityInfo* row = FindQuantityInfo(id);
    // The fatal ASSERT macros of gtest need a function that returns void, so this helper uses
    // EXPECT and prints the id of a row that was not found.
    EXPECT_NE(nullptr, row) << id;
    return row;
}

using SegmentAssignValueTest = TeeJunctionTest;

// The pattern decides whether the presence is copied at all, and the source decides the direction:
// a source with soil adds the element to the target, a source without it takes the element away.
TEST_F(SegmentAssignValueTest, SoilPresenceAddsAndRemovesTheSoilElement)
{
    Build(1);
    const TQuantityInfo& grnExist = *Row(1297);
    auto* pattern = static_cast<TGround*>(CopyTemplates.GetTemplate(CatalogueGroundKind));
    // The pattern comes from CopyTemplates and is not made here, so its value is kept and put back
    // on the last line of the test.
    const std::int32_t saved = pattern->GrnExist;
    SetNotGivenValue(&pattern->GrnExist);
    // Not chosen in the pattern: nothing happens.
    EXPECT_FALSE(PipeOf(2)->AssignValue(&grnExist, PipeOf(1), nullptr));
    pattern->GrnExist = 1;
    TPipe* withSoil = PipeOf(1);
    TPipe* without = PipeOf(2);
    ASSERT_NE(nullptr, withSoil->GetOrCreateGround());
    withSoil->FindGround()->GrnExist = 1;

    // Nothing to change still answers true.
    EXPECT_TRUE(PipeOf(3)->AssignValue(&grnExist, without, nullptr));
    // Neither pipe 3 nor its source has soil, so the true answer must not come with a newly made
    // element.
    EXPECT_EQ(nullptr, PipeOf(3)->FindGround());

    TUndoRecord added;
    EXPECT_TRUE(without->AssignValue(&grnExist, withSoil, &added));
    EXPECT_NE(nullptr, without->FindGround());
    // The record holds a single entry, and it points to the new soil element itself, not to the
    // pipe that received it.
    ASSERT_EQ(1, added.GetEntryCount());
    EXPECT_EQ(UndoObjectAdded, added.GetEntries().First()->kind);
    EXPECT_EQ(without->FindGround(), added.GetEntries().First()->object);

    // Taking the soil away also takes the points of the soil's partition,
    // and only those.
    TSuperElement* run = pipeline->FindRun(1);
    // The sections now run 0, partition at 300, own at 600, end of the run. Taking out the
    // partition point alone leaves three, with own moving up to index 1.
    TSection* partition = run->GetSection(0)->InsertAfter(nullptr);
    partition->Distance = 300.0f;
    // This flag marks the point as one made by the partition. The section at 600 is left without
    // it and must survive the removal.
    partition->Flags = SectionFromLengthStep;
    TSection* own = partition->InsertAfter(nullptr);
    own->Distance = 600.0f;
    run->UpdateGeometry();
    // Taken before the removal, because FindGround answers null afterwards. From then on the
    // pointer serves only as an address to compare with the undo entries.
    TGround* soil = withSoil->FindGround();
    TUndoRecord removed;
    EXPECT_TRUE(withSoil->AssignValue(&grnExist, PipeOf(3), &removed));
    EXPECT_EQ(nullptr, withSoil->FindGround());
    ASSERT_EQ(3, run->GetSectionCount());
    EXPECT_EQ(own, run->GetSection(1));
    // Entries are matched by address, so their order in the record does not matter, but each one
    // must be of the removed kind.
    int soilEntries = 0, pointEntries = 0;
    for (const TUndoEntry* entry : removed.GetEntries()) {
        EXPECT_EQ(UndoObjectRemoved, entry->kind);
        soilEntries += entry->object == soil ? 1 : 0;
        pointEntries += entry->object == partition ? 1 : 0;
    }
    EXPECT_EQ(1, soilEntries);
    EXPECT_EQ(1, pointEntries);
    pattern->GrnExist = saved;
}

TEST_F(SegmentAssignValueTest, RingPresenceAddsAndRemovesTheRingOnPipesOnly)
{
    Build(1);
    const TQuantityInfo& rings = *Row(1290);
    auto* pattern = static_cast<TRigidRing*>(CopyTemplates.GetTemplate(CatalogueRigidRingKind));
    const std::int32_t saved = pattern->Exist;
    pattern->Exist = 1;
    // Pipe 1 is first the source that gives pipe 2 a ring, then the target that loses its own ring
    // because pipe 3 has none. Both copies run without an undo record.
    ASSERT_NE(nullptr, PipeOf(1)->GetOrCreateRigidRing());
    EXPECT_TRUE(PipeOf(2)->AssignValue(&rings, PipeOf(1), nullptr));
    EXPECT_NE(nullptr, PipeOf(2)->FindRigidRing());
    EXPECT_TRUE(PipeOf(1)->AssignValue(&rings, PipeOf(3), nullptr));
    EXPECT_EQ(nullptr, PipeOf(1)->FindRigidRing());
    pattern->Exist = saved;
}

TEST_F(SegmentAssignValueTest, PipeSizesOfATeePieceStayWithTheTee)
{
    Build(1);
    const TQuantityInfo& dh = *Row(1131);
    TPipe other;
    // 325 differs from the 219 that the tee's pipe already has, so a size that was copied after
    // all would show.
    other.Dh = 325.0f;
    EXPECT_FALSE(PipeOf(3)->AssignValue(&dh, &other, nullptr));
    EXPECT_EQ(219.0f, PipeOf(3)->Dh);
}

// Through the tee a value reaches every piece at its node, except the sizes
// and the weight that the tee sets itself.
TEST_F(SegmentAssignValueTest, TheTeeCopiesAValueToEveryPieceButItsSizes)
{
    Build(1);
    TPipe other;
    other.Dh = 325.0f;
    other.S = 12.0f;
    other.Qmat = 9.0f;
    other.Siso = 60.0f;
    // A start value of 1 against 9 in the source makes an unwanted copy of Qmat visible on
    // whichever piece it happens.
    for (int run = 1; run <= 3; ++run)
        PipeOf(run)->Qmat = 1.0f;
    // Every value in play is chosen in the copy pattern.
    auto* pattern = dynamic_cast<TPipe*>(CopyTemplates.GetTemplate(101));
    ASSERT_NE(nullptr, pattern);
    const float saved[4] = {pattern->Dh, pattern->S, pattern->Qmat, pattern->Siso};
    pattern->Dh = pattern->S = pattern->Qmat = pattern->Siso = 1.0f;
    // Each of these rows must be answered with false and leave Dh, S and Qmat of all three pieces
    // as they were.
    for (std::uint32_t id : {1131u, 1132u, 1144u}) {
        SCOPED_TRACE(id);
        TUndoRecord undo;
        EXPECT_FALSE(tee->AssignValue(Row(id), &other, &undo));
        for (int run = 1; run <= 3; ++run) {
            EXPECT_EQ(219.0f, PipeOf(run)->Dh) << run;
            EXPECT_EQ(8.0f, PipeOf(run)->S) << run;
            EXPECT_EQ(1.0f, PipeOf(run)->Qmat) << run;
        }
    }
    // A cap as the source is refused even for row 1143, which the tee does copy from a pipe just
    // below.
    TCap notASegment;
    EXPECT_FALSE(tee->AssignValue(Row(1143), &notASegment, nullptr));
    TUndoRecord undo;
    EXPECT_TRUE(tee->AssignValue(Row(1143), &other, &undo));
    for (int run = 1; run <= 3; ++run)
        EXPECT_EQ(60.0f, PipeOf(run)->Siso) << run;
    pattern->Dh = saved[0], pattern->S = saved[1], pattern->Qmat = saved[2], pattern->Siso = saved[3];
}

TEST_F(SegmentAssignValueTest, QuantitiesOfOtherClassesAreNotCopied)
{
    Build(1);
    // The row does not belong to the pipe, so the answer is false whether the source is another
    // pipe or the tee.
    const TQuantityInfo& foreign = *Row(1195);
    EXPECT_FALSE(PipeOf(1)->AssignValue(&foreign, PipeOf(2), nullptr));
    EXPECT_FALSE(PipeOf(1)->AssignValue(&foreign, tee, nullptr));
}
} // namespace
