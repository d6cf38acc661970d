// Centre lines only while the camera moves: no light, no depth, one colour
// per shape.
#include "Colors.h"
#include "EditionSettings.h"
#include "Elbow.h"
#include "GLPrimitives.h"
#include "Pipeline.h"
#include "PipelineView.h"
#include "ResAsStac.h"
#include "Section.h"
#include "SuperElement.h"
#include "ViewGL.h"

namespace {
enum : int { ColorSource = 21, ColorDeformed = 22 };
}  // namespace

void TPipelineView::QuickDrawScene()
{
    const TPipeline* pipeline = GetPipeline();
    {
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
            const float sx = p == 0 || p == 1 ? s : 0.0f;
            const float sy = p == 0 || p == 2 ? s : 0.0f;
            const float sz = p == 0 || p == 3 ? s : 0.0f;
            if (FShowDef)
                shape(ColorDeformed, sx, sy, sz);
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
    if (run == nullptr || run->GetSectionCount() == 0)
        ThrowRangeError();
    const auto* results = dynamic_cast<const TResAsStac*>(FResults.get());
    const bool displaced = results != nullptr && (sx != 0.0f || sy != 0.0f || sz != 0.0f);
    const std::int32_t number = run->GetNumber() - 1;
    const auto at = [&](const CVector3D& p, std::int32_t point) {
        return displaced ? p + results->GetScaledDisplacement(number, point, sx, sy, sz) : p;
    };
    const auto vertex = [](const CVector3D& p) { glVertex3f(p.x, p.y, p.z); };
    CVector3D previous = at(run->GetSection(0)->Coordinates, 0);
    std::int32_t counter = 0;
    for (std::int32_t i = 0, j; (j = run->FindVertexAfter(i)) >= 0; i = j) {
        const TSegment* segment = run->GetSection(i)->GetSegment();
        const TSection* end = run->GetSection(j);
        if (end == nullptr)
            ThrowRangeError();
        if (const auto* elbow = dynamic_cast<const TElbow*>(segment)) {
            const CVector3D points[5] = {previous, at(elbow->QuarterPoint, counter + 1),
                                         at(elbow->MiddlePoint, counter + 2), at(elbow->ThreeQuarterPoint, counter + 3),
                                         at(end->Coordinates, counter + 4)};
            if (elbow->IsVisible()) {
                glBegin(GL_LINE_STRIP);
                for (const CVector3D& p : points)
                    vertex(p);
                glEnd();
            }
            previous = points[4];
            counter += 4;
            continue;
        }
        const bool drawn = segment != nullptr && segment->IsVisible();
        for (std::int32_t k = i + 1; k <= j; ++k) {
            const CVector3D next = at(run->GetSection(k)->Coordinates, counter + (k - i));
            if (drawn) {
                glBegin(GL_LINES);
                vertex(previous);
                vertex(next);
                glEnd();
            }
            previous = next;
        }
        counter += j - i;
    }
}
