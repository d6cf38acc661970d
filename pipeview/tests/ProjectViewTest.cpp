// The project view: which code answers each call, by the edition at that
// call and by whether the FE part holds a model.
#include <algorithm>
#include <string>
#include <vector>

#include "EditionSettings.h"
#include "GModelDoc.h"
#include "GObjects.h"
#include "GridDoc.h"
#include "GridScene.h"
#include "OffscreenViewHost.h"
#include "PipelineViewFixture.h"
#include "ProgramSettings.h"
#include "ProjectView.h"

namespace {

// Counts what the project view asks of itself; the pipeline picking finds
// the target wherever the click is.
class TProbeView : public TProjectView {
public:
    using TProjectView::TProjectView;
    CStdObject* PickObjectAt(TWindowPoint) override
    {
        ++PipelinePicks;
        return Target;
    }
    void Redraw() override
    {
        ++Redraws;
        if (Paints)
            TProjectView::Redraw();
    }
    void ComputeBounds() override
    {
        ++Bounds;
        TProjectView::ComputeBounds();
    }
    void RestoreDisplay() override
    {
        ++Restores;
        TProjectView::RestoreDisplay();
    }
    CStdObject* Target = nullptr;
    bool Paints = true;
    int PipelinePicks = 0, Redraws = 0, Bounds = 0, Restores = 0;
};

bool StartsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

}  // namespace

class ProjectViewTest : public PipelineViewTest {
protected:
    void SetUp() override
    {
        PipelineViewTest::SetUp();
        savedEdition = EditionMode;
        // Colours and flags of the settings as the program starts.
        ResetEditionSettings();
        EditionMode = 0;
        NewDraw = false;
        loaded.AddModel();
        run = AddRun(1, 2, CVector3D(50, 120, 0), {CVector3D(200, 0, 0)});
        projectView.SetPipeline(&document);
        projectView.Document = &document;
        projectView.InitContext();
        ASSERT_TRUE(projectView.HasContext());
        projectView.CaptionsShown = false;
        projectView.ResizeView(300, 240);
        PlanCamera();
        projectView.Target = run->GetSegments().front();
        // A beam of the geometric model, away from the pipe.
        const CVector3D a(50, 30, 0), b(250, 30, 0);
        line = new GBeam(&a, &b);
        line->Properties.SectionKind = GBeam::Rectangle;
        line->Properties.b = 20;
        line->Properties.h = 20;
        geometry.AddEdge(line);
        geometry.AddObject(line);
        projectView.Model = &geometry;
    }
    void TearDown() override
    {
        EditionMode = savedEdition;
        NewDraw = false;
        PipelineViewTest::TearDown();
    }
    // Model x, y straight to window pixels on a white ground, centre lines only.
    void PlanCamera()
    {
        projectView.SetTopColor(0xFFFFFF);
        projectView.SetBottomColor(0xFFFFFF);
        projectView.SetGradient(false);
        projectView.Camera.Angles = CVector3D(0, 0, 0);
        projectView.Camera.Position = CVector3D(0, 0, 0);
        projectView.Camera.Scale = 1.0f;
        // The depth of the picture comes from the bounds.
        projectView.BoundsMin = CVector3D(0, 0, -100);
        projectView.BoundsMax = CVector3D(300, 240, 100);
        projectView.RenderStyle = 0;
    }
    bool PipeDrawn() const
    {
        const TWindowPoint w = projectView.Camera.ToWindow(CVector3D(150, 120, 0), false);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (host.ShownPixel(WindowPointX(w) + dx, WindowPointY(w) + dy) != 0xFFFFFF)
                    return true;
        return false;
    }
    bool PickTableHolds(const CStdObject* object) const
    {
        const auto& table = projectView.PickTable;
        return std::find(table.begin(), table.end(), object) != table.end();
    }

    int savedEdition = 0;
    TSuperElement* run = nullptr;
    TGridDoc empty, loaded;
    TGModelDoc geometry;
    GBeam* line = nullptr;
    TOffscreenViewHost host;
    TProbeView projectView{&host};
};

TEST_F(ProjectViewTest, StartsInSegmentSelectionWithTheBackgroundOfTheSettings)
{
    const uint32_t top = color_background_top, bottom = color_background_bottom;
    const bool gradient = GradientBackground;
    color_background_top = 0x102030;
    color_background_bottom = 0x405060;
    GradientBackground = false;
    TProjectView fresh;
    EXPECT_EQ(1, fresh.GetEditMode());
    EXPECT_EQ(0x102030u, fresh.TopColor);
    EXPECT_EQ(0x405060u, fresh.BottomColor);
    EXPECT_FALSE(fresh.GradientFlag);
    color_background_top = top;
    color_background_bottom = bottom;
    GradientBackground = gradient;
}

// One view through every case in turn: a switch of the edition or of the FE
// part takes effect at the next call, without rebuilding the view.
TEST_F(ProjectViewTest, TheEditionAtEachCallDecidesWhichCodeDrawsPicksAndCaptions)
{
    struct TCase {
        int Edition;
        bool FEActive;
        bool Pipeline;         // the pipeline code draws and picks
        bool PipelineCaption;  // the pipeline code captions
    };
    const TCase cases[] = {
        {0, false, true, true}, {1, false, false, false}, {0, true, true, false},
        {2, true, false, false}, {2, false, false, false}, {0, false, true, true},
    };
    TSegment* segment = run->GetSegments().front();
    TPipe stale;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.Edition << " FE part " << c.FEActive);
        EditionMode = c.Edition;
        projectView.SetGridDocument(c.FEActive ? &loaded : &empty);
        ASSERT_EQ(c.FEActive, projectView.FEPartActive());

        PlanCamera();
        projectView.Redraw();
        EXPECT_EQ(c.Pipeline, PipeDrawn());

        projectView.PickTable = {&stale};
        projectView.RebuildPickTable();
        EXPECT_FALSE(PickTableHolds(&stale)) << "the table is emptied first";
        EXPECT_EQ(c.Pipeline, PickTableHolds(segment));
        EXPECT_EQ(!c.Pipeline, PickTableHolds(line)) << "the model's objects follow the FE ones";

        document.ClearSegmentSelection();
        projectView.PipelinePicks = 0;
        EXPECT_TRUE(projectView.PickAt(0, MakeWindowPoint(150, 120)));
        EXPECT_TRUE(projectView.PickInBox(0, MakeWindowPoint(0, 0), MakeWindowPoint(1, 1)));
        EXPECT_EQ(c.Pipeline, projectView.PipelinePicks > 0);
        EXPECT_EQ(c.Pipeline, document.GetSelectedSegments().Contains(segment));

        projectView.TitleLine.clear();
        projectView.UpdateResultCaption();
        const bool feTitle = StartsWith(projectView.TitleLine, "ВЕЛТОР'") ||
                             StartsWith(projectView.TitleLine, "ОРВИЯ-ВЕЛТОР'");
        EXPECT_EQ(!c.PipelineCaption, feTitle) << projectView.TitleLine;
        EXPECT_FALSE(projectView.TitleLine.empty());
    }
}

// The return to the input model is the pipeline view's in every edition;
// its display restore then goes where the edition sends it: the pipeline's
// shows the source quantity, the FE one leaves the pipe display alone.
TEST_F(ProjectViewTest, TheReturnToTheInputModelIsThePipelineViewsInEveryEdition)
{
    const struct {
        int Edition;
        int Quantity;  // after the return
    } cases[] = {{0, PipelineQuantity::Source}, {1, PipelineQuantity::Displacements},
                 {2, PipelineQuantity::Displacements}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Edition);
        EditionMode = c.Edition;
        projectView.FResultChoice = {1, 0, -1, 0};
        projectView.FQuantity = PipelineQuantity::Displacements;
        projectView.Restores = 0;
        projectView.ShowSourceModel();
        EXPECT_EQ(1, projectView.Restores);
        EXPECT_EQ(c.Quantity, projectView.FQuantity);
    }
}

TEST_F(ProjectViewTest, TheNewDrawingShowsTheFEScenesItemsInEveryEdition)
{
    NewDraw = true;
    projectView.SetGridDocument(&empty);
    for (int edition : {0, 1}) {
        EditionMode = edition;
        PlanCamera();
        projectView.Redraw();
        EXPECT_FALSE(PipeDrawn()) << edition;
        EXPECT_TRUE(empty.GridScene.BoundsFlag);
    }
}

TEST_F(ProjectViewTest, AModelNoticeRebuildsThePickTableFitsAndRedrawsOnce)
{
    struct TCase {
        int Edition;
        int Hint;
        bool Rebuilt, Fitted;
    };
    const TCase cases[] = {
        {0, 0x1001, true, true}, {1, 0x1001, true, true}, {0, 0x1000, true, false},
        {0, 0x0001, false, true}, {2, 0x0000, false, false},
    };
    projectView.SetGridDocument(&empty);
    projectView.Paints = false;
    TSegment* segment = run->GetSegments().front();
    TPipe stale;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.Edition << " hint " << c.Hint);
        EditionMode = c.Edition;
        projectView.PickTable = {&stale};
        projectView.Redraws = projectView.Bounds = 0;
        color_background_top = 0x00AA00;
        projectView.OnDocumentUpdate(c.Hint, 0);
        EXPECT_EQ(0x00AA00u, projectView.TopColor) << "the settings are taken again";
        EXPECT_EQ(c.Rebuilt, !PickTableHolds(&stale));
        EXPECT_EQ(c.Rebuilt && c.Edition == 0, PickTableHolds(segment));
        EXPECT_EQ(c.Fitted, projectView.Bounds > 0);
        // The pipeline's own notice redraws by its bits; the project view once more at the end.
        EXPECT_GE(projectView.Redraws, 1);
    }
    color_background_top = 0xFFFFFF;
}

TEST_F(ProjectViewTest, AClickTheFEPickingLeavesGoesToTheGeometricModel)
{
    projectView.SetGridDocument(&empty);
    for (int edition : {0, 1}) {
        SCOPED_TRACE(edition);
        EditionMode = edition;
        PlanCamera();
        projectView.Redraw();
        projectView.RebuildPickTable();
        const TWindowPoint onLine = projectView.Camera.ToWindow(CVector3D(150, 30, 0), true);
        geometry.Selected.Clear();
        EXPECT_TRUE(projectView.PickAt(KeyLeftButton, onLine));
        EXPECT_EQ(edition != 0, geometry.Selected.Contains(line));
    }
}

TEST_F(ProjectViewTest, SceneItemsAreFilteredByTheSceneThatOwnsThem)
{
    projectView.FOptions.ShowNodes = 0;
    TGridScene gridScene(&empty);
    TScene other;
    TSceneItem* fePoints = gridScene.AddItem(nullptr, 1);
    TSceneItem* otherPoints = other.AddItem(nullptr, 1);
    for (TSceneItem* item : {fePoints, otherPoints}) {
        item->Primitive = ScenePoints;
        item->SetShown(true);
    }
    // The FE view hides nodes it is not asked to show; another scene's items stay as they are.
    EXPECT_FALSE(projectView.FilterSceneItem(fePoints));
    EXPECT_FALSE(fePoints->IsVisible());
    EXPECT_TRUE(projectView.FilterSceneItem(otherPoints));
    EXPECT_TRUE(otherPoints->IsVisible());
}
