/*
 * Checks how clicks and rectangles in a pipeline view become selections, measurements, property
 * copies and value marks. The fixture lays out one run of three pipes and lists the window points
 * at which the view answers a chosen object. A test then picks an edit mode, sends the mouse
 * action and reads the outcome from the document, the marks or the recording shell. The document's
 * selection ties the steps together: measuring keeps its points there and copying takes its source
 * from there, so the order of clicks matters. Unit groups, CopyTemplates and StaticResults are
 * globals that the tests using them set themselves.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "Cp1251Assert.h"
#include "Elbow.h"
#include "ElementTemplates.h"
#include "InteractionFixture.h"
#include "Pipe.h"
#include "QuantityCatalogue.h"
#include "QuantityInfo.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "SlideOpor.h"
#include "UnitTables.h"

namespace {
// The copy keeps the list's order, so a comparison with an expected vector checks the order of
// selection as well as the members.
template <class T>
std::vector<T*> Listed(const TSelectionList<T>& list)
{
    return std::vector<T*>(list.begin(), list.end());
}

// Binary mode keeps line ends untranslated, so two files compare byte for byte. A file that cannot
// be opened gives an empty string, which is why the caller asserts that its saves succeeded first.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// An L of three pipes: window points (20, 20), (120, 20), (220, 20), (220, 120).
class PickingTest : public InteractionTest {
protected:
    // The base set-up must come first, since At() needs its camera. The targets are kept as window
    // points, (70, 20), (170, 20) and (220, 70), so a test that changes the camera afterwards does
    // not move them with the model.
    void SetUp() override
    {
        InteractionTest::SetUp();
        run = AddRun(1, 2, CVector3D(), {CVector3D(1000, 0, 0), CVector3D(1000, 0, 0), CVector3D(0, 1000, 0)});
        for (int i = 0; i < 3; ++i)
            segment[i] = run->GetSegments()[static_cast<std::size_t>(i)];
        // Each pipe is picked at its middle.
        hosted.Targets = {{At(CVector3D(500, 0, 0)), segment[0]},
                          {At(CVector3D(1500, 0, 0)), segment[1]},
                          {At(CVector3D(2000, 500, 0)), segment[2]}};
    }
    TSuperElement* run = nullptr;
    // Segment i joins section i to section i + 1, so the run has four sections, 0 to 3, and
    // section 2 is the corner of the L.
    TSegment* segment[3] = {};
};

TEST_F(PickingTest, ClicksSelectByModeKeysAndGroupSelection)
{
    // One row holds the click's settings and the whole state expected after it. Run tells whether
    // the run counts as selected, which in mode 1 already follows from one of its segments.
    struct TCase {
        int Mode;
        bool Group;
        uint32_t Keys;
        std::vector<TSegment*> Segments;
        std::vector<TSection*> Sections;
        bool Run;
    };
    // Before each click segment 0 and section 0 are selected; the click is
    // on segment 1 nearer its end section 2, which the segment selections
    // make the current section.
    TSection* s0 = run->GetSection(0);
    // The click lands at x = 174, which is 54 pixels from section 1 at 120 and 46 from section 2
    // at 220. The shift of 4 must stay within the 5 pixels in which the view still answers segment
    // 1.
    TSection* s2 = run->GetSection(2);
    const TCase cases[] = {
        {1, false, 0, {segment[1]}, {s2}, true},                  // replaces
        {1, false, KeyShift, {segment[0], segment[1]}, {s2}, true},  // adds
        {1, true, 0, {segment[0], segment[1]}, {s2}, true},        // group selection adds
        {1, false, KeyCtrl, {segment[0], segment[1]}, {s2}, true},   // toggles on
        {2, false, KeyShift, {segment[0], segment[1], segment[2]}, {s2}, true},
        {6, false, 0, {segment[0]}, {s0, s2}, false},              // sections are never replaced
        {4, false, 0, {segment[0], segment[1]}, {s0}, false},      // elements add
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " keys " << c.Keys << " group " << c.Group);
        // The document outlives the row, so the selection left by the row before has to go before
        // the common starting state is built.
        document.ClearSelection();
        document.SelectSegment(segment[0]);
        document.SelectSection(s0);
        hosted.GroupSelection = c.Group;
        hosted.EditMode = c.Mode;
        EXPECT_TRUE(hosted.PickAt(KeyLeftButton | c.Keys, Shifted(CVector3D(1500, 0, 0), 4, 0)));
        EXPECT_EQ(Listed(document.GetSelectedSegments()), c.Segments);
        EXPECT_EQ(Listed(document.GetSelectedSections()), c.Sections);
        EXPECT_EQ(document.IsRunSelected(run), c.Run);
    }
    // Ctrl on a selected segment takes it off; nothing under the mouse does nothing.
    hosted.EditMode = 1;
    // The plain click leaves segment 1 as the only selected one, so the Ctrl click that follows
    // must leave the list empty.
    hosted.PickAt(0, At(CVector3D(1500, 0, 0)));
    hosted.PickAt(KeyCtrl, At(CVector3D(1500, 0, 0)));
    EXPECT_TRUE(document.GetSelectedSegments().IsEmpty());
    // This point is at window (320, 320), far from the three targets, so the view answers null.
    EXPECT_FALSE(hosted.PickAt(0, At(CVector3D(3000, 3000, 0))));
    // Mode 0 and the grid modes never pick.
    const int picks = hosted.Picks;
    for (int mode : {0, 7, 12}) {
        hosted.EditMode = mode;
        EXPECT_FALSE(hosted.PickAt(0, At(CVector3D(1500, 0, 0))));
    }
    // An unchanged count shows that these modes return before they look for an object, rather than
    // finding one and ignoring it.
    EXPECT_EQ(hosted.Picks, picks);
}

// A picked section has to be turned into a segment in mode 1. Section 1 belongs to segments 0 and
// 1; with both hidden there is no candidate, so the click answers false and segment 2 stays
// selected. Once segment 1 is visible again the same click replaces the selection with it.
TEST_F(PickingTest, ASectionPointWithoutAVisibleSegmentLeavesTheSelection)
{
    hosted.Targets = {{At(CVector3D(1000, 0, 0)), run->GetSection(1)}};
    hosted.EditMode = 1;
    document.SelectSegment(segment[2]);
    segment[0]->SetVisible(false);
    segment[1]->SetVisible(false);
    EXPECT_FALSE(hosted.PickAt(0, At(CVector3D(1000, 0, 0))));
    EXPECT_EQ(Listed(document.GetSelectedSegments()), std::vector<TSegment*>{segment[2]});
    segment[1]->SetVisible(true);
    EXPECT_TRUE(hosted.PickAt(0, At(CVector3D(1000, 0, 0))));
    EXPECT_EQ(Listed(document.GetSelectedSegments()), std::vector<TSegment*>{segment[1]});
}

// The clicks build on each other without clearing the selection. The first is at x = 166, 46
// pixels from section 1 and 54 from section 2.
TEST_F(PickingTest, TheNearestSectionOfASegmentDecidesTheCurrentSection)
{
    hosted.EditMode = 6;
    hosted.PickAt(0, Shifted(CVector3D(1500, 0, 0), -4, 0));  // nearer section 1
    EXPECT_EQ(document.GetCurrentSection(), run->GetSection(1));
    // At x = 170 both sections are 50 pixels away. Section 1 is already selected, and a plain
    // click neither lists it twice nor takes it off.
    hosted.PickAt(0, Shifted(CVector3D(1500, 0, 0), 0, 0));  // equally near: the first wins
    EXPECT_EQ(Listed(document.GetSelectedSections()), (std::vector<TSection*>{run->GetSection(1)}));
    // One pixel further right gives 51 against 49, enough to make section 2 current.
    hosted.PickAt(0, Shifted(CVector3D(1500, 0, 0), 1, 0));
    EXPECT_EQ(document.GetCurrentSection(), run->GetSection(2));
    // Taking off the current section makes the one still selected current again.
    hosted.PickAt(KeyCtrl, Shifted(CVector3D(1500, 0, 0), 1, 0));  // toggled off
    EXPECT_EQ(document.GetCurrentSection(), run->GetSection(1));
}

TEST_F(PickingTest, ASupportOnAnElbowStandsForTheElbowsMiddlePoint)
{
    // The elbow replaces the corner at section 2. It has to exist before its start index is read
    // and the support is attached there.
    TElbow* elbow = run->InsertElbow(2, 200.0f, nullptr);
    ASSERT_NE(elbow, nullptr);
    run->UpdateGeometry();
    const std::int32_t i = elbow->GetStartIndex();
    auto* support = new TSlideOpor();
    run->GetSection(i)->AttachElement(support);
    run->RebuildSegmentList();
    // The target is at the origin, away from the elbow, so the section made current below can only
    // come from the picked support and not from the mouse position.
    hosted.Targets = {{At(CVector3D(0, 0, 0)), support}};
    // The complement of the start index addresses the elbow's middle point. It is negative for
    // every ordinary index, zero included: 0 gives -1 and 2 gives -3, so it cannot be confused
    // with a section of the run.
    TSection* middle = run->GetSection(~i);
    ASSERT_NE(middle, nullptr);

    // The middle point the click makes current carries the support, so the
    // support is what gets selected.
    const auto supportSelected = [&] {
        const auto& selected = Listed(document.GetSelectedElements());
        return std::find(selected.begin(), selected.end(), support) != selected.end();
    };
    hosted.EditMode = 6;
    EXPECT_TRUE(hosted.PickAt(0, At(CVector3D(0, 0, 0))));
    EXPECT_EQ(document.GetCurrentSection(), middle);
    EXPECT_TRUE(supportSelected());
    // The support is attached to the start section only, so the lookup from the middle point has
    // to fall back to the start.
    EXPECT_EQ(document.FindSectionSupport(middle), support);
    for (int mode : {1, 2}) {
        document.ClearSelection();
        hosted.EditMode = mode;
        EXPECT_TRUE(hosted.PickAt(0, At(CVector3D(0, 0, 0))));
        EXPECT_EQ(document.GetCurrentSegment(), elbow) << mode;
        EXPECT_EQ(document.GetCurrentSection(), middle) << mode;
        EXPECT_TRUE(supportSelected()) << mode;
    }
    // A support of the middle point's own comes before the one where the elbow starts.
    auto* own = new TSlideOpor();
    middle->AttachElement(own);
    EXPECT_EQ(document.FindSectionSupport(middle), own);
    document.ClearSelection();
    document.SelectAt(elbow, ~i, 4);
    EXPECT_EQ(Listed(document.GetSelectedElements()), std::vector<TElement*>{own});
    // The elbow's middle is a candidate of its own nearest section.
    CVector3D mid;
    run->GetSectionCoords(~i, mid);
    EXPECT_EQ(hosted.NearestSectionOfSegment(elbow, At(mid)), middle);
}

// The corner given first decides the rule: dragged left to right only what lies wholly inside is
// taken, dragged right to left also what crosses the edge. Sections 1 at (120, 20) and 2 at (220,
// 20) are inside the box; sections 0 at (20, 20) and 3 at (220, 120) are outside.
TEST_F(PickingTest, RectanglesTakeWhatLiesInsideOrAlsoWhatCrossesByTheDragDirection)
{
    hosted.EditMode = 1;
    // From (100, 10) to (230, 60): segment 1 lies inside, segments 0 and 2 cross.
    const TWindowPoint left = MakeWindowPoint(100, 10), right = MakeWindowPoint(230, 60);
    EXPECT_TRUE(hosted.PickInBox(0, left, right));
    EXPECT_EQ(Listed(document.GetSelectedSegments()), (std::vector<TSegment*>{segment[1]}));
    EXPECT_TRUE(document.IsRunSelected(run));
    document.ClearSelection();
    EXPECT_TRUE(hosted.PickInBox(0, right, left));
    EXPECT_EQ(Listed(document.GetSelectedSegments()), (std::vector<TSegment*>{segment[0], segment[1], segment[2]}));
    // Ctrl takes off what is selected; nothing changed answers false.
    EXPECT_TRUE(hosted.PickInBox(KeyCtrl, left, right));
    EXPECT_EQ(Listed(document.GetSelectedSegments()), (std::vector<TSegment*>{segment[0], segment[2]}));
    EXPECT_FALSE(hosted.PickInBox(0, MakeWindowPoint(150, 150), MakeWindowPoint(190, 190)));

    // Runs: a window needs all visible segments of the run inside.
    hosted.EditMode = 2;
    document.ClearSelection();
    // Only segment 1 of the three is inside, which is not enough for the run.
    EXPECT_FALSE(hosted.PickInBox(0, left, right));
    EXPECT_TRUE(hosted.PickInBox(0, MakeWindowPoint(10, 10), MakeWindowPoint(230, 130)));
    EXPECT_TRUE(document.IsRunSelected(run));
    // Sections in a window.
    hosted.EditMode = 6;
    document.ClearSelection();
    EXPECT_TRUE(hosted.PickInBox(0, left, right));
    EXPECT_EQ(Listed(document.GetSelectedSections()), (std::vector<TSection*>{run->GetSection(1), run->GetSection(2)}));
    // Measuring has no rectangle.
    hosted.EditMode = 5;
    EXPECT_FALSE(hosted.PickInBox(0, left, right));
}

// In mode 4 one rectangle fills both the element list and the segment list. The support sits at
// section 1, window (120, 20), inside the box, and the same rectangle with Ctrl takes it off
// again.
TEST_F(PickingTest, ARectangleInElementEditingTakesSupportsButNotForces)
{
    auto* support = new TSlideOpor();
    run->GetSection(1)->AttachElement(support);
    run->RebuildSegmentList();
    hosted.EditMode = 4;
    EXPECT_TRUE(hosted.PickInBox(0, MakeWindowPoint(100, 10), MakeWindowPoint(230, 60)));
    EXPECT_TRUE(document.GetSelectedElements().Contains(support));
    EXPECT_TRUE(document.GetSelectedSegments().Contains(segment[1]));
    EXPECT_TRUE(hosted.PickInBox(KeyCtrl, MakeWindowPoint(100, 10), MakeWindowPoint(230, 60)));
    EXPECT_FALSE(document.GetSelectedElements().Contains(support));
}

TEST_F(PickingTest, MeasuringReportsTheDistanceInTheLengthUnitAndStartsAgainAtTheThirdClick)
{
    // The unit groups are global and the loop below overwrites the current length unit, so they
    // are initialised here and again at the end.
    InitPipelineUnitGroups();
    CUnitGroup& lengths = PipelineUnitGroups[0];
    const int kept = lengths.GetCurrent();
    hosted.Targets.push_back({At(CVector3D(2000, 1000, 0)), run->GetSection(3)});
    hosted.Targets.push_back({At(CVector3D(0, 0, 0)), run->GetSection(0)});
    hosted.EditMode = 1;
    hosted.SetEditMode(5);
    // Lengths are divided by the factor: the distance over 2000 and 1000 is 2236.07, so 1000 gives
    // 2.2361 and 0.1 gives 22361. The number of decimals is one plus the truncated log10 of the
    // factor: 1 for 1, 4 for 1000, 0 for 0.1. Values are padded to three characters, which shows
    // only for the lone 0 of the last row.
    struct TCase {
        float Factor;
        const char* Distance;
    } cases[] = {
        {1.0f, " L = 2236.1 u; DeltaX = 2000.0 u; DeltaY = 1000.0 u; DeltaZ = 0.0 u"},
        {1000.0f, " L = 2.2361 u; DeltaX = 2.0000 u; DeltaY = 1.0000 u; DeltaZ = 0.0000 u"},
        // log10 of 0.5 truncates toward zero: still one decimal.
        {0.5f, " L = 4472.1 u; DeltaX = 4000.0 u; DeltaY = 2000.0 u; DeltaZ = 0.0 u"},
        {0.1f, " L = 22361 u; DeltaX = 20000 u; DeltaY = 10000 u; DeltaZ =   0 u"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Factor);
        lengths.SetUnit(kept, c.Factor, "u");
        // From the second row on this is the third click after a finished pair. It starts a new
        // measurement and the message list holds just one entry again.
        hosted.PickAt(0, At(CVector3D(0, 0, 0)));
        ASSERT_EQ(shell.Messages.size(), 1u);
        EXPECT_TEXT_EQ(shell.Messages[0], "Измерение расстояния. Выбрана первая точка.");
        EXPECT_TEXT_EQ(shell.Panels[1], "Измерение расстояния. Выбрана первая точка.");
        hosted.PickAt(0, At(CVector3D(2000, 1000, 0)));
        ASSERT_EQ(shell.Messages.size(), 2u);
        EXPECT_EQ(shell.Messages[0], c.Distance);
        // The plan angle is the arctangent of 1000 / 2000, 26.57 degrees; with no difference in z
        // the profile angle is zero. Neither depends on the unit.
        EXPECT_TEXT_EQ(shell.Messages[1], "Полярный угол (в плане) = 26.6 град, Азимутальный угол (в профиле) = 0.0 град");
        EXPECT_EQ(shell.Panels[1], "");
        // The document's section list holds the points, not selected.
        EXPECT_EQ(Listed(document.GetSelectedSections()),
                  (std::vector<TSection*>{run->GetSection(0), run->GetSection(3)}));
        // Being in the document's section list and carrying the selected flag are separate here:
        // measuring uses the list alone.
        EXPECT_FALSE(run->GetSection(0)->IsSelected());
        EXPECT_FALSE(run->GetSection(3)->IsSelected());
    }
    // A model edit that clears the selection forgets the first point too.
    hosted.PickAt(0, At(CVector3D(0, 0, 0)));
    document.ClearSelection();
    hosted.PickAt(0, At(CVector3D(2000, 1000, 0)));
    ASSERT_EQ(shell.Messages.size(), 1u);
    EXPECT_TEXT_EQ(shell.Messages[0], "Измерение расстояния. Выбрана первая точка.");
    EXPECT_EQ(Listed(document.GetSelectedSections()), (std::vector<TSection*>{run->GetSection(3)}));
    // This completes the pair begun by the click before, so the next click counts as a first
    // point.
    hosted.PickAt(0, At(CVector3D(0, 0, 0)));
    // Two clicks on one point: no length and no angles.
    lengths.SetUnit(kept, 1.0f, "u");
    hosted.PickAt(0, At(CVector3D(2000, 1000, 0)));
    hosted.PickAt(0, At(CVector3D(2000, 1000, 0)));
    EXPECT_EQ(shell.Messages[0], " L = 0.0 u; DeltaX = 0.0 u; DeltaY = 0.0 u; DeltaZ = 0.0 u");
    EXPECT_TEXT_EQ(shell.Messages[1], "Полярный угол (в плане) = 0.0 град, Азимутальный угол (в профиле) = 0.0 град");
    InitPipelineUnitGroups();
}

// The source and the targets differ in all four values set here, so each value that goes over, or
// wrongly stays behind, can be told apart. The file saved before the copies is the reference for
// the undo at the end.
TEST_F(PickingTest, CopyingPropertiesTakesOnlyTheCheckedValuesAndIsUndoneWhole)
{
    auto* source = dynamic_cast<TPipe*>(segment[0]);
    auto* clicked = dynamic_cast<TPipe*>(segment[1]);
    auto* boxed = dynamic_cast<TPipe*>(segment[2]);
    source->Dh = 325.0f;
    source->S = 9.0f;
    source->Ex = 2.1e5f;
    source->Loads[0].P = 4.0f;
    for (TPipe* pipe : {clicked, boxed}) {
        pipe->Dh = 159.0f;
        pipe->S = 6.0f;
        pipe->Ex = 1.9e5f;
        pipe->Loads[0].P = 1.0f;
    }
    const std::string folder = testing::TempDir();
    const std::string before = folder + "/copy-before.kep", after = folder + "/copy-after.kep";
    ASSERT_TRUE(document.SaveFile(before.c_str()));
    document.SelectSegment(source);
    hosted.EditMode = 3;
    // The copy dialog leaves given only what the user checked.
    CopyTemplates.ClearAll();
    // Copying a quantity from the source into the pattern is what makes it count as checked.
    auto check = [&](std::uint32_t id) { FindQuantityInfo(id)->CopyToPattern(source); };

    // Nothing checked: nothing changes and no undo step is kept.
    hosted.PickAt(0, At(CVector3D(1500, 0, 0)));
    EXPECT_EQ(clicked->Dh, 159.0f);
    EXPECT_EQ(document.GetUndoList().GetCount(), 0);

    check(1131); // "Наружный диаметр" alone
    EXPECT_TRUE(hosted.PickAt(0, At(CVector3D(1500, 0, 0))));
    EXPECT_EQ(clicked->Dh, 325.0f);
    EXPECT_EQ(clicked->S, 6.0f);
    EXPECT_EQ(clicked->Ex, 1.9e5f);
    EXPECT_EQ(clicked->Loads[0].P, 1.0f);
    EXPECT_TRUE(document.GetSelectedSegments().Contains(clicked));
    EXPECT_EQ(document.GetUndoList().GetCount(), 1);

    // The templates keep what was checked earlier. Without clearing them the diameter would go
    // into the rectangle together with the wall.
    CopyTemplates.ClearAll();
    check(1132); // the wall alone, into the rectangle
    // Only segment 2 lies wholly in this box; segment 1 starts at x = 120 and just crosses it. The
    // wall of 9 shows that the first pipe is still the source, although the clicked pipe, with a
    // wall of 6, has joined the selection.
    EXPECT_TRUE(hosted.PickInBox(0, MakeWindowPoint(150, 10), MakeWindowPoint(230, 130)));
    EXPECT_EQ(boxed->S, 9.0f);
    EXPECT_EQ(boxed->Dh, 159.0f);
    EXPECT_EQ(boxed->Ex, 1.9e5f);
    EXPECT_EQ(boxed->Loads[0].P, 1.0f);
    EXPECT_EQ(document.GetUndoList().GetCount(), 2);
    CopyTemplates.ClearAll();
    document.Undo();
    document.Undo();
    ASSERT_TRUE(document.SaveFile(after.c_str()));
    // Comparing whole files also catches a change in a field that the checks above do not name.
    EXPECT_EQ(FileBytes(before), FileBytes(after));
    // The saves write their listings beside the files.
    for (const char* name : {"/copy-before.kep", "/copy-after.kep", "/copy-before.outp", "/copy-after.outp"})
        std::filesystem::remove(folder + name);
}

TEST_F(PickingTest, ValueMarksFlipAtEverySectionNearTheClick)
{
    hosted.FResultChoice.Kind = 1;
    // The marks have to be sized to the run's sections before they are read or flipped.
    hosted.ResizePointMarks();
    // Sections 10 pixels apart: a click 5 and 3 pixels off sections 1 and 2
    // reaches both and neither of the others.
    PlanCamera(0.01f, 20.0f, 20.0f);
    // The click is at (35, 17), between section 1 at (30, 20) and section 2 at (40, 20). Section 0
    // is 15 pixels off in x and section 3 is 13 off in y.
    const TWindowPoint click = Shifted(CVector3D(1500, 0, 0), 0, -3);
    std::vector<TSection*> near;
    EXPECT_EQ(hosted.SectionsNear(click, 0.0f, near), 2);
    EXPECT_TRUE(hosted.LeftButtonUp(0, click));
    EXPECT_EQ(hosted.PointMarksOf(0).At(1), 1);
    EXPECT_EQ(hosted.PointMarksOf(0).At(2), 1);
    EXPECT_EQ(hosted.PointMarksOf(0).At(0), 0);
    hosted.LeftButtonUp(0, click);
    EXPECT_EQ(hosted.PointMarksOf(0).At(1), 0);
    // Off the result display a release is the base's own.
    hosted.FResultChoice.Kind = 0;
    // The marks are at 0 here, so a flip on this release would show as 1.
    hosted.LeftButtonUp(0, click);
    EXPECT_EQ(hosted.PointMarksOf(0).At(1), 0);
}

// The one click at (220, 20) meets section 2 in every row, and section 3 only when the deformed
// shape counts: its y becomes 1000 + 2 x (-500) = 0. Undeformed it is 100 pixels away.
TEST_F(PickingTest, ValueMarksFollowTheDeformedShapeExceptForSupportLoadsAndSprings)
{
    hosted.FResultChoice.Kind = 1;
    hosted.ResizePointMarks();
    // Section 3 at (220, 120) is drawn displaced by 2 x (0, -500): at (220, 20).
    auto* results = new TDisplacementFake(&document, &document);
    results->SetDisplacement(0, 3, CVector3D(0, -500, 0));
    // The view takes ownership of the results here, so the raw pointer is not deleted by the test.
    hosted.FResults.reset(results);
    hosted.DeformScale = 2.0f;
    const TWindowPoint click = At(CVector3D(2000, 0, 0));
    struct TCase {
        int PassKind;
        bool ShowDef;
        std::uint8_t Third, Second;
    } cases[] = {
        {1, true, 1, 1},   // the displaced section 3 and section 2 beneath it
        {5, true, 0, 1},   // support loads sit on the undeformed shape
        {7, true, 0, 1},
        {1, false, 0, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.PassKind);
        // Sizing again also sets the marks back to 0. Otherwise the second row would flip section
        // 2 from 1 to 0.
        hosted.ResizePointMarks();
        hosted.FPassKind = c.PassKind;
        hosted.FShowDef = c.ShowDef;
        EXPECT_TRUE(hosted.ToggleValueMarksAt(click));
        EXPECT_EQ(hosted.PointMarksOf(0).At(3), c.Third);
        EXPECT_EQ(hosted.PointMarksOf(0).At(2), c.Second);
    }
}

TEST_F(PickingTest, ARectangleCopiesEverySupportValueAndANoToDroppingResultsKeepsAll)
{
    auto* source = new TSlideOpor();
    auto* boxed = new TSlideOpor();
    source->Ktr1 = 0.5f;
    source->Ktr2 = 0.6f;
    run->GetSection(1)->AttachElement(source); // window (120, 20)
    run->GetSection(2)->AttachElement(boxed);  // window (220, 20)
    run->RebuildSegmentList();
    auto* pipe = dynamic_cast<TPipe*>(segment[0]);
    auto* clicked = dynamic_cast<TPipe*>(segment[1]);
    pipe->Dh = 325.0f;
    clicked->Dh = 159.0f;
    hosted.EditMode = 3;
    CopyTemplates.ClearAll();
    FindQuantityInfo(1131)->CopyToPattern(pipe); // "Наружный диаметр" checked
    // Building the model may have marked the document as modified; cleared here, the flag can show
    // that a refused copy changed nothing.
    document.SetModified(false);

    TResStac statics("/nonexistent/none", &document);
    StaticResults = &statics;
    // The deleter sets the global back to null on leaving the test. Being declared after statics,
    // it runs before statics is destroyed, so the global never points to a dead object.
    const std::unique_ptr<TResStac*, void (*)(TResStac**)> restore(&StaticResults, [](TResStac** p) { *p = nullptr; });
    // The question count is cumulative over the test. The boxed support is never given friction
    // values here, so 0.3 is what it was created with.
    const auto expectUnchanged = [&](std::size_t questions) {
        EXPECT_EQ(shell.Questions.size(), questions);
        EXPECT_EQ(clicked->Dh, 159.0f);
        EXPECT_EQ(boxed->Ktr1, 0.3f);
        EXPECT_EQ(boxed->Ktr2, 0.3f);
        EXPECT_EQ(document.GetUndoList().GetCount(), 0);
        EXPECT_FALSE(document.IsModified());
        EXPECT_EQ(StaticResults, &statics);
    };
    // "Нет" to dropping the results: a click copies nothing...
    document.SelectSegment(pipe);
    shell.Answers.push_back(IDNO);
    hosted.PickAt(0, At(CVector3D(1500, 0, 0)));
    expectUnchanged(1);
    // ...and a rectangle from a support stops before its first change.
    document.ClearSelection();
    document.SelectElement(source);
    shell.Answers.push_back(IDNO);
    // The rectangle answers true even though the refusal left everything unchanged, so its result
    // does not tell whether something was copied. The source support at x = 120 is outside the
    // box.
    EXPECT_TRUE(hosted.PickInBox(0, MakeWindowPoint(150, 10), MakeWindowPoint(230, 130)));
    expectUnchanged(2);

    // Without results every value the support gives goes over, checked or
    // not, as one undo step.
    StaticResults = nullptr;
    CopyTemplates.ClearAll();
    EXPECT_TRUE(hosted.PickInBox(0, MakeWindowPoint(150, 10), MakeWindowPoint(230, 130)));
    EXPECT_EQ(boxed->Ktr1, 0.5f);
    EXPECT_EQ(boxed->Ktr2, 0.6f);
    EXPECT_TRUE(document.GetSelectedElements().Contains(boxed));
    EXPECT_EQ(document.GetUndoList().GetCount(), 1);
    // A single undo has to bring back both values, since the rectangle is one step.
    document.Undo();
    EXPECT_EQ(boxed->Ktr1, 0.3f);
    EXPECT_EQ(boxed->Ktr2, 0.3f);
}
