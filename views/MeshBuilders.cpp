/*
 * Appends coloured, masked triangle meshes of boxes and coils to a scene item that may already
 * hold others. Each builder grows the item's arrays once, then fills the new tail, offsetting its
 * indices by the vertex count from before. The three box entry points differ only in the frame
 * they hand to one shared routine, while the coil samples a swept tube point by point and places
 * it with the same kind of frame.
 */
#include "MeshBuilders.h"

#include <cmath>

#include "SceneItem.h"

// Corners are in half sizes. Each triangle runs counter-clockwise seen from outside, matching its
// face normal; a mirrored frame would reverse that.
const TBoxFace BoxFaces[6] = {
    {{{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}, {0, 0, 1}, {0, 1, 2, 0, 2, 3}},
    // Its corners run clockwise seen from below, so its triangles turn round.
    {{{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}}, {0, 0, -1}, {0, 2, 1, 0, 3, 2}},
    {{{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}, {-1, 0, 0}, {0, 1, 2, 0, 2, 3}},
    {{{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}, {1, 0, 0}, {0, 1, 2, 0, 2, 3}},
    {{{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}, {0, -1, 0}, {0, 1, 2, 0, 2, 3}},
    {{{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}, {0, 1, 0}, {0, 1, 2, 0, 2, 3}},
};

// The result is the base for the new indices, since they count from the item's start. Callers
// fetch data pointers afterwards, because growing may move the storage.
int32_t GrowItem(TSceneItem& item, int32_t vertices, int32_t indices)
{
    const int32_t first = item.Vertices.GetCount();
    item.Vertices.Resize(first + vertices);
    item.Indices.Resize(item.Indices.GetCount() + indices);
    return first;
}

namespace {

// Every placement of the box is a frame: corner (x, y, z) becomes
// centre + x ex + y ey + z ez and normal n becomes nx ex + ny ey + nz ez.
void AppendFrameBox(TSceneItem& item, const CVector3D& size, const CVector3D& centre, const CVector3D& ex,
                    const CVector3D& ey, const CVector3D& ez, const CVector3D& color, uint32_t mask)
{
    // Six faces with four vertices and six indices each. Corners are not shared between faces, so
    // every face keeps its own flat normal.
    const int32_t first = GrowItem(item, 24, 36);
    TSceneVertex* v = item.Vertices.GetData() + first;
    uint32_t* index = item.Indices.GetData() + item.Indices.GetCount() - 36;
    const CVector3D half = size * 0.5f;
    for (int f = 0; f < 6; ++f) {
        const TBoxFace& face = BoxFaces[f];
        CVector3D normal(face.Normal[0], face.Normal[1], face.Normal[2]);
        // Nothing normalises the result, so the axes must be unit length and perpendicular for
        // correct lighting normals.
        normal.LocalToGlobal(ex, ey, ez);
        for (int k = 0; k < 4; ++k, ++v) {
            // Size applies along the box's own axes, before turning: size (2, 4, 6) puts corner
            // (1, -1, 1) at (1, -2, 3).
            CVector3D corner(face.Corners[k][0] * half.x, face.Corners[k][1] * half.y, face.Corners[k][2] * half.z);
            corner.LocalToGlobal(ex, ey, ez);
            v->Position = centre + corner;
            v->Color = color;
            v->Normal = normal;
            v->Mask = mask;
        }
        for (int k = 0; k < 6; ++k)
            *index++ = uint32_t(first + 4 * f + face.Triangles[k]);
    }
}

// A rotation's columns are the turned local axes, which is the form the frame routine takes.
CVector3D Column(const CMatrix3x3& m, int c)
{
    return CVector3D(m(0, c), m(1, c), m(2, c));
}

} // namespace

void AppendBoxMesh(TSceneItem& item, const CVector3D& size, const CVector3D& color, uint32_t mask)
{
    AppendFrameBox(item, size, CVector3D(), CVector3D::UnitX, CVector3D::UnitY, CVector3D::UnitZ, color, mask);
}

void AppendPlacedBoxMesh(TSceneItem& item, const CVector3D& size, const CMatrix3x3& rotation, const CVector3D& centre,
                         const CVector3D& color, uint32_t mask)
{
    AppendFrameBox(item, size, centre, Column(rotation, 0), Column(rotation, 1), Column(rotation, 2), color, mask);
}

void AppendAxesBoxMesh(TSceneItem& item, const CVector3D& size, const CVector3D& centre, const CVector3D& xAxis,
                       const CVector3D& yAxis, const CVector3D& zAxis, const CVector3D& color, uint32_t mask)
{
    AppendFrameBox(item, size, centre, xAxis, yAxis, zAxis, color, mask);
}

// Angle t runs round the coil's axis and a round the wire's section; p is the rise per turn. The
// normal is the cross product of the two surface tangents, pointing out of the wire: at t = a = 0
// it is (1, 0, 0). With r zero the second tangent vanishes and no direction is left to normalise.
void CoilPoint(float R, float r, float p, float t, float a, double height, CVector3D& point, CVector3D& normal)
{
    const float ring = r * std::cos(a) + R;
    point = CVector3D(ring * std::cos(t), ring * std::sin(t), float(double(r * std::sin(a)) + height));
    const CVector3D alongCoil(-point.y, point.x, float(p / (2.0 * M_PI)));
    const CVector3D aroundWire(-r * std::sin(a) * std::cos(t), -r * std::sin(a) * std::sin(t), r * std::cos(a));
    normal = Normalize(CrossProduct(alongCoil, aroundWire));
}

void AppendCoilMesh(TSceneItem& item, float coilDiameter, float wireDiameter, float length,
                    const CMatrix3x3& rotation, const CVector3D& centre, const CVector3D& color, uint32_t mask)
{
    constexpr int Turns = 4, WireSteps = 20, CoilSteps = 10;
    // The extra row and column repeat the seam at a full circle, giving 21 * 11 = 231 vertices a
    // turn.
    constexpr int TurnVertices = (WireSteps + 1) * (CoilSteps + 1);
    // The divisor 4 must equal Turns for the coil to fill its length.
    const float R = coilDiameter / 2, r = wireDiameter / 2, p = length / 4;
    const int32_t first = GrowItem(item, Turns * TurnVertices, Turns * WireSteps * CoilSteps * 6);
    TSceneVertex* v = item.Vertices.GetData() + first;
    const CVector3D ex = Column(rotation, 0), ey = Column(rotation, 1), ez = Column(rotation, 2);
    for (int w = 0; w < Turns; ++w)
        for (int j = 0; j <= WireSteps; ++j)
            for (int k = 0; k <= CoilSteps; ++k, ++v) {
                // The steps are 2 pi / 20 and 2 pi / 10, so they must change along with WireSteps
                // and CoilSteps.
                const float a = float(j) * 0.31415927f, t = float(k) * 0.62831855f;
                // The coil rises from centre along ez and is not centred on it. With length 80, p
                // is 20, and half way round turn w = 1 the height is 30.
                const double height = (double(t) + 2.0 * M_PI * w) / (2.0 * M_PI) * p;
                CVector3D point, normal;
                CoilPoint(R, r, p, t, a, height, point, normal);
                v->Position = centre + point.LocalToGlobal(ex, ey, ez);
                v->Normal = normal.LocalToGlobal(ex, ey, ez);
                v->Color = color;
                v->Mask = mask;
            }
    uint32_t* index = item.Indices.GetData() + item.Indices.GetCount() - Turns * WireSteps * CoilSteps * 6;
    for (int w = 0; w < Turns; ++w)
        for (int s = 0; s < WireSteps; ++s)
            for (int k = 0; k < CoilSteps; ++k) {
                const uint32_t h = uint32_t(first + TurnVertices * w + (CoilSteps + 1) * s + k);
                // A row holds 11 vertices, so h + 11 is the next step round the wire and h + 12
                // its neighbour along the coil; both depend on CoilSteps being 10. With first 0, w
                // = 1, s = 2, k = 3, h is 231 + 22 + 3 = 256, giving triangles 256, 257, 268 and
                // 267, 256, 268, both facing outwards.
                const uint32_t triangles[6] = {h, h + 1, h + 12, h + 11, h, h + 12};
                for (uint32_t i : triangles)
                    *index++ = i;
            }
}
