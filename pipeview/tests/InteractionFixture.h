#pragma once
// A pipeline view on an offscreen host with a camera that maps model x, y to
// window pixels by a chosen scale, a recording shell and dialogs, and a seam
// that answers a chosen object for the pick at a point.
#include <map>
#include <string>
#include <vector>

#include "DocumentDialogs.h"
#include "DocumentFixture.h"
#include "OffscreenViewHost.h"
#include "PipelineViewFixture.h"
#include "Razbivka.h"
#include "RecordingDocumentDialogs.h"
#include "ResultFake.h"

class TViewShell : public TRecordingShell {
public:
    void SetStatusPanelText(int panel, const char* text) override { Panels[panel] = text; }
    void SelectRazbivka(int index) override { GridBox.push_back(index); }
    void ShowInputPages(bool visible) override { InputPages.push_back(visible); }
    void RefreshSectionWindow() override { Calls.push_back("RefreshSectionWindow"); }
    std::map<int, std::string> Panels;
    std::vector<int> GridBox;
    std::vector<bool> InputPages;
};

class TViewDialogs : public TRecordingDocumentDialogs {
public:
    bool ExecuteCopyFlagDialog(TCopyFlagDlgData& dialog) override
    {
        CopyShown.push_back(dialog.Source);
        return CopyOk;
    }
    bool ExecuteFindCrossDialog(TFindCrossDlgData& dialog) override
    {
        if (!CrossOk)
            return false;
        dialog.Point = Cross;
        return true;
    }
    bool CopyOk = false;
    std::vector<const TElement*> CopyShown;
    bool CrossOk = false;
    CVector3D Cross;
};

// Picks answer the object placed at the nearest listed window point within
// five pixels, as the named drawing would.
class TPickView : public TPipelineView {
public:
    using TPipelineView::TPipelineView;
    CStdObject* PickObjectAt(TWindowPoint point) override
    {
        ++Picks;
        for (const auto& [at, object] : Targets)
            if (std::abs(WindowPointX(at) - WindowPointX(point)) <= 5 &&
                std::abs(WindowPointY(at) - WindowPointY(point)) <= 5)
                return object;
        return nullptr;
    }
    std::vector<std::pair<TWindowPoint, CStdObject*>> Targets;
    int Picks = 0;
};

// Displacements placed by hand, per run and result point.
class TDisplacementFake : public TResultFake {
public:
    using TResultFake::TResultFake;
    void SetDisplacement(std::int32_t run, std::int32_t point, const CVector3D& d, float rx = 0.0f)
    {
        if (RunResults.size() <= static_cast<std::size_t>(run))
            RunResults.resize(static_cast<std::size_t>(run) + 1);
        auto& values = RunResults[static_cast<std::size_t>(run)].Displacements;
        if (values.size() <= static_cast<std::size_t>(point))
            values.resize(static_cast<std::size_t>(point) + 1);
        values[static_cast<std::size_t>(point)] = TSixValues{{d.x, d.y, d.z, rx, 0.0f, 0.0f}};
    }
};

class InteractionTest : public PipelineViewTest {
protected:
    void SetUp() override
    {
        PipelineViewTest::SetUp();
        // The listing of a model edit goes to the temporary folder.
        shell.TempFolder = testing::TempDir();
        SetShellServices(&shell);
        SetDocumentDialogs(&dialogs);
        hosted.SetPipeline(&document);
        hosted.Document = &document;
        hosted.Width = 200;
        hosted.Height = 200;
        // Section points make the extent unless a test shows the bodies.
        hosted.FShowThick = false;
        PlanCamera(0.1f, 20.0f, 20.0f);
    }
    void TearDown() override
    {
        SetDocumentDialogs(nullptr);
        SetShellServices(nullptr);
        PipelineViewTest::TearDown();
    }
    // Model x, y to window x = px + scale x, y = py + scale y (y from the bottom).
    void PlanCamera(float scale, float px, float py, int axisMode = 2, CVector3D angles = CVector3D())
    {
        hosted.Camera.AxisMode = axisMode;
        hosted.Camera.Angles = angles;
        hosted.Camera.Scale = scale;
        hosted.Camera.Position = CVector3D(px, py, 0.0f);
        hosted.Camera.ComputeMatrices();
    }
    // As the next picture would show it.
    TWindowPoint At(const CVector3D& p)
    {
        hosted.Camera.ComputeMatrices();
        return hosted.Camera.ToWindow(p, true);
    }
    TWindowPoint Shifted(const CVector3D& p, int dx, int dy)
    {
        const TWindowPoint w = At(p);
        return MakeWindowPoint(WindowPointX(w) + dx, WindowPointY(w) + dy);
    }
    // A grid of two by two steps of 1000 from the origin, levels at 3000 and 6000.
    TRazbivka* AddGrid(const CVector3D& origin, int kind = RazbivkaRectangular)
    {
        auto* grid = new TRazbivka();
        grid->Kind = kind;
        grid->PlanOrigin = origin;
        grid->LevelOrigin = origin;
        for (int i = 0; i < 2; ++i) {
            grid->LongAxes.AppendMark(nullptr, 1000.0f);
            grid->CrossAxes.AppendMark(nullptr, kind == RazbivkaPolar ? 30.0f : 1000.0f);
        }
        grid->Levels.AppendMark(nullptr, 3000.0f);
        grid->Levels.AppendMark(nullptr, 3000.0f);
        document.Razbivki.Append(grid);
        return grid;
    }
    std::vector<std::string> ShownMessages() const { return shell.Messages; }

    TViewShell shell;
    TViewDialogs dialogs;
    TOffscreenViewHost host;
    TPickView hosted{&host};
};
