/*
 * Checks a table of element templates that can be reached by position or by kind code: its order,
 * its state after construction, which templates start selected, and how the load variants of its
 * segment templates grow, shrink and get copied. Most tests build a local set and compare it with
 * literal values. The two global sets, SelectionTemplates and CopyTemplates, are shared state and
 * are only read here. A test that needs a current pipeline asks the fixture for one, and the
 * fixture takes it away again afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>

#include "DocumentGlobals.h"
#include "ElementTemplates.h"
#include "Ground.h"
#include "LoadVariant.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Power.h"
#include "QuantityCatalogue.h"
#include "Segment.h"
#include "SuperElement.h"
#include "Troinik.h"

namespace {
// Read as a float this bit pattern is a NaN, which equals nothing, so tests for it must compare
// integers.
constexpr std::int32_t NotGiven = 0x7FFFFFFF;

// Every value of every load block not given.
bool LoadsNotGiven(const TSegment& segment)
{
    for (int v = 0; v < segment.Loads.GetCount(); ++v) {
        // The walk starts at the TSegmentLoadValues part of the load and covers 36 values of 4
        // bytes, 144 bytes in all. If that part shrinks, the count in the loop must shrink too or
        // the read runs past it.
        const char* bytes = reinterpret_cast<const char*>(static_cast<const TSegmentLoadValues*>(&segment.Loads[v]));
        for (int i = 0; i < 36; ++i) {
            std::int32_t bits;
            // Copying the bytes keeps the exact bits and avoids reading a float through an integer
            // pointer.
            std::memcpy(&bits, bytes + 4 * i, 4);
            if (bits != NotGiven)
                return false;
        }
    }
    // A segment without load blocks also ends up here, so callers check the block count
    // separately.
    return true;
}

// The kinds that SetSelection (false) must leave alone.
const std::set<int> NodeSupportAndLoadKinds = {4,   5,   6,   202, 203, 204, 205, 206, 207, 208,
                                               209, 220, 225, 221, 216, 217, 224, 218, 210};
} // namespace

class ElementTemplatesTest : public testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the global never points at a dead
    // pipeline.
    void TearDown() override { CurrentPipeline = nullptr; }

    void UsePipeline(int variants)
    {
        // The assignment below destroys the pipeline of an earlier call, so the global has to let
        // go of it first.
        CurrentPipeline = nullptr;
        pipeline = std::make_unique<TPipeline>(1);
        // Tops the list up to the wanted count, so variants the pipeline already has are counted
        // in.
        while (pipeline->LoadVariants.GetCount() < variants)
            pipeline->LoadVariants.Append(new TLoadVariant(pipeline.get()));
        CurrentPipeline = pipeline.get();
    }

    std::unique_ptr<TPipeline> pipeline;
};

TEST_F(ElementTemplatesTest, OneTemplateOfEveryKindInTableOrder)
{
    // Position matters here. If Count grows and this list does not, the missing tail is filled
    // with zeros and the comparison fails, because kind 0 belongs at position 0.
    const int kinds[TElementTemplates::Count] = {0,   101, 223, 108, 102, 106, 103, 105, 104, 107, 1,   16,
                                                 4,   5,   6,   202, 203, 204, 205, 208, 207, 220, 206, 209,
                                                 225, 221, 216, 217, 224, 218, 210, 201, 211, 213, 215, 212};
    TElementTemplates set;
    for (int i = 0; i < TElementTemplates::Count; ++i) {
        // Stops the test on a null entry, since the next line dereferences it.
        ASSERT_NE(set.GetAt(i), nullptr) << i;
        EXPECT_EQ(set.GetAt(i)->GetKindCode(), kinds[i]) << i;
        EXPECT_EQ(set.GetTemplate(kinds[i]), set.GetAt(i)) << kinds[i];
    }
    // An index just past either end must give null.
    EXPECT_EQ(set.GetAt(TElementTemplates::Count), nullptr);
    EXPECT_EQ(set.GetAt(-1), nullptr);
    EXPECT_EQ(set.GetTemplate(0), set.GetAt(0));
    EXPECT_EQ(set.GetTemplate(3), nullptr); // nodes have no template
    EXPECT_EQ(set.GetTemplate(8), nullptr); // nor do sections
}

TEST_F(ElementTemplatesTest, AfterConstructionNothingIsGivenAndOneVariant)
{
    // The model has three variants while the templates are expected to hold one, which shows that
    // the count is not taken from the current pipeline at construction.
    UsePipeline(3);
    TElementTemplates set;
    for (int i = 0; i < TElementTemplates::Count; ++i) {
        const TElement* element = set.GetAt(i);
        // Segment kinds are checked by the raw bits of their loads and by MatDB; the other kinds
        // answer through IsUndefined.
        if (const auto* segment = dynamic_cast<const TSegment*>(element)) {
            EXPECT_EQ(segment->Loads.GetCount(), 1) << element->GetKindCode();
            EXPECT_TRUE(LoadsNotGiven(*segment)) << element->GetKindCode();
            EXPECT_EQ(segment->MatDB, NotGiven) << element->GetKindCode();
        } else {
            EXPECT_TRUE(element->IsUndefined()) << element->GetKindCode();
        }
    }
}

TEST_F(ElementTemplatesTest, TemplatesBelongToNoPipeline)
{
    // The global sets were built during static set-up; a set built while a
    // pipeline is current must not take it either.
    UsePipeline(1);
    // A plain element takes the current pipeline when it is built, so the set has to undo or
    // prevent that for its templates.
    TElementTemplates set;
    for (const TElementTemplates* s : {&SelectionTemplates, &CopyTemplates, &set})
        for (int i = 0; i < TElementTemplates::Count; ++i) {
            EXPECT_EQ(s->GetAt(i)->GetPipeline(), nullptr) << i;
            EXPECT_EQ(s->GetAt(i)->GetSection(), nullptr) << i;
            EXPECT_EQ(s->GetAt(i)->GetNode(), nullptr) << i;
        }
}

TEST_F(ElementTemplatesTest, SelectionFlags)
{
    TElementTemplates set;
    for (int i = 0; i < TElementTemplates::Count; ++i) {
        const int kind = set.GetAt(i)->GetKindCode();
        // Three kinds start out selected; the others start cleared.
        const bool marked = kind == 0 || kind == 108 || kind == 223;
        EXPECT_EQ(set.GetAt(i)->IsSelected(), marked) << kind;
    }

    // Without the node kinds their flags stay as they were.
    for (int i = 0; i < TElementTemplates::Count; ++i)
        set.GetAt(i)->SetSelectedFlag(true);
    // With every flag raised beforehand, a flag that is still up shows what the call left alone:
    // kind 4 stays up, 101 drops, and 0 is up because it is one of the default kinds.
    set.SetSelection(false);
    for (int i = 0; i < TElementTemplates::Count; ++i) {
        const int kind = set.GetAt(i)->GetKindCode();
        const bool marked = kind == 0 || kind == 108 || kind == 223 || NodeSupportAndLoadKinds.count(kind) != 0;
        EXPECT_EQ(set.GetAt(i)->IsSelected(), marked) << kind;
    }
}

TEST_F(ElementTemplatesTest, IsKindSelected)
{
    TElementTemplates set;
    TTroinik tee;
    TGround soil;
    TPipe pipe;
    EXPECT_FALSE(set.IsKindSelected(&tee));
    EXPECT_TRUE(set.IsKindSelected(&soil));
    EXPECT_FALSE(set.IsKindSelected(&pipe));
    // The flag of the template decides, not that of the element passed in: raising it on template
    // 101 changes the answer for an untouched pipe.
    set.GetTemplate(101)->SetSelectedFlag(true);
    EXPECT_TRUE(set.IsKindSelected(&pipe));
    TSection section; // kind 8: no template
    EXPECT_FALSE(set.IsKindSelected(&section));
    EXPECT_FALSE(set.IsKindSelected(nullptr));
}

TEST_F(ElementTemplatesTest, IsTemplateUndefined)
{
    TElementTemplates set;
    TSuperElement run;
    TTroinik tee;
    TPower force;
    TPipe pipe;
    set.GetTemplate(1)->SetNumber(5);  // a given run number
    // True even though the template of kind 1 has just been given a number.
    EXPECT_TRUE(set.IsTemplateUndefined(&run));
    EXPECT_TRUE(set.IsTemplateUndefined(&tee));
    EXPECT_TRUE(set.IsTemplateUndefined(&force));
    EXPECT_TRUE(set.IsTemplateUndefined(nullptr));

    // The pipe's answer is its template's.
    auto* pipeTemplate = static_cast<TPipe*>(set.GetTemplate(101));
    EXPECT_EQ(set.IsTemplateUndefined(&pipe), pipeTemplate->IsUndefined());
}

TEST_F(ElementTemplatesTest, VariantCountFollowsTheModel)
{
    TElementTemplates set;
    // No pipeline is current in this test, so the count comes from the argument alone.
    set.SetVariantCount(4);
    auto* segment = static_cast<TSegment*>(set.GetTemplate(0));
    auto* pipe = static_cast<TSegment*>(set.GetTemplate(101));
    EXPECT_EQ(segment->Loads.GetCount(), 4);
    EXPECT_EQ(pipe->Loads.GetCount(), 4);
    // Resizing must leave every load block pointing back at its own template, not at another one.
    for (TSegment* s : {segment, pipe})
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(s->Loads[v].GetOwner(), s);

    set.ClearAll();
    EXPECT_TRUE(LoadsNotGiven(*segment));

    segment->Loads[0].P = 1.0f;
    // Returns the index of the new variant: with four present, that is 4.
    EXPECT_EQ(set.AppendVariant(), 4);
    ASSERT_EQ(segment->Loads.GetCount(), 5);
    EXPECT_EQ(pipe->Loads.GetCount(), 5);
    EXPECT_EQ(segment->Loads[4].NC, NotGiven); // made not given, not defaults
    EXPECT_FLOAT_EQ(segment->Loads[0].P, 1.0f);

    segment->Loads[2].P = 2.0f;
    segment->Loads[3].P = 3.0f;
    // Later variants move down by one, so the 3.0 stored at index 3 is found at index 2 and the
    // 2.0 is gone.
    set.DeleteVariant(2);
    ASSERT_EQ(segment->Loads.GetCount(), 4);
    EXPECT_EQ(pipe->Loads.GetCount(), 4);
    EXPECT_FLOAT_EQ(segment->Loads[2].P, 3.0f);
}

TEST_F(ElementTemplatesTest, SpreadVariantCopiesOneVariantIntoTheOthers)
{
    UsePipeline(4);
    TElementTemplates set;
    set.SetVariantCount(4);
    set.ClearAll();
    auto* segment = static_cast<TSegment*>(set.GetTemplate(0));
    auto* elbow = static_cast<TSegment*>(set.GetTemplate(102));
    for (TSegment* s : {segment, elbow}) {
        s->Loads[2].Tr = 150.0f;
        s->Loads[2].PipeQpro = 0.4f;
        // A different value in another variant proves that the spread overwrites and does not just
        // fill gaps.
        s->Loads[1].Tr = 99.0f;
    }
    set.SpreadVariant(2);
    for (TSegment* s : {segment, elbow})
        for (int v = 0; v < 4; ++v) {
            EXPECT_FLOAT_EQ(s->Loads[v].Tr, 150.0f) << s->GetKindCode() << " variant " << v;
            EXPECT_FLOAT_EQ(s->Loads[v].PipeQpro, 0.4f) << s->GetKindCode() << " variant " << v;
            // NC was not given in the source variant, so the copies must not gain a value either.
            EXPECT_EQ(s->Loads[v].NC, NotGiven);
        }
}

TEST_F(ElementTemplatesTest, CatalogueFindsTheGlobalSets)
{
    EXPECT_EQ(GetFilterSetTemplate(101), SelectionTemplates.GetTemplate(101));
    EXPECT_EQ(GetPatternSetTemplate(108), CopyTemplates.GetTemplate(108));
    // The two lookups must lead to separate objects, or a filter edit would also change the
    // pattern.
    EXPECT_NE(GetFilterSetTemplate(101), GetPatternSetTemplate(101));
    EXPECT_EQ(GetFilterSetTemplate(3), nullptr);
}
