// The sweep ring of the pipeline scene and the mesh primitives built on it.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "MeshBuilders.h"
#include "NumberFields.h"
#include "PipelineScene.h"
#include "SceneItem.h"

namespace {

// Twelve corners 30 degrees apart, with the first repeated at the end. Loops over quads therefore
// run to RingSize - 1 and need no wrap-around.
constexpr int RingSize = 13;
constexpr float Step = 0.5235988f; // 30 degrees
// The latitude step of heads and spheres, and the step around a sphere.
constexpr float Quarter = 0.3926991f; // 22.5 degrees

// Two 13-point circles as 13 (near, far) pairs and the two triangles of each
// quad; unflipped, a band swept along the axis of a counter-clockwise circle
// faces outwards.
void AddBand(TSceneItem& item, const CVector3D* nearPoints, const CVector3D* farPoints, const CVector3D* nearNormals,
             const CVector3D* farNormals, bool flip, const CVector3D& color, int tag)
{
    // Twelve quads of two triangles take 72 indices. The data pointers are fetched after growing,
    // since growing may move the arrays.
    const int32_t first = GrowItem(item, 2 * RingSize, 72);
    TSceneVertex* v = item.Vertices.GetData() + first;
    for (int k = 0; k < RingSize; ++k) {
        v[2 * k] = TSceneVertex{nearPoints[k], color, nearNormals[k], uint32_t(tag)};
        v[2 * k + 1] = TSceneVertex{farPoints[k], color, farNormals[k], uint32_t(tag)};
    }
    // The new indices are the last 72 of the item; they count from the item's first vertex, hence
    // the added first.
    uint32_t* index = item.Indices.GetData() + item.Indices.GetCount() - 72;
    for (int k = 0; k < RingSize - 1; ++k) {
        // With first = 0 and k = 0 the corners are n0 = 0, f0 = 1, n1 = 2, f1 = 3, giving
        // triangles 0 2 3 and 0 3 1. Flipped they become 0 3 2 and 0 1 3, which face the other
        // way.
        const uint32_t n0 = uint32_t(first + 2 * k), f0 = n0 + 1, n1 = n0 + 2, f1 = n0 + 3;
        const uint32_t quad[6] = {n0, n1, f1, n0, f1, f0};
        for (int t = 0; t < 2; ++t) {
            const uint32_t* tri = quad + 3 * t;
            *index++ = tri[0];
            *index++ = flip ? tri[2] : tri[1];
            *index++ = flip ? tri[1] : tri[2];
        }
    }
}

// Writes three indices and moves the caller's pointer past them. A flip swaps the last two
// corners, which turns the face over.
void AddTriangle(uint32_t*& index, uint32_t a, uint32_t b, uint32_t c, bool flip)
{
    *index++ = a;
    *index++ = flip ? c : b;
    *index++ = flip ? b : c;
}

// A cone's outward normal at the unit radial e; a flat cone (length 0) faces along the axis.
CVector3D ConeNormal(float ex, float ey, float r1, float r2, float length)
{
    // Apart from avoiding the division by zero, this gives the side the flat ring faces: along +z
    // when it narrows, along -z when it widens.
    if (length == 0.0f)
        return Normalize(CVector3D(0.0f, 0.0f, r1 - r2));
    // The z part is the slope of the wall: radii 2 and 1 over a length of 1 give (ex, ey, 1), a
    // normal tilted by 45 degrees.
    return Normalize(CVector3D(ex, ey, (r1 - r2) / length));
}

// Unit cross vectors of a rod along b.
void RodAxes(const CVector3D& b, CVector3D& u, CVector3D& v)
{
    // The cross product with Z fades out for a rod close to the z axis, so X is taken there. For b
    // along X the result is u = Y and v = Z.
    u = std::fabs(b.x) < 0.1f && std::fabs(b.y) < 0.1f ? CVector3D::UnitX : Normalize(CrossProduct(CVector3D::UnitZ, b));
    // In this order u, v and b are right-handed, so a circle u cos + v sin runs counter-clockwise
    // about b, as AddBand needs for outward faces.
    v = Normalize(CrossProduct(b, u));
}

CVector3D PerpendicularUnit(const CVector3D& p, const CVector3D& a)
{
    // Takes away the part of p along a, which must be a unit vector: (3, 0, 4) with a = Z gives
    // (1, 0, 0).
    return Normalize(p - a * DotProduct(p, a));
}

} // namespace

// Returns points from the direction of S to that of E on a circle of radius R that passes through
// T, the middle of the arc. The count is odd, so that one point falls on T itself.
std::vector<CVector3D> ElbowArcPoints(const CVector3D& S, const CVector3D& E, const CVector3D& T, float R)
{
    // The centre lies R away from T, towards the middle of the chord from S to E.
    const CVector3D C = T + Normalize((S + E) - T * 2.0f) * R;
    const CVector3D s = Normalize(S - C);
    const CVector3D t = Normalize(T - C);
    // The angle from S to T is half of the turn.
    const float phi = 2.0f * SafeAcos(DotProduct(s, t));
    // About 33 points to a full circle: a quarter turn gives int(8.25) = 8, made odd to 9, so the
    // points stand 11.25 degrees apart and the fifth is T.
    int n = int(phi / (2.0f * std::numbers::pi_v<float>) * 33.0f);
    if (n % 2 == 0)
        ++n;
    // A short arc would end up with one point and a division by n - 1 = 0 below; it gets five.
    if (n <= 1)
        n = 5;
    // Turning from s in the plane through the midpoint needs no division by
    // sin phi, so straight and U-turn elbows come out as well as the rest.
    const CVector3D q = PerpendicularUnit(t, s);
    std::vector<CVector3D> points(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float w = float(i) * phi / float(n - 1);
        points[size_t(i)] = C + Normalize(s * std::cos(w) + q * std::sin(w)) * R;
    }
    return points;
}

// The ring runs counter-clockwise about this axis, which is found from its first two corners. A
// ring shrunk to a point has no axis, so methods that change the size ask for it first.
CVector3D TPipelineScene::RingAxis() const
{
    return Normalize(CrossProduct(WorkVectors[0] - WorkPoint, WorkVectors[1] - WorkPoint));
}

// Starts a new ring: WorkPoint is its centre, WorkScalar its diameter and WorkVectors its corners.
// The sweeping methods below move these three together, and each band begins where the last one
// stopped.
void TPipelineScene::InitRing(float diameter, const CVector3D& centre, const CVector3D& axis)
{
    // An end still waiting belongs to the previous run and is drawn before a new one starts.
    FlushPipeEnd();
    WorkScalar = diameter;
    WorkPoint = centre;
    // The corners keep their old values here, while centre and diameter are already the new ones.
    if (diameter == 0.0f)
        return;
    const CVector3D n = Normalize(axis);
    // u is made perpendicular to n by solving for its z: the product with n is n.x - n.z * n.x /
    // n.z = 0. Near a horizontal axis that division would blow up, and Z is taken. For n = Z the
    // ring starts at X and turns towards Y.
    const CVector3D u = std::fabs(n.z) >= 0.01f ? Normalize(CVector3D(1.0f, 0.0f, -n.x / n.z)) : CVector3D::UnitZ;
    const CVector3D v = CrossProduct(n, u);
    const float r = diameter * 0.5f;
    for (int i = 0; i < 12; ++i)
        WorkVectors[i] = centre + u * (r * std::cos(Step * float(i))) + v * (r * std::sin(Step * float(i)));
    // Copied, not computed at 360 degrees, so that the seam closes without a rounding gap.
    WorkVectors[12] = WorkVectors[0];
}

// Resizes the ring about its centre without drawing.
void TPipelineScene::ScaleRing(float diameter)
{
    if (diameter == WorkScalar)
        return;
    // A diameter of 0 cannot be scaled up: the corners stay and just the number changes. Growing
    // again from a point takes a new InitRing.
    const float k = WorkScalar != 0.0f ? diameter / WorkScalar : 1.0f;
    for (CVector3D& p : WorkVectors)
        p = WorkPoint + (p - WorkPoint) * k;
    WorkScalar = diameter;
}

// Carries the ring to the plane through centre, as at a mitred joint: corners slide along the
// travel direction until they meet the plane, so they cover different distances. The centre must
// differ from WorkPoint, which gives the direction.
void TPipelineScene::ProjectRing(const CVector3D& centre, const CVector3D& planeNormal, float diameter)
{
    const CVector3D a = Normalize(centre - WorkPoint);
    const float across = DotProduct(planeNormal, a);
    const float k = WorkScalar != 0.0f && diameter != WorkScalar ? diameter / WorkScalar : 1.0f;
    // For travel along X to centre (10, 0, 0) and a plane normal along (1, 1, 0), the corner (0,
    // 1, 0) moves by 9 to (9, 1, 0).
    for (CVector3D& p : WorkVectors) {
        // A plane along the travel cannot be reached: the ring moves bodily.
        p = across != 0.0f ? p + a * (DotProduct(planeNormal, centre - p) / across) : p + (centre - WorkPoint);
        // The new size is applied within the target plane, after the move.
        p = centre + (p - centre) * k;
    }
    WorkPoint = centre;
    WorkScalar = diameter;
}

// Draws the wall between the present ring and its projection, and leaves the ring at the far end
// for the next call.
void TPipelineScene::SweepRing(TSceneItem& item, const CVector3D& centre, const CVector3D& planeNormal,
                               float diameter, const CVector3D& color, int tag)
{
    const CVector3D a = Normalize(centre - WorkPoint);
    CVector3D old[RingSize], normals[RingSize];
    for (int k = 0; k < RingSize; ++k) {
        // Corners and normals are taken before ProjectRing overwrites the ring. Both ends share
        // the normals, which stand square to the travel even when the cut is slanted.
        old[k] = WorkVectors[k];
        normals[k] = PerpendicularUnit(old[k] - centre, a);
    }
    ProjectRing(centre, planeNormal, diameter);
    AddBand(item, old, WorkVectors, normals, normals, false, color, tag);
}

// Pushes the ring along its own axis and draws the wall. The ring ends up at the far side with its
// diameter unchanged. A negative length turns the faces inwards unless flip is set.
void TPipelineScene::AddExtrusion(TSceneItem& item, float length, bool flip, const CVector3D& color, int tag)
{
    const CVector3D shift = RingAxis() * length;
    CVector3D old[RingSize], normals[RingSize];
    for (int k = 0; k < RingSize; ++k) {
        old[k] = WorkVectors[k];
        normals[k] = Normalize(old[k] - WorkPoint);
        WorkVectors[k] += shift;
    }
    WorkPoint += shift;
    AddBand(item, old, WorkVectors, normals, normals, flip, color, tag);
}

// Draws the flat band between the present ring and one of the given diameter in the same plane;
// the ring takes the new size. Unflipped, a band that narrows has both faces and normals along the
// axis.
void TPipelineScene::AddAnnulus(TSceneItem& item, float diameter, bool flip, const CVector3D& color, int tag)
{
    // Read before ScaleRing, as a diameter of 0 would collapse the ring and leave no axis.
    const CVector3D axis = RingAxis();
    CVector3D old[RingSize], normals[RingSize];
    for (int k = 0; k < RingSize; ++k) {
        old[k] = WorkVectors[k];
        normals[k] = flip ? -axis : axis;
    }
    ScaleRing(diameter);
    AddBand(item, old, WorkVectors, normals, normals, flip, color, tag);
}

// Closes the ring with a fan of 12 triangles around WorkPoint and leaves the ring as it is.
// Normals and winding turn together: against the axis by default, along it when flipped.
void TPipelineScene::AddRingDisc(TSceneItem& item, bool flip, const CVector3D& color, int tag)
{
    const CVector3D axis = RingAxis();
    const CVector3D normal = flip ? axis : -axis;
    const int32_t first = GrowItem(item, 14, 36);
    TSceneVertex* v = item.Vertices.GetData() + first;
    v[0] = TSceneVertex{WorkPoint, color, normal, uint32_t(tag)};
    for (int k = 0; k < RingSize; ++k)
        v[k + 1] = TSceneVertex{WorkVectors[k], color, normal, uint32_t(tag)};
    uint32_t* index = item.Indices.GetData() + item.Indices.GetCount() - 36;
    for (int k = 1; k < RingSize; ++k)
        AddTriangle(index, uint32_t(first), uint32_t(first + k), uint32_t(first + k + 1), !flip);
}

// Draws the cut face of a pipe on the present ring, facing along the axis or, flipped, against it.
// The ring itself is not changed.
void TPipelineScene::AddPipeEnd(TSceneItem& item, float outerDiameter, float wall, bool flip, const CVector3D& color)
{
    const CVector3D w = flip ? -RingAxis() : RingAxis();
    CVector3D ring[RingSize];
    // Walking the ring backwards keeps it counter-clockwise about w, so the triangles below need
    // no flip of their own.
    for (int k = 0; k < RingSize; ++k)
        ring[k] = WorkVectors[flip ? RingSize - 1 - k : k];
    const float r = outerDiameter * 0.5f;
    const uint32_t base = uint32_t(item.Vertices.GetCount());
    // A wall as thick as the radius leaves no bore, so a plain disc is drawn; this also keeps a
    // radius of 0 away from the division below.
    if (wall >= r) {
        GrowItem(item, 14, 36);
        TSceneVertex* v = item.Vertices.GetData() + base;
        v[0] = TSceneVertex{WorkPoint, color, w, 0};
        for (int k = 0; k < RingSize; ++k)
            v[k + 1] = TSceneVertex{ring[k], color, w, 0};
        uint32_t* index = item.Indices.GetData() + item.Indices.GetCount() - 36;
        for (uint32_t k = 1; k < RingSize; ++k)
            AddTriangle(index, base, base + k, base + k + 1, false);
        return;
    }
    // The bore as a share of the ring: an outer diameter of 100 with a wall of 10 gives (50 - 10)
    // / 50 = 0.8.
    const float k = (r - wall) / r;
    const CVector3D dark = color * 0.5f;
    // One centre and three rings of 13 make 40 vertices; 12 steps of three triangles make 108
    // indices. The bore ring is stored twice, because the dark disc and the bright rim differ in
    // colour and normal there.
    GrowItem(item, 40, 108);
    TSceneVertex* v = item.Vertices.GetData() + base;
    v[0] = TSceneVertex{WorkPoint, dark, CVector3D(), 0};
    for (int i = 0; i < RingSize; ++i) {
        const CVector3D bore = WorkPoint + (ring[i] - WorkPoint) * k;
        v[1 + i] = TSceneVertex{bore, dark, CVector3D(), 0};
        v[14 + i] = TSceneVertex{bore, color, w, 0};
        v[27 + i] = TSceneVertex{ring[i], color, w, 0};
    }
    uint32_t* index = item.Indices.GetData() + item.Indices.GetCount() - 108;
    for (uint32_t i = 0; i < RingSize - 1; ++i) {
        AddTriangle(index, base, base + 1 + i, base + 2 + i, false);
        AddTriangle(index, base + 14 + i, base + 27 + i, base + 28 + i, false);
        AddTriangle(index, base + 14 + i, base + 28 + i, base + 15 + i, false);
    }
}

// Puts off drawing the end until it is known whether the next pipe carries on from it. The ring is
// copied, since later sweeps move it on.
void TPipelineScene::DeferPipeEnd(TSceneItem& item, float outerDiameter, float wall, const CVector3D& color)
{
    // There is room for one waiting end, so the earlier one is drawn first.
    FlushPipeEnd();
    if (!DeferEnds) {
        AddPipeEnd(item, outerDiameter, wall, false, color);
        return;
    }
    // Just the pointer is kept: the item must stay in place until the end is drawn or dropped.
    PendingEnd.Item = &item;
    std::copy(WorkVectors, WorkVectors + RingSize, PendingEnd.Ring);
    PendingEnd.Centre = WorkPoint;
    PendingEnd.Diameter = WorkScalar;
    PendingEnd.Outer = outerDiameter;
    PendingEnd.Wall = wall;
    PendingEnd.Color = color;
}

// Draws the waiting end, if there is one, by putting its ring in place of the working ring for the
// time of AddPipeEnd. The working ring is restored afterwards, so this may be called in the middle
// of a sweep.
void TPipelineScene::FlushPipeEnd()
{
    if (PendingEnd.Item == nullptr)
        return;
    TSceneItem& item = *PendingEnd.Item;
    // Cleared so that a second call does not draw the end again.
    PendingEnd.Item = nullptr;
    CVector3D saved[RingSize];
    std::copy(WorkVectors, WorkVectors + RingSize, saved);
    const CVector3D savedCentre = WorkPoint;
    const float savedDiameter = WorkScalar;
    std::copy(PendingEnd.Ring, PendingEnd.Ring + RingSize, WorkVectors);
    WorkPoint = PendingEnd.Centre;
    WorkScalar = PendingEnd.Diameter;
    AddPipeEnd(item, PendingEnd.Outer, PendingEnd.Wall, false, PendingEnd.Color);
    std::copy(saved, saved + RingSize, WorkVectors);
    WorkPoint = savedCentre;
    WorkScalar = savedDiameter;
}

// A pipe that is carried on hides the end, which is dropped undrawn; otherwise it is drawn now.
void TPipelineScene::JoinPipeEnd(bool carried)
{
    if (carried)
        PendingEnd.Item = nullptr;
    else
        FlushPipeEnd();
}

// Adds a half ellipsoid on the ring, half as high as its radius: a diameter of 400 gives a radius
// of 200 and a height of 100. The flip puts the dome on the other side and turns the triangles
// with it, so they still face outwards.
void TPipelineScene::AddEllipticHead(TSceneItem& item, bool flip, const CVector3D& color, int tag)
{
    const CVector3D a = RingAxis();
    const float r = WorkScalar * 0.5f;
    const float h = flip ? -r * 0.5f : r * 0.5f;
    // Four rows at 0, 22.5, 45 and 67.5 degrees and the apex make 53 vertices. Three bands of 24
    // triangles and 12 at the apex make 252 indices.
    const int32_t first = GrowItem(item, 4 * RingSize + 1, 252);
    TSceneVertex* v = item.Vertices.GetData() + first;
    for (int lat = 0; lat < 4; ++lat) {
        const float c = std::cos(Quarter * float(lat)), s = std::sin(Quarter * float(lat));
        for (int k = 0; k < RingSize; ++k) {
            // Corners give directions only; the radius comes from WorkScalar. At 45 degrees a
            // diameter of 400 gives a row of radius 141 at height 71.
            const CVector3D offset = Normalize(WorkVectors[k] - WorkPoint) * (r * c) + a * (h * s);
            *v++ = TSceneVertex{WorkPoint + offset, color, Normalize(offset), uint32_t(tag)};
        }
    }
    *v = TSceneVertex{WorkPoint + a * h, color, flip ? -a : a, uint32_t(tag)};
    uint32_t* index = item.Indices.GetData() + item.Indices.GetCount() - 252;
    const uint32_t base = uint32_t(first), apex = base + 4 * RingSize;
    for (uint32_t lat = 0; lat < 4; ++lat)
        for (uint32_t k = 0; k < RingSize - 1; ++k) {
            const uint32_t p = base + lat * RingSize + k;
            // The last row has no row above it and closes on the apex.
            if (lat == 3) {
                AddTriangle(index, p, p + 1, apex, flip);
                continue;
            }
            AddTriangle(index, p, p + 1, p + 1 + RingSize, flip);
            AddTriangle(index, p, p + 1 + RingSize, p + RingSize, flip);
        }
}

// Runs the ring out to the flange's edge, along its thickness and back to the pipe's diameter.
// Those steps move the ring, so it is saved and put back, and the pipe goes on as if no flange had
// been drawn.
void TPipelineScene::AddFlangeDisc(TSceneItem& item, float outerDiameter, float offset, float thickness,
                                   const CVector3D& color, int tag)
{
    CVector3D saved[RingSize];
    std::copy(WorkVectors, WorkVectors + RingSize, saved);
    const CVector3D savedCentre = WorkPoint;
    const float savedDiameter = WorkScalar;
    const CVector3D shift = RingAxis() * offset;
    for (CVector3D& p : WorkVectors)
        p += shift;
    WorkPoint += shift;
    AddAnnulus(item, outerDiameter, true, color, tag);
    AddExtrusion(item, thickness, true, color, tag);
    AddAnnulus(item, savedDiameter, false, color, tag);
    std::copy(saved, saved + RingSize, WorkVectors);
    WorkPoint = savedCentre;
    WorkScalar = savedDiameter;
}

// Draws a cone upwards from WorkPoint and leaves the ring at its far end with diameter d2. The
// ring must lie level, since the length is laid along the world's z axis and not along the ring's.
void TPipelineScene::AddConeAlongZ(TSceneItem& item, float d1, float d2, float length, const CVector3D& color,
                                   int tag)
{
    const float r1 = d1 * 0.5f, r2 = d2 * 0.5f;
    CVector3D nearPoints[RingSize], farPoints[RingSize], normals[RingSize];
    for (int k = 0; k < RingSize; ++k) {
        // Only the direction of a corner is used, so d1 need not match the present ring. After a
        // cone that ends in a point the directions are gone.
        const CVector3D e = Normalize(WorkVectors[k] - WorkPoint);
        nearPoints[k] = WorkPoint + e * r1;
        farPoints[k] = WorkPoint + e * r2 + CVector3D(0.0f, 0.0f, length);
        normals[k] = ConeNormal(e.x, e.y, r1, r2, length);
    }
    std::copy(farPoints, farPoints + RingSize, WorkVectors);
    WorkPoint.z += length;
    WorkScalar = d2;
    AddBand(item, nearPoints, farPoints, normals, normals, false, color, tag);
}

// Builds its own circles about a local z axis, then turns and shifts them; the working ring is
// neither read nor moved. Normals are turned but not shifted, and keep their length only if the
// matrix is a pure rotation.
void TPipelineScene::AddFrustum(TSceneItem& item, float d1, float d2, float length, const CMatrix3x3& rotation,
                                const CVector3D& origin, const CVector3D& color, int tag)
{
    const float r1 = d1 * 0.5f, r2 = d2 * 0.5f;
    CVector3D nearPoints[RingSize], farPoints[RingSize], normals[RingSize];
    for (int k = 0; k < RingSize; ++k) {
        // The remainder makes the last corner repeat the first exactly.
        const float c = std::cos(Step * float(k % 12)), s = std::sin(Step * float(k % 12));
        nearPoints[k] = TransformVector(rotation, CVector3D(r1 * c, r1 * s, 0.0f)) + origin;
        farPoints[k] = TransformVector(rotation, CVector3D(r2 * c, r2 * s, length)) + origin;
        normals[k] = TransformVector(rotation, ConeNormal(c, s, r1, r2, length));
    }
    AddBand(item, nearPoints, farPoints, normals, normals, false, color, tag);
}

// Joins two points with a round bar, tapered if d1 and d2 differ, without touching the working
// ring. The points must differ, as their difference gives the direction.
void TPipelineScene::AddRod(TSceneItem& item, const CVector3D& p1, const CVector3D& p2, float d1, float d2,
                            const CVector3D& color, int tag)
{
    const CVector3D b = Normalize(p2 - p1);
    CVector3D u, v;
    RodAxes(b, u, v);
    const float r1 = d1 * 0.5f, r2 = d2 * 0.5f;
    CVector3D nearPoints[RingSize], farPoints[RingSize], normals[RingSize];
    for (int k = 0; k < RingSize; ++k) {
        const CVector3D e = u * std::cos(Step * float(k % 12)) + v * std::sin(Step * float(k % 12));
        nearPoints[k] = p1 + e * r1;
        farPoints[k] = p2 + e * r2;
        // Taken from the near circle, so d1 must not be 0. The axial part is removed because u can
        // lean a little when the rod is almost vertical.
        normals[k] = PerpendicularUnit(nearPoints[k] - p1, b);
    }
    AddBand(item, nearPoints, farPoints, normals, normals, false, color, tag);
}

// Draws a stem from p1 to p2, a rim around p2 and five spokes. For size 320 the stem is 20 across,
// the rim's centre line has radius 80 with a tube 20 across, and the spokes are 10 across. Just
// the rim carries the tag; stem and spokes get 0.
void TPipelineScene::AddHandwheel(TSceneItem& item, const CVector3D& p1, const CVector3D& p2, float size,
                                  const CVector3D& color, int tag)
{
    AddRod(item, p1, p2, size / 16.0f, size / 16.0f, color, 0);
    const CVector3D b = Normalize(p2 - p1);
    CVector3D u, v;
    RodAxes(b, u, v);
    const float R = size / 4.0f, r = size / 32.0f;
    // The rim is a grid of 13 by 13 vertices, closed both ways by repeated ones; its 144 quads
    // take 864 indices.
    const int32_t first = GrowItem(item, RingSize * RingSize, 864);
    TSceneVertex* vertex = item.Vertices.GetData() + first;
    for (int i = 0; i < RingSize; ++i) {
        const CVector3D e = u * std::cos(Step * float(i % 12)) + v * std::sin(Step * float(i % 12));
        for (int j = 0; j < RingSize; ++j) {
            const CVector3D n = e * std::cos(Step * float(j % 12)) + b * std::sin(Step * float(j % 12));
            *vertex++ = TSceneVertex{p2 + e * R + n * r, color, n, uint32_t(tag)};
        }
    }
    uint32_t* index = item.Indices.GetData() + item.Indices.GetCount() - 864;
    for (uint32_t i = 0; i < RingSize - 1; ++i)
        for (uint32_t j = 0; j < RingSize - 1; ++j) {
            const uint32_t p = uint32_t(first) + i * RingSize + j;
            AddTriangle(index, p, p + RingSize, p + RingSize + 1, false);
            AddTriangle(index, p, p + RingSize + 1, p + 1, false);
        }
    for (int k = 0; k < 5; ++k) {
        // A fifth of a turn, 72 degrees, in radians.
        const float angle = 1.2566371f * float(k);
        const CVector3D rim = p2 + (u * std::cos(angle) + v * std::sin(angle)) * R;
        AddRod(item, p2, rim, size / 32.0f, size / 32.0f, color, 0);
    }
}

// The three axes must be perpendicular unit vectors in right-handed order; otherwise normals lose
// their length or the faces turn inwards.
void TPipelineScene::AddSphere(TSceneItem& item, float radius, const CVector3D& centre, const CVector3D& e1,
                               const CVector3D& e2, const CVector3D& e3, const CVector3D& color, int tag)
{
    constexpr int Around = 17, Latitudes = 7;
    // Seven rows of 17, the last in each repeating the first, and two poles make 121 vertices. Six
    // bands of 32 triangles and two caps of 16 make 672 indices.
    const int32_t first = GrowItem(item, Around * Latitudes + 2, 672);
    TSceneVertex* v = item.Vertices.GetData() + first;
    for (int lat = 0; lat < Latitudes; ++lat) {
        // Rows run from -67.5 to 67.5 degrees; the poles are added on their own.
        const float phi = Quarter * float(lat - 3);
        for (int lon = 0; lon < Around; ++lon) {
            const float theta = Quarter * float(lon % 16);
            const CVector3D n = e1 * (std::cos(phi) * std::cos(theta)) + e2 * (std::cos(phi) * std::sin(theta)) +
                                e3 * std::sin(phi);
            *v++ = TSceneVertex{centre + n * radius, color, n, uint32_t(tag)};
        }
    }
    const uint32_t base = uint32_t(first), south = base + Around * Latitudes, north = south + 1;
    *v++ = TSceneVertex{centre - e3 * radius, color, -e3, uint32_t(tag)};
    *v = TSceneVertex{centre + e3 * radius, color, e3, uint32_t(tag)};
    uint32_t* index = item.Indices.GetData() + item.Indices.GetCount() - 672;
    for (uint32_t lat = 0; lat + 1 < Latitudes; ++lat)
        for (uint32_t lon = 0; lon + 1 < Around; ++lon) {
            const uint32_t p = base + lat * Around + lon;
            AddTriangle(index, p, p + 1, p + 1 + Around, false);
            AddTriangle(index, p, p + 1 + Around, p + Around, false);
        }
    const uint32_t top = base + (Latitudes - 1) * Around;
    for (uint32_t lon = 0; lon + 1 < Around; ++lon) {
        // The caps are wound in opposite senses, so that both face outwards.
        AddTriangle(index, south, base + lon + 1, base + lon, false);
        AddTriangle(index, north, top + lon, top + lon + 1, false);
    }
}

// The indices 0 and 1 count on the item from AddItem being empty.
TSceneItem* TPipelineScene::AddLineItem(CStdObject* owner, int32_t number, const CVector3D& start,
                                        const CVector3D& end, const CVector3D& color, int tag)
{
    TSceneItem* item = AddItem(owner, number);
    item->Primitive = SceneLines;
    GrowItem(*item, 2, 2);
    item->Vertices.GetData()[0] = TSceneVertex{start, color, CVector3D(), uint32_t(tag)};
    item->Vertices.GetData()[1] = TSceneVertex{end, color, CVector3D(), uint32_t(tag)};
    item->Indices.GetData()[0] = 0;
    item->Indices.GetData()[1] = 1;
    ResetRing();
    return item;
}

// Draws the elbow's centre line as a strip through the points of ElbowArcPoints, from S towards E.
TSceneItem* TPipelineScene::AddElbowArcItem(CStdObject* owner, int32_t number, const CVector3D& S,
                                            const CVector3D& E, const CVector3D& T, float R, const CVector3D& color,
                                            int tag)
{
    const std::vector<CVector3D> points = ElbowArcPoints(S, E, T, R);
    TSceneItem* item = AddItem(owner, number);
    item->Primitive = SceneLineStrip;
    const int32_t n = int32_t(points.size());
    GrowItem(*item, n, n);
    for (int32_t i = 0; i < n; ++i) {
        item->Vertices.GetData()[i] = TSceneVertex{points[size_t(i)], color, CVector3D(), uint32_t(tag)};
        item->Indices.GetData()[i] = uint32_t(i);
    }
    ResetRing();
    return item;
}

// Outlines the present ring and, unlike the two methods above, does not reset it. The thirteenth
// point repeats the first, so the loop's closing segment has no length.
TSceneItem* TPipelineScene::AddRingOutline(CStdObject* owner, int32_t number)
{
    TSceneItem* item = AddItem(owner, number);
    item->Primitive = SceneLineLoop;
    GrowItem(*item, RingSize, RingSize);
    for (int k = 0; k < RingSize; ++k) {
        item->Vertices.GetData()[k] = TSceneVertex{WorkVectors[k], CVector3D(), CVector3D(), 0};
        item->Indices.GetData()[k] = uint32_t(k);
    }
    return item;
}
