/*
 * Checks how a document takes and gives up the globals CurrentDocument and CurrentPipeline, then
 * its modified flag, its selection lists and its two filter commands. The fixture makes a new
 * document current before a test body runs and sets the globals back to null afterwards, so an
 * element built in the body gets that document as its owner. The filter tests share a helper that
 * builds a run by hand with one pipe shown and one hidden, then read back what became visible or
 * selected.
 */
#include "PipelineDoc.h"

#include <gtest/gtest.h>

#include "Element.h"
#include "ElementTemplates.h"
#include "Pipe.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"

namespace {

// A document built during static set-up does not make itself current, and an
// element built then has no owner, whichever of the two comes first.
TElement ElementBeforeDocument;
TPipelineDoc StaticDocument;
TElement ElementAfterDocument;

class PipelineDocTest : public testing::Test {
protected:
    void SetUp() override { SetCurrentDocument(&document); }
    // Runs before the document member is destroyed, so the globals let go of it while it still
    // exists.
    void TearDown() override { SetCurrentDocument(nullptr); }
    TPipelineDoc document;
};

// A plain TEST, so no document is made current here. The null globals also hold after fixture
// tests, because their TearDown resets them.
TEST(PipelineDocStatic, StaticSetUpLeavesElementsWithoutOwner)
{
    EXPECT_EQ(nullptr, ElementBeforeDocument.GetPipeline());
    EXPECT_EQ(nullptr, ElementAfterDocument.GetPipeline());
    EXPECT_EQ(nullptr, CurrentDocument);
    EXPECT_EQ(nullptr, CurrentPipeline);
    EXPECT_FALSE(StaticDocument.IsModified());
}

TEST_F(PipelineDocTest, CurrentDocumentIsAlsoTheCurrentPipeline)
{
    EXPECT_EQ(&document, CurrentDocument);
    EXPECT_EQ(static_cast<TPipeline*>(&document), CurrentPipeline);
    TElement element;
    EXPECT_EQ(static_cast<TPipeline*>(&document), element.GetPipeline());
}

TEST_F(PipelineDocTest, DestroyedCurrentDocumentClearsTheGlobals)
{
    {
        TPipelineDoc temporary;
        // Replaces the fixture's document as the current one. When the inner scope ends, the
        // globals become null and do not fall back to that earlier document.
        SetCurrentDocument(&temporary);
    }
    EXPECT_EQ(nullptr, CurrentDocument);
    EXPECT_EQ(nullptr, CurrentPipeline);
}

TEST_F(PipelineDocTest, ChangingVisibilityByModeMarksTheDocumentModified)
{
    TElement element;
    // A new element is already visible in mode 0, so this call changes nothing, returns false and
    // leaves the flag alone.
    EXPECT_FALSE(element.SetVisibleByMode(true, 0));
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(element.SetVisibleByMode(false, 0));
    EXPECT_TRUE(document.IsModified());

    // Selecting does not.
    document.SetModified(false);
    element.SetVisible(true);
    EXPECT_TRUE(element.SetSelected(true, 0));
    EXPECT_FALSE(document.IsModified());
}

TEST_F(PipelineDocTest, SelectionLists)
{
    TElement element;
    document.SelectElement(&element);
    // Selecting twice must not add a second entry: the count stays 1, and one deselect brings it
    // to 0.
    document.SelectElement(&element);
    EXPECT_EQ(1, document.GetSelectedElementCount());
    EXPECT_TRUE(element.IsSelected());
    document.DeselectElement(&element);
    EXPECT_EQ(0, document.GetSelectedElementCount());

    TSuperElement run;
    document.SelectRun(&run);
    document.SelectRun(&run);
    EXPECT_EQ(1, document.GetSelectedRuns().GetCount());

    TSegment segment;
    document.SelectSegment(&segment);
    EXPECT_TRUE(segment.IsSelected());
    EXPECT_EQ(1, document.GetSelectedSegments().GetCount());
    document.DeselectSegment(&segment);
    EXPECT_FALSE(segment.IsSelected());
    EXPECT_EQ(0, document.GetSelectedSegments().GetCount());

    // The run selected above is still listed, so ClearSelection has an element, a run and a
    // segment to drop.
    document.SelectElement(&element);
    document.SelectSegment(&segment);
    document.ClearSelection();
    EXPECT_EQ(0, document.GetSelectedElementCount());
    EXPECT_EQ(0, document.GetSelectedRuns().GetCount());
    EXPECT_EQ(0, document.GetSelectedSegments().GetCount());
    EXPECT_EQ(0, document.GetSelectedSections().GetCount());
}

} // namespace

namespace {
// A run of two pipes in the document, the second one hidden.
TSuperElement* AddHiddenPipeRun(TPipelineDoc& document)
{
    auto* run = new TSuperElement(&document);
    // Three sections give two pipes: increments of 0, 1000 and 1000 along x, with the last section
    // only closing the run.
    for (int i = 0; i < 3; ++i) {
        auto* section = new TSection();
        section->Increment = i == 0 ? CVector3D() : CVector3D(1000.0f, 0.0f, 0.0f);
        if (i < 2)
            section->Segment = new TPipe();
        run->AddSection(section);
        section->RelinkElements();
    }
    run->RebuildSegmentList();
    run->UpdateGeometry();
    document.AppendRun(run);
    run->GetSection(1)->Segment->SetVisible(false);
    return run;
}

TEST_F(PipelineDocTest, ShowingByTheEmptyFilterShowsEverythingAndClearsTheSelection)
{
    TSuperElement* run = AddHiddenPipeRun(document);
    document.SelectSegment(run->GetSection(0)->Segment);
    ASSERT_TRUE(document.ShowByFilter(FilterTemplates, 0));
    EXPECT_TRUE(run->GetSection(1)->Segment->IsVisible());
    EXPECT_TRUE(document.GetSelectedSegments().IsEmpty());
    EXPECT_TRUE(document.IsModified());
    // Nothing left to change.
    document.SetModified(false);
    // Both pipes are shown and nothing is selected by now, so the repeated call returns false and
    // must not set the flag.
    EXPECT_FALSE(document.ShowByFilter(FilterTemplates, 0));
    EXPECT_FALSE(document.IsModified());
}

TEST_F(PipelineDocTest, SelectingByTheEmptyFilterTakesTheVisibleSegments)
{
    TSuperElement* run = AddHiddenPipeRun(document);
    ASSERT_TRUE(document.SelectByFilter(0));
    EXPECT_TRUE(run->GetSection(0)->Segment->IsSelected());
    EXPECT_FALSE(run->GetSection(1)->Segment->IsSelected());
}
} // namespace
