#include <algorithm>

#include "CommandDialogs.h"
#include "Cp1251Assert.h"
#include "Flanc.h"
#include "InteractionFixture.h"
#include "OffscreenViewHost.h"
#include "TestApplication.h"
#include "TextError.h"

namespace {
struct TModeCase {
    int From;
    bool Group;
    int To;
    int Cursor;
    int MouseMode;
    bool Cleared;
};
}  // namespace

TEST_F(InteractionTest, EditModesSetCursorMouseModeAndClearTheSelectionWhereTheyMust)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {CVector3D(1000, 0, 0), CVector3D(0, 1000, 0)});
    const TModeCase cases[] = {
        {1, true, 1, 10, 6, false},         // the same group selection goes on
        {2, true, 1, 10, 6, true},          // another mode's group selection goes
        {1, false, 2, 10, 5, true},         // a single pick never keeps it
        {0, false, 4, 10, 5, false},        // element editing keeps what is there
        {1, true, 6, 10, 6, true},
        {6, true, 6, 10, 6, false},
        {1, false, 5, 14, 5, true},         // measuring always picks single points
        {4, false, 0, CursorArrow, 0, true},
        {0, false, 0, CursorArrow, 0, false},
        {1, false, 9, CursorArrow, 0, false},  // grid edits: their commands set the rest
    };
    for (const TModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From << " -> " << c.To << " group " << c.Group);
        hosted.GroupSelection = c.Group;
        hosted.EditMode = c.From;
        hosted.MouseMode = c.From == 0 || c.From > 6 ? 0 : (c.From == 5 ? 5 : (c.Group ? 6 : 5));
        document.SelectAt(run->GetSegments()[0], 0, 4);
        shell.InputPages.clear();
        hosted.SetEditMode(c.To);
        EXPECT_EQ(hosted.GetEditMode(), c.To);
        EXPECT_EQ(hosted.GetPrevEditMode(), c.From);
        EXPECT_EQ(host.Cursor, c.Cursor);
        EXPECT_EQ(hosted.GetMouseMode(), c.MouseMode);
        EXPECT_EQ(document.GetSelectedSegments().IsEmpty(), c.Cleared);
        ASSERT_EQ(shell.InputPages.size(), 1u);
        EXPECT_EQ(shell.InputPages[0], c.To != 5);  // measuring hides the input pages
    }
}

TEST_F(InteractionTest, CopyPropertiesModeAsksForTheFilterExceptOnAFlangeJoint)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {CVector3D(1000, 0, 0), CVector3D(0, 1000, 0)});
    hosted.SetEditMode(4);
    document.SelectSegment(run->GetSegments()[0]);
    // Cancelled: the mode stays, and the previous mode is that same mode.
    hosted.SetEditMode(3);
    EXPECT_EQ(hosted.GetEditMode(), 4);
    EXPECT_EQ(hosted.GetPrevEditMode(), 4);
    ASSERT_EQ(dialogs.CopyShown.size(), 1u);
    EXPECT_EQ(dialogs.CopyShown[0], run->GetSegments()[0]);
    dialogs.CopyOk = true;
    hosted.SetEditMode(3);
    EXPECT_EQ(hosted.GetEditMode(), 3);
    EXPECT_EQ(host.Cursor, 13);

    // A flange joint has nothing to choose.
    hosted.SetEditMode(4);
    document.ClearSelection();
    auto* flange = new TFlanc();
    run->GetSection(1)->AttachElement(flange);
    document.SelectElement(flange);
    dialogs.CopyOk = false;
    dialogs.CopyShown.clear();
    hosted.SetEditMode(3);
    EXPECT_TRUE(dialogs.CopyShown.empty());
    EXPECT_EQ(hosted.GetEditMode(), 3);
}

namespace {
void ExpectBox(const TOpenGLView& view, const CVector3D& low, const CVector3D& high)
{
    ExpectNear(low, view.BoundsMin);
    ExpectNear(high, view.BoundsMax);
}
}  // namespace

TEST_F(InteractionTest, BoundsHoldTheModelAndTheDeformedShapeAsShown)
{
    LRun({[] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); }});
    hosted.ComputeBounds();
    ExpectBox(hosted, CVector3D(0, 0, 0), CVector3D(2000, 2000, 0));

    // The last result point moves by (100, 200, 300); the scale doubles it.
    auto* results = new TDisplacementFake(&document, &document);
    results->SetDisplacement(0, 4, CVector3D(100, 200, 300), 0.5f);
    hosted.FResults.reset(results);
    hosted.DeformScale = 2.0f;
    hosted.FResultChoice.Kind = 1;
    struct TCase {
        bool ShowSrc;
        int Quantity, Component;
        CVector3D High;
    } cases[] = {
        {false, 1646, 0, CVector3D(2200, 2400, 600)},  // the deformed shape alone
        {true, 1646, 0, CVector3D(2200, 2400, 600)},
        {false, 1643, 2, CVector3D(2000, 2400, 0)},   // only the shown Y displacement
        {false, 1643, 4, CVector3D(2000, 2000, 0)},   // a rotation deforms nothing
        {false, 1650, 3, CVector3D(2000, 2000, 600)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Quantity << " component " << c.Component << " src " << c.ShowSrc);
        hosted.FShowSrc = c.ShowSrc;
        hosted.FQuantity = c.Quantity;
        hosted.FDisplParam = c.Component;
        hosted.ComputeBounds();
        ExpectBox(hosted, CVector3D(0, 0, 0), c.High);
    }
    // With both shapes shown the box keeps the undeformed corner the
    // deformed one has left: here the last point stays in it.
    results->SetDisplacement(0, 0, CVector3D(-50, 0, 0));
    hosted.FQuantity = 1646;
    hosted.FShowSrc = true;
    hosted.ComputeBounds();
    ExpectBox(hosted, CVector3D(-100, 0, 0), CVector3D(2200, 2400, 600));
    hosted.FShowSrc = false;
    hosted.FShowDef = false;  // undeformed display: the model alone
    hosted.ComputeBounds();
    ExpectBox(hosted, CVector3D(0, 0, 0), CVector3D(2000, 2000, 0));
}

TEST_F(InteractionTest, TheSourceShownAsBodiesTakesItsExtentFromTheSceneAlone)
{
    AddRun(1, 2, CVector3D(), {CVector3D(1000, 0, 0), CVector3D(0, 1000, 0)});
    Scene().Build();
    hosted.FShowThick = true;
    hosted.RenderStyle = 2;
    hosted.ComputeBounds();
    const CVector3D low = hosted.BoundsMin, high = hosted.BoundsMax;
    hosted.BoundsFromScene(Scene());
    ExpectNear(hosted.BoundsMin, low);
    ExpectNear(hosted.BoundsMax, high);
    EXPECT_LT(low.y, -40.0f);  // the pipe's radius, not its axis
    // Drawn as lines the points are the sections'.
    hosted.RenderStyle = 0;
    hosted.ComputeBounds();
    ExpectNear(CVector3D(0, 0, 0), hosted.BoundsMin);
}

TEST_F(InteractionTest, BoundsOfAHiddenSegmentAndOfAViewThatIsNotShown)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {CVector3D(1000, 0, 0), CVector3D(0, 1000, 0)});
    run->GetSegments()[1]->SetVisible(false);
    hosted.ComputeBounds();
    ExpectBox(hosted, CVector3D(0, 0, 0), CVector3D(1000, 0, 0));
    // Without a window nothing is computed.
    view.BoundsMin = CVector3D(7, 7, 7);
    view.ComputeBounds();
    ExpectNear(CVector3D(7, 7, 7), view.BoundsMin);
}

TEST_F(InteractionTest, FramingARunANodeAndTheSelectedSection)
{
    TSuperElement* first = AddRun(1, 2, CVector3D(), {CVector3D(1000, 0, 0)});
    TSuperElement* second = AddRun(2, 3, CVector3D(1000, 0, 0), {CVector3D(0, 3000, 0)});
    hosted.FitToRun(second);
    // The run fills the window's height with the margin of the fit.
    const TWindowPoint low = At(CVector3D(1000, 0, 0)), high = At(CVector3D(1000, 3000, 0));
    EXPECT_EQ(WindowPointX(low), 100);
    EXPECT_NEAR(WindowPointY(high) - WindowPointY(low), 200 / 1.2, 1.0);

    // The section selected last is centred.
    document.SelectSection(first->GetSection(0));
    document.SelectSection(second->GetSection(1));
    hosted.CentreOnSelectedSection();
    EXPECT_EQ(At(CVector3D(1000, 3000, 0)), MakeWindowPoint(100, 100));

    // A node where no run starts or ends is not found; node 2 frames both runs.
    dialogs.NumberOk = true;
    dialogs.Number = 7;
    const float scale = hosted.Camera.Scale;
    hosted.ShowNode();
    ASSERT_EQ(shell.Questions.size(), 1u);
    EXPECT_TEXT_EQ(shell.Questions[0], "Узел 7 не найден!");
    EXPECT_FLOAT_EQ(hosted.Camera.Scale, scale);
    ASSERT_EQ(dialogs.NumberShown.size(), 1u);
    EXPECT_EQ(dialogs.NumberShown[0].EditN, 1);
    // Asked without the document: a number in use is no question here.
    EXPECT_EQ(dialogs.NumberShown[0].Document, nullptr);
    dialogs.Number = 2;
    hosted.ShowNode();
    ExpectBox(hosted, CVector3D(0, 0, 0), CVector3D(1000, 3000, 0));
    // A hidden run at the node leaves the view as it is.
    first->SetVisible(false);
    for (TSegment* segment : first->GetSegments())
        segment->SetVisible(false);
    hosted.Camera.Scale = 1.0f;
    hosted.ShowNode();
    EXPECT_FLOAT_EQ(hosted.Camera.Scale, 1.0f);
}

// «Поиск участка» frames the run it finds in the active project view.
TEST_F(InteractionTest, TheRunSearchFramesTheFoundRun)
{
    struct TNodesDialog : TCommandDialogs {
        bool ExecuteFindSEDialog(TFindSEDlgData& dialog) override
        {
            dialog.EditNAU = 2;
            dialog.EditKOU = 3;
            return true;
        }
    } nodes;
    SetCommandDialogs(&nodes);
    AddRun(1, 2, CVector3D(), {CVector3D(1000, 0, 0)});
    TSuperElement* second = AddRun(2, 3, CVector3D(1000, 0, 0), {CVector3D(0, 3000, 0)});
    shell.ActiveView = &hosted;
    document.FindRunByNodes();
    SetCommandDialogs(nullptr);
    ASSERT_EQ(document.GetSelectedSegments().GetCount(), 1);
    EXPECT_EQ(document.GetSelectedSegments().First(), second->GetSegments()[0]);
    ExpectBox(hosted, CVector3D(1000, 0, 0), CVector3D(1000, 3000, 0));
    const TWindowPoint low = At(CVector3D(1000, 0, 0)), high = At(CVector3D(1000, 3000, 0));
    EXPECT_EQ(WindowPointX(low), 100);
    EXPECT_NEAR(WindowPointY(high) - WindowPointY(low), 200 / 1.2, 1.0);
}

// The shown node carries a white arrow on the picture until the next redraw.
TEST_F(InteractionTest, AShownNodeIsMarkedByAWhiteArrowUntilTheNextRedraw)
{
    TestApplication();
    TOffscreenViewHost screen;
    TPipelineView shown(&screen);
    shown.SetPipeline(&document);
    shown.Document = &document;
    shown.InitContext();
    ASSERT_TRUE(shown.HasContext());
    shown.CaptionsShown = false;
    shown.ResizeView(300, 240);
    shown.SetTopColor(0x000000);
    shown.SetBottomColor(0x000000);
    shown.SetGradient(false);
    shown.RenderStyle = 0;
    AddRun(1, 2, CVector3D(), {CVector3D(1000, 0, 0)});
    AddRun(2, 3, CVector3D(1000, 0, 0), {CVector3D(1000, 0, 0)});
    dialogs.NumberOk = true;
    dialogs.Number = 2;
    shown.ShowNode();
    const TWindowPoint p = shown.Camera.ToWindow(CVector3D(1000, 0, 0), false);
    const int x = WindowPointX(p), y = WindowPointY(p);
    EXPECT_EQ(0xFFFFFFu, screen.ShownPixel(x, y - 30));  // the shaft
    EXPECT_EQ(0xFFFFFFu, screen.ShownPixel(x, y - 10));  // the head
    EXPECT_EQ(0x000000u, screen.ShownPixel(x + 9, y - 35));
    shown.Redraw();
    EXPECT_EQ(0x000000u, screen.ShownPixel(x, y - 30));
}
