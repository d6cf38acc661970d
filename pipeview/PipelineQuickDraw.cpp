// Centre lines only while the camera moves: no light, no depth, one colour
// per shape.
#include "Colors.h"
#include "Elbow.h"
#include "GLPrimitives.h"
#include "Pipeline.h"
#include "PipelineView.h"
#include "ProgramSettings.h"
#include "ResultLegs.h"
#include "Section.h"
#include "SuperElement.h"
#include "ViewGL.h"

// The quantity picks the shapes and their factors. Displacements follow the chosen component,
// stresses and seismic criteria use the full scale on all three axes, and the rest show the source
// line alone.
void TPipelineView::QuickDrawScene()
{
    const TPipeline* pipeline = GetPipeline();
    {
        // The inner block ends this scope before the axes triad is drawn, so the triad does not
        // inherit the disabled lighting and depth test.
        CGLAttribScope attributes(GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        const auto shape = [&](int entry, float sx, float sy, float sz) {
            if (pipeline == nullptr)
                return;
            SetGLColor(Colors2D[entry]);
            for (const TSuperElement* run : pipeline->GetRuns())
                DrawGuarded([&] { QuickDrawRun(run, sx, sy, sz); });
        };
        const float s = DeformScale;
        FPassWarnings.clear();
        if (FQuantity == PipelineQuantity::Displacements) {
            const int p = FDisplParam;
            // Component 0 moves the points along all axes, 1 to 3 along one. With s = 50 and p = 2
            // the factors are 0, 50, 0.
            const float sx = p == 0 || p == 1 ? s : 0.0f;
            const float sy = p == 0 || p == 2 ? s : 0.0f;
            const float sz = p == 0 || p == 3 ? s : 0.0f;
            if (FShowDef)
                shape(ColorDeformed, sx, sy, sz);
            // The source line replaces a switched-off deformed one, so the pass does not come out
            // empty.
            if (!FShowDef || FShowSrc)
                shape(ColorSource, 0.0f, 0.0f, 0.0f);
        } else if ((FQuantity == PipelineQuantity::Stresses || FQuantity == PipelineQuantity::SeismicCriteria) &&
                   FShowDef) {
            shape(ColorDeformed, s, s, s);
            if (FShowSrc)
                shape(ColorSource, 0.0f, 0.0f, 0.0f);
        } else {
            shape(ColorSource, 0.0f, 0.0f, 0.0f);
        }
    }
    TOpenGLView::DrawAxesTriad();
    glFlush();
}

void TPipelineView::QuickDrawRun(const TSuperElement* run, float sx, float sy, float sz)
{
    if (run == nullptr)
        ThrowRangeError();
    // Without results or with all factors 0 the points stay where they are.
    const TRunResultPoints points(FResults.get(), *run, sx, sy, sz);
    ForEachResultLeg(*run, [&](const TResultLeg& leg) {
        if (leg.Segment == nullptr || !leg.Segment->IsVisible())
            return;
        glBegin(GL_LINE_STRIP);
        // The end point counts too: a leg of 4 intervals gives 5 vertices.
        for (std::int32_t k = 0; k <= leg.Intervals; ++k) {
            const CVector3D p = points.Displaced(leg, *run, k);
            glVertex3f(p.x, p.y, p.z);
        }
        glEnd();
    });
}
