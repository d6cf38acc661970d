#pragma once
// Pipelines built by hand, shown in a pipeline view without a window.
#include "PipelineSceneFixture.h"
#include "PipelineView.h"
#include "Reducer.h"

class PipelineViewTest : public PipelineSceneTest {
protected:
    void SetUp() override
    {
        PipelineSceneTest::SetUp();
        view.SetPipeline(&document);
    }

    static TPipe* NamedPipe(float diameter, float wall, const char* material, int history = -1)
    {
        TPipe* pipe = Pipe(diameter, wall);
        std::snprintf(pipe->MatName, sizeof pipe->MatName, "%s", material);
        pipe->TH = history;
        return pipe;
    }
    static TReducer* Reducer(float wall1, float wall2, float allowance)
    {
        auto* reducer = new TReducer();
        reducer->Dh1 = 100.0f;
        reducer->Dh2 = 80.0f;
        reducer->S1 = wall1;
        reducer->S2 = wall2;
        reducer->C1 = allowance;
        return reducer;
    }
    // An L-shaped run of four legs, each made by its maker.
    TSuperElement* LRun(std::vector<std::function<TSegment*()>> makers)
    {
        return AddRunOf(1, 2, CVector3D(0, 0, 0),
                        {CVector3D(1000, 0, 0), CVector3D(1000, 0, 0), CVector3D(0, 1000, 0), CVector3D(0, 1000, 0)},
                        [&](int leg) { return makers[static_cast<std::size_t>(leg)](); });
    }

    TPipelineView view;
};
