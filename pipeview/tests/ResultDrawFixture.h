#pragma once
// A pipeline view drawn offscreen by a routine of the test, its camera
// mapping model x, y straight to window pixels, with its own result
// container laid out for the fixture's pipeline.
#include <cfloat>
#include <functional>

#include "Colors.h"
#include "OffscreenViewHost.h"
#include "PipelineViewFixture.h"
#include "ResultContainer.h"
#include "TestApplication.h"
#include "ViewGL.h"

class TDrawnPipelineView : public TPipelineView {
public:
    using TPipelineView::TPipelineView;
    void DrawScene() override
    {
        // Flat colours and thick lines, so that a pixel tells the colour drawn.
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glLineWidth(5.0f);
        if (Draw)
            Draw();
    }
    std::function<void()> Draw;
};

class ResultDrawTest : public PipelineSceneTest {
protected:
    void SetUp() override
    {
        PipelineSceneTest::SetUp();
        TestApplication();
        view.SetPipeline(&document);
        view.InitContext();
        ASSERT_TRUE(view.HasContext());
        view.CaptionsShown = false;
        view.SetTopColor(0xFFFFFF);
        view.SetBottomColor(0xFFFFFF);
        view.ResizeView(200, 160);
    }
    // Draws once with the camera on window pixels; bodies need the depth.
    void Render(std::function<void()> draw)
    {
        view.Camera.Angles = CVector3D(0, 0, 0);
        view.Camera.Position = CVector3D(0, 0, 0);
        view.Camera.Scale = 1.0f;
        view.Camera.SetOrtho(0, 200, 0, 160, -1000, 1000);
        view.Draw = std::move(draw);
        view.Redraw();
    }
    // Packed 0x00BBGGRR shown at the window position of a model point.
    uint32_t At(float x, float y, float z = 0) const
    {
        const TWindowPoint p = view.Camera.ToWindow(CVector3D(x, y, z), false);
        const uint32_t rgb = host.ShownPixel(WindowPointX(p), WindowPointY(p));
        return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    }
    // The view's own container, laid out for the runs as they are now.
    TResAsStac& Results()
    {
        if (view.FResults == nullptr)
            view.FResults = std::make_unique<TResultContainer>(&document, &document);
        return static_cast<TResAsStac&>(*view.FResults);
    }
    TRunResult& RunRecord(int index) { return Results().RunResults.at(static_cast<std::size_t>(index)); }
    void SetValues(int run, int element, float start, float end)
    {
        TElementResult& e = RunRecord(run).Elements.at(static_cast<std::size_t>(element));
        e.StartDisplay = start;
        e.EndDisplay = end;
    }
    void SetDisplacement(int run, int point, const CVector3D& d)
    {
        float* v = RunRecord(run).Displacements.at(static_cast<std::size_t>(point)).Values;
        v[0] = d.x;
        v[1] = d.y;
        v[2] = d.z;
    }
    uint32_t Band(float value) const { return view.ColorBands.ColorOf(value); }

    static constexpr uint32_t White = 0xFFFFFF;
    TOffscreenViewHost host;
    TDrawnPipelineView view{&host};
};
