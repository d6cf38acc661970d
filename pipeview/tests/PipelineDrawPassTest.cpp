// The drawing pass of the pipeline view: what one drawing decides to show,
// the animation frames, the value marks, the diagram-size dialog, the
// document notices and the copy of another view.
#include <string>
#include <vector>

#include "Colors.h"
#include "Cp1251Assert.h"
#include "EditionSettings.h"
#include "OffscreenViewHost.h"
#include "PipelineViewFixture.h"
#include "ProgramSettings.h"
#include "ResultContainer.h"
#include "TextError.h"
#include "UnitTables.h"
#include "ViewDialogs.h"

namespace {

// Counts what the notices ask of the view instead of drawing it.
class TCountingView : public TPipelineView {
public:
    using TPipelineView::TPipelineView;
    // Redraw and ViewAll end here: neither reaches the base class, so a view built without a host
    // can take notices, and a test reads the counters instead of a picture.
    void Redraw() override { ++Redraws; }
    void ViewAll() override { ++Fits; }
    void SetDisplayQuantity(int quantity, bool redraw) override
    {
        // The quantity is recorded before the base class handles it, so the list keeps the order
        // of the calls. The call is still forwarded because the tests also check state that the
        // real method works on; a redraw it asks for through the virtual Redraw is counted as
        // well.
        Quantities.push_back(quantity);
        TPipelineView::SetDisplayQuantity(quantity, redraw);
    }
    int Redraws = 0;
    int Fits = 0;
    std::vector<int> Quantities;
};

}  // namespace

class PipelineDrawPassTest : public PipelineViewTest {
protected:
    void SetUp() override
    {
        PipelineViewTest::SetUp();
        InitPipelineUnitGroups();
        // EditionMode is a program-wide global, so its value is kept for TearDown. These tests
        // need 0: with 1 a document notice stops after taking the background colours.
        savedEdition = EditionMode;
        EditionMode = 0;
        drawn.SetPipeline(&document);
        drawn.InitContext();
        ASSERT_TRUE(drawn.HasContext());
        drawn.CaptionsShown = false;
        // Top and bottom get the same colour, which leaves no gradient, and its three channels are
        // equal, so a background pixel reads 0x808080 in either byte order.
        drawn.SetTopColor(0x808080);
        drawn.SetBottomColor(0x808080);
        // The middle of this window is (100, 80), the camera position used by the test that probes
        // single pixels.
        drawn.ResizeView(200, 160);
    }
    void TearDown() override
    {
        EditionMode = savedEdition;
        // The dialog hook is global too, and a test may install a lambda that refers to its own
        // local variables. It has to be gone before the next test runs.
        GetViewDialogs().AskValueFrom = nullptr;
        PipelineViewTest::TearDown();
    }
    // A result shown without reading one: the pass decides on the fields.
    void Choose(int kind, int quantity)
    {
        // The container is made on the first call and kept by later ones, so a loop over many
        // choices works on one set of results. The point marks are sized right after it, before
        // anything is drawn.
        if (drawn.FResults == nullptr) {
            drawn.FResults = std::make_unique<TResultContainer>(&document, &document);
            drawn.ResizePointMarks();
        }
        drawn.FResultChoice.Kind = kind;
        drawn.FQuantity = quantity;
    }
    // Whether a pixel within one of the window position of a model point
    // shows the packed colour: a one-pixel line may fall either side.
    bool ShownNear(const CVector3D& point, uint32_t packed) const
    {
        // ToWindow gives the position of the point in the window; the loops then try the 3 by 3
        // pixels around it and stop at the first match.
        const TWindowPoint p = drawn.Camera.ToWindow(point, false);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const uint32_t rgb = host.ShownPixel(WindowPointX(p) + dx, WindowPointY(p) + dy);
                // ShownPixel gives 0x00RRGGBB while the program's colours are packed as
                // 0x00BBGGRR, so red and blue change places before the comparison: a red pixel
                // 0xFF0000 becomes 0x0000FF.
                if ((((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16)) == packed)
                    return true;
            }
        return false;
    }

    int savedEdition = 0;
    // The host must stay declared before the view: the view is built with its address, and members
    // are destroyed in reverse order, so the host outlives the view.
    TOffscreenViewHost host;
    TPipelineView drawn{&host};
};

// Each row sets the options of one drawing and lists what the pass must decide from them. Rows
// that differ in one input show its effect: isolines turn the displacement bodies into diagrams,
// and a force component turns pass kind 6 into 1 and switches the diagrams on.
TEST_F(PipelineDrawPassTest, WhatOnePassShowsByQuantityAndOptions)
{
    AddRun(1, 2, CVector3D(0, 0, 0), {CVector3D(1000, 0, 0)});
    // A value other than 0 lets the Scale column tell a pass that deforms the pipeline (50) from
    // one that draws it where it stands (0).
    drawn.DeformScale = 50.0f;
    struct Row {
        const char* Name;
        int Kind, Quantity, Style;
        bool Epure, Isolines, Collision, ShowDef, ShowSrc;
        int ForceParam;
        bool Solid, Source, Deformed, Values, Epures, LocalAxes;
        int PassKind;
        float Scale;
    };
    // The columns follow the order of Row: name, kind, quantity, style, five switches, force
    // component, then the six expected flags, the pass kind and the scale. The last row keeps a
    // displacement quantity and both diagram switches but has kind 0, and nothing of a result may
    // appear.
    const Row rows[] = {
        // Diagrams of displacements need collisions or isolines; without
        // either they are drawn as bodies.
        {"displacement bodies", 1, 1643, 2, true, false, false, true, false, 0, true, false, true, true, false, false, 2, 50},
        {"displacement diagrams", 1, 1643, 2, true, true, false, true, false, 0, false, false, true, true, true, false, 2, 50},
        {"velocity on lines", 5, 1644, 0, false, true, false, true, true, 0, false, true, true, true, false, false, 3, 50},
        {"accelerations undeformed", 5, 1645, 2, false, true, false, false, true, 0, true, false, false, true, false, false, 4, 0},
        // Forces without a component: one colour and the six values; with one: coloured.
        {"forces, no component", 1, 1648, 2, true, false, false, true, false, 0, false, false, true, true, false, true, 6, 50},
        {"forces, component", 1, 1648, 2, true, false, false, true, false, 3, false, false, true, true, true, true, 1, 50},
        {"stresses", 3, 1646, 2, false, false, false, true, false, 0, true, false, true, true, false, false, 1, 50},
        // Support loads and spring results: the undeformed source pipeline.
        {"support loads", 1, 1647, 2, false, false, false, true, false, 0, true, true, false, false, false, true, 5, 0},
        {"spring results", 1, 1651, 0, false, false, false, true, false, 0, false, true, false, false, false, true, 7, 0},
        {"no result", 0, 1643, 2, true, true, false, true, false, 0, true, false, false, false, false, false, 0, 0},
    };
    for (const Row& r : rows) {
        // The rows share one view, so the options are written again for each row; otherwise a row
        // would inherit settings from the one before it.
        Choose(r.Kind, r.Quantity);
        drawn.RenderStyle = r.Style;
        drawn.FDrawEpure = r.Epure;
        drawn.FIsolineResult = r.Isolines;
        drawn.FShowCollision = r.Collision;
        drawn.FShowDef = r.ShowDef;
        drawn.FShowSrc = r.ShowSrc;
        drawn.FForceParam = r.ForceParam;
        drawn.FResultLCS = false;
        drawn.FForceWCS = false;
        // The FPass fields are results of the drawing, so they can be read once Redraw has
        // returned.
        drawn.Redraw();
        EXPECT_EQ(r.Solid, drawn.FPassSolid) << r.Name;
        EXPECT_EQ(r.Source, drawn.FPassSource) << r.Name;
        EXPECT_EQ(r.Deformed, drawn.FPassDeformed) << r.Name;
        EXPECT_EQ(r.Values, drawn.FPassValues) << r.Name;
        EXPECT_EQ(r.Epures, drawn.FPassEpure) << r.Name;
        EXPECT_EQ(r.LocalAxes, drawn.FPassLocalAxes) << r.Name;
        EXPECT_EQ(r.PassKind, drawn.FPassKind) << r.Name;
        EXPECT_FLOAT_EQ(r.Scale, drawn.FPassScale) << r.Name;
    }
}

TEST_F(PipelineDrawPassTest, DisplacementsWithoutIsolinesTakeTheFixedDeformedColour)
{
    AddRun(1, 2, CVector3D(-80, 0, 0), {CVector3D(160, 0, 0)});
    drawn.Camera.Angles = CVector3D(0, 0, 0);
    drawn.Camera.Position = CVector3D(100, 80, 0);  // the model origin at the window's middle
    // One model unit is one pixel here, so the run of 160 units centred on the origin fits into
    // the window's width of 200.
    drawn.Camera.Scale = 1.0f;
    Choose(1, 1643);
    drawn.RenderStyle = 0;
    drawn.FIsolineResult = false;
    drawn.FShowDef = true;
    // With a zero scale the deformed line lies on the source line, so the point to probe is known
    // without any displacements.
    drawn.DeformScale = 0.0f;
    // The colour table is shared by the whole program. Its entry is put back right after the
    // drawing, as the checks below read the finished picture.
    const uint32_t saved = Colors2D[22];
    Colors2D[22] = 0x0000FF;  // red deformed lines
    drawn.Redraw();
    Colors2D[22] = saved;
    EXPECT_TRUE(ShownNear(CVector3D(0, 0, 0), 0x0000FF));
    // A point 50 units off the line must show the background, which rules out a picture that is
    // red everywhere.
    EXPECT_FALSE(ShownNear(CVector3D(0, 50, 0), 0x0000FF));
    EXPECT_TRUE(ShownNear(CVector3D(0, 50, 0), 0x808080));
}

// The expected values lie evenly on -scale + 2 * scale * frame / (count - 1). Frame 3 of 5 at
// scale 30 gives -30 + 60 * 3 / 4 = 15, and the middle frame of an odd count is the undeformed
// shape.
TEST_F(PipelineDrawPassTest, AnimationFramesRunFromMinusToPlusTheScale)
{
    drawn.DeformScale = 30.0f;
    drawn.AllocateFrames(2);
    EXPECT_FLOAT_EQ(-30.0f, drawn.AnimationFrameScale(0));
    EXPECT_FLOAT_EQ(30.0f, drawn.AnimationFrameScale(1));
    drawn.AllocateFrames(5);
    EXPECT_FLOAT_EQ(-30.0f, drawn.AnimationFrameScale(0));
    EXPECT_FLOAT_EQ(0.0f, drawn.AnimationFrameScale(2));
    EXPECT_FLOAT_EQ(15.0f, drawn.AnimationFrameScale(3));
}

TEST_F(PipelineDrawPassTest, APointMarkAtARunEndMarksThatNodeInEveryRun)
{
    // Run 1 ends at node 2, where run 2 starts and run 3 ends.
    AddRun(1, 2, CVector3D(0, 0, 0), {CVector3D(1000, 0, 0), CVector3D(1000, 0, 0)});
    AddRun(2, 3, CVector3D(2000, 0, 0), {CVector3D(0, 1000, 0)});
    // This run starts at y = -1000 and its leg of 1000 ends at (2000, 0, 0), the place of node 2,
    // so the shared node is its last point rather than its first.
    AddRun(4, 2, CVector3D(2000, -1000, 0), {CVector3D(0, 1000, 0)});
    view.ResizePointMarks();
    // Marks are indexed from 0 to Count() - 1 within a run, so this is the end of run 1 at node 2.
    const int last = view.PointMarksOf(0).Count() - 1;
    view.SetPointMark(0, last, 1);
    EXPECT_EQ(1, view.PointMarksOf(0).At(last));
    EXPECT_EQ(1, view.PointMarksOf(1).At(0));
    EXPECT_EQ(1, view.PointMarksOf(2).At(view.PointMarksOf(2).Count() - 1));
    // The far end of run 2 is node 3; it stays unmarked, so the mark spreads by node and not over
    // a whole run.
    EXPECT_EQ(0, view.PointMarksOf(1).At(view.PointMarksOf(1).Count() - 1));
    // An inner point marks itself alone.
    view.ClearPointMarks();
    view.SetPointMark(0, 1, 1);
    EXPECT_EQ(1, view.PointMarksOf(0).At(1));
    EXPECT_EQ(0, view.PointMarksOf(0).At(0));
    EXPECT_EQ(0, view.PointMarksOf(1).At(0));
    view.SetAllPointMarks();
    for (int r = 0; r < 3; ++r)
        for (int p = 0; p < view.PointMarksOf(r).Count(); ++p)
            EXPECT_EQ(1, view.PointMarksOf(r).At(p)) << r << ' ' << p;
    // With three runs the valid indices are 0 to 2, so 3 and -1 miss on the run, while -1 and last
    // + 1 miss by one on the point.
    for (auto [run, point] : {std::pair{3, 0}, {0, -1}, {0, last + 1}, {-1, 0}})
        EXPECT_THROW_TEXT(view.SetPointMark(run, point, 1), "Нарушение дипазона");
}

TEST_F(PipelineDrawPassTest, TheDiagramSizeDialogStoresOnlyAChangedValue)
{
    TCountingView counted;
    std::string caption;
    std::vector<std::string> offered;
    // This equals the size the view starts with, so the first accepted answer changes nothing.
    float answer = 0.05f;
    bool accept = true;
    GetViewDialogs().AskValueFrom = [&](const char* c, const std::vector<std::string>& values, float& value) {
        caption = c;
        offered = values;
        EXPECT_FLOAT_EQ(counted.FEpureSize, value);
        value = answer;
        return accept;
    };
    EXPECT_FALSE(counted.EditEpureSize());  // unchanged
    EXPECT_EQ(0, counted.Redraws);
    EXPECT_TEXT_EQ("Размер эпюр", caption.c_str());
    EXPECT_EQ((std::vector<std::string>{"0.01", "0.025", "0.05", "0.075", "0.1"}), offered);
    answer = 0.1f;
    accept = false;
    // The dialog has written 0.1 but returned false, so the stored size must still be 0.05.
    EXPECT_FALSE(counted.EditEpureSize());
    EXPECT_FLOAT_EQ(0.05f, counted.FEpureSize);
    accept = true;
    EXPECT_TRUE(counted.EditEpureSize());
    EXPECT_FLOAT_EQ(0.1f, counted.FEpureSize);
    // One redraw over three calls: neither the unchanged nor the refused answer asked for one.
    EXPECT_EQ(1, counted.Redraws);
    // Without the dialog installed nothing changes.
    GetViewDialogs().AskValueFrom = nullptr;
    EXPECT_FALSE(counted.EditEpureSize());
}

// Sends document notices to a counting view. That view shares the document with the drawn view of
// the base class, but has counters in place of a picture.
class PipelineNoticeTest : public PipelineDrawPassTest {
protected:
    void SetUp() override
    {
        PipelineDrawPassTest::SetUp();
        AddRun(1, 2, CVector3D(0, 0, 0), {CVector3D(1000, 0, 0)});
        counted.SetPipeline(&document);
    }
    void Notice(int hint)
    {
        // Counters are cleared before the notice, so the expectations cover that one notice and
        // none of the setup.
        counted.Redraws = counted.Fits = 0;
        counted.Quantities.clear();
        counted.OnDocumentUpdate(hint, 0);
    }
    TCountingView counted;
};

// The hint 0x0030 carries the bit 0x0010, which creates results, together with 0x0020, which drops
// them. Dropping has to win: container and marks go, and the view switches to quantity 1594 with a
// single redraw.
TEST_F(PipelineNoticeTest, DroppedResultsWinOverEveryOtherBit)
{
    Notice(0x0010);
    ASSERT_NE(nullptr, counted.FResults);
    EXPECT_EQ(1, counted.PointMarkRuns());
    counted.FResultChoice = {1, 2, -1, 0};
    counted.FQuantity = 1646;
    Notice(0x0030);
    EXPECT_EQ(nullptr, counted.FResults);
    EXPECT_EQ(0, counted.PointMarkRuns());
    EXPECT_EQ(std::vector<int>{1594}, counted.Quantities);
    EXPECT_EQ(1, counted.Redraws);
    // The choice stays for the next result command.
    EXPECT_EQ(2, counted.FResultChoice.Item);
}

TEST_F(PipelineNoticeTest, NewResultsReplaceTheContainerAndLoseTheValueLabels)
{
    Notice(0x0010);
    ASSERT_EQ(1, counted.PointMarkRuns());
    // Kept for comparing addresses and not to be dereferenced later, since the second notice
    // replaces the container it points to.
    const auto* first = counted.FResults.get();
    counted.SetPointMark(0, 1, 1);
    ASSERT_TRUE(counted.IsPointMarked(0, 1));
    Notice(0x0010);
    ASSERT_NE(nullptr, counted.FResults);
    EXPECT_NE(first, counted.FResults.get());
    EXPECT_FALSE(counted.IsPointMarked(0, 1));
}

// Bits combine within a hint: 0x1101 is 0x1000, 0x0100 and 0x0001. The last one asks for a fit,
// yet that row expects none, because the changed model takes precedence; in 0x0041 and in 0x0001
// alone the fit does happen.
TEST_F(PipelineNoticeTest, RedrawsOnceWhereTheBitsAskForIt)
{
    const struct {
        int Hint, Quantity;
        bool ShowDef, BandsShown;
        int Redraws, Fits;
        std::vector<int> Quantities;
    } rows[] = {
        // The model changed with a redraw asked: recomputed, one redraw, no fit.
        {0x1100, 1597, true, false, 1, 0, {1597}},
        {0x1101, 1597, true, false, 1, 0, {1597}},
        // Displacements without the deformed shape are not read again.
        {0x1000, 1643, false, false, 0, 0, {1643}},
        {0x1040, 1643, false, false, 1, 0, {1643}},
        // A source quantity with the selection bit redraws only with bands shown.
        {0x0041, 1597, true, false, 0, 1, {1597}},
        {0x0040, 1622, true, true, 2, 0, {1622}},
        // Without those bits it is recomputed and redrawn.
        {0x0000, 1597, true, false, 1, 0, {1597}},
        // Velocities: nothing but the fit.
        {0x0001, 1644, true, false, 0, 1, {}},
    };
    for (const auto& r : rows) {
        // The state is set anew for each row because handling a notice may change it, and before
        // Notice, which clears the counters and sends the hint.
        counted.FQuantity = r.Quantity;
        counted.FShowDef = r.ShowDef;
        // Quantities above 1641 get a chosen result: 1643 and 1644 have kind 1, the source
        // quantities 1597 and 1622 kind 0.
        counted.FResultChoice.Kind = r.Quantity > 1641 ? 1 : 0;
        counted.ColorBands.Shown = r.BandsShown ? 1 : 0;
        Notice(r.Hint);
        EXPECT_EQ(r.Redraws, counted.Redraws) << std::hex << r.Hint << ' ' << std::dec << r.Quantity;
        EXPECT_EQ(r.Fits, counted.Fits) << std::hex << r.Hint;
        EXPECT_EQ(r.Quantities, counted.Quantities) << std::hex << r.Hint;
    }
}

TEST_F(PipelineNoticeTest, BackgroundIsTakenByEveryNoticeAndOtherEditionsStopThere)
{
    const uint32_t top = color_background_top, bottom = color_background_bottom;
    const bool gradient = GradientBackground;
    color_background_top = 0x112233;
    color_background_bottom = 0x445566;
    GradientBackground = false;
    EditionMode = 1;
    counted.FQuantity = 1597;
    // These bits would ask for a recomputation, a redraw and a fit in edition 0. In edition 1 the
    // colours are taken over and nothing else happens; even 0x0010 further down creates no
    // results.
    Notice(0x1041);
    EXPECT_EQ(0x112233u, counted.TopColor);
    EXPECT_EQ(0x445566u, counted.BottomColor);
    EXPECT_FALSE(counted.GradientFlag);
    EXPECT_EQ(0, counted.Redraws);
    EXPECT_EQ(0, counted.Fits);
    EXPECT_TRUE(counted.Quantities.empty());
    Notice(0x0010);
    EXPECT_EQ(nullptr, counted.FResults);
    // The globals can be put back at the end because the EXPECT checks above do not leave the
    // test. EditionMode is restored by TearDown.
    color_background_top = top;
    color_background_bottom = bottom;
    GradientBackground = gradient;
}

TEST_F(PipelineNoticeTest, ACopiedViewTakesTheShownStateButKeepsItsOwnDrawingOptions)
{
    Notice(0x0010);
    // Written straight into the array, so that a nonzero mark exists in the source view before the
    // copy.
    counted.PointMarksOf(0).At(1) = 1;
    counted.FEpureSize = 0.075f;
    counted.FDrawEpure = true;
    counted.FResultChoice = {1, 4, -1, 0};
    counted.RenderStyle = 0;
    counted.FShowRazbivka = true;
    counted.FShowThick = true;
    counted.FQuantity = 1646;
    TCountingView copy;
    copy.SetPipeline(&document);
    // Set opposite to the source view, so a copied option would show up as true.
    copy.FShowRazbivka = false;
    copy.FShowThick = false;
    copy.CopyViewFrom(counted);
    EXPECT_FLOAT_EQ(0.075f, copy.FEpureSize);
    EXPECT_TRUE(copy.FDrawEpure);
    EXPECT_EQ(4, copy.FResultChoice.Item);
    EXPECT_EQ(0, copy.RenderStyle);
    EXPECT_FALSE(copy.FShowRazbivka);
    EXPECT_FALSE(copy.FShowThick);
    // The copy holds results of its own, made for it during the copy, and that is why the marks
    // start again from 0.
    ASSERT_NE(nullptr, copy.FResults);
    // A fresh container sets the copied marks back to 0.
    EXPECT_EQ(0, copy.PointMarksOf(0).At(1));
    // The quantity goes through SetDisplayQuantity exactly once, so the copy computes its own
    // values for it.
    EXPECT_EQ(std::vector<int>{1646}, copy.Quantities);
}
