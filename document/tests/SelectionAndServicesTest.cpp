/*
 * Checks how the document keeps its selection and its current run and section, and the services
 * that work on the whole model: load variants, parts, moving, markers, tee sizes and visibility.
 * Small runs are built with AddRun, a document method is called, and the result is read from the
 * lists and flags, from the geometry, or from the calls and hints recorded by the fixture. The
 * lists and the flags on the objects are separate records of one selection, and several tests set
 * them against each other. Where runs have to meet at a node, ProcessRuns comes before the method
 * that relies on it. SetModified(0) clears what the setup left, so that IsModified speaks for the
 * next call alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "DocumentFixture.h"
#include "Elbow.h"
#include "ElementTemplates.h"
#include "LoadVariant.h"
#include "Marker.h"
#include "ModelPlacing.h"
#include "Node.h"
#include "Support.h"
#include "Part.h"
#include "Pipe.h"
#include "SlideOpor.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {

class SelectionTest : public DocumentTest {};

TEST_F(SelectionTest, SelectAndDeselectRules)
{
    TSuperElement* a = AddRun(1, 1, 2);
    TSuperElement* b = AddRun(2, 2, 3);
    document.SelectRun(a);
    document.SelectRun(b);
    // Selecting a listed run again changes nothing: it is not entered twice, and b, selected last,
    // stays the current run.
    document.SelectRun(a);
    EXPECT_EQ(b, document.GetCurrentRun());
    EXPECT_EQ(2, document.GetSelectedRuns().GetCount());
    EXPECT_TRUE(document.IsRunSelected(a));

    // Deselecting what is not listed clears the flag and changes no list.
    TSegment* segment = b->GetSection(0)->Segment;
    // The flag is set behind the document's back, so the segment looks selected but is in no list.
    segment->SetSelectedFlag(true);
    document.DeselectSegment(segment);
    EXPECT_FALSE(segment->IsSelected());
    EXPECT_TRUE(document.GetSelectedSegments().IsEmpty());

    // With the current run gone from the selection, the one still listed takes its place.
    document.DeselectRun(b);
    EXPECT_EQ(a, document.GetCurrentRun());
    EXPECT_FALSE(b->IsSelected());
    document.ClearSelection();
    EXPECT_FALSE(a->IsSelected());
    EXPECT_EQ(nullptr, document.GetCurrentRun());
    EXPECT_EQ("UpdateSectionBox", shell.Calls.back());
}

TEST_F(SelectionTest, SelectingAnEndSectionSelectsTheElementsAtItsNode)
{
    TSuperElement* run = AddRun(1, 1, 2);
    TNode* node = document.GetOrCreateNode(2);
    TElement* anchor = node->GetOrCreateMertvOpor();
    TElement* marker = node->GetOrCreateMarker();
    // The flag alone is set, without an entry in the list. SelectSection passes over an element
    // already flagged, so the anchor is the only one it adds.
    marker->SetSelectedFlag(true); // selected already: left out
    TSection* end = run->GetSection(2);
    document.SelectSection(end);
    EXPECT_TRUE(end->IsSelected());
    EXPECT_EQ(1, document.GetSelectedElementCount());
    EXPECT_TRUE(anchor->IsSelected());
    EXPECT_EQ(1, document.CountSelectedElementsOfKind(anchor->GetKindCode()));
    // The marker carries the flag, yet the answer is no: the question is answered from the list.
    EXPECT_FALSE(document.AnySelectedElementOfKind(marker->GetKindCode()));

    // Takes back what selecting the section brought in, so the anchor leaves the list together
    // with its section.
    document.DeselectSection(end);
    EXPECT_FALSE(anchor->IsSelected());
    EXPECT_EQ(0, document.GetSelectedElementCount());
    EXPECT_TRUE(document.GetSelectedSections().IsEmpty());
}

TEST_F(SelectionTest, TheCurrentSection)
{
    TSuperElement* run = AddRun(1, 4, 5);
    // An index means nothing without a current run, so the call has no effect.
    document.SetCurrentSectionIndex(1); // no run selected
    EXPECT_EQ(nullptr, document.GetCurrentSection());
    document.SelectRun(run);
    document.SetCurrentSectionIndex(2);
    EXPECT_EQ(run->GetSection(2), document.GetCurrentSection());
    // Being current and being selected are different things; setting the index does not set the
    // flag.
    EXPECT_FALSE(run->GetSection(2)->IsSelected());
    EXPECT_EQ(5, document.GetNodeAtCurrentRunEnd());
    // An index beyond the run's end must not be used as it stands; the last section is the current
    // one afterwards.
    document.SetCurrentSectionIndex(0x7FFFFFFF);
    EXPECT_EQ(run->GetSection(2), document.GetCurrentSection());
    document.SetCurrentSectionIndex(0);
    EXPECT_EQ(4, document.GetNodeAtCurrentRunEnd());
    EXPECT_TRUE(document.AnySelectedSectionAtNode());
    // The current section is the run's start, node 4. The same node passes with the value 4 and
    // fails with the largest int.
    document.cExtNode = 4;
    EXPECT_TRUE(document.IsCurrentNodeWithinExtNodes());
    document.cExtNode = 0x7FFFFFFF;
    EXPECT_FALSE(document.IsCurrentNodeWithinExtNodes());
    // Section 1 lies inside the run and has no node, which is reported as 0.
    document.SetCurrentSectionIndex(1);
    EXPECT_EQ(0, document.GetNodeAtCurrentRunEnd());
    EXPECT_FALSE(document.AnySelectedSectionAtNode());
    document.SetCurrentSection(nullptr);
    EXPECT_EQ(0, document.GetNodeAtCurrentRunEnd());
}

TEST_F(SelectionTest, ChainsOfSelectedSegments)
{
    // Three runs meet at node 2: the main one arrives there with its second leg, the other two
    // leave from it.
    TSuperElement* main = AddRun(1, 1, 2, 2);
    TSuperElement* other = AddRun(2, 2, 3, 1, CVector3D(0.0f, 1000.0f, 0.0f));
    TSuperElement* branch = AddRun(3, 2, 4, 1, CVector3D(0.0f, 0.0f, 1000.0f));
    document.ProcessRuns(nullptr);
    document.SelectSegment(main->GetSection(0)->Segment);
    document.SelectSegment(other->GetSection(0)->Segment);
    // Not touching: no chain yet.
    EXPECT_FALSE(document.SelectedSegmentsFormChain());
    // This segment fills the gap between the two selected before. It is picked last, so the chain
    // does not depend on the order of selection.
    document.SelectSegment(main->GetSection(1)->Segment);
    EXPECT_TRUE(document.SelectedSegmentsFormChain());
    // Now three selected segments touch at node 2. A fork is not a chain.
    document.SelectSegment(branch->GetSection(0)->Segment);
    EXPECT_FALSE(document.SelectedSegmentsFormChain());
    EXPECT_TRUE(document.SelectionHasPlainSegment());
}

TEST_F(SelectionTest, DensityOfTheSelectedPipes)
{
    TSuperElement* run = AddRun(1, 1, 2, 3);
    // With nothing selected the answer is -1, which cannot be mistaken for a density.
    EXPECT_FLOAT_EQ(-1.0f, document.GetSelectedPipesDensity(0, false));
    TSegment* first = run->GetSection(0)->Segment;
    TSegment* second = run->GetSection(1)->Segment;
    document.SelectSegment(first);
    document.SelectSegment(second);
    EXPECT_FLOAT_EQ(7.85f, document.GetSelectedPipesDensity(0, false));
    // One of the two pipes now differs in this value, so there is no common answer to give.
    second->RhoPro = 0.8f;
    const float mixed = document.GetSelectedPipesDensity(1, false);
    // The value returned for a mixed selection is a NaN, which is unequal even to itself, so
    // EXPECT_EQ on the floats would fail. Copying the bytes into an integer allows the exact bit
    // pattern to be checked.
    std::int32_t bits;
    std::memcpy(&bits, &mixed, sizeof bits);
    EXPECT_EQ(0x7FFFFFFF, bits);
    EXPECT_FLOAT_EQ(-1.0f, document.GetSelectedPipesDensity(0, true));
}

// A click on an elbow makes its middle point current: the support standing
// where the elbow starts comes and goes with that point's selection.
TEST_F(SelectionTest, TheElbowsMiddlePointCarriesTheSupportWhereItStarts)
{
    TSuperElement* run = AddRun(1, 1, 2, 3);
    run->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
    run->UpdateGeometry();
    ASSERT_NE(nullptr, run->InsertElbow(1, 300.0f, nullptr));
    TSection* middle = nullptr;
    int k = 0;
    // The elbow's middle section is reached through the complement of the index where the elbow
    // starts: ~0 is -1, ~1 is -2. After a match k is raised once more before the loop ends, so for
    // the elbow at section 1 it stops at 2, and k - 1 is the elbow's start again.
    for (; k < run->GetSectionCount() && middle == nullptr; ++k)
        if (TSection* candidate = run->GetSection(~k); candidate != nullptr && candidate->IsElbowMiddle())
            middle = candidate;
    ASSERT_NE(nullptr, middle);
    auto* support = PutElement<TSlideOpor>(run->GetSection(k - 1));
    ASSERT_EQ(support, document.FindSectionSupport(middle));

    document.SelectSection(middle);
    EXPECT_TRUE(support->IsSelected());
    EXPECT_EQ(1, document.GetSelectedElements().GetCount());
    document.DeselectSection(middle);
    EXPECT_FALSE(support->IsSelected());
    EXPECT_TRUE(document.GetSelectedElements().IsEmpty());
}

// The catalogue search of the elbow page starts from these values.
TEST_F(SelectionTest, CommonDataOfTheSelectedElbows)
{
    TSuperElement* run = AddRun(1, 1, 2, 4);
    // The legs now run along X, Y, the diagonal of Y and Z, and X. That makes a bend of 90 degrees
    // at section 1 and one of 45 at section 2.
    run->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
    run->GetSection(3)->Increment = CVector3D(0.0f, 1000.0f, 1000.0f);
    run->UpdateGeometry();
    // The bend further along goes first. An elbow adds a section, so inserting at 1 first would
    // shift the second bend away from index 2.
    TElbow* second = run->InsertElbow(2, 300.0f, nullptr);
    TElbow* first = run->InsertElbow(1, 300.0f, nullptr);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // The elbows' own sizes differ from the pipes': the pipes' are taken.
    first->Dh = second->Dh = 100.0f;

    TElbow record;
    // Without a selected elbow the values come out as 0.
    document.GetSelectedElbowsData(record);
    EXPECT_EQ(0.0f, record.Dh);
    EXPECT_EQ(0.0f, record.TemplateAngle);

    // A plain pipe in the selection does not count; the data come from the elbow alone.
    document.SelectSegment(run->GetSection(0)->Segment);
    document.SelectSegment(first);
    document.GetSelectedElbowsData(record);
    EXPECT_EQ(219.0f, record.Dh);
    EXPECT_EQ(8.0f, record.S);
    EXPECT_EQ(90.0f, record.TemplateAngle);

    // Another bend angle and another wall of the pipe before: both 0, the
    // diameter they share stays.
    document.SelectSegment(second);
    // The pipe between the two elbows is the one before the second. The first elbow still has the
    // wall of 8 in front of it, so the walls are now 8 and 12 and the angles 90 and 45.
    TPipe* between = dynamic_cast<TPipe*>(second->GetPrevSegment());
    ASSERT_NE(nullptr, between);
    between->S = 12.0f;
    document.GetSelectedElbowsData(record);
    EXPECT_EQ(219.0f, record.Dh);
    EXPECT_EQ(0.0f, record.S);
    EXPECT_EQ(0.0f, record.TemplateAngle);
    // With the second elbow alone there is nothing to disagree with, and its own 12 and 45 come
    // back.
    document.DeselectSegment(first);
    document.GetSelectedElbowsData(record);
    EXPECT_EQ(12.0f, record.S);
    EXPECT_EQ(45.0f, record.TemplateAngle);
}

TEST_F(SelectionTest, VisibilityOverAllSegments)
{
    TSuperElement* run = AddRun(1, 1, 2);
    run->GetSection(1)->Segment->SetVisible(false);
    document.ShowAllSegments();
    EXPECT_TRUE(document.IsModified());
    // Cleared so that the second call shows its own effect: everything is visible already, and a
    // call that changes nothing must not mark the document.
    document.SetModified(0);
    document.ShowAllSegments();
    EXPECT_FALSE(document.IsModified());
    // After ShowAllSegments everything is visible, so inverting hides the whole model and leaves
    // HideAllSegments nothing to do.
    document.InvertVisibility();
    EXPECT_FALSE(run->GetSection(0)->Segment->IsVisible());
    EXPECT_TRUE(document.IsModified());
    document.SetModified(0);
    document.HideAllSegments();
    EXPECT_FALSE(document.IsModified());
}

// The fragment window's criteria, with nothing ticked every segment matches:
// each change refreshes panel, sheet, scenes, views and boxes, in that order.
TEST_F(SelectionTest, FragmentFiltersRefreshWhatShowsTheModel)
{
    TSuperElement* run = AddRun(1, 1, 2);
    TSegment* hidden = run->GetSection(1)->Segment;
    hidden->SetVisible(false);
    const std::vector<std::string> refresh = {"UpdateInputPanel", "PlaceElementSheet", "UpdateDocumentScenes",
                                              "UpdateNavigationBoxes"};
    const std::vector<std::pair<int, int>> rebuilt = {{HintModelReplaced, 0}};
    // The selection lists refresh their own boxes as they change; the
    // refresh follows them.
    auto endsWithRefresh = [&] {
        return shell.Calls.size() >= refresh.size() &&
               std::equal(refresh.begin(), refresh.end(), shell.Calls.end() - long(refresh.size()));
    };

    // Mode 0 shows what matches. With no criteria set that includes the hidden segment.
    EXPECT_TRUE(document.FilterFragmentVisibility(FilterTemplates, 0));
    EXPECT_TRUE(hidden->IsVisible());
    EXPECT_TRUE(endsWithRefresh());
    // The list is compared whole, so a second hint would fail the test too.
    EXPECT_EQ(rebuilt, document.Hints);

    // Selecting adds the visible segments; a second pass changes nothing and
    // refreshes nothing.
    shell.Calls.clear();
    document.Hints.clear();
    EXPECT_TRUE(document.FilterFragmentSelection(2));
    EXPECT_EQ(2, document.GetSelectedSegments().GetCount());
    EXPECT_TRUE(endsWithRefresh());
    shell.Calls.clear();
    // Both segments are selected already, so the call reports false and must not redraw the
    // scenes.
    EXPECT_FALSE(document.FilterFragmentSelection(2));
    EXPECT_EQ(0, std::count(shell.Calls.begin(), shell.Calls.end(), "UpdateDocumentScenes"));

    // Subtracting every match hides all and clears the selection.
    EXPECT_TRUE(document.FilterFragmentVisibility(FilterTemplates, 3));
    EXPECT_FALSE(hidden->IsVisible());
    EXPECT_TRUE(document.GetSelectedSegments().IsEmpty());
}

TEST_F(SelectionTest, SelectingAWholeLargeModelListsEverySegmentOnce)
{
    // 200 runs of 50 legs make 10,000 segments.
    for (int r = 1; r <= 200; ++r)
        AddRun(r, r, r + 1, 50);
    // The second pass meets segments that are all selected, and the count after it has to be the
    // same 10,000.
    for (int pass = 0; pass < 2; ++pass)
        for (const TSuperElement* run : document.GetRuns())
            for (TSegment* segment : run->GetSegments())
                document.SelectSegment(segment);
    EXPECT_EQ(200 * 50, document.GetSelectedSegments().GetCount());
    for (const TSuperElement* run : document.GetRuns())
        for (TSegment* segment : run->GetSegments())
            document.DeselectSegment(segment);
    EXPECT_TRUE(document.GetSelectedSegments().IsEmpty());
}

class ModelServicesTest : public DocumentTest {};

// Before an analysis the pipes at a detailed tee take the tee's sizes: the
// two main-line pipes its main ones, the branch its branch ones; nothing
// else changes and no undo step is made.
TEST_F(ModelServicesTest, PipesAtADetailedTeeTakeItsSizes)
{
    // Only the first row leads to a change. The second has the wrong form, and in the third the
    // tee already agrees with the pipes, 219 x 8 and 108 x 4. In the fourth the main pipes are 219
    // and 200, and then not even the branch is touched.
    const struct {
        const char* Name;
        std::int32_t Form;
        float Dmag, Smag, Dst, Sst;
        float SecondMainD; // the second main pipe's diameter
        bool Changed;
    } cases[] = {
        {"detailed tee of other sizes", TeeFormDetail, 273.0f, 10.0f, 159.0f, 6.0f, 219.0f, true},
        {"ordinary tee", TeeFormTee, 273.0f, 10.0f, 159.0f, 6.0f, 219.0f, false},
        {"detailed tee of the pipes' sizes", TeeFormDetail, 219.0f, 8.0f, 108.0f, 4.0f, 219.0f, false},
        {"main pipes of different sizes", TeeFormDetail, 273.0f, 10.0f, 159.0f, 6.0f, 200.0f, false},
    };
    for (const auto& c : cases) {
        document.DeleteContents();
        // Main line 1-2-3 along x, the branch 2-4 along y.
        TSuperElement* main1 = AddRun(1, 1, 2, 1, CVector3D(2000.0f, 0.0f, 0.0f));
        TSuperElement* main2 = AddRun(2, 2, 3, 1, CVector3D(2000.0f, 0.0f, 0.0f));
        // The second main run and the branch are set to begin at (2000, 0, 0), the end of the
        // first run, so that the three really meet at node 2.
        main2->GetSection(0)->Coordinates = CVector3D(2000.0f, 0.0f, 0.0f);
        TSuperElement* branch = AddRun(3, 2, 4, 1, CVector3D(0.0f, 2000.0f, 0.0f));
        branch->GetSection(0)->Coordinates = CVector3D(2000.0f, 0.0f, 0.0f);
        // The cast relies on AddRun filling its legs with pipes; the single leg of each run starts
        // at section 0.
        auto pipe = [](TSuperElement* run) { return static_cast<TPipe*>(run->GetSection(0)->Segment); };
        pipe(branch)->Dh = 108.0f;
        pipe(branch)->S = 4.0f;
        pipe(main2)->Dh = c.SecondMainD;
        document.ProcessRuns(nullptr);
        for (TSuperElement* run : document.GetRuns())
            run->UpdateGeometry();
        TTroinik* tee = document.GetOrCreateNode(2)->GetOrCreateTroinik();
        tee->Form = c.Form;
        tee->Dmag = c.Dmag;
        tee->Smag = c.Smag;
        tee->Dst = c.Dst;
        tee->Sst = c.Sst;
        // Building the model and the tee has marked the document, so the flag is cleared before
        // the call under test.
        document.SetModified(0);
        const int undoSteps = document.GetUndoList().GetCount();

        // The result is true in all four rows, so it does not tell whether a pipe was changed;
        // IsModified does.
        EXPECT_TRUE(document.SyncTeeRunSizes()) << c.Name;
        // The diameters the main pipes had before the call, expected again wherever nothing is to
        // change.
        const float mainD[] = {219.0f, c.SecondMainD};
        TSuperElement* mains[] = {main1, main2};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(c.Changed ? c.Dmag : mainD[i], pipe(mains[i])->Dh) << c.Name << " main " << i;
            EXPECT_EQ(c.Changed ? c.Smag : 8.0f, pipe(mains[i])->S) << c.Name << " main " << i;
        }
        EXPECT_EQ(c.Changed ? c.Dst : 108.0f, pipe(branch)->Dh) << c.Name;
        EXPECT_EQ(c.Changed ? c.Sst : 4.0f, pipe(branch)->S) << c.Name;
        EXPECT_EQ(c.Changed, document.IsModified()) << c.Name;
        EXPECT_EQ(undoSteps, document.GetUndoList().GetCount()) << c.Name;
    }
}

TEST_F(ModelServicesTest, LoadVariantsAcrossTheModel)
{
    AddRun(1, 1, 2);
    auto* combination = new TLoadCombination(&document);
    // The combination starts with one factor, in step with the single variant the new document
    // has.
    combination->SetVariantCount(1);
    document.LoadCombinations.Append(combination);
    TUndoRecord undo;
    TLoadVariant* second = document.AddLoadVariant("Второй", 0, &undo);
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(2, document.LoadVariants.GetCount());
    // Adding a variant has to give the combination a factor for it, or factors and variants would
    // no longer match by position.
    EXPECT_EQ(2, combination->GetFactorCount());

    // The variant about to be deleted is made the current one. Index 1 would then point past the
    // end of the list, so the document has to fall back to 0.
    document.CurrentVariant = 1;
    document.DeleteLoadVariant(second, nullptr);
    EXPECT_EQ(1, document.LoadVariants.GetCount());
    EXPECT_EQ(0, document.CurrentVariant);
    EXPECT_EQ(1, combination->GetFactorCount());

    // The last variant takes every combination with it.
    document.DeleteLoadVariant(document.LoadVariants.First(), nullptr);
    EXPECT_EQ(0, document.LoadVariants.GetCount());
    EXPECT_TRUE(document.LoadCombinations.IsEmpty());
    EXPECT_EQ(0, document.CurrentVariant);
}

TEST_F(ModelServicesTest, AVariantDeletedAfterAddingLeavesEveryElementAsBefore)
{
    AddRun(1, 1, 2);
    TMertvOpor* anchor = document.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    // The anchor holds one set of displacements for each variant. Its count has to go from 1 to 2
    // and back to 1 along with the variants.
    anchor->SetVariantCount(1);
    TUndoRecord undo;
    TLoadVariant* second = document.AddLoadVariant("Второй", 0, &undo);
    EXPECT_EQ(2, anchor->Displacements.GetCount());
    document.CurrentVariant = 1;
    TUndoRecord removal;
    // This deletion is recorded, and the anchor still gives up the second set at once.
    document.DeleteLoadVariant(second, &removal);
    EXPECT_EQ(1, anchor->Displacements.GetCount());
    EXPECT_EQ(0, document.CurrentVariant);
    EXPECT_EQ(1, document.LoadVariants.GetCount());
}

TEST_F(ModelServicesTest, PartsTakeTheVisibleSegments)
{
    TSuperElement* run = AddRun(1, 1, 2, 3);
    // The middle one of three segments is hidden, so the new part gets the other two.
    run->GetSection(1)->Segment->SetVisible(false);
    TPart* part = document.AddPart("Группа");
    EXPECT_EQ(1, document.Parts.GetCount());
    EXPECT_STREQ("Группа", part->GetName());
    EXPECT_EQ(2, part->GetMembers().GetCount());
    EXPECT_FALSE(part->Contains(run->GetSection(1)->Segment));
    run->GetSection(1)->Segment->SetVisible(true);
    // The part holds two of the three segments already. Filling it again gives 3 and not 5, so
    // none is listed twice.
    document.FillPartFromVisible(part);
    EXPECT_EQ(3, part->GetMembers().GetCount());
}

TEST_F(ModelServicesTest, MovingANodeSectionMovesEveryRunEndThere)
{
    TSuperElement* a = AddRun(1, 1, 2);
    TSuperElement* b = AddRun(2, 2, 3, 2, CVector3D(0.0f, 1000.0f, 0.0f));
    document.ProcessRuns(nullptr);
    // Run a ends at (2000, 0, 0), so the move changes the height alone, by 300.
    const CVector3D target(2000.0f, 0.0f, 300.0f);
    TUndoRecord undo;
    // The section is the end of run a at node 2, where run b starts. Moving one without the other
    // would tear the runs apart.
    document.MoveSection(a->GetSection(2), target, &undo);
    document.ProcessRuns(nullptr);
    CVector3D endA, startB;
    a->GetSectionCoords(2, endA);
    b->GetSectionCoords(0, startB);
    EXPECT_NEAR(300.0f, endA.z, 0.01f);
    EXPECT_NEAR(300.0f, startB.z, 0.01f);
    EXPECT_EQ(63, document.GetStaleResults());
    EXPECT_FALSE(undo.IsEmpty());

    document.SetModified(0);
    TUndoRecord none;
    // The target is the place where the section already stands: nothing goes into the record, and
    // the document stays unmarked.
    document.MoveSection(a->GetSection(2), a->GetSection(2)->Coordinates, &none);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(ModelServicesTest, MovingTheVertexBehindAnElbowIsUndoneWhole)
{
    // 900 along X, an elbow R 100 with arms of 100, 900 along Y.
    auto* run = new TSuperElement(&document);
    run->SetNumber(1);
    run->SetStartNode(1);
    run->SetEndNode(2);
    auto* elbow = new TElbow();
    elbow->R = 100.0f;
    // The elbow's first arm is held by its middle section: from (900, 0, 0) it leads 100 along X
    // to the corner (1000, 0, 0). The second arm is the increment of the section that follows, 100
    // along Y.
    elbow->GetMiddleSection()->Increment = CVector3D(100.0f, 0.0f, 0.0f);
    const std::pair<CVector3D, TSegment*> sections[] = {{CVector3D(), new TPipe()},
                                                        {CVector3D(900.0f, 0.0f, 0.0f), elbow},
                                                        {CVector3D(0.0f, 100.0f, 0.0f), new TPipe()},
                                                        {CVector3D(0.0f, 900.0f, 0.0f), nullptr}};
    for (const auto& [increment, segment] : sections) {
        auto* section = new TSection();
        section->Increment = increment;
        section->Segment = segment;
        run->AddSection(section);
        // Done after AddSection, when the section already belongs to its run.
        section->RelinkElements();
    }
    run->RebuildSegmentList();
    run->UpdateGeometry();
    document.AppendRun(run);
    document.ProcessRuns(nullptr);
    // The tangent refitted to a bend of 45 degrees; the end on the first
    // leg's line, which takes the elbow out.
    struct Case {
        CVector3D Move;
        std::int32_t Sections;
    } cases[] = {{CVector3D(1000.0f, 0.0f, 0.0f), 4}, {CVector3D(1000.0f, -1000.0f, 0.0f), 3}};
    for (const Case& c : cases) {
        const std::string before = ModelImage();
        // Fetched again on each pass, after Undo has restored the four sections; in the second
        // case the run is down to three in between.
        TSection* end = run->GetSection(3);
        ASSERT_TRUE(document.RunEditStep("Перемещение", 0, [&](TUndoRecord& undo) {
            document.MoveSection(end, end->Coordinates + c.Move, &undo);
        }));
        EXPECT_EQ(c.Sections, run->GetSectionCount());
        // Makes sure that the move did change the model; otherwise the comparison after Undo would
        // prove nothing.
        EXPECT_FALSE(before == ModelImage());
        document.Undo();
        EXPECT_TRUE(before == ModelImage()) << c.Sections;
        // The very same elbow has to return, even in the case where the move took it out of the
        // run.
        EXPECT_EQ(elbow, run->GetSection(1)->Segment);
    }
}

TEST_F(ModelServicesTest, MovingTheModel)
{
    TSuperElement* run = AddRun(1, 1, 2);
    // A shift by nothing must not leave an empty step in the undo list.
    document.MoveModel(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    // Something to redo is put in beforehand, so that the test can see the new step clear it.
    document.AddRedoRecord(new TUndoRecord("r"));
    const CVector3D before = run->GetSection(0)->Coordinates;
    document.MoveModel(10.0f, 20.0f, 30.0f);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_STREQ("Изменение координат модели", document.GetUndoList().First()->GetName());
    EXPECT_EQ(0, document.GetRedoList().GetCount());
    EXPECT_NEAR(before.z + 30.0f, run->GetSection(0)->Coordinates.z, 0.01f);
}

TEST_F(ModelServicesTest, ConnectedRunsOnARingEachOnce)
{
    TSuperElement* a = AddRun(1, 1, 2);
    TSuperElement* b = AddRun(2, 2, 3);
    // This run leads back to node 1 and closes the ring. The search has to stop at runs it has
    // met, or it would go round without end.
    TSuperElement* c = AddRun(3, 3, 1);
    TSuperElement* apart = AddRun(4, 7, 8);
    std::vector<TSuperElement*> list;
    document.CollectConnectedRuns(2, list);
    ASSERT_EQ(3u, list.size());
    // The runs are counted one by one, so the order in which they are found does not matter.
    for (TSuperElement* run : {a, b, c})
        EXPECT_EQ(1, std::count(list.begin(), list.end(), run));
    EXPECT_EQ(0, std::count(list.begin(), list.end(), apart));
    // A run already listed is not entered again.
    list = {b};
    document.CollectConnectedRuns(7, list);
    EXPECT_EQ((std::vector<TSuperElement*>{b, apart}), list);
}

TEST_F(ModelServicesTest, MarkersAtANode)
{
    TSuperElement* a = AddRun(1, 1, 2);
    TSuperElement* b = AddRun(2, 2, 3);
    // One call marks both sides of the node: the last section of run a and the first of run b.
    document.SetNodeMarker(2, "Метка");
    TMarker* end = a->FindMarkerAtSection(a->GetLastIndex());
    TMarker* start = b->FindMarkerAtSection(0);
    ASSERT_NE(nullptr, end);
    ASSERT_NE(nullptr, start);
    EXPECT_TRUE(end->HasName("Метка"));
    EXPECT_EQ(63, document.GetStaleResults());
    // One of the markers is selected before the empty name removes them, because a removed element
    // must not stay in the selection list.
    document.SelectElement(start);
    document.SetNodeMarker(2, "");
    EXPECT_EQ(nullptr, a->FindMarkerAtSection(a->GetLastIndex()));
    EXPECT_EQ(nullptr, b->FindMarkerAtSection(0));
    EXPECT_EQ(0, document.GetSelectedElementCount());

    // A run without sections has nothing at node 5 that could carry a marker, so the request is
    // answered with an exception.
    auto* empty = new TSuperElement(&document);
    empty->SetNumber(9);
    empty->SetStartNode(5);
    empty->SetEndNode(6);
    document.AppendRun(empty);
    EXPECT_THROW(document.SetNodeMarker(5, "x"), CTextError);
}

TEST_F(ModelServicesTest, TurningSegmentsInPlan)
{
    TSuperElement* run = AddRun(1, 1, 2, 2);
    TUndoRecord undo;
    // A quarter turn is asked for the first segment, but both legs are checked: the second one has
    // to turn with it and keep the line straight.
    document.RotateSegmentsInPlan(run->GetSection(0)->Segment, 3.14159265f / 2.0f, &undo);
    for (int i = 0; i < 2; ++i) {
        CVector3D vector;
        run->GetSection(i)->Segment->GetIncrementVector(vector);
        // EXPECT_FLOAT_EQ leaves almost no room around 0. A plain float cosine of this angle is
        // about -4e-8, which times 1000 would already fail, so x has to come out as zero.
        EXPECT_FLOAT_EQ(0.0f, vector.x);
        EXPECT_FLOAT_EQ(1000.0f, vector.y);
    }
    EXPECT_FALSE(undo.IsEmpty());
}

} // namespace

namespace {

class SelectionQueriesTest : public DocumentTest {};

TEST_F(SelectionQueriesTest, InsertingAndDeletingNodes)
{
    TSuperElement* a = AddRun(1, 1, 2, 3);
    AddRun(2, 2, 3);
    document.ProcessRuns(nullptr);
    // No section is current yet, so there is no place for a node.
    EXPECT_FALSE(document.CanInsertNodeAtCurrentSection());
    document.SelectRun(a);
    document.SetCurrentSectionIndex(1);
    EXPECT_TRUE(document.CanInsertNodeAtCurrentSection());
    // The middle point of a valve lies inside a detail, and the run cannot be divided there. The
    // flag is cleared again so that it does not affect the steps below.
    a->GetSection(1)->Flags |= SectionValveMiddle;
    EXPECT_FALSE(document.CanInsertNodeAtCurrentSection());
    a->GetSection(1)->Flags = 0;
    // The run's start has node 1 already.
    document.SetCurrentSectionIndex(0);
    EXPECT_FALSE(document.CanInsertNodeAtCurrentSection());

    // Node 2 joins two run ends; node 1 is a free end.
    EXPECT_FALSE(document.CanDeleteNodeAtSelectedSections());
    // Section 3 is the end of the three legs, at node 2.
    document.SetCurrentSectionIndex(3);
    EXPECT_TRUE(document.CanDeleteNodeAtSelectedSections());
    // A marker goes to the joined run with the node; a cap keeps the node.
    document.GetOrCreateNode(2)->GetOrCreateMarker();
    EXPECT_TRUE(document.CanDeleteNodeAtSelectedSections());
    document.GetOrCreateNode(2)->GetOrCreateCap();
    EXPECT_FALSE(document.CanDeleteNodeAtSelectedSections());

    // Without a current segment the distance is the value itself.
    EXPECT_FLOAT_EQ(5.0f, document.GetCurrentSectionDistance(5.0f, false));
    // Segments on both sides of section 1 are selected, and with these two the insertion is
    // refused.
    document.SelectSegment(a->GetSection(0)->Segment);
    document.SetCurrentSectionIndex(1);
    document.SelectSegment(a->GetSection(1)->Segment);
    EXPECT_FALSE(document.CanInsertAtSelectedSection(10.0f));
}

TEST_F(SelectionQueriesTest, TeeJunctionAtTheCurrentSection)
{
    EXPECT_FALSE(document.CanPlaceTeeAtCurrentSection());
    TSuperElement* main = AddRun(1, 1, 2, 1);
    AddRun(2, 2, 3, 1);
    TSuperElement* branch = AddRun(3, 2, 4, 1, CVector3D(0.0f, 1000.0f, 0.0f));
    document.ProcessRuns(nullptr);
    // The end of the main run lies at node 2, where three runs meet. Node 1, tried next, has a
    // single run and cannot take a tee.
    document.SetCurrentSection(main->GetSection(1));
    EXPECT_TRUE(document.CanPlaceTeeAtCurrentSection());
    document.SetCurrentSection(main->GetSection(0));
    EXPECT_FALSE(document.CanPlaceTeeAtCurrentSection());
    // The same node reached from the branch side gives the same answer.
    document.SetCurrentSection(branch->GetSection(0));
    EXPECT_TRUE(document.CanPlaceTeeAtCurrentSection());
}

} // namespace
