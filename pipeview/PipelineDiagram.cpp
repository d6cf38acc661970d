// Result diagrams along the runs: a band beside every interval, as high at
// each end as its value, turned towards the viewer in window space.
#include <algorithm>
#include <cmath>

#include "GLPrimitives.h"
#include "PipelineView.h"
#include "ResultLegs.h"
#include "ViewGL.h"

namespace {
void Vertex(const CVector3D& p)
{
    glVertex3f(p.x, p.y, p.z);
}

void Lines(std::initializer_list<std::pair<CVector3D, CVector3D>> lines)
{
    glBegin(GL_LINES);
    for (const auto& [a, b] : lines) {
        Vertex(a);
        Vertex(b);
    }
    glEnd();
}

}  // namespace

void TPipelineView::DrawRunDiagram(const TSuperElement* run, float sx, float sy, float sz)
{
    if (run == nullptr)
        ThrowRangeError();
    // Lighting, fill mode and the current colour all change below, so the scope is opened first
    // and names the attribute groups that hold them.
    CGLAttribScope attributes(GL_LIGHTING_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const CVector3D size = BoundsMax - BoundsMin;
    const float X = std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
    const float V = std::max(std::fabs(ValueMin), std::fabs(ValueMax));
    // The largest absolute value gets a band as high as FEpureSize times the model's longest
    // extent: with X = 20, FEpureSize = 0.1 and V = 50, k is 0.04 and a value of 50 stands 2 units
    // high. If V is zero, k is zero too, which avoids the division.
    const float k = V != 0.0f ? X * FEpureSize / V : 0.0f;
    const float h = static_cast<float>(Height);
    const TRunResultPoints points(FResults.get(), *run, sx, sy, sz);
    const CVector3D black(0, 0, 0);

    // Window position with y from the top, and back.
    auto toWindow = [&](CVector3D p) {
        Camera.Transform(p);
        p.y = h - p.y;
        return p;
    };
    auto toModel = [&](CVector3D p) {
        p.y = h - p.y;
        Camera.InverseTransform(p);
        return p;
    };
    ForEachResultLeg(*run, [&](const TResultLeg& leg) {
        const bool visible = leg.Segment != nullptr && leg.Segment->IsVisible();
        TNameScope name(leg.Segment != nullptr ? leg.Segment->GetNumber() : 0);
        CVector3D a = points.Displaced(leg, *run, 0);
        for (std::int32_t i = 0; i < leg.Intervals; ++i) {
            const std::int32_t record = leg.FirstPoint + i;
            const CVector3D b = points.Displaced(leg, *run, i + 1);
            const float q1 = points.Value(record, 0), q2 = points.Value(record, 1);
            const CVector3D A = toWindow(a), B = toWindow(b);
            const CVector3D AB = B - A;
            // Ends that coincide in the window give no direction; (0, 0, 1) then fails the test on
            // d.z below, so the interval is skipped and no zero vector is normalised.
            const CVector3D d = AB.IsZero(0.0f) ? CVector3D(0, 0, 1) : Normalize(AB);
            if (visible && q1 != NoResultValue && q2 != NoResultValue && std::fabs(d.z) <= 0.999f) {
                // A quarter turn within the window plane gives the side of the band. For d = (1,
                // 0, 0), n is (0, 1, 0), which points down because y counts from the top; a
                // negative value puts the band on the opposite side.
                const CVector3D n = Normalize(CVector3D(-d.y, d.x, 0.0f));
                const CVector3D a1 = toModel(A + n * (Camera.Scale * k * q1));
                const CVector3D b1 = toModel(B + n * (Camera.Scale * k * q2));
                // Splitting the band at its middle lets each half take the colour of its nearer
                // end.
                const CVector3D m = (a + b) * 0.5f, t = (a1 + b1) * 0.5f;
                const CVector3D c1 = ColorBands.ColorVectorOf(q1), c2 = ColorBands.ColorVectorOf(q2);
                if (RenderStyle != 0) {
                    SetGLColorVector(c1);
                    DrawQuadOrBowTie(a, a1, m, t);
                    SetGLColorVector(black);
                    Lines({{a, m}, {a1, t}, {a, a1}});
                    SetGLColorVector(c2);
                    DrawQuadOrBowTie(m, t, b, b1);
                    SetGLColorVector(black);
                    Lines({{m, b}, {t, b1}, {b, b1}});
                } else {
                    SetGLColorVector(c1);
                    Lines({{a, a1}, {a1, t}});
                    SetGLColorVector(black);
                    Lines({{a, m}});
                    SetGLColorVector(c2);
                    Lines({{t, b1}, {b, b1}});
                    SetGLColorVector(black);
                    Lines({{m, b}});
                }
            }
            // This step stays outside the test, so an interval after a skipped one still starts at
            // its own first point.
            a = b;
        }
    });
}
