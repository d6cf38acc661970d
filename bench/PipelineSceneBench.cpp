// The pipeline scene on generated pipelines: building it, recolouring it,
// drawing its items on llvmpipe (in batches from vertex buffers, and item by
// item from client memory), and drawing the same runs as immediate bodies
// for comparison.
#include <benchmark/benchmark.h>

#include "ModelGenerator.h"
#include "OffscreenViewHost.h"
#include "OpenGLView.h"
#include "Pipe.h"
#include "PipelineBodies.h"
#include "PipelineDoc.h"
#include "PipelineScene.h"
#include "PipelineViewPort.h"
#include "Section.h"
#include "SuperElement.h"
#include "ViewGL.h"

namespace {

// A pipeline view that gives no colours of its own.
class TSceneView : public TOpenGLView, public TPipelineViewPort {
public:
    TSceneView(TViewHost* host, TPipelineDoc& document) : TOpenGLView(host), Document(document) {}
    CVector3D GetElementColor(const TElement*, int) const override { return CVector3D(-1, -1, -1); }
    void DrawScene() override
    {
        if (Immediate)
            DrawBodies();
        else
            Document.Scene.DrawItems(this);
    }
    void ComputeBounds() override { BoundsFromScene(Document.Scene); }
    // Each run as one ring handed from pipe to pipe; with Outlines the black
    // ring at every leg start, as the pipeline view draws it with its
    // sections shown (the default).
    void DrawBodies()
    {
        glColor3f(0.5f, 0.5f, 0.5f);
        for (TSuperElement* run : Document.GetRuns()) {
            TubeRing ring;
            bool started = false;
            for (TSegment* segment = run->GetFirstSegment(); segment != nullptr; segment = segment->GetNextSegment()) {
                const CVector3D S = segment->GetStartSection()->Coordinates, E = segment->GetEndSection()->Coordinates;
                CVector3D d;
                segment->GetDirection(d);
                if (!started)
                    MakeTubeRing(S, E, 0.5f * static_cast<TPipe*>(segment)->Dh, ring);
                started = true;
                if (Outlines) {
                    glColor3f(0.0f, 0.0f, 0.0f);
                    DrawRingOutline(ring);
                    glColor3f(0.5f, 0.5f, 0.5f);
                }
                CVector3D N = d;
                if (const TSegment* next = segment->GetNextSegment()) {
                    CVector3D nd;
                    next->GetDirection(nd);
                    N = Normalize(d + nd);
                }
                SweepTubeRing(ring, d, E, N, true);
            }
        }
    }
    TPipelineDoc& Document;
    bool Immediate = false;
    bool Outlines = false;
};

// A generated pipeline of about the number of segments, a sliding support at
// every tenth section besides the generator's anchors.
void Generate(TPipelineDoc& document, int segments)
{
    SetCurrentDocument(&document);
    GenerateModel(document, segments, true);
    for (TSuperElement* run : document.GetRuns())
        for (int i = 5; i + 1 < run->GetSectionCount(); i += 10)
            run->GetSection(i)->GetOrCreateSlideOpor();
}

void BuildPipelineScene(benchmark::State& state)
{
    TPipelineDoc document;
    Generate(document, int(state.range(0)));
    for (auto _ : state)
        document.Scene.Rebuild(0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    SetCurrentDocument(nullptr);
}

void RecolourPipelineScene(benchmark::State& state)
{
    TPipelineDoc document;
    Generate(document, int(state.range(0)));
    document.Scene.Rebuild(0);
    TSceneView view(nullptr, document);
    for (auto _ : state)
        document.Scene.UpdateColors(&view);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    SetCurrentDocument(nullptr);
}

void DrawPipelineFrame(benchmark::State& state)
{
    TPipelineDoc document;
    Generate(document, int(state.range(0)));
    document.Scene.Rebuild(0);
    // 0 batched, 1 immediate bodies, 2 item by item, 3 immediate bodies with
    // their section outlines; batched with the content of 3 (4: no
    // supports) and of 1 (5: no supports, no outlines). 0 leaves out what is
    // outside the view and draws thin items as lines; 4, 5 and 6 (the
    // content of 0) draw every batched item in full.
    const int64_t mode = state.range(1);
    if (mode == 4 || mode == 5)
        document.Scene.ForEachItem([&](TSceneItem* item) {
            const bool outline = item->Primitive == SceneLineLoop;
            if (dynamic_cast<TSegment*>(item->Object) == nullptr || (mode == 5 && outline))
                item->Vertices.Resize(0);
        });
    TOffscreenViewHost host;
    TSceneView view(&host, document);
    view.Immediate = mode == 1 || mode == 3;
    view.Outlines = mode == 3;
    view.BatchSceneItems = mode == 0 || mode == 4 || mode == 5 || mode == 6;
    if (mode >= 4) {
        view.SceneDetailPixels = 0.0f;
        view.CullSceneItems = false;
    }
    view.InitContext();
    if (!view.HasContext()) {
        state.SkipWithError("no offscreen GL context");
        SetCurrentDocument(nullptr);
        return;
    }
    view.ResizeView(1000, 800);
    view.SetStandardView(6);
    document.Scene.UpdateColors(&view);
    // The first frame fills the buffers and compiles the shaders; it also
    // counts what the frame hands to GL, so the paths compare on the mesh too.
    GLuint query = 0;
    view.MakeCurrent();
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    view.RenderScene();
    view.MakeCurrent();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint primitives = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
    glDeleteQueries(1, &query);
    state.counters["primitives"] = double(primitives);
    for (auto _ : state)
        view.RenderScene();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    SetCurrentDocument(nullptr);
}

} // namespace

BENCHMARK(BuildPipelineScene)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(RecolourPipelineScene)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawPipelineFrame)
    ->ArgsProduct({{10000, 100000}, {0, 1, 2, 3, 4, 5, 6}})
    ->ArgNames({"sections", "mode"})
    ->Unit(benchmark::kMillisecond);
