/*
 * Draws pipeline parts in fixed-function OpenGL by carrying a ring of points along the line. The
 * sweeping functions take the ring at the start of a part, move it to the end and draw the surface
 * between, so parts must be called in the order they follow each other. The ring is both input and
 * output, and so is the normal N of the end plane where it is not const: a plane unfit for the
 * travel is replaced. Where there is a draw flag, false still moves the ring but draws nothing.
 */
#include "PipelineBodies.h"

#include <algorithm>
#include <cmath>

#include "Colors.h"
#include "GLPrimitives.h"
#include "GeometryTests.h"
#include "NumberFields.h"
#include "ViewGL.h"

namespace {

// Twelve points 30 degrees apart and the first one again, which closes the strip.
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
    void Draw() const;
};
// The arrays go to GL with stride 0 and are read as packed floats; padding in CVector3D would
// shift the vertices after the first.
static_assert(sizeof(CVector3D) == 3 * sizeof(float));

// Normals and vertices of a strip, in one draw.
void DrawStrip(const CVector3D* normals, const CVector3D* vertices, int count)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glNormalPointer(GL_FLOAT, 0, normals);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glDrawArrays(GL_QUAD_STRIP, 0, count);
}

void TRingStrip::Draw() const
{
    DrawStrip(Normals, Vertices, 2 * RingPoints);
}

} // namespace

void MakeTubeRing(const CVector3D& C, const CVector3D& A, float r, TubeRing& ring)
{
    if (r == 0.0f)
        return;
    const CVector3D d = Normalize(A - C);
    // This vector has a zero dot product with d but grows without bound as d.z nears 0; there the
    // z axis is nearly square to d and serves instead. For d = (0, 0, 1), u is (1, 0, 0) and v is
    // (0, 1, 0).
    const CVector3D u = std::fabs(d.z) >= 0.01f ? Normalize(CVector3D(1.0f, 0.0f, -d.x / d.z)) : CVector3D::UnitZ;
    const CVector3D v = CrossProduct(d, u);
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 0.5235988f;
        ring[i] = C + u * (r * std::cos(a)) + v * (r * std::sin(a));
    }
    ring[12] = ring[0];
}

// N lies halfway between this travel and the next, so for unit vectors b is the cosine of half the
// turn. A turn of 90 degrees gives 0.707 and is mitred: the ring ends on the slanted plane. A turn
// of 120 gives 0.5: the pipe is cut square at E and a new ring is started.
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
        // D mirrored about N is the direction of the next piece. It must be worked out before N
        // becomes D, or the result would be D itself.
        reflected = N * (2.0f * DotProduct(D, N)) - D;
        N = D;
    }
    TRingStrip strip;
    for (int k = 0; k < RingPoints; ++k) {
        const CVector3D P = ring[k];
        // With D of unit length, g is the distance along D from P to the square plane through E.
        // Adding D * g takes the lengthwise part out of P - E and leaves the radial normal.
        const float g = DotProduct(D, E - P);
        const CVector3D Q = IntersectLinePlane(P, D, E, N);
        if (draw)
            strip.Set(k, Q, P, Normalize((P - E) + D * g));
        ring[k] = Q;
    }
    if (draw)
        strip.Draw();
    if (restart) {
        // The cut was square in this case, so the distance of a ring point from E is the true
        // radius; on a slanted cut it could come out too long.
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
        const CVector3D Q = P1 + Normalize(IntersectLinePlane(P, D, P1, N) - P1) * s;
        if (draw) {
            const CVector3D a = Normalize(P - P0);
            const CVector3D c = Normalize(Q - P);
            // A generator across the travel (no length) leaves the radial normal.
            const float across = DotProduct(D, c);
            // t leans the radial direction a until it is square to the generator c. Narrowing from
            // radius 1 to 0.5 over a length of 1 gives t = 0.5, a normal tilted towards the
            // travel.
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
    // Factor 0 means keep the size. ScaleRingInPlace has no such rule: a 0 there puts all points
    // on C.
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

namespace {

// Colours, when given, are set before the inlet disc and the outlet cone.
void ValveBody(TubeRing& ring, const CVector3D& P0, const CVector3D& P1, CVector3D& N, float d0, float d1,
               const uint32_t* colors, bool draw)
{
    float m = std::fmax(d0, d1);
    const CVector3D M = (P0 + P1) * 0.5f;
    const CVector3D D = Normalize(P1 - P0);
    N = Normalize(N);
    const float c = DotProduct(N, D);
    if (double(c) < SharpestMitre || std::fabs(c) < 0.01f)
        N = D;
    // The body is 1.5 times the wider end. With d0 = 100 and d1 = 80 the ring grows to 150,
    // narrows to 9.375 in the middle, opens to 150 again and shrinks by 80 / 150.
    m *= 1.5f;
    if (colors != nullptr && draw)
        SetGLColor(colors[0]);
    if (d0 != 0.0f)
        ScaleTubeRing(ring, P0, -N, m / d0, draw);
    // The waist is a sixteenth of the body and not 0: shrunk to a single point, the ring would
    // lose the directions in which the second cone opens.
    SweepConeRing(ring, P0, M, N, 0.0625f * m, draw);
    if (colors != nullptr && draw)
        SetGLColor(colors[1]);
    SweepConeRing(ring, M, P1, N, m, draw);
    if (m != 0.0f)
        ScaleTubeRing(ring, P1, N, d1 / m, draw);
}

} // namespace

void DrawValveBody(TubeRing& ring, const CVector3D& P0, const CVector3D& P1, CVector3D& N, float d0, float d1,
                   bool draw)
{
    ValveBody(ring, P0, P1, N, d0, d1, nullptr, draw);
}

void DrawValveBodyTwoColors(TubeRing& ring, const CVector3D& P0, const CVector3D& P1, CVector3D& N, float d0,
                            float d1, uint32_t colorA, uint32_t colorB, bool draw)
{
    // The zero tests stay: a disc from diameter 0 would scale by infinity.
    const uint32_t colors[2] = {colorA, colorB};
    ValveBody(ring, P0, P1, N, d0, d1, colors, draw);
}

void DrawRingEndFace(const TubeRing& ring, const CVector3D& C, CVector3D& N, float D, float t, bool reverse)
{
    if (D == 0.0f)
        return;
    CVector3D n = Normalize(CrossProduct(ring[0] - C, ring[1] - C));
    N = Normalize(N);
    CVector3D vertices[27], normals[27];
    vertices[0] = C;
    normals[0] = n;
    if (reverse)
        n = -n;
    // Ratio of the inner to the outer radius: D = 100 and t = 10 give 40 / 50 = 0.8. Vertex 0 is
    // the centre, 1 to 13 the inner edge, 14 to 26 the ring itself, so the first sector is the
    // triangles 1, 14, 15 and 1, 15, 2.
    const float k = (D / 2 - t) / (D / 2);
    for (int i = 0; i < RingPoints; ++i) {
        const CVector3D& P = ring[reverse ? RingPoints - 1 - i : i];
        vertices[1 + i] = C + (P - C) * k;
        vertices[14 + i] = P;
        normals[1 + i] = n;
        normals[14 + i] = n;
    }
    GLuint indices[72];
    for (GLuint j = 1, *index = indices; j <= 12; ++j) {
        const GLuint triangles[6] = {j, j + 13, j + 14, j, j + 14, j + 1};
        index = std::copy(triangles, triangles + 6, index);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glNormalPointer(GL_FLOAT, 0, normals);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glDrawElements(GL_TRIANGLES, 72, GL_UNSIGNED_INT, indices);
    CGLAttribScope attributes(GL_LIGHTING_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    // The opening is a darker, unlit disc: the fan takes the centre and the 13 points of the inner
    // edge.
    SetGLColor(DarkenColor(GetGLColor(), 50));
    glDrawArrays(GL_TRIANGLE_FAN, 0, 14);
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

int BellowsWaveCount(float length, float diameter)
{
    // Without a diameter there is no wave length: the three waves of a short bellows.
    if (diameter == 0.0f)
        return 3;
    // About six waves per diameter of length, made odd so that the first and last wave in
    // DrawBellows both bulge outwards. Length 200 with diameter 150 gives 8 and so 9; length 10
    // with diameter 100 gives 0, then 1, then the least of 3.
    int w = int(length * 6.0f / diameter);
    if (w % 2 == 0)
        ++w;
    return w <= 2 ? 3 : w;
}

void DrawBellowsWave(TubeRing& ring, const CVector3D& C0, const CVector3D& C1, const CVector3D& N, float h, bool draw)
{
    const CVector3D A = Normalize(C1 - C0);
    // A cut plane along the travel is never reached: cut square instead.
    const CVector3D cut = std::fabs(DotProduct(N, A)) < 0.01f ? A : N;
    if (draw) {
        CVector3D normals[8 * RingPoints], vertices[8 * RingPoints];
        int n = 0;
        for (int band = 0; band < 4; ++band) {
            const float f0 = float(band) * 0.7853982f, f1 = f0 + 0.7853982f;
            for (const CVector3D& P : ring) {
                const CVector3D Q = IntersectLinePlane(P, A, C1, cut);
                const CVector3D R = Normalize(P - C0);
                const CVector3D mid = (P + Q) * 0.5f;
                const float L = (Q - P).Length();
                for (const float f : {f1, f0}) {
                    // A half circle over the chord from P to Q: f = 0 gives P, 180 degrees gives
                    // Q, and halfway the curve stands h * L / 2 off the chord. With h = -1 it dips
                    // inwards, and v is negated below so that the normal still faces out.
                    CVector3D v = A * -std::cos(f) + R * (h * std::sin(f));
                    vertices[n] = mid + v * (L / 2);
                    normals[n++] = h < 0.0f ? -v : v;
                }
            }
        }
        DrawStrip(normals, vertices, n);
    }
    for (CVector3D& P : ring)
        P = IntersectLinePlane(P, A, C1, cut);
}

void DrawBellows(TubeRing& ring, const CVector3D& C0, const CVector3D& C1, CVector3D& N, float d0, float d1,
                 bool draw)
{
    CVector3D Kr = CrossProduct(ring[0] - C0, ring[1] - C0);
    const CVector3D V = C1 - C0;
    const float L = V.Length();
    if (L == 0.0f)
        return;
    const float m = std::fmax(d0, d1);
    const CVector3D Vn = V / L;
    N = Normalize(N);
    const float c = DotProduct(N, Vn);
    if (double(c) < SharpestMitre || std::fabs(c) < 0.01f)
        N = V;
    const int w = BellowsWaveCount(L, m);
    Kr = Normalize(Kr);
    N = Normalize(N);
    const float step = 1.0f / float(w);
    // The cut plane turns from the ring's starting plane Kr to N in equal parts. With 3 waves the
    // cuts stand a third, two thirds and all of the way, so the last wave ends on N.
    const CVector3D dC = V * step, dK = (N - Kr) * step;
    CVector3D centre = C0, k = Kr;
    float h = 1.0f;
    for (int i = 0; i < w; ++i) {
        DrawBellowsWave(ring, centre, centre + dC, Normalize(k + dK), h, draw);
        centre += dC;
        k += dK;
        h = -h;
    }
}

void DrawFlange(const TubeRing& ring, const CVector3D& C, CVector3D& S, const CVector3D& N, float Df, float d)
{
    const float r = (ring[0] - C).Length();
    const float e = d / 200.0f;
    const CVector3D Nh = Normalize(N);
    // S is changed for the caller too: it comes back moved by d / 200 along N.
    S += Nh * e;
    TubeRing local;
    for (int i = 0; i < RingPoints; ++i)
        local[i] = ring[i] + Nh * e + S - C;
    const CVector3D T = S + Nh * (Df / 16.0f);
    CVector3D cut = N;
    // A disc out to Df, a rim Df / 16 thick and a disc back in to d. For r = 50, Df = 200 and d =
    // 100 the factors are 2 and 0.5 and the rim is 12.5. The ring passed in stays where it was.
    ScaleTubeRing(local, S, -N, r != 0.0f ? Df / (2.0f * r) : 1.0f, true);
    SweepTubeRing(local, N, T, cut, true);
    ScaleTubeRing(local, T, N, Df != 0.0f ? d / Df : 1.0f, true);
}

void DrawEllipticalHead(float D)
{
    // The dome is half as high as its rim radius: D = 100 gives radius 50 and height 25. The rim
    // lies around the origin at z = 0 and the top points to +z.
    const float a = D / 2, c = a / 2;
    CVector3D normals[8 * RingPoints], vertices[8 * RingPoints];
    int n = 0;
    float rB = a, f0 = 0.0f;
    for (int band = 0; band < 4; ++band) {
        const float f1 = f0 + 0.3926991f;
        const double ct = double(a) * std::cos(double(f1)), st = double(c) * std::sin(double(f1));
        const float rT = float(std::sqrt(ct * ct + st * st) * std::cos(double(f1)));
        float q = 0.0f;
        for (int k = 0; k < RingPoints; ++k, q += 0.5235988f) {
            vertices[n] = CVector3D(rT * std::cos(q), rT * std::sin(q), c * std::sin(f1));
            normals[n++] = Normalize(CVector3D(c * std::cos(f1) * std::cos(q), c * std::cos(f1) * std::sin(q), a * std::sin(f1)));
            vertices[n] = CVector3D(rB * std::cos(q), rB * std::sin(q), c * std::sin(f0));
            normals[n++] = Normalize(CVector3D(c * std::cos(f0) * std::cos(q), c * std::cos(f0) * std::sin(q), a * std::sin(f0)));
        }
        rB = rT;
        f0 = f1;
    }
    DrawStrip(normals, vertices, n);
}

void DrawCapHead(const TubeRing& ring, const CVector3D& C, CVector3D& N, float D)
{
    // N becomes the z axis of the basis, so without unit length it would stretch the head. X
    // through ring[0] starts the head's points at the ring's first point.
    N = Normalize(N);
    const CVector3D X = Normalize(ring[0] - C);
    const CVector3D Y = CrossProduct(N, X);
    CGLMatrixScope matrix(GL_MODELVIEW);
    MultBasisMatrix(C, X, Y, N);
    DrawEllipticalHead(D);
}

void SectionBoxSize(float area, float I1, float I2, float& W, float& H)
{
    const float side = std::sqrt(area);
    if (I1 == 0.0f || I2 / I1 > 1000.0f) {
        W = side;
        H = W / 10;
    } else if (I2 == 0.0f || I1 / I2 > 1000.0f) {
        H = side;
        W = H / 10;
    } else {
        // W * H keeps the area, and W / H is the square root of I2 / I1, as for a solid rectangle
        // with these moments. Area 100 with I1 = 1 and I2 = 16 gives 20 by 5.
        W = side * std::pow(I2 / I1, 0.25f);
        H = side * std::pow(I1 / I2, 0.25f);
    }
}

void DrawSectionBox(TubeRing& ring, const CVector3D& P0, const CVector3D& P1, const CVector3D& N, float area,
                    float I1, float I2, float angle, bool startOutline, bool endOutline, const CVector3D& g,
                    const CVector3D& h)
{
    float W, H;
    SectionBoxSize(area, I1, I2, W, H);
    CVector3D D = Normalize(P1 - P0);
    CVector3D U;
    if (std::fabs(D.y) > 0.001f) {
        U = CVector3D(D.y, -D.x, 0.0f);
        if (U.x < 0.0f)
            U = -U;
    } else {
        U = std::fabs(D.x) < 0.001f ? CVector3D::UnitX : CVector3D(0.0f, D.x, 0.0f);
    }
    CVector3D V = CrossProduct(D, U);
    U = Normalize(U);
    V = Normalize(V);
    D = Normalize(D);
    if (angle != 0.0f) {
        const double a = double(angle) * 3.141592653589793 / 180;
        const float c = float(std::cos(a)), s = float(std::sin(a));
        // Both new axes are built from the old pair, so neither may be overwritten before the
        // other is ready. An angle of 90 degrees turns U into V and V into -U.
        const CVector3D u = U * c + V * s, v = U * -s + V * c;
        U = u;
        V = v;
    }
    const CVector3D E = Normalize((P1 + h) - P0 - g);
    // A cut plane along the travel is never reached: cut square instead.
    const CVector3D cut = std::fabs(DotProduct(N, E)) < 0.01f ? E : N;
    for (CVector3D& P : ring)
        P = P + E * (DotProduct(cut, (P1 + h) - P) / DotProduct(cut, E));

    const float w1 = W / 2, w2 = H / 2;
    CVector3D S[4] = {P0 + U * w1 - V * w2, P0 + U * w1 + V * w2, P0 - U * w1 + V * w2, P0 - U * w1 - V * w2};
    CVector3D Ek[4];
    for (int k = 0; k < 4; ++k) {
        // The far corner is taken before g is added to S: the start offset must not reach the
        // other end.
        Ek[k] = S[k] + (P1 - P0) + h;
        S[k] += g;
    }
    const CVector3D faces[6][4] = {{S[0], S[3], S[2], S[1]},   {Ek[0], Ek[1], Ek[2], Ek[3]},
                                   {S[2], S[3], Ek[3], Ek[2]}, {S[0], S[1], Ek[1], Ek[0]},
                                   {S[3], S[0], Ek[0], Ek[3]}, {S[1], S[2], Ek[2], Ek[1]}};
    const CVector3D faceNormals[6] = {-D, D, -U, U, -V, V};
    CVector3D vertices[24], normals[24];
    for (int f = 0; f < 6; ++f)
        for (int k = 0; k < 4; ++k) {
            vertices[4 * f + k] = faces[f][k];
            normals[4 * f + k] = faceNormals[f];
        }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glNormalPointer(GL_FLOAT, 0, normals);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glDrawArrays(GL_QUADS, 0, 24);

    CGLAttribScope lighting(GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    if (startOutline) {
        glVertexPointer(3, GL_FLOAT, 0, S);
        glDrawArrays(GL_LINE_STRIP, 0, 4);
    }
    if (endOutline) {
        glVertexPointer(3, GL_FLOAT, 0, Ek);
        glDrawArrays(GL_LINE_STRIP, 0, 4);
    }
    const CVector3D edges[8] = {S[0], Ek[0], S[1], Ek[1], S[2], Ek[2], S[3], Ek[3]};
    glVertexPointer(3, GL_FLOAT, 0, edges);
    glDrawArrays(GL_LINES, 0, 8);
}

void DrawHandwheel(float R, float r)
{
    CVector3D normals[50], vertices[50];
    float b0 = 0.0f;
    for (int band = 0; band < 8; ++band, b0 += 0.7853982f) {
        const float b1 = b0 + 0.7853982f;
        float p = 0.0f;
        int n = 0;
        for (int k = 0; k < 25; ++k, p += 0.2617994f)
            for (const float b : {b1, b0}) {
                vertices[n].SetToroidal(R, b, r, p);
                normals[n++] = CVector3D(std::cos(b) * std::cos(p), std::cos(b) * std::sin(p), std::sin(b));
            }
        DrawStrip(normals, vertices, 50);
    }
    for (int spoke = 0; spoke < 5; ++spoke) {
        CGLMatrixScope matrix(GL_MODELVIEW);
        // GL applies the later rotation first: the turn about y lays the z axis into the plane of
        // the wheel, then the spokes are spread 72 degrees apart.
        glRotatef(72.0f * float(spoke), 0, 0, 1);
        glRotatef(-90.0f, 0, 1, 0);
        DrawConeSide(2 * r / 3, 2 * r / 3, R, 12, 1);
    }
}

void DrawValveDrive(const CVector3D& P, const CVector3D& V, float d)
{
    const float L = V.Length();
    if (L == 0.0f)
        return;
    // Tilting by el about y and then turning by az about z takes the z axis onto V. V = (5, 0, 0)
    // needs only the tilt, of 90 degrees.
    const float az = AngleOfPoint(V.x, V.y);
    const float el = SafeAcos(V.z / L);
    CGLMatrixScope matrix(GL_MODELVIEW);
    glTranslatef(P.x, P.y, P.z);
    glRotatef(float(az * 57.29577951308232), 0, 0, 1);
    glRotatef(float(el * 57.29577951308232), 0, 1, 0);
    DrawConeSide(d / 16, d / 16, L, 12, 1);
    DrawSphere(d / 2, 16, 16);
    // The stem and the sphere are drawn from P; the wheel comes after a move of L along the turned
    // z axis, which puts it at the tip of V.
    glTranslatef(0, 0, L);
    DrawHandwheel(d / 2, d / 16);
}
