#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "ComponentFixture.h"
#include "Cp1251Assert.h"
#include "Ground.h"
#include "UndoRecord.h"

namespace {
constexpr std::int32_t NotGiven = 0x7FFFFFFF;

bool IsNotGiven(const void* value)
{
    std::int32_t bits;
    std::memcpy(&bits, value, 4);
    return bits == NotGiven;
}

// Restores every snapshot, newest first, as undo does.
void Undo(const TUndoRecord& undo)
{
    for (const TUndoEntry* entry : undo.GetEntries())
        entry->Restore();
}
} // namespace

class SegmentMergeTest : public ComponentTest {
protected:
    void SetUp() override { UsePipeline(1, 2); }
};

TEST_F(SegmentMergeTest, TemplateKeepsOnlyWhatAllAgreeOn)
{
    TSegment first, second, third;
    first.Kp = 1.0f;
    second.Kp = 1.2f;
    third.SetUndefined(); // gives nothing: merging with it changes nothing
    first.Loads[1].P = 2.5f;
    second.Loads[1].P = 2.5f;
    second.Loads[0].Tx = -40.0f;
    second.TH = 3;
    second.Ex = 1.0e5f;

    TSegment templ;
    templ.AssignGiven(&first);
    templ.MarkDifferences(&second);
    const std::vector<char> before(reinterpret_cast<const char*>(static_cast<TSegmentAttribValues*>(&templ)),
                                   reinterpret_cast<const char*>(static_cast<TSegmentAttribValues*>(&templ)) + 152);
    templ.MarkDifferences(&third);
    EXPECT_EQ(std::memcmp(before.data(), static_cast<TSegmentAttribValues*>(&templ), 152), 0);

    EXPECT_TRUE(IsNotGiven(&templ.Kp));
    EXPECT_TRUE(IsNotGiven(&templ.TH));
    EXPECT_TRUE(IsNotGiven(&templ.Ex));
    EXPECT_TRUE(IsNotGiven(&templ.Loads[0].Tx));
    EXPECT_FLOAT_EQ(templ.Loads[1].P, 2.5f);
    EXPECT_FLOAT_EQ(templ.Kc, 1.0f);
    EXPECT_FLOAT_EQ(templ.Tmount, 20.0f);
}

TEST_F(SegmentMergeTest, MatchesGivenComparesValuesGivenInBoth)
{
    TSegment a, b;
    EXPECT_TRUE(a.MatchesGiven(&b));
    b.AT = 0.5f; // in the material block
    EXPECT_FALSE(a.MatchesGiven(&b));
    b.AT = a.AT;
    b.Loads[1].Kmat = 1.3f;
    EXPECT_FALSE(a.MatchesGiven(&b));
    EXPECT_FALSE(b.MatchesGiven(&a));
    b.Loads[1].Kmat = a.Loads[1].Kmat;
    b.Nv = 3.0f;
    EXPECT_FALSE(a.MatchesGiven(&b));

    // A value that one side does not give is no difference.
    TSegment templ;
    templ.SetUndefined();
    templ.Nv = 3.0f;
    EXPECT_TRUE(templ.MatchesGiven(&b));
    // Either way round for the own values; the loads, which a template that
    // gives them compares whatever the other holds, are made equal first.
    for (int i = 0; i < b.Loads.GetCount(); ++i)
        templ.Loads[i].Assign(b.Loads[i]);
    EXPECT_TRUE(b.MatchesGiven(&templ));
    EXPECT_FALSE(templ.MatchesGiven(&a));
    templ.Loads[0].Nm = 0.5f; // the template gives it, the segment holds another
    EXPECT_FALSE(templ.MatchesGiven(&b));

    // The loads given in the template must be given, and equal, in the other.
    TSegment loads;
    loads.SetUndefined();
    loads.Loads[1].PipeQ1 = 0.2f;
    TSegment other;
    other.SetUndefined();
    EXPECT_FALSE(loads.MatchesGiven(&other));
    EXPECT_TRUE(other.MatchesGiven(&loads));
    other.Loads[1].PipeQ1 = 0.2f;
    EXPECT_TRUE(loads.MatchesGiven(&other));
    other.Loads[1].PipeQ1 = 0.3f;
    EXPECT_FALSE(loads.MatchesGiven(&other));
}

TEST_F(SegmentMergeTest, ApplyRecordsWhatWouldChangeThenAssignCopies)
{
    TSegment segment;
    segment.Kp = 1.0f;
    segment.Nv = 5.0f;
    segment.Loads[1].Tr = 150.0f;
    segment.Beta = 1.2e-5f;

    TSegment templ;
    templ.SetUndefined();
    // The same name: a name whose text differs is recorded even when the
    // template does not give it.
    templ.MatName[0] = '\0';
    TUndoRecord undo;
    EXPECT_FALSE(segment.ApplyGiven(&templ, &undo, 63));
    EXPECT_TRUE(undo.IsEmpty());

    templ.Nv = 5.0f; // same value: no change
    EXPECT_FALSE(segment.ApplyGiven(&templ, &undo, 63));
    templ.Kp = 1.2f;
    templ.Loads[1].Tr = 200.0f;
    templ.Beta = 1.1e-5f;
    ASSERT_TRUE(segment.ApplyGiven(&templ, &undo, 63));
    EXPECT_EQ(undo.GetEntryCount(), 3);
    EXPECT_FLOAT_EQ(segment.Kp, 1.0f); // nothing changed yet
    for (const TUndoEntry* entry : undo.GetEntries()) {
        EXPECT_EQ(entry->kind, UndoSnapshot);
        EXPECT_EQ(entry->GetSize(), 4u);
        EXPECT_EQ(entry->updateFlags, -1);
    }

    segment.AssignGiven(&templ);
    EXPECT_FLOAT_EQ(segment.Kp, 1.2f);
    EXPECT_FLOAT_EQ(segment.Loads[1].Tr, 200.0f);
    EXPECT_FLOAT_EQ(segment.Beta, 1.1e-5f);
    EXPECT_FLOAT_EQ(segment.Nv, 5.0f);
    EXPECT_FLOAT_EQ(segment.Kc, 1.0f);

    Undo(undo);
    EXPECT_FLOAT_EQ(segment.Kp, 1.0f);
    EXPECT_FLOAT_EQ(segment.Loads[1].Tr, 150.0f);
    EXPECT_FLOAT_EQ(segment.Beta, 1.2e-5f);
}

TEST_F(SegmentMergeTest, NanInTheSegmentAlwaysDiffers)
{
    TSegment segment, templ;
    templ.SetUndefined();
    templ.MatName[0] = '\0'; // the same name as the segment's
    templ.Kc = 5.0f;
    segment.Kc = 5.0f;
    EXPECT_FALSE(segment.ApplyGiven(&templ, nullptr, 63));
    segment.Kc = std::numeric_limits<float>::quiet_NaN();
    TUndoRecord undo;
    EXPECT_TRUE(segment.ApplyGiven(&templ, &undo, 63));
    EXPECT_EQ(undo.GetEntryCount(), 1);
    segment.AssignGiven(&templ);
    EXPECT_FLOAT_EQ(segment.Kc, 5.0f);
}

TEST_F(SegmentMergeTest, ClassesAndOtherElements)
{
    TKindSegment pipe(101), otherPipe(101), valve(104);
    TSegment plain;
    EXPECT_FALSE(pipe.IsSameClass(&plain));
    EXPECT_FALSE(plain.IsSameClass(&pipe));
    EXPECT_TRUE(pipe.IsSameClass(&otherPipe));
    EXPECT_FALSE(pipe.IsSameClass(&valve));

    TGround soil;
    TSegment segment;
    segment.Kp = 2.0f;
    EXPECT_FALSE(segment.IsSameClass(&soil));
    EXPECT_FALSE(segment.IsSameClass(nullptr));
    EXPECT_FALSE(segment.MatchesGiven(&soil));
    EXPECT_FALSE(segment.ApplyGiven(&soil, nullptr, 63));
    segment.MarkDifferences(&soil);
    segment.AssignGiven(nullptr);
    EXPECT_FLOAT_EQ(segment.Kp, 2.0f);
}

TEST_F(SegmentMergeTest, FewerVariantsInTheOtherAreRefused)
{
    TSegment segment, shorter;
    shorter.SetVariantCount(1);
    shorter.Loads[0].P = 3.0f;
    shorter.Kp = 4.0f;
    TUndoRecord undo;
    EXPECT_THROW_TEXT(segment.ApplyGiven(&shorter, &undo, 63), "Нарушение дипазона");
    // The test stops at the first difference, so only an equal record 0 reaches the missing one.
    EXPECT_FALSE(segment.MatchesGiven(&shorter));
    TSegment equalButShorter;
    equalButShorter.SetVariantCount(1);
    EXPECT_THROW_TEXT(TSegment().MatchesGiven(&equalButShorter), "Нарушение дипазона");
    EXPECT_THROW_TEXT(segment.MarkDifferences(&shorter), "Нарушение дипазона");
    EXPECT_THROW_TEXT(segment.AssignGiven(&shorter), "Нарушение дипазона");
    // What came before the missing record was handled.
    EXPECT_FLOAT_EQ(segment.Kp, 4.0f);
    EXPECT_FLOAT_EQ(segment.Loads[0].P, 3.0f);
}
