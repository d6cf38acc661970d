#include <gtest/gtest.h>

#include <cmath>

#include "MeshBuilders.h"
#include "SceneItem.h"

namespace {

void ExpectNear(const CVector3D& expected, const CVector3D& actual, float tol = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

// Sums of the triangles of indices [from, to): surface area and enclosed
// volume (divergence theorem); each triangle's winding must agree with the
// normals its vertices store.
struct TMeshSums {
    double Area = 0, Volume = 0;
    int Disagreeing = 0;
};
TMeshSums SumTriangles(const TSceneItem& item, int from, int to)
{
    TMeshSums sums;
    const TSceneVertex* v = item.Vertices.GetData();
    const uint32_t* index = item.Indices.GetData();
    for (int i = from; i < to; i += 3) {
        const CVector3D a = v[index[i]].Position, b = v[index[i + 1]].Position, c = v[index[i + 2]].Position;
        const CVector3D n = CrossProduct(b - a, c - a);
        sums.Area += n.Length() / 2;
        sums.Volume += DotProduct(a, CrossProduct(b, c)) / 6.0;
        const CVector3D stored = v[index[i]].Normal + v[index[i + 1]].Normal + v[index[i + 2]].Normal;
        if (DotProduct(n, stored) <= 0)
            ++sums.Disagreeing;
    }
    return sums;
}

CMatrix3x3 RotationAboutZ(float degrees)
{
    const float t = degrees * float(M_PI) / 180, c = std::cos(t), s = std::sin(t);
    return CMatrix3x3(c, -s, 0, s, c, 0, 0, 0, 1);
}

} // namespace

TEST(MeshBuilders, ABoxHasItsRecordsIndicesAreaAndVolume)
{
    TSceneItem item(nullptr);
    AppendBoxMesh(item, CVector3D(2, 4, 6), CVector3D(0.25f, 0.5f, 1), 6);
    ASSERT_EQ(24, item.Vertices.GetCount());
    ASSERT_EQ(36, item.Indices.GetCount());
    ExpectNear(CVector3D(-1, -2, 3), item.Vertices.GetData()[0].Position);
    ExpectNear(CVector3D(0, 0, 1), item.Vertices.GetData()[0].Normal);
    const uint32_t start[12] = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(start[i], item.Indices.GetData()[i]) << i;
    for (int i = 0; i < 24; ++i) {
        const TSceneVertex& v = item.Vertices.GetData()[i];
        EXPECT_EQ(CVector3D(0.25f, 0.5f, 1), v.Color);
        EXPECT_EQ(6u, v.Mask);
        EXPECT_FLOAT_EQ(1.0f, v.Normal.Length());
        // Every vertex of a face lies on the face its normal points to.
        EXPECT_NEAR(DotProduct(v.Position, v.Normal), std::fabs(DotProduct(CVector3D(1, 2, 3), v.Normal)), 1e-5f);
        EXPECT_EQ(0u, v.Reserved[0] | v.Reserved[1]);
    }
    const TMeshSums sums = SumTriangles(item, 0, 36);
    EXPECT_NEAR(2 * (8 + 12 + 24), sums.Area, 1e-4);
    EXPECT_NEAR(48, sums.Volume, 1e-4);
    EXPECT_EQ(0, sums.Disagreeing);
}

TEST(MeshBuilders, BoxesShareAnItemAndEveryPlacementWindsOutward)
{
    TSceneItem item(nullptr);
    item.Primitive = SceneTriangleStrip;
    AppendBoxMesh(item, CVector3D(1, 1, 1), CVector3D(1, 0, 0), 1);
    const CVector3D centre(10, -5, 2);
    const CMatrix3x3 rotation = RotationAboutZ(30);
    AppendPlacedBoxMesh(item, CVector3D(2, 3, 4), rotation, centre, CVector3D(0, 1, 0), 2);
    // Axes that stretch and turn: the box is twice as long along the first.
    AppendAxesBoxMesh(item, CVector3D(1, 1, 1), centre, CVector3D(0, 2, 0), CVector3D(-1, 0, 0), CVector3D(0, 0, 1),
                      CVector3D(0, 0, 1), 4);
    ASSERT_EQ(72, item.Vertices.GetCount());
    ASSERT_EQ(108, item.Indices.GetCount());
    EXPECT_EQ(SceneTriangleStrip, item.Primitive); // left as it was
    EXPECT_EQ(24u, item.Indices.GetData()[36]);
    EXPECT_EQ(48u, item.Indices.GetData()[72]);
    EXPECT_EQ(1u, item.Vertices.GetData()[0].Mask); // the first box kept
    struct TCase {
        int From;
        double Area, Volume;
    } cases[] = {{0, 6, 1}, {36, 2 * (6 + 8 + 12), 24}, {72, 2 * (2 + 2 + 1), 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.From);
        const TMeshSums sums = SumTriangles(item, c.From, c.From + 36);
        EXPECT_NEAR(c.Area, sums.Area, 1e-3);
        // Closed meshes: the volume does not depend on where the box stands.
        EXPECT_NEAR(c.Volume, sums.Volume, 1e-3);
        EXPECT_EQ(0, sums.Disagreeing);
    }
    // The placed box: corner c at centre + R c, normals turned with it.
    const TSceneVertex& placed = item.Vertices.GetData()[24];
    ExpectNear(centre + TransformVector(rotation, CVector3D(-1, -1.5f, 2)), placed.Position);
    ExpectNear(TransformVector(rotation, CVector3D(0, 0, 1)), placed.Normal);
    // The axes box keeps the given axes as its normals: -x face is -(0, 2, 0).
    ExpectNear(CVector3D(0, -2, 0), item.Vertices.GetData()[48 + 8].Normal);
}

TEST(MeshBuilders, PlacedBoxWithIdentityIsThePlainBox)
{
    TSceneItem plain(nullptr), placed(nullptr);
    AppendBoxMesh(plain, CVector3D(2, 4, 6), CVector3D(1, 1, 1), 3);
    AppendPlacedBoxMesh(placed, CVector3D(2, 4, 6), CMatrix3x3::Identity, CVector3D(), CVector3D(1, 1, 1), 3);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(plain.Vertices.GetData()[i].Position, placed.Vertices.GetData()[i].Position);
        EXPECT_EQ(plain.Vertices.GetData()[i].Normal, placed.Vertices.GetData()[i].Normal);
    }
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(plain.Indices.GetData()[i], placed.Indices.GetData()[i]);
}

TEST(MeshBuilders, CoilIsATubeOfFourTurnsWithOutwardNormals)
{
    const float R = 1, r = 0.1f, length = 4;
    TSceneItem item(nullptr);
    AppendBoxMesh(item, CVector3D(1, 1, 1), CVector3D(), 0);
    AppendCoilMesh(item, 2 * R, 2 * r, length, CMatrix3x3::Identity, CVector3D(), CVector3D(0, 1, 0), 8);
    ASSERT_EQ(24 + 924, item.Vertices.GetCount());
    ASSERT_EQ(36 + 4800, item.Indices.GetCount());
    const TSceneVertex* v = item.Vertices.GetData() + 24;
    ExpectNear(CVector3D(1.1f, 0, 0), v[0].Position);
    ExpectNear(CVector3D(1, 0, 0), v[0].Normal);
    // The last vertex: last turn, wire angle 2 pi, coil angle 2 pi, height 4.
    ExpectNear(CVector3D(1.1f, 0, 4), v[923].Position, 1e-4f);
    const float rise = length / 4;
    for (int i = 0; i < 924; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(1.0f, v[i].Normal.Length(), 1e-5f);
        EXPECT_EQ(8u, v[i].Mask);
        EXPECT_EQ(CVector3D(0, 1, 0), v[i].Color);
        // The point lies on the wire's surface, the normal points away from
        // the wire's centre line (the centre line's nearest point is within
        // the tube radius r of it).
        const CVector3D p = v[i].Position;
        const CVector3D inward = p - v[i].Normal * r;
        const float radius = std::hypot(inward.x, inward.y);
        EXPECT_NEAR(R, radius, 0.02f);
    }
    const TMeshSums sums = SumTriangles(item, 36, 36 + 4800);
    EXPECT_EQ(0, sums.Disagreeing);
    // A torus-like tube of length 4 turns x 2 pi R (the rise is small beside it):
    // area about 2 pi r x the centre line length.
    const double line = 4 * std::sqrt(std::pow(2 * M_PI * R, 2) + rise * rise);
    EXPECT_NEAR(2 * M_PI * r * line, sums.Area, 0.05 * 2 * M_PI * r * line);
    // Indices of the coil count from the vertices before it.
    EXPECT_EQ(24u, item.Indices.GetData()[36]);
}

TEST(MeshBuilders, CoilIsPlacedByItsRotationAndCentre)
{
    const CVector3D centre(5, 6, 7);
    // Local z along global x.
    const CMatrix3x3 rotation(0, 0, 1, 0, 1, 0, -1, 0, 0);
    TSceneItem item(nullptr);
    AppendCoilMesh(item, 2, 0.2f, 4, rotation, centre, CVector3D(), 1);
    const TSceneVertex* v = item.Vertices.GetData();
    ExpectNear(centre + CVector3D(0, 0, -1.1f), v[0].Position);
    ExpectNear(CVector3D(0, 0, -1), v[0].Normal);
    ExpectNear(centre + CVector3D(4, 0, -1.1f), v[923].Position, 1e-4f);
    EXPECT_EQ(0, SumTriangles(item, 0, 4800).Disagreeing);
}
