#include "PipelineBodies.h"

#include <cmath>

#include "ViewGL.h"

namespace {

constexpr int RingPoints = 13;
// cos of half of 116.6 degrees: a sharper turn cannot be mitred.
constexpr double SharpestMitre = 0.5253219888177297;

// One ring step as a quad strip of (new, old) pairs.
struct TRingStrip {
    CVector3D Normals[2 * RingPoints];
    CVector3D Vertices[2 * RingPoints];
    void Set(int k, const CVector3D& next, const CVector3D& old, const CVector3D& normal)
    {
        Vertices[2 * k] = next;
        Vertices[2 * k + 1] = old;
        Normals[2 * k] = normal;
        Normals[2 * k + 1] = normal;
    }
    void Draw() const
    {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glNormalPointer(GL_FLOAT, 0, Normals);
        glVertexPointer(3, GL_FLOAT, 0, Vertices);
        glDrawArrays(GL_QUAD_STRIP, 0, 2 * RingPoints);
    }
};
static_assert(sizeof(CVector3D) == 3 * sizeof(float));

} // namespace

void MakeTubeRing(const CVector3D& C, const CVector3D& A, float r, TubeRing& ring)
{
    if (r == 0.0f)
        return;
    const CVector3D d = Normalize(A - C);
    const CVector3D u = std::fabs(d.z) >= 0.01f ? Normalize(CVector3D(1.0f, 0.0f, -d.x / d.z)) : CVector3D::UnitZ;
    const CVector3D v = CrossProduct(d, u);
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 0.5235988f;
        ring[i] = C + u * (r * std::cos(a)) + v * (r * std::sin(a));
    }
    ring[12] = ring[0];
}

void SweepTubeRing(TubeRing& ring, const CVector3D& D, const CVector3D& E, CVector3D& N, bool draw)
{
    const float b = DotProduct(N, D);
    if (D.IsZero(0.001f))
        return;
    if (std::fabs(b) < 0.01f)
        N = D;
    const bool restart = double(b) < SharpestMitre;
    CVector3D reflected;
    if (restart) {
        reflected = N * (2.0f * DotProduct(D, N)) - D;
        N = D;
    }
    TRingStrip strip;
    for (int k = 0; k < RingPoints; ++k) {
        const CVector3D P = ring[k];
        const float g = DotProduct(D, E - P);
        const CVector3D Q = LinePlaneIntersection(P, D, E, N);
        if (draw)
            strip.Set(k, Q, P, Normalize((P - E) + D * g));
        ring[k] = Q;
    }
    if (draw)
        strip.Draw();
    if (restart) {
        MakeTubeRing(E, E + reflected, (ring[0] - E).Length(), ring);
        N = reflected;
    }
}

void SweepConeRing(TubeRing& ring, const CVector3D& P0, const CVector3D& P1, CVector3D& N, float dEnd, bool draw)
{
    const CVector3D D = Normalize(P1 - P0);
    if (std::fabs(DotProduct(N, D)) < 0.01f)
        N = D;
    const float s = 0.5f * dEnd;
    TRingStrip strip;
    for (int k = 0; k < RingPoints; ++k) {
        const CVector3D P = ring[k];
        const CVector3D Q = P1 + Normalize(LinePlaneIntersection(P, D, P1, N) - P1) * s;
        if (draw) {
            const CVector3D a = Normalize(P - P0);
            const CVector3D c = Normalize(Q - P);
            // A generator across the travel (no length) leaves the radial normal.
            const float across = DotProduct(D, c);
            const float t = across != 0.0f ? -DotProduct(a, c) / across : 0.0f;
            strip.Set(k, Q, P, Normalize(a + D * t));
        }
        ring[k] = Q;
    }
    if (draw)
        strip.Draw();
}

void ScaleTubeRing(TubeRing& ring, const CVector3D& C, const CVector3D& n, float k, bool draw)
{
    const float factor = k == 0.0f ? 1.0f : k;
    TRingStrip strip;
    for (int i = 0; i < RingPoints; ++i) {
        const CVector3D Q = C + (ring[i] - C) * factor;
        if (draw)
            strip.Set(i, Q, ring[i], n);
        ring[i] = Q;
    }
    if (draw)
        strip.Draw();
}

void ScaleRingInPlace(TubeRing& ring, const CVector3D& C, float k)
{
    for (CVector3D& p : ring)
        p = C + (p - C) * k;
}

void DrawValveBody(TubeRing& ring, const CVector3D& P0, const CVector3D& P1, CVector3D& N, float d0, float d1,
                   bool draw)
{
    float m = std::fmax(d0, d1);
    const CVector3D M = (P0 + P1) * 0.5f;
    const CVector3D D = Normalize(P1 - P0);
    N = Normalize(N);
    const float c = DotProduct(N, D);
    if (double(c) < SharpestMitre || std::fabs(c) < 0.01f)
        N = D;
    m *= 1.5f;
    if (d0 != 0.0f)
        ScaleTubeRing(ring, P0, -N, m / d0, draw);
    SweepConeRing(ring, P0, M, N, 0.0625f * m, draw);
    SweepConeRing(ring, M, P1, N, m, draw);
    if (m != 0.0f)
        ScaleTubeRing(ring, P1, N, d1 / m, draw);
}

void DrawRingOutline(const TubeRing& ring)
{
    CGLAttribScope lighting(GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, ring);
    glDrawArrays(GL_LINE_LOOP, 0, 12);
}
