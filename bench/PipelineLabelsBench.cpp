// The pipeline view's texts over the picture on generated pipelines: node
// and section numbers with leg lengths, and every value label at every
// marked point, painted onto a picture of 1600 x 1200.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cfloat>
#include <cstdlib>

#include "BenchToolkit.h"
#include "DocumentGlobals.h"
#include "EditionSettings.h"
#include "ModelGenerator.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "ResStac.h"
#include "Section.h"
#include "SuperElement.h"
#include "UnitTables.h"

namespace {

// The whole model in the picture.
void FitCamera(TPipelineView& view, const TPipeline& pipeline)
{
    // The bounds start inverted, so the first section sets both corners. Heights are left at zero
    // because the model is seen in plan.
    CVector3D low(FLT_MAX, FLT_MAX, 0), high(-FLT_MAX, -FLT_MAX, 0);
    for (const TSuperElement* run : pipeline.GetRuns())
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
            const CVector3D& p = run->GetSection(i)->Coordinates;
            low = CVector3D(std::min(low.x, p.x), std::min(low.y, p.y), 0);
            high = CVector3D(std::max(high.x, p.x), std::max(high.y, p.y), 0);
        }
    view.Width = 1600;
    view.Height = 1200;
    // The smaller ratio wins, so the model fits both ways inside 1500 x 1100 of the 1600 x 1200
    // picture. An extent of 15000 x 5500 gives min(0.1, 0.2) = 0.1. The lower limit of 1 avoids
    // dividing by zero for a model that is a straight line.
    const float scale = std::min(1500.0f / std::max(high.x - low.x, 1.0f), 1100.0f / std::max(high.y - low.y, 1.0f));
    view.Camera.Angles = CVector3D(0, 0, 0);
    view.Camera.AxisMode = 2;
    view.Camera.Scale = scale;
    // Moves the low corner to 50, half of the 100 left over in each direction.
    view.Camera.Position = CVector3D(50 - low.x * scale, 50 - low.y * scale, 0);
    // Needed after the last change to the camera, as the matrices are derived from its fields.
    view.Camera.ComputeMatrices();
}

// Sets up the model and the view once, then calls draw in each pass with a new painter. The view
// gets no host and no GL context here; only painting onto the image is measured.
template <class Draw>
void PaintLabels(benchmark::State& state, bool withResults, Draw draw)
{
    // The application comes before the fonts, since Qt needs one for font handling.
    EnsureToolkitApplication();
    InitPipelineUnitGroups();
    ApplyDefaultFonts();
    SyncViewSettings();
    TPipelineDoc document;
    SetCurrentDocument(&document);
    GenerateModel(document, static_cast<std::int32_t>(state.range(0)), true);
    TPipelineView view;
    view.SetPipeline(&document);
    FitCamera(view, document);
    if (withResults) {
        // No values are filled in, so the labels show what a newly made container holds; the cost
        // of drawing them is what counts.
        view.FResults = std::make_unique<TResStac>("/nonexistent/bench", &document);
        view.FResultChoice = {1, 0, -1, 0};
        view.ResizePointMarks();
        // Every point of every run is marked, so that none is left out of the labels.
        for (std::int32_t r = 0; r < view.PointMarkRuns(); ++r)
            for (std::int32_t p = 0; p < view.PointMarksOf(r).Count(); ++p)
                view.PointMarksOf(r).At(p) = 1;
    }
    QImage image(1600, 1200, QImage::Format_RGB32);
    for (auto _ : state) {
        // Wiping the picture is part of each pass, so that labels do not build up over earlier
        // ones.
        image.fill(Qt::white);
        QPainter painter(&image);
        draw(view, &painter);
    }
    state.SetComplexityN(state.range(0));
    SetCurrentDocument(nullptr);
}

void NumbersAndLengths(benchmark::State& state)
{
    PaintLabels(state, false, [](TPipelineView& view, QPainter* painter) {
        view.FNumbering = 3;
        view.DrawNumbers(painter, 0, 0, 0);
        view.DrawSizes(painter);
    });
}

void EveryValueLabel(benchmark::State& state)
{
    PaintLabels(state, true, [](TPipelineView& view, QPainter* painter) {
        // The three label methods share this one field, so it is set again before each call; a
        // pass leaves it at 6 and the next begins by putting it back to 1.
        view.FPassKind = 1;
        view.DrawColourValueLabels(painter, 0, 0, 0);
        view.FPassKind = 2;
        view.DrawMotionLabels(painter, 1, 1, 1);
        view.FPassKind = 6;
        view.DrawForceLabels(painter, 1, 1, 1);
    });
}

} // namespace

BENCHMARK(NumbersAndLengths)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(EveryValueLabel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
