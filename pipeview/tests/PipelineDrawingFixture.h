#pragma once
// A pipeline view drawing into an offscreen picture whose camera maps model
// x, y straight to window pixels, the routine under test standing for the
// drawing pass.
#include <functional>
#include <set>
#include <utility>

#include "Colors.h"
#include "DocumentFixture.h"
#include "EditionSettings.h"
#include "OffscreenViewHost.h"
#include "PipelineViewFixture.h"

class TDrawingView : public TPipelineView {
public:
    using TPipelineView::TPipelineView;
    void DrawScene() override
    {
        if (Draw)
            Draw();
    }
    void DrawForPicking() override { DrawScene(); }
    std::function<void()> Draw;
};

class PipelineDrawingTest : public PipelineSceneTest {
protected:
    void SetUp() override
    {
        PipelineSceneTest::SetUp();
        ResetEditionSettings();
        // Captions name the units of the shown quantity.
        InitPipelineUnitGroups();
        SetShellServices(&shell);
        view.SetPipeline(&document);
        view.InitContext();
        ASSERT_TRUE(view.HasContext());
        view.CaptionsShown = false;
        view.ColorScale.SetShown(false);
        view.SetTopColor(White);
        view.SetBottomColor(White);
        view.ResizeView(300, 240);
        view.Camera.Angles = CVector3D(0, 0, 0);
        view.Camera.Position = CVector3D(0, 0, 0);
        view.Camera.Scale = 1.0f;
    }
    void TearDown() override
    {
        SetShellServices(nullptr);
        PipelineSceneTest::TearDown();
    }
    // Draws through the routine and shows the picture.
    void Render(std::function<void()> draw)
    {
        view.Draw = std::move(draw);
        view.Redraw();
    }
    // The shown colour (0x00RRGGBB) at a model point, and as packed 0x00BBGGRR.
    uint32_t ShownAt(const CVector3D& p, int dx = 0, int dy = 0) const
    {
        const TWindowPoint w = view.Camera.ToWindow(p, false);
        return host.ShownPixel(WindowPointX(w) + dx, WindowPointY(w) + dy);
    }
    static uint32_t Rgb(uint32_t packed)
    {
        return ((packed & 0xFF) << 16) | (packed & 0xFF00) | ((packed >> 16) & 0xFF);
    }
    // Whether anything but the background lies within r pixels of the point.
    bool DrawnNear(const CVector3D& p, int r = 1) const
    {
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy)
                if (ShownAt(p, dx, dy) != 0xFFFFFF)
                    return true;
        return false;
    }
    bool ShowsNear(const CVector3D& p, uint32_t packed, int r = 1) const
    {
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy)
                if (ShownAt(p, dx, dy) == Rgb(packed))
                    return true;
        return false;
    }
    // The drawn pixels within r of the point, as offsets.
    std::set<std::pair<int, int>> DrawnAround(const CVector3D& p, int r) const
    {
        std::set<std::pair<int, int>> drawn;
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy)
                if (ShownAt(p, dx, dy) != 0xFFFFFF)
                    drawn.insert({dx, dy});
        return drawn;
    }

    static constexpr uint32_t White = 0xFFFFFF;
    TRecordingShell shell;
    TOffscreenViewHost host;
    TDrawingView view{&host};
};
