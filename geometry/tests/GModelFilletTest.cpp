/*
 * Checks the rounding of a corner between two edges by an arc, for free edges, for neighbours in a
 * plate's contour and for edges picked into a list. A success replaces both legs by shortened ones
 * and returns the arc between them; a refusal returns null and must leave edges and nodes as they
 * were. Free edges are compared by position, length and shared nodes, contours also by whether
 * their edges still form a closed chain in list order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GModel.h"

namespace {

void ExpectNear(const CVector3D& expected, const CVector3D& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// The edge enters the graph but not the model's object list. Two edges made with an equal end
// point meet in one node there, which is the corner to be rounded. The model owns the edge from
// AddEdge on.
TGEdge* FreeEdge(TGModel& model, const CVector3D& a, const CVector3D& b)
{
    TGEdge* edge = new GLine(&a, &b);
    model.AddEdge(edge);
    return edge;
}

// Each edge ends where the next begins, the last where the first begins.
bool IsClosedChain(const TGContour& contour)
{
    // Starting from the last edge lets the first comparison cover the closing joint, so the loop
    // needs no special case. Positions are compared, not node pointers.
    const TGEdge* previous = contour.Edges.Last();
    for (const TGEdge* edge : contour.Edges) {
        if ((previous->GetEnd()->Position - edge->GetStart()->Position).Length() > 1e-5f)
            return false;
        previous = edge;
    }
    return true;
}

} // namespace

TEST(GModelFilletTest, PerpendicularLegsGetAQuarterArcOfTheRadius)
{
    TGModel model;
    TGEdge* e1 = FreeEdge(model, CVector3D(10, 0, 0), CVector3D(0, 0, 0));
    TGEdge* e2 = FreeEdge(model, CVector3D(0, 0, 0), CVector3D(0, 10, 0));
    // At a right angle the arc touches each leg one radius away from the corner, here at (1,0) and
    // (0,1), and its centre is (1,1).
    TGEdge* arc = model.FilletEdges(e1, e2, 1.0f);
    ASSERT_NE(nullptr, arc);
    EXPECT_EQ(1.0f, arc->Radius);
    ExpectNear(CVector3D(1, 0, 0), arc->GetStart()->Position);
    ExpectNear(CVector3D(0, 1, 0), arc->GetEnd()->Position);
    // The arc's middle is the point nearest the corner: 1 - 1/sqrt(2), about 0.293, in both x and
    // y.
    const float m = (std::sqrt(2.0f) - 1.0f) / std::sqrt(2.0f);
    ExpectNear(CVector3D(m, m, 0), arc->GetMiddle()->Position);
    // The legs are replaced by the shortened ones, which share the arc's nodes.
    EXPECT_FALSE(model.EdgeList.Contains(e1));
    EXPECT_FALSE(model.EdgeList.Contains(e2));
    ASSERT_EQ(3, model.EdgeList.GetCount());
    for (TGEdge* edge : model.EdgeList) {
        if (edge == arc)
            continue;
        EXPECT_NE(nullptr, dynamic_cast<GLine*>(edge));
        // Node pointers are compared here, so merely equal positions would not do. Each leg keeps
        // 10 - 1 = 9 of its length.
        EXPECT_TRUE(edge->GetEnd() == arc->GetStart() || edge->GetStart() == arc->GetEnd());
        EXPECT_NEAR(9.0f, edge->GetLength(), 1e-5f);
    }
}

TEST(GModelFilletTest, RefusalsLeaveTheModelAsItWas)
{
    // The rows differ in what rules out the arc. In the first, the touching points would lie 9.6
    // from the corner on legs of 10, so even a radius that just fits is refused. In the last, the
    // lines pass each other at a distance of 3 in z.
    struct {
        const char* Name;
        CVector3D A1, B1, A2, B2;
        float R;
    } cases[] = {
        {"radius too large for the legs", {10, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 10, 0}, 9.6f},
        {"one straight line", {0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {10, 0, 0}, 1.0f},
        {"parallel lines", {0, 0, 0}, {5, 0, 0}, {0, 3, 0}, {5, 3, 0}, 1.0f},
        {"corner inside an edge", {-5, 0, 0}, {5, 0, 0}, {0, 0, 0}, {0, 10, 0}, 1.0f},
        {"skew lines", {0, 0, 0}, {5, 0, 0}, {0, 0, 3}, {0, 5, 3}, 1.0f},
    };
    for (const auto& c : cases) {
        TGModel model;
        TGEdge* e1 = FreeEdge(model, c.A1, c.B1);
        TGEdge* e2 = FreeEdge(model, c.A2, c.B2);
        // Counted per case, as the number differs: legs with a common corner have three nodes, the
        // parallel lines four.
        const int nodes = model.VertexSet.Count();
        EXPECT_EQ(nullptr, model.FilletEdges(e1, e2, c.R)) << c.Name;
        EXPECT_EQ(2, model.EdgeList.GetCount()) << c.Name;
        EXPECT_EQ(nodes, model.VertexSet.Count()) << c.Name;
        // Reading e1 also shows that a refused edge is neither freed nor shortened.
        EXPECT_EQ(c.B1, e1->GetEnd()->Position) << c.Name;
    }
}

TEST(GModelFilletTest, TheCornerOfTheLastAndFirstEdgeKeepsTheContourClosed)
{
    TGModel model;
    TGPolygon* plate = model.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(10, 6, 0));
    TGContour& outline = plate->Outline;
    TGEdge* first = outline.Edges.First();
    TGEdge* last = outline.Edges.Last();
    // Given in either order, the pair is taken as last, first.
    TGEdge* arc = model.FilletContourCorner(first, last, 2.0f);
    ASSERT_NE(nullptr, arc);
    ASSERT_EQ(5, outline.Edges.GetCount());
    // The rounded corner (0,0) lies between the end of the list and its beginning. The arc goes
    // behind the last edge's replacement, so the first edge's replacement can keep the front.
    EXPECT_EQ(arc, outline.Edges.Last());
    EXPECT_TRUE(IsClosedChain(outline));
    for (TGEdge* edge : outline.Edges) {
        // The new edges must know their contour and be in the graph just like the ones they
        // replace.
        EXPECT_EQ(&outline, edge->OwnerContour);
        EXPECT_TRUE(model.EdgeList.Contains(edge));
    }
    EXPECT_FALSE(model.EdgeList.Contains(first));
    EXPECT_FALSE(model.EdgeList.Contains(last));
    ExpectNear(CVector3D(0, 2, 0), arc->GetStart()->Position);
    ExpectNear(CVector3D(2, 0, 0), arc->GetEnd()->Position);
    // A middle corner: the arc follows the first edge's replacement.
    TGEdge* second = outline.Edges.At(1);
    TGEdge* third = outline.Edges.At(2);
    TGEdge* inner = model.FilletContourCorner(third, second, 1.0f);
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(inner, outline.Edges.At(2));
    EXPECT_EQ(6, outline.Edges.GetCount());
    EXPECT_TRUE(IsClosedChain(outline));
    // Edges that are no neighbours, or of two contours, are refused.
    EXPECT_EQ(nullptr, model.FilletContourCorner(outline.Edges.At(0), outline.Edges.At(3), 1.0f));
    // With six edges the order is bottom, right, arc, top, left, arc; positions 0 and 3, refused
    // above, are bottom and top, which do not touch.
    TGPolygon* other = model.AddRectangularPlate(CVector3D(20, 0, 0), CVector3D(30, 6, 0));
    EXPECT_EQ(nullptr, model.FilletContourCorner(outline.Edges.At(0), other->Outline.Edges.At(1), 1.0f));
    EXPECT_EQ(6, outline.Edges.GetCount());
}

TEST(GModelFilletTest, PickedEdgesAreTakenOffTheListInPairs)
{
    TGModel model;
    // FilletPicked has no radius argument and takes it from the settings.
    model.Settings.FilletRadius = 1.0f;
    TGEdge* e1 = FreeEdge(model, CVector3D(10, 0, 0), CVector3D(0, 0, 0));
    TGEdge* e2 = FreeEdge(model, CVector3D(0, 0, 0), CVector3D(0, 10, 0));
    // A single edge makes no pair. It leaves the picked list all the same but stays in the model,
    // so it can be picked again below.
    model.PickedEdges.Append(e1);
    EXPECT_EQ(nullptr, model.FilletPicked());
    EXPECT_TRUE(model.PickedEdges.IsEmpty());
    EXPECT_EQ(2, model.EdgeList.GetCount());
    model.PickedEdges.Append(e1);
    model.PickedEdges.Append(e2);
    TGEdge* arc = model.FilletPicked();
    ASSERT_NE(nullptr, arc);
    EXPECT_EQ(1.0f, arc->Radius);
    EXPECT_EQ(3, model.EdgeList.GetCount());
    // Contour edges go through the contour form.
    TGPolygon* plate = model.AddRectangularPlate(CVector3D(20, 0, 0), CVector3D(30, 6, 0));
    // Bottom and right side, meeting at (30,0). The outline grows from four edges to five, which
    // shows that the arc went into the contour and not only into the graph.
    model.PickedEdges.Append(plate->Outline.Edges.At(0));
    model.PickedEdges.Append(plate->Outline.Edges.At(1));
    ASSERT_NE(nullptr, model.FilletPicked());
    EXPECT_EQ(5, plate->Outline.Edges.GetCount());
    EXPECT_TRUE(IsClosedChain(plate->Outline));
}
