// The builder's surface operations (lines, bands, sectors and rings of
// 8-node faces) and the revolved face mesh, the solids through the shared
// mesh check.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BaseFE.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "MeshChecker.h"
#include "NodeType.h"
#include "SolidMeshBuilder.h"
#include "TextError.h"

namespace {
std::unique_ptr<CGridModel> TypedModel(bool typed = true)
{
    auto model = std::make_unique<CGridModel>();
    model->AddMaterial(new CMaterialIso);
    if (typed) {
        model->AddNodeType(new CNodeType(model.get()));
        model->AddElementType(new CElementType(20846, model.get()));
    }
    return model;
}

std::string Thrown(const std::function<void()>& run)
{
    try {
        run();
    } catch (const CTextError& e) {
        return e.Text();
    }
    return "";
}

void ExpectNear(const CVector3D& want, const CVector3D& got, float tol = 1e-5f)
{
    EXPECT_NEAR(want.x, got.x, tol);
    EXPECT_NEAR(want.y, got.y, tol);
    EXPECT_NEAR(want.z, got.z, tol);
}

void ExpectClosedSolid(CGridModel& model, int nodes, int elements)
{
    ASSERT_TRUE(model.LinkAndNumber());
    const TMeshReport r = CheckMesh(model);
    EXPECT_EQ(nodes, r.nodes);
    EXPECT_EQ(elements, r.elements);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(0, r.coincident);
    EXPECT_EQ(0, r.unused);
    EXPECT_EQ(0, r.overShared);
    EXPECT_EQ(0, r.openEdges);
}

std::vector<CGridNode*> Listed(const CMeshList<CGridNode>& list)
{
    std::vector<CGridNode*> all;
    list.ForEach([&](CGridNode* n) { all.push_back(n); });
    return all;
}

std::vector<CMeshFace*> Faces(const CSolidMeshBuilder& b)
{
    std::vector<CMeshFace*> all;
    b.faces.ForEach([&](CMeshFace* f) { all.push_back(f); });
    return all;
}

int Count(const CNodeLine& line)
{
    return line.GetCount();
}
} // namespace

TEST(SurfaceOperations, ArcPointByMidpointOnTheChordAndOnTheCircle)
{
    const CVector3D A(1, 0, 0), B(0, 1, 0);
    ExpectNear(A + (B - A) * 0.3f, ArcPointByMidpoint(A, B, (A + B) * 0.5f, 0.3f));
    const float h = std::sqrt(0.5f);
    ExpectNear(CVector3D(h, h, 0), ArcPointByMidpoint(A, B, CVector3D(h, h, 0), 0.5f));
    // A third of the way round the quarter circle.
    const CVector3D third = ArcPointByMidpoint(A, B, CVector3D(h, h, 0), 1.0f / 3);
    ExpectNear(CVector3D(std::cos(0.5236f), std::sin(0.5236f), 0), third, 1e-4f);
}

TEST(SurfaceOperations, EdgeNodesSpreadEvenlyIntoBothLists)
{
    CSolidMeshBuilder b;
    CNodeLine line;
    b.BuildEdgeNodes(line, CVector3D(0, 0, 0), CVector3D(10, 0, 0), 3.0f);
    ASSERT_EQ(7, Count(line));
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(10.0f * i / 6, line.At(i)->coords.x, 1e-5f) << i;
    const std::vector<CGridNode*> corners = Listed(b.cornerNodes), mids = Listed(b.midNodes);
    EXPECT_EQ((std::vector<CGridNode*>{line.At(0), line.At(2), line.At(4), line.At(6)}), corners);
    EXPECT_EQ((std::vector<CGridNode*>{line.At(1), line.At(3), line.At(5)}), mids);
    EXPECT_EQ(kRowFirstBit, line.At(0)->meshCode);
    EXPECT_EQ(kRowLastBit, line.At(6)->meshCode);
    EXPECT_EQ(0, line.At(3)->meshCode);
    EXPECT_EQ(nullptr, line.At(0)->model);

    // Shorter than one element: one node with both bits, the line resized.
    b.BuildEdgeNodes(line, CVector3D(0, 0, 0), CVector3D(1, 0, 0), 3.0f);
    ASSERT_EQ(1, Count(line));
    EXPECT_EQ(kRowFirstBit | kRowLastBit, line.At(0)->meshCode);
    EXPECT_EQ(5, b.cornerNodes.GetCount());
    for (const float h : {0.0f, -1.0f, 1e-30f, NAN})
        EXPECT_EQ("Нарушение дипазона",
                  Thrown([&] { b.BuildEdgeNodes(line, CVector3D(0, 0, 0), CVector3D(1, 0, 0), h); }))
            << h;
    EXPECT_EQ(5, b.cornerNodes.GetCount());
}

TEST(SurfaceOperations, FillToLineLaysEqualAndGradedLayers)
{
    CSolidMeshBuilder b;
    CNodeLine line;
    b.BuildEdgeNodes(line, CVector3D(1, 0, 0), CVector3D(3, 0, 0), 1.0f);
    ASSERT_EQ(5, Count(line));
    const CGridNode* start = line.At(0);
    float h = 1.0f;
    b.FillToLine(line, CVector3D(1, 4, 0), CVector3D(3, 4, 0), h, 1.0f, 7, 0, 0x100000, 0x40000);
    // Four layers: three corner rows and the far line, four mid rows.
    EXPECT_EQ(3 + 4 * 3, b.cornerNodes.GetCount());
    EXPECT_EQ(2 + 4 * 2 + 4 * 3, b.midNodes.GetCount());
    const std::vector<CMeshFace*> faces = Faces(b);
    ASSERT_EQ(8u, faces.size());
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const bool last = f >= 6;
        EXPECT_EQ((f % 2 == 0 ? 0x2000 : 0x1000) | (last ? 0x40000 : 0), faces[f]->flags) << f;
        EXPECT_EQ(7, faces[f]->tag);
        EXPECT_EQ(0, faces[f]->positionKey);
    }
    // The first face: from the given line up to the first row.
    const CMeshFace& first = *faces[0];
    EXPECT_EQ(start, first.corners[0]);
    ExpectNear(CVector3D(1, 1, 0), first.corners[1]->coords);
    ExpectNear(CVector3D(2, 1, 0), first.corners[2]->coords);
    ExpectNear(CVector3D(2, 0, 0), first.corners[3]->coords);
    ExpectNear(CVector3D(1, 0.5f, 0), first.mids[0]->coords);
    ExpectNear(CVector3D(1.5f, 1, 0), first.mids[1]->coords);
    ExpectNear(CVector3D(2, 0.5f, 0), first.mids[2]->coords);
    ExpectNear(CVector3D(1.5f, 0, 0), first.mids[3]->coords);
    EXPECT_EQ(kRowFirstBit, first.mids[0]->meshCode);
    EXPECT_EQ(kRowFirstBit, first.corners[1]->meshCode);
    // The line now holds the far line, with the node bits.
    ASSERT_EQ(5, Count(line));
    ExpectNear(CVector3D(1, 4, 0), line.At(0)->coords);
    ExpectNear(CVector3D(2.5f, 4, 0), line.At(3)->coords);
    EXPECT_EQ(0x100000 | kRowFirstBit, line.At(0)->meshCode);
    EXPECT_EQ(0x100000, line.At(2)->meshCode);
    EXPECT_EQ(line.At(4), faces[7]->corners[2]);
    EXPECT_FLOAT_EQ(1.0f, h);

    // Graded: three layers, the first of the given size, 1 + q + q^2 = 4.
    CSolidMeshBuilder g;
    CNodeLine edge;
    g.BuildEdgeNodes(edge, CVector3D(1, 0, 0), CVector3D(2, 0, 0), 1.0f);
    h = 1.0f;
    g.FillToLine(edge, CVector3D(1, 4, 0), CVector3D(2, 4, 0), h, 1.2f, 1, 1, 0, 0);
    const std::vector<CMeshFace*> graded = Faces(g);
    ASSERT_EQ(3u, graded.size());
    const double q = (std::sqrt(13.0) - 1.0) / 2.0; // 1 + q + q^2 = 4
    // Reversed: the first corner, then along the row.
    EXPECT_NEAR(0.0f, graded[0]->corners[0]->coords.y, 1e-6f);
    EXPECT_NEAR(2.0f, graded[0]->corners[1]->coords.x, 1e-6f);
    EXPECT_NEAR(1.0f, graded[0]->corners[2]->coords.y, 1e-5f);
    EXPECT_NEAR(1.0 + q, graded[1]->corners[2]->coords.y, 1e-4);
    EXPECT_NEAR(4.0f, graded[2]->corners[2]->coords.y, 1e-6f);
    EXPECT_EQ(0x2000, graded[0]->flags); // one face a row: the first only
    EXPECT_NEAR(q * q * q, h, 1e-3);

    const int before = g.cornerNodes.GetCount();
    CNodeLine even;
    even.Resize(2);
    EXPECT_EQ("Нарушение дипазона",
              Thrown([&] { g.FillToLine(even, CVector3D(), CVector3D(1, 0, 0), h, 1.0f, 1, 0, 0, 0); }));
    EXPECT_EQ("Нарушение дипазона",
              Thrown([&] { g.FillToLine(edge, CVector3D(), CVector3D(1, 0, 0), h, 0.0f, 1, 0, 0, 0); }));
    EXPECT_EQ(before, g.cornerNodes.GetCount());
}

TEST(SurfaceOperations, ThreeFacesPerLayerMarkOnlyTheRowEnds)
{
    CSolidMeshBuilder b;
    CNodeLine line;
    b.BuildEdgeNodes(line, CVector3D(1, 0, 0), CVector3D(4, 0, 0), 1.0f);
    float h = 2.0f;
    b.FillToLine(line, CVector3D(1, 2, 0), CVector3D(4, 2, 0), h, 1.0f, 1, 0, 0, 0);
    const std::vector<CMeshFace*> faces = Faces(b);
    ASSERT_EQ(3u, faces.size());
    EXPECT_EQ(0x2000, faces[0]->flags);
    EXPECT_EQ(0, faces[1]->flags);
    EXPECT_EQ(0x1000, faces[2]->flags);
}

TEST(SurfaceOperations, ArcBandBendsItsCrossLinesAndEndsOnTheSecondLine)
{
    // Two lines symmetric about the X axis: the start arc bulges to -x
    // through (0.5, 0), the end arc to +x through (3.5, 0).
    CSolidMeshBuilder b;
    CNodeLine lower, upper;
    b.BuildEdgeNodes(lower, CVector3D(1, -1, 0), CVector3D(3, -1, 0), 1.0f);
    b.BuildEdgeNodes(upper, CVector3D(1, 1, 0), CVector3D(3, 1, 0), 1.0f);
    const int corners = b.cornerNodes.GetCount(), mids = b.midNodes.GetCount();
    b.FillArcBand(lower, upper, 3, 0.5f, 0.5f, 0.5f);
    const std::vector<CMeshFace*> faces = Faces(b);
    ASSERT_EQ(4u * 2u, faces.size()); // four layers of two faces
    EXPECT_EQ(corners + 3 * 3, b.cornerNodes.GetCount());
    EXPECT_EQ(mids + 3 * 2 + 4 * 3, b.midNodes.GetCount());
    // The circle through (1, -1), (0.5, 0), (1, 1): centre (1.75, 0), radius 1.25.
    for (const CMeshFace* f : faces) {
        EXPECT_EQ(1, f->reversed);
        EXPECT_EQ(3, f->tag);
        if ((f->flags & 0x2000) == 0)
            continue;
        for (const CGridNode* n : {f->corners[0], f->corners[3], f->mids[3]})
            EXPECT_NEAR(1.25f, (n->coords - CVector3D(1.75f, 0, 0)).Length(), 1e-4f);
    }
    // The last layer's far corners are the second line's nodes; the lines stay.
    EXPECT_EQ(upper.At(0), faces[6]->corners[3]);
    EXPECT_EQ(upper.At(4), faces[7]->corners[2]);
    EXPECT_EQ(5, Count(lower));
    ExpectNear(CVector3D(1, -1, 0), lower.At(0)->coords);

    // Closer than one element: nothing; a short second line is refused.
    CSolidMeshBuilder c;
    c.FillArcBand(lower, upper, 1, 0, 0, 5.0f);
    EXPECT_EQ(0, c.faces.GetCount());
    EXPECT_EQ(0, c.midNodes.GetCount());
    CNodeLine shortLine;
    shortLine.Assign(upper);
    shortLine.Resize(3);
    EXPECT_EQ("Нарушение дипазона", Thrown([&] { c.FillArcBand(lower, shortLine, 1, 0, 0, 0.5f); }));
}

TEST(SurfaceOperations, RingFacesCarryTheirPositionKeysAndClose)
{
    CSolidMeshBuilder b;
    b.BuildRingFaces(1.0f, 2.0f, 1.5707964f, 1, 2, 4, 0);
    const std::vector<CGridNode*> corners = Listed(b.cornerNodes), mids = Listed(b.midNodes);
    // Three corner rows of three nodes, two mid rows of two.
    EXPECT_EQ(3u * 2u, corners.size());
    EXPECT_EQ(3u + 2u * 2u, mids.size());
    const std::vector<CMeshFace*> faces = Faces(b);
    ASSERT_EQ(2u, faces.size());
    const CMeshFace& second = *faces[1];
    // Its first corner row is at angular half step 2, 45 degrees.
    EXPECT_EQ(131074, second.corners[3]->meshCode);
    ExpectNear(CVector3D(std::sqrt(2.0f), std::sqrt(2.0f), 0), second.corners[3]->coords);
    EXPECT_EQ(2, second.corners[0]->meshCode);
    EXPECT_EQ(4, second.corners[1]->meshCode);
    EXPECT_EQ(3, second.mids[0]->meshCode);
    EXPECT_EQ(65536 + 4, second.mids[1]->meshCode);
    EXPECT_EQ(2, second.positionKey);
    EXPECT_EQ(0, faces[0]->positionKey);
    // The elements must not inherit the key as flag bits.
    EXPECT_EQ(0, second.flags);
    EXPECT_EQ(0, faces[0]->flags);
    ExpectNear(CVector3D(0, 2, 0), second.corners[2]->coords, 1e-5f);
    EXPECT_EQ(4, second.tag);

    // A full turn takes the first row again as the last.
    CSolidMeshBuilder r;
    r.BuildRingFaces(1.0f, 2.0f, 6.2831855f, 2, 4, 1, 1);
    const std::vector<CMeshFace*> ring = Faces(r);
    ASSERT_EQ(4u * 2u, ring.size());
    EXPECT_EQ(4 * 3, r.cornerNodes.GetCount());
    EXPECT_EQ(4 * 2 + 4 * 3, r.midNodes.GetCount());
    // Reversed: corners 1 and 2 along the first row.
    EXPECT_EQ(ring[0]->corners[0], ring[6]->corners[1 + 2]);
    EXPECT_EQ(6 + 65536 * 2, ring[7]->positionKey);

    for (const auto& bad : {std::pair{0, 2}, std::pair{1, 0}, std::pair{20000, 1}})
        EXPECT_EQ("Нарушение дипазона",
                  Thrown([&] { r.BuildRingFaces(1, 2, 1, bad.first, bad.second, 1, 0); }));
}

TEST(SurfaceOperations, MergeNodeReplacesTheFirstMatchOfEachKind)
{
    CGridNode nodes[8], twin;
    CMeshFace face;
    for (int k = 0; k < 4; ++k) {
        face.corners[k] = &nodes[k];
        face.mids[k] = &nodes[4 + k];
        nodes[k].meshCode = 10 + k;
        nodes[4 + k].meshCode = 20 + k;
    }
    nodes[3].meshCode = 11; // a second corner with corner 2's flags
    twin.meshCode = 42;
    face.MergeNode(&twin);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(&nodes[k], face.corners[k]);
        EXPECT_EQ(&nodes[4 + k], face.mids[k]);
    }
    twin.meshCode = 11;
    face.MergeNode(&twin);
    EXPECT_EQ(&twin, face.corners[1]);
    EXPECT_EQ(&nodes[3], face.corners[3]);
    nodes[6].meshCode = 11;
    face.MergeNode(&twin); // corner 2 is the node itself now; corner 4 matches
    EXPECT_EQ(&twin, face.corners[3]);
    EXPECT_EQ(&twin, face.mids[2]);
    EXPECT_EQ(&nodes[4], face.mids[0]);
}

TEST(SurfaceOperations, RingGridHoldsAClosedRingOfModelNodes)
{
    auto model = TypedModel();
    CSolidMeshBuilder b;
    b.BuildRingGrid(model.get(), 1.0f, 2.0f, 1, 4);
    ASSERT_EQ(9, b.grid.GetRows());
    ASSERT_EQ(3, b.grid.GetCols());
    EXPECT_EQ(4 * 3 + 4 * 2, model->nodes.GetCount());
    EXPECT_EQ(0, b.cornerNodes.GetCount() + b.midNodes.GetCount() + b.faces.GetCount());
    EXPECT_EQ(b.grid.At(0, 1), b.grid.At(8, 1));
    EXPECT_EQ(nullptr, b.grid.At(1, 1));
    ExpectNear(CVector3D(std::sqrt(2.0f), std::sqrt(2.0f), 0), b.grid.At(1, 2)->coords);
    ExpectNear(CVector3D(0, 2, 0), b.grid.At(2, 2)->coords);
    ExpectNear(CVector3D(-1.5f, 0, 0), b.grid.At(4, 1)->coords);
    EXPECT_EQ(model->GetNodeType(1), b.grid.At(3, 0)->GetNodeType());
    EXPECT_EQ(0, b.grid.At(0, 0)->meshCode);

    // The ring swept one layer up is a closed solid.
    CNodeGrid section(b.grid);
    b.nodeCount = b.nextNode = model->nodes.GetCount();
    float t = 1.0f, scratch = t;
    b.ExtrudeHexLayers(nullptr, section, 1, scratch, 1.0f, 1, 0.0f, false, 0, 0);
    model->GrowNodeArray(b.nodeCount);
    model->GrowElementArray(b.elementCount);
    b.ExtrudeHexLayers(model.get(), section, 1, t, 1.0f, 1, 0.0f, false, 0, 0);
    ExpectClosedSolid(*model, 20 + 8 + 20, 4);

    auto untyped = TypedModel(false);
    EXPECT_EQ("Нарушение дипазона", Thrown([&] { b.BuildRingGrid(untyped.get(), 1, 2, 1, 2); }));
    EXPECT_EQ("Нарушение дипазона", Thrown([&] { b.BuildRingGrid(nullptr, 1, 2, 1, 2); }));
    const int nodes = model->nodes.GetCount();
    for (const auto& counts : {std::pair{0, 2}, std::pair{1, 0}, std::pair{100000, 100000}})
        EXPECT_EQ("Нарушение дипазона",
                  Thrown([&] { b.BuildRingGrid(model.get(), 1, 2, counts.first, counts.second); }));
    EXPECT_EQ(nodes, model->nodes.GetCount());
    EXPECT_EQ(0, untyped->nodes.GetCount());
}

TEST(SurfaceOperations, ListedNodesGoToTheModelOnce)
{
    auto model = TypedModel();
    model->AddNode(new CGridNode(model.get()));
    CSolidMeshBuilder b;
    CNodeLine line;
    b.BuildEdgeNodes(line, CVector3D(0, 0, 0), CVector3D(2, 0, 0), 1.0f);
    auto untyped = TypedModel(false);
    EXPECT_EQ("Нарушение дипазона", Thrown([&] { b.AddListedNodes(untyped.get()); }));
    EXPECT_EQ(0, untyped->nodes.GetCount());
    b.AddListedNodes(model.get());
    ASSERT_EQ(6, model->nodes.GetCount());
    // Corner nodes first, then mid-side nodes, after what was there.
    const int order[] = {0, 2, 4, 1, 3};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(line.At(order[k]), model->GetNode(k + 2)) << k;
        EXPECT_EQ(model->GetNodeType(1), model->GetNode(k + 2)->GetNodeType());
    }
    EXPECT_EQ(3, b.cornerNodes.GetCount());
    b.AddListedNodes(model.get());
    EXPECT_EQ(6, model->nodes.GetCount());
    b.Release(); // the model's nodes stay the model's
    EXPECT_EQ(line.At(4), model->GetNode(4));
    EXPECT_EQ(model.get(), model->GetNode(4)->model);
}

namespace {
// One face on the square from x = 1 to 2 and height 0 to 1, wound one way
// or the other, its winding flag set to suit.
void OneFace(CSolidMeshBuilder& b, bool reversed)
{
    CNodeLine line;
    if (reversed)
        b.BuildEdgeNodes(line, CVector3D(1, 0, 0), CVector3D(2, 0, 0), 1.0f);
    else
        b.BuildEdgeNodes(line, CVector3D(2, 0, 0), CVector3D(1, 0, 0), 1.0f);
    float h = 1.0f;
    const CVector3D A = reversed ? CVector3D(1, 1, 0) : CVector3D(2, 1, 0);
    const CVector3D B = reversed ? CVector3D(2, 1, 0) : CVector3D(1, 1, 0);
    b.FillToLine(line, A, B, h, 1.0f, 2, reversed ? 1 : 0, 0, 0x40000);
}
} // namespace

TEST(RevolvedFaces, OneFaceInTwoSectorsEitherWinding)
{
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        auto model = TypedModel();
        model->AddMaterial(new CMaterialIso);
        CSolidMeshBuilder b;
        OneFace(b, reversed);
        ASSERT_EQ(1, b.faces.GetCount());
        const CMeshFace& f = *Faces(b)[0];
        b.RevolveFaces(model.get(), 2);
        ASSERT_EQ(8 + (4 + 8) + 4, model->nodes.GetCount());
        ASSERT_EQ(2, model->elements.GetCount());
        // Layer 0: the profile's points in the XZ plane, corner nodes first.
        const CVector3D& p = f.corners[0]->coords;
        ExpectNear(CVector3D(p.x, 0, p.y), model->GetNode(f.corners[0]->GetNumber())->coords);
        EXPECT_EQ(f.corners[0]->meshCode, model->GetNode(f.corners[0]->GetNumber())->meshCode);
        // The first sector's mid layer is a quarter turn on, its next layer
        // half a turn: c1 at x = 2 (or 1 when wound the other way).
        const float r = f.corners[0]->coords.x;
        const int c1 = f.corners[0]->GetNumber();
        const CBaseFE& e1 = *model->GetElement(1);
        const CBaseFE& e2 = *model->GetElement(2);
        const int cur = reversed ? 0 : 1, next = reversed ? 1 : 0;
        EXPECT_EQ(c1, e1.nodeNumbers[static_cast<std::size_t>(cur)]);
        ExpectNear(CVector3D(0, r, 0), model->GetNode(e1.nodeNumbers[12])->coords, 1e-5f);
        ExpectNear(CVector3D(-r, 0, 0), model->GetNode(e1.nodeNumbers[static_cast<std::size_t>(next)])->coords,
                   1e-5f);
        // The second sector closes on layer 0.
        EXPECT_EQ(c1, e2.nodeNumbers[static_cast<std::size_t>(next)]);
        EXPECT_EQ(e1.nodeNumbers[static_cast<std::size_t>(next)], e2.nodeNumbers[static_cast<std::size_t>(cur)]);
        for (const CBaseFE* e : {&e1, &e2}) {
            EXPECT_EQ(2, e->materialNumber);
            EXPECT_EQ(0x2000 | 0x40000, e->flags);
            EXPECT_EQ(model->GetElementType(1), e->GetElementType());
        }
        ASSERT_TRUE(model->LinkAndNumber());
        const TMeshReport report = CheckMesh(*model);
        EXPECT_EQ(24, report.nodes);
        EXPECT_GT(report.minJacobian, 0.0);
        EXPECT_EQ(0, report.coincident + report.unused + report.overShared);
        // Two half-turn sectors meet on two edges of the same corners, which
        // an edge check by corner pairs cannot tell apart: three sectors close.
        auto three = TypedModel();
        three->AddMaterial(new CMaterialIso);
        b.RevolveFaces(three.get(), 3);
        ExpectClosedSolid(*three, 8 + 3 * 4 + 2 * 8, 3);
    }
}

TEST(RevolvedFaces, BandsAndArcsTurnIntoOneClosedSolid)
{
    // An arc band about the X axis and a straight band on top of it, wound
    // alike.
    auto model = TypedModel();
    model->AddNode(nullptr); // a reserved slot: the solid numbers after it
    CSolidMeshBuilder b;
    CNodeLine lower, line;
    b.BuildEdgeNodes(lower, CVector3D(1, -1, 0), CVector3D(3, -1, 0), 1.0f);
    b.BuildEdgeNodes(line, CVector3D(1, 1, 0), CVector3D(3, 1, 0), 1.0f);
    b.FillArcBand(lower, line, 1, 0.3f, 0.3f, 0.5f);
    float h = 1.0f;
    b.FillToLine(line, CVector3D(1, 3, 0), CVector3D(3, 3, 0), h, 1.0f, 1, 1, 0, 0);
    const int corners = b.cornerNodes.GetCount(), mids = b.midNodes.GetCount(), faces = b.faces.GetCount();
    ASSERT_EQ(2 * 2 + 4 * 2, faces);
    b.RevolveFaces(model.get(), 6);
    EXPECT_EQ(nullptr, model->GetNode(1));
    ASSERT_NE(nullptr, model->GetNode(2));
    const int nodes = (corners + mids) * 6 + corners * 6;
    ExpectClosedSolid(*model, nodes, faces * 6);
    b.Release();
    EXPECT_EQ(1 + nodes, model->nodes.GetCount());
}

TEST(RevolvedFaces, RingSectorElementsCarryNoPositionKey)
{
    // An annular sector from the X axis through 60 degrees, read as a half
    // section: its elements' flags stay clear of the faces' keys.
    auto model = TypedModel();
    CSolidMeshBuilder b;
    b.BuildRingFaces(1.0f, 2.0f, 1.0471976f, 2, 3, 1, 1);
    const int corners = b.cornerNodes.GetCount(), mids = b.midNodes.GetCount();
    ASSERT_EQ(3 * 2, b.faces.GetCount());
    EXPECT_EQ(65536 * 2 + 4, Faces(b)[5]->positionKey);
    b.RevolveFaces(model.get(), 8);
    for (int e = 1; e <= model->elements.GetCount(); ++e)
        EXPECT_EQ(0, model->GetElement(e)->flags) << e;
    ExpectClosedSolid(*model, (corners + mids) * 8 + corners * 8, 6 * 8);
}

TEST(RevolvedFaces, RefusalsLeaveTheModelAsItWas)
{
    CSolidMeshBuilder b;
    OneFace(b, false);
    auto untyped = TypedModel(false);
    EXPECT_EQ("Нарушение дипазона", Thrown([&] { b.RevolveFaces(untyped.get(), 2); }));
    auto model = TypedModel();
    EXPECT_EQ("Нарушение дипазона", Thrown([&] { b.RevolveFaces(model.get(), 0); }));
    EXPECT_EQ("Нарушение дипазона", Thrown([&] { b.RevolveFaces(nullptr, 1); }));
    // A face whose node is in neither list.
    CGridNode stray;
    stray.SetNumber(1);
    Faces(b)[0]->mids[2] = &stray;
    EXPECT_EQ("Нарушение дипазона", Thrown([&] { b.RevolveFaces(model.get(), 2); }));
    EXPECT_EQ(0, model->nodes.GetCount());
    EXPECT_EQ(0, model->elements.GetCount());
}
