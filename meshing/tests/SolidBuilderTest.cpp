// The solid mesh builder: its state and list protocol, the straight sweep,
// the hex layers between two grids and the swept fill, each through the
// shared mesh check with the counts the operations give.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "MeshChecker.h"
#include "NodeType.h"
#include "SolidMeshBuilder.h"
#include "TextError.h"

#include <unistd.h>

namespace {
constexpr double Pi = 3.141592653589793;

// A model with the one node type, element type and two materials the
// builders expect.
std::unique_ptr<CGridModel> NewModel(bool typed = true)
{
    auto model = std::make_unique<CGridModel>();
    model->AddMaterial(new CMaterialIso);
    model->AddMaterial(new CMaterialIso);
    if (typed) {
        model->AddNodeType(new CNodeType(model.get()));
        model->AddElementType(new CElementType(20846, model.get()));
    }
    return model;
}

// A face grid of rows x cols whose entry [i][j] (where i or j is even, or
// every entry when `all`) is a new model node at place(i, j).
CNodeGrid FaceGrid(CGridModel& model, int rows, int cols, const std::function<CVector3D(int, int)>& place,
                   bool all = false, bool ring = false)
{
    CNodeGrid grid(rows, cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            if (!all && i % 2 != 0 && j % 2 != 0)
                continue;
            if (ring && i == rows - 1) {
                grid.At(i, j) = grid.At(0, j);
                continue;
            }
            auto* node = new CGridNode(&model);
            const CVector3D p = place(i, j);
            node->SetCoords(p.x, p.y, p.z);
            node->SetNodeType(model.GetNodeType(1));
            model.AddNode(node);
            grid.At(i, j) = node;
        }
    return grid;
}

// An annulus of inner radius 1 and outer 2 at height z: 2n element rows
// round the circle (the last grid row is row 0), columns through the wall.
CNodeGrid Ring(CGridModel& model, int n, int cols, float z, bool all = false)
{
    return FaceGrid(
        model, 4 * n + 1, cols,
        [&](int i, int j) {
            const double a = 2.0 * Pi * i / (4 * n);
            const double r = 1.0 + static_cast<double>(j) / (cols - 1);
            return CVector3D(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)), z);
        },
        all, true);
}

void ExpectSound(CGridModel& model, int nodes, int elements)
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

// One full count-and-create cycle of the sweep on a builder whose counters
// start at the model's node count.
void Sweep(CSolidMeshBuilder& b, CGridModel& model, CNodeGrid& section, int n, float& h, float ratio,
           bool reverse = false, int nodeBits = 0, int elementBits = 0)
{
    float scratch = h;
    b.ExtrudeHexLayers(nullptr, section, n, scratch, ratio, 1, 0.0f, reverse, nodeBits, elementBits);
    model.GrowNodeArray(b.nodeCount);
    model.GrowElementArray(b.elementCount);
    b.ExtrudeHexLayers(&model, section, n, h, ratio, 1, 0.0f, reverse, nodeBits, elementBits);
    EXPECT_EQ(scratch, h);
}
} // namespace

TEST(SolidMeshBuilder, ListsKeepTheOrderOfAppendingAndReleaseFreesOnlyLooseNodes)
{
    CSolidMeshBuilder b;
    b.Release();
    EXPECT_EQ(0, b.nodeCount + b.elementCount + b.nextNode + b.nextElement);
    EXPECT_EQ(0, b.cornerNodes.GetCount());

    auto model = NewModel();
    CGridNode* owned = new CGridNode(model.get());
    model->AddNode(owned);
    CGridNode loose[3];
    CMeshList<CGridNode> list;
    for (CGridNode& n : loose)
        list.Append(&n);
    list.Append(nullptr);
    list.Append(owned);
    std::vector<CGridNode*> seen;
    list.ForEach([&](CGridNode* n) { seen.push_back(n); });
    EXPECT_EQ((std::vector<CGridNode*>{&loose[0], &loose[1], &loose[2]}), seen); // stops at the null item
    EXPECT_EQ(5, list.GetCount());

    b.cornerNodes.Append(owned);
    b.midNodes.Append(new CGridNode(nullptr));
    b.faces.Append(new CMeshFace);
    b.grid.SetSize(3, 3);
    b.Release();
    EXPECT_EQ(0, b.grid.GetRows());
    EXPECT_EQ(0, b.faces.GetCount() + b.midNodes.GetCount() + b.cornerNodes.GetCount());
    // The model's node is still the model's.
    EXPECT_EQ(owned, model->GetNode(1));
    EXPECT_EQ(model.get(), owned->model);
}

TEST(SolidMeshBuilder, StoringRefusesTakenSlotsAndSlotsOutsideTheTable)
{
    for (const char* taken : {"Узел занят", "Не то"}) {
        auto model = NewModel();
        CSolidMeshBuilder b;
        model->AddNode(new CGridNode(model.get()));
        b.nextNode = 0;
        EXPECT_EQ(taken, Thrown([&] { b.StoreNode(*model, CVector3D(), taken); }));
        b.nextNode = 1;
        EXPECT_EQ("Нарушение дипазона", Thrown([&] { b.StoreNode(*model, CVector3D(), taken); }));
        model->GrowNodeArray(2);
        CGridNode* node = b.StoreNode(*model, CVector3D(1, 2, 3), taken);
        EXPECT_EQ(node, model->GetNode(2));
        EXPECT_EQ(2, node->GetPosition());
        EXPECT_EQ(2, b.nextNode);
    }
    auto model = NewModel();
    CSolidMeshBuilder b;
    model->AddElement(new CIPFE_20_6);
    EXPECT_EQ("Элемент занят", Thrown([&] { b.StoreElement(*model, new CIPFE_20_6, 1, "Элемент занят"); }));
    b.nextElement = 1;
    EXPECT_EQ("Нарушение дипазона", Thrown([&] { b.StoreElement(*model, new CIPFE_20_6, 1, "Элемент занят"); }));
    auto untyped = NewModel(false);
    untyped->GrowNodeArray(1);
    EXPECT_EQ("Нарушение дипазона", Thrown([&] { b.StoreNode(*untyped, CVector3D(), "Узел занят"); }));
}

TEST(HexSweep, OneLayerOfASquareSectionCountsThenCreates)
{
    auto model = NewModel();
    CNodeGrid section = FaceGrid(*model, 3, 3, [](int i, int j) { return CVector3D(0.5f * j, 0.5f * i, 0.0f); });
    CSolidMeshBuilder b;
    b.nodeCount = b.nextNode = 8;
    float h = 1.0f;
    float scratch = h;
    b.ExtrudeHexLayers(nullptr, section, 1, scratch, 1.0f, 2, 0.0f, false, 0, 0);
    EXPECT_EQ(20, b.nodeCount);
    EXPECT_EQ(1, b.elementCount);
    EXPECT_EQ(8, model->nodes.GetCount()); // a counting pass makes nothing
    model->GrowNodeArray(b.nodeCount);
    model->GrowElementArray(b.elementCount);
    CNodeGrid bottom(section);
    b.ExtrudeHexLayers(model.get(), section, 1, h, 1.0f, 2, 0.0f, false, 0x100000, 0x40000);
    EXPECT_EQ(b.nodeCount, b.nextNode);
    EXPECT_EQ(b.elementCount, b.nextElement);
    ExpectSound(*model, 20, 1);
    // The grid now holds the top; mid-layer nodes come before the top one
    // at the same position.
    ExpectNear(CVector3D(0, 0, 1), section.At(0, 0)->coords);
    EXPECT_EQ(10, section.At(0, 0)->GetPosition());
    ExpectNear(CVector3D(0, 0, 0.5f), model->GetNode(9)->coords);
    const CBaseFE* e = model->GetElement(1);
    EXPECT_EQ(2, e->materialNumber);
    EXPECT_EQ(section.At(0, 0)->GetPosition(), e->nodeNumbers[0]);
    EXPECT_EQ(bottom.At(0, 0)->GetPosition(), e->nodeNumbers[1]);
    EXPECT_EQ(bottom.At(1, 0)->GetPosition(), e->nodeNumbers[13]);
    EXPECT_EQ(0x40000 | 0x2000, e->flags);
    EXPECT_EQ(0x100000 | kRowFirstBit, section.At(0, 0)->meshCode);
    EXPECT_EQ(0x100000 | kRowLastBit, section.At(2, 2)->meshCode);
    EXPECT_EQ(0, bottom.At(0, 0)->meshCode);
}

TEST(HexSweep, GradedLayersRingsReversalAndRefusals)
{
    {   // Thicknesses 1, 2, 4 along +y (Z turned by -90 degrees about X), the
        // section's hand reversed.
        auto model = NewModel();
        CNodeGrid section = FaceGrid(*model, 3, 5, [](int i, int j) { return CVector3D(0.25f * j, 0.0f, 0.5f * i); });
        CSolidMeshBuilder b;
        b.nodeCount = b.nextNode = model->nodes.GetCount();
        float h = 1.0f, scratch = 1.0f;
        b.ExtrudeHexLayers(nullptr, section, 3, scratch, 2.0f, 1, -90.0f, true, 0, 0);
        model->GrowNodeArray(b.nodeCount);
        model->GrowElementArray(b.elementCount);
        b.ExtrudeHexLayers(model.get(), section, 3, h, 2.0f, 1, -90.0f, true, 0, 0);
        EXPECT_FLOAT_EQ(4.0f, h);
        EXPECT_FLOAT_EQ(4.0f, scratch);
        ExpectSound(*model, 13 + 3 * (6 + 13), 6);
        ExpectNear(CVector3D(0, 7, 0), section.At(0, 0)->coords);
        EXPECT_EQ(0x2000, model->GetElement(5)->flags);
        EXPECT_EQ(0x1000, model->GetElement(6)->flags);
    }
    {   // A closed annulus: its last row makes no nodes.
        auto model = NewModel();
        CNodeGrid section = Ring(*model, 3, 3, 0.0f);
        const int base = model->nodes.GetCount();
        EXPECT_EQ(6 * 3 + 6 * 2, base);
        CSolidMeshBuilder b;
        b.nodeCount = b.nextNode = base;
        float h = 0.5f;
        Sweep(b, *model, section, 2, h, 1.0f);
        ExpectSound(*model, base + 2 * (6 * 5 + 6 * 2), 2 * 6);
        EXPECT_EQ(section.At(0, 1), section.At(12, 1));
    }
    {   // One row: nodes, no elements.
        auto model = NewModel();
        CNodeGrid section = FaceGrid(*model, 1, 3, [](int, int j) { return CVector3D(1.0f * j, 0, 0); });
        CSolidMeshBuilder b;
        b.nodeCount = b.nextNode = 3;
        float h = 1.0f;
        Sweep(b, *model, section, 1, h, 1.0f);
        EXPECT_EQ(3 + 2 + 3, model->nodes.GetCount());
        EXPECT_EQ(0, model->elements.GetCount());
    }
    auto model = NewModel();
    CNodeGrid section = FaceGrid(*model, 3, 3, [](int i, int j) { return CVector3D(1.0f * j, 1.0f * i, 0); });
    CSolidMeshBuilder b;
    float h = 0.0f;
    EXPECT_EQ("Нарушение дипазона", Thrown([&] { b.ExtrudeHexLayers(nullptr, section, 1, h, 1, 1, 0, false, 0, 0); }));
    h = 1.0f;
    // Creating without reserving: the first slot lies outside the table.
    b.nextNode = model->nodes.GetCount();
    EXPECT_EQ("Нарушение дипазона", Thrown([&] { b.ExtrudeHexLayers(model.get(), section, 1, h, 1, 1, 0, false, 0, 0); }));
    auto untyped = NewModel(false);
    EXPECT_EQ("Нарушение дипазона",
              Thrown([&] { b.ExtrudeHexLayers(untyped.get(), section, 1, h, 1, 1, 0, false, 0, 0); }));
}

TEST(HexLayers, ArcPointFollowsTheCircleThroughTheMiddlePoint)
{
    const CVector3D P(-1, 0, 0), Q(1, 0, 0);
    ExpectNear(CVector3D(0, 1, 0), ArcPointByMidpoint(P, Q, CVector3D(0, 1, 0), 0.5f));
    ExpectNear(CVector3D(-std::sqrt(0.5f), std::sqrt(0.5f), 0), ArcPointByMidpoint(P, Q, CVector3D(0, 1, 0), 0.25f));
    ExpectNear(Q, ArcPointByMidpoint(P, Q, CVector3D(0, 1, 0), 1.0f));
    // A shallow arc: radius (0.25^2 + 1) / 0.5 = 2.125 about (0, -1.875).
    const CVector3D p = ArcPointByMidpoint(P, Q, CVector3D(0, 0.25f, 0), 0.3f);
    EXPECT_NEAR(2.125, std::hypot(p.x, p.y + 1.875), 1e-5);
    ExpectNear(CVector3D(-0.4f, 0, 0), ArcPointByMidpoint(P, Q, CVector3D(0, 0, 0), 0.3f));
}

TEST(HexLayers, StraightAndBulgedEdgesTheSideGridAndRings)
{
    {   // The 3 x 3 case: 16 nodes, 2 elements, straight between the faces.
        auto model = NewModel();
        CNodeGrid A = FaceGrid(*model, 3, 3, [](int i, int j) { return CVector3D(0.5f * j, 0.5f * i, 0); });
        CNodeGrid B = FaceGrid(*model, 3, 3, [](int i, int j) { return CVector3D(0.5f * j, 0.5f * i, 2); });
        CNodeGrid side(1, 1);
        CSolidMeshBuilder b;
        b.BuildHexLayers(model.get(), A, B, 0, 0, 0, 0, 2, 2, &side);
        EXPECT_EQ(16, b.nodeCount);
        EXPECT_EQ(2, b.elementCount);
        EXPECT_EQ(b.nextNode, model->nodes.GetCount());
        ExpectSound(*model, 16 + 16, 2);
        // Layer 1: mid nodes at a quarter, boundary at a half of the gap.
        ExpectNear(CVector3D(0, 0, 0.5f), model->GetNode(17)->coords);
        ExpectNear(CVector3D(1, 0, 0.5f), model->GetNode(18)->coords);
        ExpectNear(CVector3D(0.5f, 0, 1), model->GetNode(20)->coords);
        EXPECT_EQ(5, side.GetCols());
        EXPECT_EQ(A.At(1, 2), side.At(1, 0));
        EXPECT_EQ(B.At(2, 2), side.At(2, 4));
        EXPECT_EQ(nullptr, side.At(1, 1));
        ExpectNear(CVector3D(1, 0, 0.5f), side.At(0, 1)->coords);
        ExpectNear(CVector3D(1, 0.5f, 1), side.At(1, 2)->coords);
        EXPECT_EQ(1 | 0x2000, model->GetElement(1)->flags);
        EXPECT_EQ(kFirstRowBit, A.At(0, 1)->meshCode);
        EXPECT_EQ(kLastRowBit | kRowLastBit, side.At(2, 1)->meshCode);
    }
    {   // Bulges: the inner edge leaves the wall towards -x, the outer
        // towards +x; along the rows they change by (end - first) / rows.
        auto model = NewModel();
        CNodeGrid A = FaceGrid(*model, 3, 5, [](int i, int j) { return CVector3D(0.25f * j, 0.5f * i, 0); });
        CNodeGrid B = FaceGrid(*model, 3, 5, [](int i, int j) { return CVector3D(0.25f * j, 0.5f * i, 2); });
        CNodeGrid side;
        CSolidMeshBuilder b;
        b.BuildHexLayers(model.get(), A, B, 0.3f, 0.6f, 0.2f, 0.2f, 1, 1, &side);
        ExpectSound(*model, 26 + 6, 2);
        const int first = 27; // row 0's mid nodes, columns 0, 2, 4
        ExpectNear(CVector3D(-0.3f, 0, 1), model->GetNode(first)->coords);
        ExpectNear(CVector3D(1.2f, 0, 1), model->GetNode(first + 2)->coords);
        ExpectNear(CVector3D(-0.5f, 1, 1), model->GetNode(first + 3)->coords);
        ExpectNear(CVector3D(0.45f, 0, 1), model->GetNode(first + 1)->coords);
    }
    {   // A closed ring of two layers: the last row reuses row 0.
        auto model = NewModel();
        CNodeGrid A = Ring(*model, 2, 3, 0.0f);
        CNodeGrid B = Ring(*model, 2, 3, 1.0f);
        const int base = model->nodes.GetCount();
        CSolidMeshBuilder b;
        b.BuildHexLayers(model.get(), A, B, 0, 0, 0, 0, 2, 1, nullptr);
        // Per layer 4 rows of 2 mid nodes; one boundary face of 4 x 3 + 4 x 2.
        EXPECT_EQ(2 * 8 + 20, b.nodeCount);
        ExpectSound(*model, base + 36, 2 * 4);
        EXPECT_EQ(kFirstRowBit | kLastRowBit, (model->GetNode(base + 3)->meshCode) & (kFirstRowBit | kLastRowBit));
    }
    auto model = NewModel();
    CNodeGrid A = FaceGrid(*model, 3, 4, [](int i, int j) { return CVector3D(1.0f * i, 1.0f * j, 0); }, true);
    CNodeGrid B = FaceGrid(*model, 3, 4, [](int i, int j) { return CVector3D(1.0f * i, 1.0f * j, 1); }, true);
    CSolidMeshBuilder b;
    EXPECT_EQ("Нарушение дипазона", Thrown([&] { b.BuildHexLayers(model.get(), A, B, 0, 0, 0, 0, 1, 1, nullptr); }));
    EXPECT_EQ("Индекс вне диапазона",
              Thrown([&] { b.BuildHexLayers(model.get(), CNodeGrid(), B, 0, 0, 0, 0, 1, 1, nullptr); }));
    EXPECT_EQ(24, model->nodes.GetCount());
}

namespace {
// Faces through a wall in the XZ plane: rows along x, columns through the
// wall along z (wall 1 thick), at y = far(i, j).
CNodeGrid WallFace(CGridModel& model, int rows, int cols, const std::function<float(int, int)>& y, bool all)
{
    return FaceGrid(
        model, rows, cols,
        [&](int i, int j) { return CVector3D(0.5f * i, y(i, j), static_cast<float>(j) / (cols - 1)); }, all);
}

struct TFill {
    std::unique_ptr<CGridModel> model = NewModel();
    CSolidMeshBuilder builder;
    CNodeGrid A, B;
    int base = 0;
    TFill(int rows, int cols, bool quadratic, const std::function<float(int, int)>& far)
    {
        A = WallFace(*model, rows, cols, [](int, int) { return 0.0f; }, !quadratic);
        B = WallFace(*model, rows, cols, far, !quadratic);
        base = model->nodes.GetCount();
    }
    void Run(int kind, float& s0, float& sL, int count, float band = 0.0f, int g = 0, int trailing = 0)
    {
        const CVector3D y(0, 1, 0);
        builder.FillBetweenGrids(model.get(), A, B, kind, &s0, &sL, count, 1, 2, 1.0f, band, g, &y, trailing);
    }
    const CVector3D& At(int n) const { return model->GetNode(base + n)->coords; }
};
} // namespace

TEST(SweptFill, EqualAndGradedLayersAlongTheDirection)
{
    {   // Equal layers: the boundary faces at p / count of each column's gap.
        TFill f(3, 3, true, [](int, int j) { return j == 0 ? 3.0f : 6.0f; });
        float s0 = 0.0f, sL = 0.7f;
        f.Run(2, s0, sL, 3);
        EXPECT_EQ(0.7f, sL); // equal layers leave the steps alone
        // Per layer 4 mid nodes, per inner face 8 boundary nodes.
        EXPECT_EQ(3 * 4 + 2 * 8, f.builder.nodeCount);
        EXPECT_EQ(f.builder.nextNode, f.model->nodes.GetCount());
        ExpectSound(*f.model, f.base + 28, 3);
        ExpectNear(CVector3D(0, 1, 0), f.At(1));  // row 0, column 0 after layer 1
        ExpectNear(CVector3D(0, 1.5f, 0.5f), f.At(2));
        ExpectNear(CVector3D(0, 2, 1), f.At(3));
        ExpectNear(CVector3D(0, 0.5f, 0), f.At(9)); // the first mid layer
    }
    {   // Graded from 0.5 with ratio 2: faces at 0.5 and 1.5, steps back as 2.
        TFill f(5, 5, true, [](int, int j) { return j == 4 ? 3.5f : 7.0f; });
        float s0 = 0.25f, sL = 0.5f;
        f.Run(2, s0, sL, 3);
        EXPECT_NEAR(2.0f, sL, 1e-4f);
        // Column 0's own series: 0.25 (1 + q + q^2) = 7.
        const float q = (-1.0f + std::sqrt(109.0f)) / 2.0f;
        EXPECT_NEAR(0.25f * q * q, s0, 1e-3f);
        ExpectSound(*f.model, f.base + 3 * 3 * 3 + 2 * (3 * 5 + 2 * 3), 2 * 2 * 3);
        // Column 0 advances by the last column's step times d0 / dL.
        ExpectNear(CVector3D(0, 1, 0), f.At(1));
        ExpectNear(CVector3D(0, 0.5f, 1), f.At(5));
        ExpectNear(CVector3D(0, 1.5f, 1), f.At(30 + 5)); // 21 boundary and 9 mid nodes a layer
    }
}

TEST(SweptFill, BandMaterialsTrailingLayersAndSixteenNodeSolids)
{
    {   // A band of two column steps a quarter of the wall deep.
        TFill f(3, 9, true, [](int, int) { return 5.0f; });
        float s0 = 0.0f, sL = 0.0f;
        f.Run(2, s0, sL, 5, 0.25f, 2, 2);
        ExpectSound(*f.model, f.base + 5 * 2 * 5 + 4 * (2 * 9 + 5), 5 * 4);
        for (int k = 0; k <= 8; ++k) {
            const float z = k <= 2 ? 0.125f * k : 0.25f + 0.75f * (k - 2) / 6.0f;
            EXPECT_NEAR(z, f.At(1 + k).z, 1e-5f) << k;
        }
        for (int e = 1; e <= 20; ++e) {
            const CBaseFE* element = f.model->GetElement(e);
            const int layer = (e - 1) / 4 + 1, column = (e - 1) % 4;
            EXPECT_EQ(column == 0 ? 2 : 1, element->materialNumber) << e;
            EXPECT_EQ(layer <= 3, (element->flags & 1) != 0) << e;
            // (8 - 2) is even: 4 and 8 beside the outer band's middle column.
            const int middle = column == 1 ? 4 : column == 2 ? 8 : 0;
            EXPECT_EQ(middle, element->flags & 14) << e;
            EXPECT_EQ(column == 0 ? 0x2000 : column == 3 ? 0x1000 : 0, element->flags & 0x3000) << e;
        }
        EXPECT_EQ(kFirstRowBit, f.A.At(0, 3)->meshCode);
    }
    {   // 16-node solids: every column used, linear through the wall.
        TFill f(3, 2, false, [](int, int) { return 1.0f; });
        float s0 = 0.0f, sL = 0.0f;
        f.Run(1, s0, sL, 1);
        EXPECT_EQ(4, f.builder.nodeCount);
        ExpectSound(*f.model, f.base + 4, 1);
        EXPECT_EQ(16, f.model->GetElement(1)->GetNodeCount());
    }
    {   // A closed ring swept along y: the last row is row 0 in every layer.
        auto model = NewModel();
        auto ring = [&](float y) {
            return FaceGrid(
                *model, 9, 3,
                [&](int i, int j) {
                    const double a = 2.0 * Pi * i / 8;
                    const double r = 1.0 + 0.5 * j;
                    return CVector3D(static_cast<float>(r * std::cos(a)), y, static_cast<float>(-r * std::sin(a)));
                },
                false, true);
        };
        CNodeGrid A = ring(0.0f), B = ring(2.0f);
        const int base = model->nodes.GetCount();
        CSolidMeshBuilder b;
        float s0 = 0.0f, sL = 0.0f;
        const CVector3D y(0, 1, 0);
        b.FillBetweenGrids(model.get(), A, B, 2, &s0, &sL, 2, 1, 1, 0.5f, 0, 0, &y, 0);
        ExpectSound(*model, base + 2 * 8 + 20, 8);
    }
    TFill f(3, 5, true, [](int, int) { return 1.0f; });
    float s0 = 0.0f, sL = 0.0f;
    const CVector3D y(0, 1, 0);
    CSolidMeshBuilder& b = f.builder;
    CNodeGrid small = WallFace(*f.model, 3, 3, [](int, int) { return 1.0f; }, false);
    const int before = f.model->nodes.GetCount();
    EXPECT_EQ("Различная размерность матриц",
              Thrown([&] { b.FillBetweenGrids(f.model.get(), f.A, small, 2, &s0, &sL, 1, 1, 1, 1, 0, 0, &y, 0); }));
    EXPECT_EQ("Индекс вне диапазона", Thrown([&] {
                  b.FillBetweenGrids(f.model.get(), CNodeGrid(), small, 2, &s0, &sL, 1, 1, 1, 1, 0, 0, &y, 0);
              }));
    // An odd band in a 20-node row pair: the walk of an odd row never lands on it.
    EXPECT_EQ("Нарушение дипазона", Thrown([&] {
                  b.FillBetweenGrids(f.model.get(), f.A, f.B, 2, &s0, &sL, 1, 1, 1, 1, 0.3f, 1, &y, 0);
              }));
    EXPECT_EQ(before, f.model->nodes.GetCount());
}

namespace {
// Distance along the grid's column j from row r to row r + 2.
float RowStep(const CNodeGrid& g, int r, int j)
{
    return (g.At(r + 2, j)->coords - g.At(r, j)->coords).Length();
}

// A count-then-create cycle of the ring on a model whose tables are grown
// by the counted numbers.
void Revolve(CSolidMeshBuilder& b, CGridModel& model, int n, float tilt, bool direction, CNodeGrid& first,
             CNodeGrid& last)
{
    b.nodeCount = b.elementCount = 0;
    b.RevolveRing(nullptr, n, 1, first, last, tilt, direction);
    b.nextNode = model.nodes.GetCount();
    b.nextElement = model.elements.GetCount();
    model.GrowNodeArray(b.nextNode + b.nodeCount);
    model.GrowElementArray(b.nextElement + b.elementCount);
    b.RevolveRing(&model, n, 1, first, last, tilt, direction);
    EXPECT_EQ(model.nodes.GetCount(), b.nextNode);
    EXPECT_EQ(model.elements.GetCount(), b.nextElement);
}
} // namespace

TEST(WallSection, StationsSizesAndTheLayersThroughTheWall)
{
    {   // Inner segment 10 long, outer 12: six elements, the outer sets the count.
        const float ix[] = {1, 1}, iz[] = {0, 10}, ox[] = {3, 3}, oz[] = {-1, 11};
        CSolidMeshBuilder b;
        float h = 2.0f;
        b.BuildWallSection(ix, iz, ox, oz, 2, h, 1.0f, 1);
        ASSERT_EQ(13, b.grid.GetRows());
        ASSERT_EQ(3, b.grid.GetCols());
        EXPECT_FLOAT_EQ(10.0f / 6.0f, h);
        for (int r = 0; r < 12; r += 2) {
            EXPECT_NEAR(10.0f / 6.0f, RowStep(b.grid, r, 0), 1e-5f);
            EXPECT_NEAR(2.0f, RowStep(b.grid, r, 2), 1e-5f);
        }
        for (int r = 0; r < 13; ++r) {
            EXPECT_EQ(r % 2 != 0, b.grid.At(r, 1) == nullptr) << r;
            EXPECT_EQ(nullptr, b.grid.At(r, 0)->model);
            const CVector3D mid = (b.grid.At(r, 0)->coords + b.grid.At(r, 2)->coords) * 0.5f;
            if (r % 2 == 0)
                ExpectNear(mid, b.grid.At(r, 1)->coords);
        }
        ExpectNear(CVector3D(1, 0, 10), b.grid.At(12, 0)->coords);
        ExpectNear(CVector3D(3, 0, 11), b.grid.At(12, 2)->coords);
        ExpectNear(CVector3D(3, 0, 0), b.grid.At(1, 2)->coords);
    }
    {   // One station: one row through the wall.
        const float ix[] = {1}, iz[] = {0}, ox[] = {2}, oz[] = {0};
        CSolidMeshBuilder b;
        float h = 1.0f;
        b.BuildWallSection(ix, iz, ox, oz, 1, h, 1.0f, 2);
        ASSERT_EQ(1, b.grid.GetRows());
        ASSERT_EQ(5, b.grid.GetCols());
        for (int j = 0; j < 5; ++j)
            ExpectNear(CVector3D(1.0f + 0.25f * j, 0, 0), b.grid.At(0, j)->coords);
        EXPECT_EQ(1.0f, h);
    }
    {   // Graded, three stations: each segment's first element has its
        // predecessor's last size; a second section replaces the first.
        const float ix[] = {1, 1, 1}, iz[] = {0, 4, 10}, ox[] = {2, 2, 2}, oz[] = {0, 4, 10};
        CSolidMeshBuilder b;
        float h = 0.5f;
        b.BuildWallSection(ix, iz, ox, oz, 3, h, 1.0f, 1);
        h = 0.5f;
        b.BuildWallSection(ix, iz, ox, oz, 3, h, 1.2f, 1);
        const CNodeGrid& g = b.grid;
        int atStation = -1;
        for (int r = 0; r < g.GetRows(); r += 2)
            if (std::fabs(g.At(r, 0)->coords.z - 4.0f) < 1e-4f)
                atStation = r;
        ASSERT_GT(atStation, 2);
        ASSERT_LT(atStation, g.GetRows() - 3);
        EXPECT_NEAR(0.5f, RowStep(g, 0, 0), 1e-4f);
        EXPECT_NEAR(RowStep(g, atStation - 2, 0), RowStep(g, atStation, 0), 1e-3f);
        EXPECT_NEAR(RowStep(g, g.GetRows() - 3, 0), h, 1e-3f);
        ExpectNear(CVector3D(1, 0, 10), g.At(g.GetRows() - 1, 0)->coords);
        // The mid-side node halves its element.
        EXPECT_NEAR(RowStep(g, 0, 0) * 0.5f, (g.At(1, 0)->coords - g.At(0, 0)->coords).Length(), 1e-5f);
    }
    {   // A first segment shorter than the size gets no row; the next one's
        // rows still run from its own first station along its own direction.
        const float ix[] = {1, 1, 5}, iz[] = {0, 1, 1}, ox[] = {2, 2, 6}, oz[] = {-1, 0, 0};
        CSolidMeshBuilder b;
        float h = 2.0f;
        b.BuildWallSection(ix, iz, ox, oz, 3, h, 1.0f, 1);
        ASSERT_EQ(5, b.grid.GetRows());
        const CVector3D inner[] = {{1, 0, 0}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}, {5, 0, 1}};
        const CVector3D outer[] = {{2, 0, -1}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}};
        for (int r = 0; r < 5; ++r) {
            SCOPED_TRACE(r);
            ExpectNear(inner[r], b.grid.At(r, 0)->coords);
            ExpectNear(outer[r], b.grid.At(r, 2)->coords);
        }
        EXPECT_FLOAT_EQ(2.0f, h);
    }
    const float x[] = {1, 1}, z[] = {0, 1};
    CSolidMeshBuilder b;
    float h = 1.0f;
    EXPECT_EQ("Индекс вне диапазона", Thrown([&] { b.BuildWallSection(x, z, x, z, 2, h, 1.0f, -1); }));
    EXPECT_EQ("Индекс вне диапазона", Thrown([&] { b.BuildWallSection(x, z, x, z, 0, h, 1.0f, 1); }));
    EXPECT_EQ(0, b.grid.GetRows());
}

TEST(RevolvedRing, ClosedRingsTiltedAndReversedWithTheirEndGrids)
{
    struct TCase {
        int rows, cols, n;
        float tilt;
        bool direction;
    };
    for (const TCase& t : {TCase{3, 3, 4, 0.0f, true}, TCase{3, 3, 4, 90.0f, true}, TCase{13, 3, 6, 0.0f, false},
                           TCase{5, 5, 3, 30.0f, false}}) {
        SCOPED_TRACE(std::to_string(t.rows) + "x" + std::to_string(t.cols) + " n " + std::to_string(t.n));
        const float ix[] = {1, 1}, iz[] = {0, 1}, ox[] = {2, 2}, oz[] = {0, 1};
        CSolidMeshBuilder b;
        float h = 1.0f / ((t.rows - 1) / 2);
        b.BuildWallSection(ix, iz, ox, oz, 2, h, 1.0f, (t.cols - 1) / 2);
        ASSERT_EQ(t.rows, b.grid.GetRows());
        auto model = NewModel();
        CNodeGrid first, last;
        Revolve(b, *model, t.n, t.tilt, t.direction, first, last);
        EXPECT_EQ(0, b.sectionNodes.GetCount());
        const int all = (t.rows + 1) / 2 * t.cols + (t.rows - 1) / 2 * (t.cols + 1) / 2;
        const int mids = (t.rows + 1) / 2 * (t.cols + 1) / 2;
        const int elements = t.n * (t.rows - 1) / 2 * (t.cols - 1) / 2;
        if (t.rows == 3 && t.cols == 3) {
            EXPECT_EQ(48, t.n * (all + mids));
        }
        ExpectSound(*model, t.n * (all + mids), elements);

        // Plane 1 of the first row's inner corner: R_X(tilt) R_Z(delta) P.
        const double delta = (t.direction ? 1 : -1) * 2.0 * Pi / (2 * t.n), a = t.tilt * Pi / 180.0;
        const CVector3D p(static_cast<float>(std::cos(delta)), static_cast<float>(std::sin(delta)), 0.0f);
        const CVector3D want(p.x, static_cast<float>(p.y * std::cos(a) - p.z * std::sin(a)),
                             static_cast<float>(p.y * std::sin(a) + p.z * std::cos(a)));
        ASSERT_EQ(2 * t.n + 1, first.GetRows());
        ASSERT_EQ(t.cols, last.GetCols());
        ExpectNear(want, first.At(1, 0)->coords);
        EXPECT_NE(nullptr, first.At(0, 0));
        for (int k = 0; k < t.cols; ++k) {
            EXPECT_EQ(first.At(0, k), first.At(2 * t.n, k));
            EXPECT_EQ(last.At(0, k), last.At(2 * t.n, k));
            EXPECT_EQ(b.grid.At(0, k), first.At(0, k)); // the grid holds the first plane again
            EXPECT_EQ(k % 2 != 0, first.At(1, k) == nullptr);
        }
        EXPECT_NEAR(1.0, std::fabs(std::cos(a) * last.At(0, 0)->coords.z - std::sin(a) * last.At(0, 0)->coords.y),
                    1e-5);
        EXPECT_EQ(kRowFirstBit, first.At(3, 0)->meshCode);
        EXPECT_EQ(kRowLastBit, last.At(2, t.cols - 1)->meshCode);
        EXPECT_EQ(0x2000, model->GetElement(1)->flags);
        if (t.cols >= 5) {
            EXPECT_EQ(0x1000, model->GetElement(2)->flags);
        }
    }
    const float ix[] = {1, 1}, iz[] = {0, 1}, ox[] = {2, 2}, oz[] = {0, 1};
    CSolidMeshBuilder b;
    float h = 0.5f;
    b.BuildWallSection(ix, iz, ox, oz, 2, h, 1.0f, 1);
    CNodeGrid first, last;
    auto untyped = NewModel(false);
    EXPECT_EQ("Нарушение дипазона", Thrown([&] { b.RevolveRing(untyped.get(), 2, 1, first, last, 0, true); }));
    // Creating without reserving: the first slot lies outside the table.
    auto model = NewModel();
    EXPECT_EQ("Нарушение дипазона", Thrown([&] { b.RevolveRing(model.get(), 2, 1, first, last, 0, true); }));
    EXPECT_EQ("Нарушение дипазона", Thrown([&] { b.RevolveRing(nullptr, 0, 1, first, last, 0, true); }));
}

namespace {
// A run pipe's ring face of inner radius 1 and outer 2 at height z, its
// rows turned by `turn` degrees; 4n element rows clockwise round the circle,
// the hand in which the fill's elements come out right-handed.
CNodeGrid PipeFace(CGridModel& model, int n, int cols, float z, double turn, bool all = false)
{
    return FaceGrid(
        model, 4 * n + 1, cols,
        [&](int i, int j) {
            const double a = -2.0 * Pi * i / (4 * n) + turn * Pi / 180.0;
            const double r = 1.0 + static_cast<double>(j) / (cols - 1);
            return CVector3D(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)), z);
        },
        all, true);
}

double AngleOf(const CVector3D& p)
{
    return std::atan2(p.y, p.x) * 180.0 / Pi;
}
} // namespace

TEST(PolarFill, TwistedFacesTheWayDownOneLayerAndAttachments)
{
    struct TCase {
        float zA, zB;
        double turn; // of B against A, degrees
        int kind, cols, count;
        float step, ratio;
    };
    for (const TCase& t : {TCase{0, 3, 20, 2, 3, 3, 1, 1}, TCase{0, 3, -10, 2, 5, 3, 1, 1},
                           TCase{-1, -4, 15, 2, 3, 2, 1, 2}, TCase{1, 2, 0, 2, 3, 1, 0.5f, 3},
                           TCase{0, 2, 12, 1, 3, 2, 1, 1}}) {
        SCOPED_TRACE("turn " + std::to_string(t.turn) + " kind " + std::to_string(t.kind));
        auto model = NewModel();
        const bool all = t.kind != 2;
        CNodeGrid A = PipeFace(*model, 3, t.cols, t.zA, 0, all), B = PipeFace(*model, 3, t.cols, t.zB, t.turn, all);
        const int base = model->nodes.GetCount();
        CElementAttachList source;
        source.GetOrAddWinklerFace(3)->values[0] = 7.0f;
        CSolidMeshBuilder b;
        float step = t.step;
        b.FillBetweenGridsPolar(model.get(), 2.0f, 1.0f, A, B, t.kind, &step, &t.ratio, t.count, 1, 2, 0.0f, 0, 2,
                                &source);
        EXPECT_FLOAT_EQ(t.step * std::pow(t.ratio, static_cast<float>(t.count)), step);
        // The reserved slots stay empty; the new entries follow them.
        const int reserved = b.nodeCount, firstNew = base + reserved + 1;
        EXPECT_EQ(base, b.nextNode);
        EXPECT_EQ(0, b.nextElement);
        EXPECT_EQ(nullptr, model->nodes.GetAt(base));
        ASSERT_NE(nullptr, model->GetNode(firstNew));
        const int perFace = t.kind == 2 ? 6 * t.cols + 6 * ((t.cols + 1) / 2) : 12 * t.cols;
        const int perMid = 6 * (t.kind == 2 ? (t.cols + 1) / 2 : t.cols);
        const int elements = t.count * 6 * (t.kind == 2 ? (t.cols - 1) / 2 : t.cols - 1);
        EXPECT_EQ(firstNew - 1 + (t.count - 1) * perFace + t.count * perMid, model->nodes.GetCount());
        EXPECT_EQ(b.elementCount + elements, model->elements.GetCount());
        EXPECT_EQ(nullptr, model->elements.GetAt(0));
        ExpectSound(*model, base + (t.count - 1) * perFace + t.count * perMid, elements);

        // Row 0's inner node after layer 1 (the first new node): at z_A + step,
        // turned by turn * step / (z_B - z_A).
        const CVector3D p = model->GetNode(firstNew)->coords;
        if (t.count > 1) {
            const float dz = t.zB > t.zA ? t.step : -t.step;
            EXPECT_NEAR(t.zA + dz, p.z, 1e-5f);
            EXPECT_NEAR(t.turn * dz / (t.zB - t.zA), AngleOf(p), 0.05);
            EXPECT_NEAR(1.0, std::hypot(p.x, p.y), 1e-5);
            EXPECT_EQ(kRowFirstBit, model->GetNode(firstNew)->meshCode);
            EXPECT_EQ(0, model->GetNode(firstNew + 1)->meshCode);
        }
        // Only the last layer carries the attachments; the first layers of
        // three and more the flag word.
        const int perLayer = elements / t.count;
        for (int e = 1; e <= elements; ++e) {
            const CBaseFE* element = model->GetElement(b.elementCount + e);
            const bool last = e > elements - perLayer;
            EXPECT_EQ(last, element->winklerList != nullptr) << e;
            if (last) {
                EXPECT_EQ(1, element->winklerList->GetCount());
            }
            EXPECT_EQ(t.count >= 3 && e <= perLayer, (element->flags & 1) != 0) << e;
        }
    }
}

TEST(PolarFill, BandMiddleBitsAndRefusals)
{
    auto model = NewModel();
    CNodeGrid A = PipeFace(*model, 2, 5, 0, 0), B = PipeFace(*model, 2, 5, 2, 0);
    const int base = model->nodes.GetCount();
    ASSERT_EQ(2 * 32, base);
    CSolidMeshBuilder b;
    float step = 1.0f;
    const float ratio = 1.0f;
    b.FillBetweenGridsPolar(model.get(), 2.0f, 1.0f, A, B, 2, &step, &ratio, 2, 1, 2, 0.25f, 2, 2, nullptr);
    const int e0 = b.elementCount + 1;
    EXPECT_EQ(2, model->GetElement(e0)->materialNumber);
    EXPECT_EQ(1, model->GetElement(e0 + 1)->materialNumber);
    // Four column steps, a band of two: m = 3, r = 0: bit 4 on the element
    // of column pair 0 and bit 8 on pair 1.
    EXPECT_EQ(0x2000 | 4, model->GetElement(e0)->flags);
    EXPECT_EQ(0x1000 | 8, model->GetElement(e0 + 1)->flags);
    // The band's edge lies at a quarter of the wall in every new row.
    int onFace = 0;
    for (int n = base + 1; n <= model->nodes.GetCount(); ++n) {
        const CGridNode* node = model->GetNode(n);
        if (node != nullptr && std::fabs(node->coords.z - 1.0f) < 1e-6f) {
            ++onFace;
            const double r = std::hypot(node->coords.x, node->coords.y);
            const bool onGrid = std::fabs(r - 1.0) < 1e-4 || std::fabs(r - 1.125) < 1e-4 ||
                                std::fabs(r - 1.25) < 1e-4 || std::fabs(r - 1.625) < 1e-4 || std::fabs(r - 2.0) < 1e-4;
            EXPECT_TRUE(onGrid) << r;
        }
    }
    EXPECT_EQ(32, onFace);
    // Two faces, one boundary face, two mid layers of 4 rows by 3.
    ExpectSound(*model, base + 32 + 2 * 12, 16);

    CNodeGrid small = PipeFace(*model, 1, 3, 0, 0), empty;
    EXPECT_EQ("Различная размерность матриц",
              Thrown([&] { b.FillBetweenGridsPolar(model.get(), 2, 1, A, small, 2, &step, &ratio, 1, 1, 1, 0, 0, 2, nullptr); }));
    EXPECT_EQ("Индекс вне диапазона",
              Thrown([&] { b.FillBetweenGridsPolar(model.get(), 2, 1, empty, empty, 2, &step, &ratio, 1, 1, 1, 0, 0, 2, nullptr); }));
    EXPECT_EQ("Нарушение дипазона",
              Thrown([&] { b.FillBetweenGridsPolar(model.get(), 2, 1, A, A, 2, &step, &ratio, 1, 1, 1, 0, 0, 2, nullptr); }));
    auto untyped = NewModel(false);
    EXPECT_EQ("Нарушение дипазона",
              Thrown([&] { b.FillBetweenGridsPolar(untyped.get(), 2, 1, A, B, 2, &step, &ratio, 1, 1, 1, 0, 0, 2, nullptr); }));
}

namespace {
// Count, reserve and create one transition layer on the section.
void Transition(CSolidMeshBuilder& b, CGridModel& model, CNodeGrid& section, float t, bool rowBits = false,
                bool reverse = false, int kind = 0, int turns = 0)
{
    b.nodeCount = b.elementCount = 0;
    b.BuildTransitionLayer(nullptr, section, t, 1, 0.0f, rowBits, reverse, kind, turns);
    b.nextNode = model.nodes.GetCount();
    b.nextElement = model.elements.GetCount();
    model.GrowNodeArray(b.nextNode + b.nodeCount);
    model.GrowElementArray(b.nextElement + b.elementCount);
    b.BuildTransitionLayer(&model, section, t, 1, 0.0f, rowBits, reverse, kind, turns);
    EXPECT_EQ(model.nodes.GetCount(), b.nextNode);
    EXPECT_EQ(model.elements.GetCount(), b.nextElement);
}
} // namespace

TEST(TransitionLayer, HalvesTheRowsOfFlatAndClosedSections)
{
    struct TCase {
        int rows, cols;
        bool ring, rowBits, reverse;
        int kind, turns;
        int nodes, elements; // new ones
    };
    for (const TCase& t : {TCase{9, 3, false, false, false, 0, 0, 47, 6}, TCase{17, 5, false, false, false, 0, 0, 0, 24},
                           TCase{17, 3, true, false, false, 0, 0, 0, 12}, TCase{9, 3, false, true, true, 2, 1, 47, 6}}) {
        SCOPED_TRACE(std::to_string(t.rows) + "x" + std::to_string(t.cols) + (t.ring ? " ring" : ""));
        auto model = NewModel();
        // The reversed layer stands on a mirrored section. A ring of four
        // coarse elements at least: two would share both corners.
        const float hand = t.reverse ? -1.0f : 1.0f;
        CNodeGrid section = t.ring ? Ring(*model, (t.rows - 1) / 4, t.cols, 0.0f)
                                   : FaceGrid(*model, t.rows, t.cols, [&](int i, int j) {
                                         return CVector3D(hand * 0.5f * j, 0.25f * i, 0.0f);
                                     });
        const int base = model->nodes.GetCount();
        CSolidMeshBuilder b;
        Transition(b, *model, section, 0.8f, t.rowBits, t.reverse, t.kind, t.turns);
        ASSERT_EQ((t.rows - 1) / 2 + 1, section.GetRows());
        ASSERT_EQ(t.cols, section.GetCols());
        const int elements = static_cast<int>(model->elements.GetCount());
        EXPECT_EQ(t.elements, elements);
        if (t.nodes > 0) {
            EXPECT_EQ(base + t.nodes, model->nodes.GetCount());
        }
        ExpectSound(*model, model->nodes.GetCount(), elements);
        for (int i = 0; i < section.GetRows(); ++i)
            for (int j = 0; j < t.cols; ++j)
                if (section.At(i, j) != nullptr) {
                    EXPECT_NEAR(0.8f, section.At(i, j)->coords.z, 1e-6f);
                }
        if (t.ring) {
            for (int j = 0; j < t.cols; ++j)
                EXPECT_EQ(section.At(0, j), section.At(section.GetRows() - 1, j));
        } else {
            // The coarse rows stand over every other fine corner row.
            ExpectNear(CVector3D(0, 0.25f * 4, 0.8f), section.At(2, 0)->coords);
            EXPECT_EQ(nullptr, section.At(1, 1));
            EXPECT_NE(nullptr, section.At(2, 1));
        }
        if (t.rowBits) {
            EXPECT_EQ(kRowFirstBit, section.At(0, 1)->meshCode);
            EXPECT_EQ(kRowLastBit, section.At(section.GetRows() - 1, 1)->meshCode);
            EXPECT_EQ(0x2000, model->GetElement(1)->flags);
            EXPECT_EQ(0x1000, model->GetElement(4)->flags);
        } else if (!t.ring) {
            EXPECT_EQ(kRowFirstBit, section.At(1, 0)->meshCode);
            EXPECT_EQ(kRowLastBit, section.At(1, t.cols - 1)->meshCode);
        }
    }
    {   // Heights of the middle and quarter surfaces over a flat section,
        // read through the elements' node numbers: lower elements 1-4 stand
        // on rows 0, 2, 4, 6, the upper ones 5 and 6 on rows 0 and 4.
        auto model = NewModel();
        CNodeGrid section = FaceGrid(*model, 9, 3, [](int i, int j) { return CVector3D(0.5f * j, 0.25f * i, 0.0f); });
        CSolidMeshBuilder b;
        const float t = 0.8f;
        Transition(b, *model, section, t, false, false, 0, 0);
        struct THeight {
            int element, position;
            float height;
        };
        for (const THeight& h : {THeight{1, 1, t / 2},       // M[0]
                                 THeight{1, 13, t / 4},      // Q[0], the first quarter node
                                 THeight{1, 16, t / 2},      // M[1]
                                 THeight{2, 16, 3 * t / 4},  // M[3]
                                 THeight{2, 4, t},           // M[4] is T[2]
                                 THeight{2, 15, t / 2},      // Q[4]
                                 THeight{3, 16, 3 * t / 4},  // M[5]
                                 THeight{4, 15, t / 4},      // Q[8]
                                 THeight{5, 13, 3 * t / 4},  // Q[0] remade between M[0] and T[0]
                                 THeight{5, 15, 3 * t / 4},  // M[3]
                                 THeight{6, 13, 3 * t / 4},  // M[5]
                                 THeight{6, 15, 3 * t / 4}}) // Q[8] remade between M[8] and T[4]
        {
            SCOPED_TRACE(std::to_string(h.element) + "/" + std::to_string(h.position));
            const CBaseFE* e = model->GetElement(h.element);
            const int number = e->nodeNumbers[static_cast<std::size_t>(h.position - 1)];
            EXPECT_NEAR(h.height, model->GetNode(number)->coords.z, 1e-6f);
        }
    }
    auto model = NewModel();
    CNodeGrid section = FaceGrid(*model, 13, 3, [](int i, int j) { return CVector3D(1.0f * j, 1.0f * i, 0); });
    CSolidMeshBuilder b;
    // Rows that do not come in eights are refused before anything is made.
    EXPECT_EQ("Нарушение дипазона", Thrown([&] { b.BuildTransitionLayer(nullptr, section, 1, 1, 0, false, false, 0, 0); }));
    EXPECT_EQ(0, b.nodeCount);
    CNodeGrid nine = FaceGrid(*model, 9, 3, [](int i, int j) { return CVector3D(1.0f * j, 1.0f * i, 0); });
    auto untyped = NewModel(false);
    EXPECT_EQ("Нарушение дипазона",
              Thrown([&] { b.BuildTransitionLayer(untyped.get(), nine, 1, 1, 0, false, false, 0, 0); }));
    EXPECT_EQ(9, nine.GetRows());
}

TEST(SolidBuilderChain, RingSweepAndTransitionMakeOneSoundMesh)
{
    // The wall section turned into a ring, its lower end swept down and
    // halved by a transition layer: every piece meets its neighbour. The
    // ring's end grid runs the other hand round, so the sweeps reverse.
    const float ix[] = {1, 1}, iz[] = {0, 1}, ox[] = {2, 2}, oz[] = {0, 1};
    CSolidMeshBuilder b;
    float h = 0.5f;
    b.BuildWallSection(ix, iz, ox, oz, 2, h, 1.0f, 1);
    auto model = NewModel();
    CNodeGrid first, last;
    Revolve(b, *model, 8, 0.0f, true, first, last);
    ASSERT_EQ(17, first.GetRows());
    b.nodeCount = b.nextNode = model->nodes.GetCount();
    b.elementCount = b.nextElement = model->elements.GetCount();
    float t = 0.5f, scratch = t;
    b.ExtrudeHexLayers(nullptr, first, 2, scratch, 1.0f, 1, 180.0f, true, 0, 0);
    model->GrowNodeArray(b.nodeCount);
    model->GrowElementArray(b.elementCount);
    b.ExtrudeHexLayers(model.get(), first, 2, t, 1.0f, 1, 180.0f, true, 0, 0);
    b.nodeCount = b.elementCount = 0;
    b.BuildTransitionLayer(nullptr, first, 0.5f, 1, 180.0f, false, true, 0, 0);
    b.nextNode = model->nodes.GetCount();
    b.nextElement = model->elements.GetCount();
    model->GrowNodeArray(b.nextNode + b.nodeCount);
    model->GrowElementArray(b.nextElement + b.elementCount);
    b.BuildTransitionLayer(model.get(), first, 0.5f, 1, 180.0f, false, true, 0, 0);
    ASSERT_EQ(9, first.GetRows());
    EXPECT_EQ(first.At(0, 0), first.At(8, 0));
    EXPECT_NEAR(-1.5f, first.At(4, 2)->coords.z, 1e-5f);
    // Ring 8 x 2, sweep 2 x 8, transition 8 + 4.
    ExpectSound(*model, model->nodes.GetCount(), 16 + 16 + 12);

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-chain-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    double minJ = 0.0;
    std::string log;
    EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*model), minJ, log)) << log;
    EXPECT_GT(minJ, 0.0) << log;
    std::filesystem::remove_all(dir);
}
