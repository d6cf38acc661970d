/*
 * Checks how TGModel builds and changes its graph of nodes and edges through plates, holes,
 * columns, moves, copies, the working plane and nested groups. The shared state is VertexSet,
 * which finds nodes by position: geometry that is added or moved joins a node already standing at
 * its place. The tests therefore count the nodes in the set and the edges at a node to see whether
 * the joining worked. ExpectNear allows for rounding where results pass through rotations or arcs.
 */
#include "GModel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Cp1251Assert.h"
#include "TextError.h"

namespace {

// Gives null when no node stands at p. The cast is unchecked and relies on the vertex found being
// a TGNode.
TGNode* NodeAt(const TGModel& model, const CVector3D& p)
{
    return static_cast<TGNode*>(model.VertexSet.Find(p));
}

void ExpectNear(const CVector3D& expected, const CVector3D& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

} // namespace

TEST(GModelBuildTest, PlatesDrawnCornerToCornerShareNodes)
{
    TGModel model;
    TGPolygon* a = model.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(2, 1, 0));
    TGPolygon* b = model.AddRectangularPlate(CVector3D(2, 0, 0), CVector3D(4, 1, 0));
    EXPECT_EQ(1, a->GetNumber());
    EXPECT_EQ(2, b->GetNumber());
    // Eight corners less the two common ones, (2, 0, 0) and (2, 1, 0), make six nodes. Edges are
    // not shared: both plates keep their own along x = 2, hence eight.
    EXPECT_EQ(6, model.VertexSet.Count());
    EXPECT_EQ(8, model.EdgeList.GetCount());
    EXPECT_EQ(8, model.EdgeList.Last()->GetNumber());
    EXPECT_EQ(2, model.OuterContours.GetCount());
    TGNode* shared = NodeAt(model, CVector3D(2, 1, 0));
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(4, shared->Edges.GetCount());
    for (TGEdge* edge : shared->Edges)
        EXPECT_TRUE(edge->OwnerContour == &a->Outline || edge->OwnerContour == &b->Outline);
    EXPECT_TRUE(a->CheckOutline());
}

TEST(GModelBuildTest, CircularPlateIsFourQuarterArcs)
{
    TGModel model;
    // The working plane is turned to face along global x, so the circle lies in x = 5 and its
    // radius of 500 is measured along y.
    model.PlaneX = CVector3D(0, 1, 0);
    model.PlaneY = CVector3D(0, 0, 1);
    model.PlaneZ = CVector3D(1, 0, 0);
    // Large enough that a circle summed from its angles would stay open.
    TGPolygon* plate = model.AddCircularPlate(CVector3D(5, 5, 5), CVector3D(5, 505, 5));
    ASSERT_EQ(4, plate->Outline.Edges.GetCount());
    // Four arc ends and four arc middles: the middles are nodes of the set as well.
    EXPECT_EQ(8, model.VertexSet.Count());
    const TGEdge* first = plate->Outline.Edges.First();
    EXPECT_EQ(CVector3D(5, 505, 5), first->GetStart()->Position);
    EXPECT_EQ(500.0f, first->Radius);
    EXPECT_EQ(plate->Outline.Edges.Last()->GetEnd(), first->GetStart());
    for (const TGEdge* edge : plate->Outline.Edges) {
        ASSERT_NE(nullptr, edge->GetMiddle());
        CVector3D centre;
        edge->GetArcCentre(centre);
        ExpectNear(CVector3D(5, 5, 5), centre, 0.01f);
    }
    // The first arc is a quarter turn from PlaneX towards PlaneY, which here takes +y to +z.
    ExpectNear(CVector3D(5, 5, 505), first->GetEnd()->Position, 0.001f);
}

TEST(GModelBuildTest, RectanglesAreFlattenedIntoTheWorkingPlane)
{
    TGModel model;
    TGPolygon* plate = model.AddRectangularPlate(CVector3D(1, 1, 2), CVector3D(3, 4, 9));
    for (const TGEdge* edge : plate->Outline.Edges)
        EXPECT_EQ(2.0f, edge->GetStart()->Position.z);
    // The second corner was given with z = 9, but the first corner sets the height, so the
    // opposite corner lands at z = 2.
    EXPECT_EQ(CVector3D(3, 4, 2), plate->Outline.Edges.At(2)->GetStart()->Position);

    TGHole* hole = model.AddRectangularHole(CVector3D(1.5f, 1.5f, 2), CVector3D(2, 2, 2), plate);
    EXPECT_EQ(plate, hole->OwnerPlate);
    EXPECT_EQ(hole, plate->Holes.First());
    EXPECT_EQ(hole, model.HoleList.First());
    // The hole's first edge has number 0, unlike plate edges, which are numbered as they are
    // added.
    EXPECT_EQ(0, hole->Edges.First()->GetNumber());
    EXPECT_EQ(hole, hole->Edges.First()->OwnerContour);
    // The hole is in HoleList and in the plate's Holes, but Objects still holds the plate alone.
    EXPECT_EQ(1, model.Objects.GetCount());
}

TEST(GModelBuildTest, HolesFromNodesAndColumns)
{
    TGModel model;
    TGPolygon* plate = model.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(4, 4, 0));
    TElementList<TGNode> two;
    two.Append(NodeAt(model, CVector3D(0, 0, 0)));
    two.Append(NodeAt(model, CVector3D(4, 0, 0)));
    // Two nodes cannot enclose an area, so null comes back.
    EXPECT_EQ(nullptr, model.AddHoleFromNodes(two, plate));

    TElementList<TGNode> nodes;
    // Two nodes are new to the model and the third is the plate's own corner. On success the list
    // is emptied and the new nodes enter the set, giving 4 + 2 = 6.
    nodes.Append(new TGNode(CVector3D(1, 1, 0)));
    nodes.Append(new TGNode(CVector3D(2, 1, 0)));
    nodes.Append(NodeAt(model, CVector3D(4, 4, 0)));
    TGHole* hole = model.AddHoleFromNodes(nodes, plate);
    ASSERT_NE(nullptr, hole);
    EXPECT_TRUE(nodes.IsEmpty());
    EXPECT_EQ(3, hole->Edges.GetCount());
    EXPECT_EQ(hole->Edges.Last()->GetEnd(), hole->Edges.First()->GetStart());
    // The existing corner is used itself, not a copy. Edge 1 ends on the third node, so nodes are
    // taken in list order, unlike the points of a BuildFromPoints queue.
    EXPECT_EQ(NodeAt(model, CVector3D(4, 4, 0)), hole->Edges.At(1)->GetEnd());
    EXPECT_EQ(6, model.VertexSet.Count());

    // A column takes its height and properties from this template: standing at (1, 2, 0) with
    // height 4.5, it ends at (1, 2, 4.5).
    model.Settings.ColumnTemplate.Properties.ColumnHeight = 4.5f;
    model.Settings.ColumnTemplate.Properties.Density = 7.85f;
    GBeam* column = model.AddColumn(CVector3D(1, 2, 0));
    EXPECT_EQ(CVector3D(1, 2, 4.5f), column->GetEnd()->Position);
    EXPECT_EQ(7.85f, column->Properties.Density);
    EXPECT_EQ(column, model.Objects.Last());
    EXPECT_EQ(column, model.EdgeList.Last());
}

TEST(GModelBuildTest, MovingANodeMergesItOrRefuses)
{
    TGModel model;
    model.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(1, 1, 0));
    model.AddRectangularPlate(CVector3D(3, 0, 0), CVector3D(4, 1, 0));
    TGNode* corner = NodeAt(model, CVector3D(1, 1, 0));
    // An offset of 0.000001 is within the set's tolerance, so the search finds the node itself at
    // the target and the move is refused, with the graph unchanged.
    EXPECT_THROW_TEXT(model.MoveNode(corner, CVector3D(1, 1, 0.000001f)), "Узел существует");
    EXPECT_EQ(8, model.VertexSet.Count());

    // Onto a free place: a new node takes the edges.
    model.MoveNode(corner, CVector3D(1.5f, 1.5f, 0));
    // Looked up again because the edges now hang on another node; corner is not used after the
    // move.
    TGNode* moved = NodeAt(model, CVector3D(1.5f, 1.5f, 0));
    ASSERT_NE(nullptr, moved);
    EXPECT_EQ(nullptr, NodeAt(model, CVector3D(1, 1, 0)));
    EXPECT_EQ(2, moved->Edges.GetCount());
    EXPECT_EQ(8, model.VertexSet.Count());

    // Onto another node: the two merge.
    TGNode* target = NodeAt(model, CVector3D(3, 0, 0));
    model.MoveNode(moved, CVector3D(3, 0, 0));
    // One of the eight nodes is gone, and the target holds its own two edges plus the two of the
    // moved node.
    EXPECT_EQ(7, model.VertexSet.Count());
    EXPECT_EQ(4, target->Edges.GetCount());
    // An edge must name the target as one of its ends; being listed there is not enough.
    for (TGEdge* edge : target->Edges)
        EXPECT_TRUE(edge->GetStart() == target || edge->GetEnd() == target);
}

TEST(GModelBuildTest, MovingTheMiddleOfAnArcMovesTheArc)
{
    TGModel model;
    TGPolygon* plate = model.AddCircularPlate(CVector3D(0, 0, 0), CVector3D(1, 0, 0));
    TGEdge* arc = plate->Outline.Edges.First();
    TGNode* middle = arc->GetMiddle();
    const CVector3D place(0.8f, 0.8f, 0);
    // The arc must follow to the node now standing at the new place, and the old middle must leave
    // the set, so the count stays at eight.
    model.MoveNode(middle, place);
    EXPECT_EQ(place, arc->GetMiddle()->Position);
    EXPECT_EQ(arc->GetMiddle(), NodeAt(model, place));
    EXPECT_EQ(8, model.VertexSet.Count());
}

TEST(GModelBuildTest, TranslatedCopiesTakeTheShapeWithNewObjectsValues)
{
    TGModel model;
    TGPolygon* plate = model.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(1, 1, 0));
    plate->Recombine = 0;
    plate->SecondProperty = 6;
    model.AddCircularHole(CVector3D(0.5f, 0.5f, 0), CVector3D(0.7f, 0.5f, 0), plate);
    GBeam* beam = model.AddColumn(CVector3D(5, 5, 0));
    beam->Properties.E = 2.1e8f;
    model.Selected.Append(plate);
    model.Selected.Append(beam);
    // The shift is the second point less the first, (1, 0, 0), and 2 is the number of copies. Two
    // originals and four copies make six objects, and the selection is emptied.
    model.TranslateSelection(CVector3D(1, 1, 1), CVector3D(2, 1, 1), 2);
    EXPECT_TRUE(model.Selected.IsEmpty());
    ASSERT_EQ(6, model.Objects.GetCount());
    EXPECT_EQ(CVector3D(0, 0, 0), plate->Outline.Edges.First()->GetStart()->Position);

    // The order is plate, beam, two plate copies, two beam copies. Index 3 is thus the plate's
    // second copy, shifted by 2, and index 5 the beam's, moved from x = 5 to 7.
    const TGPolygon* second = dynamic_cast<const TGPolygon*>(model.Objects.At(3));
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(CVector3D(2, 0, 0), second->Outline.Edges.First()->GetStart()->Position);
    // Properties are not copied: the source has 0 and 6, the copy a new plate's 1 and 1. The beam
    // copy below likewise has 3.0e7 and not the 2.1e8 set above.
    EXPECT_EQ(1, second->Recombine);
    EXPECT_EQ(1, second->SecondProperty);
    ASSERT_EQ(1, second->Holes.GetCount());
    EXPECT_EQ(second, second->Holes.First()->OwnerPlate);
    // The copies joined the graph: each touches its neighbour.
    EXPECT_EQ(4, NodeAt(model, CVector3D(1, 0, 0))->Edges.GetCount());
    EXPECT_EQ(4, NodeAt(model, CVector3D(2, 1, 0))->Edges.GetCount());

    const GBeam* beamCopy = dynamic_cast<const GBeam*>(model.Objects.At(5));
    ASSERT_NE(nullptr, beamCopy);
    EXPECT_EQ(3.0e7f, beamCopy->Properties.E);
    EXPECT_EQ(CVector3D(7, 5, 0), beamCopy->GetStart()->Position);
}

TEST(GModelBuildTest, ObjectsMoveInPlaceThroughTheGraph)
{
    TGModel model;
    TGPolygon* a = model.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(1, 1, 0));
    TGPolygon* b = model.AddRectangularPlate(CVector3D(5, 0, 0), CVector3D(6, 1, 0));
    // A count of 0 moves the object itself instead of making copies.
    model.TranslateObject(b, CVector3D(-4, 0, 0), 0);
    // b now touches a along x = 1: two shared nodes.
    EXPECT_EQ(6, model.VertexSet.Count());
    EXPECT_EQ(a->Outline.Edges.At(1)->GetStart(), b->Outline.Edges.First()->GetStart());

    // Half a turn about (1, 0, 0) takes the corner (2, 1, 0), which is (1, 1) from the centre, to
    // (-1, -1) from it, that is (0, -1, 0).
    model.RotateObject(b, CVector3D(1, 0, 0), CVector3D(0, 0, 1), 180.0f, 0);
    ExpectNear(CVector3D(0, -1, 0), b->Outline.Edges.At(2)->GetStart()->Position);
    // The last argument asks for a mirrored copy, so b stays and a third object is added.
    model.MirrorObject(b, CVector3D(0, 0, 0), CVector3D(0, 0, 1), true);
    ASSERT_EQ(3, model.Objects.GetCount());
    const TGPolygon* mirrored = static_cast<const TGPolygon*>(model.Objects.Last());
    // -0.0f and 0.0f compare equal, so this checks that z is zero but not its sign.
    EXPECT_EQ(-0.0f, mirrored->Outline.Edges.First()->GetStart()->Position.z);

    GLine* line = new GLine(&CVector3D::Origin, &CVector3D::UnitX);
    // A line is both an object and an edge, so it is entered in the model twice, once in each
    // role.
    model.AddObject(line);
    model.AddEdge(line);
    // Three copies at 90, 180 and 270 degrees follow the line, which is at index 3. Index 5 is the
    // one turned by 180, and the line itself stays where it was.
    model.RotateObject(line, CVector3D(0, 0, 0), CVector3D(0, 0, 1), 90.0f, 3);
    ASSERT_EQ(7, model.Objects.GetCount());
    ExpectNear(CVector3D(-1, 0, 0), static_cast<GLine*>(model.Objects.At(5))->GetEnd()->Position);
    EXPECT_EQ(CVector3D(1, 0, 0), line->GetEnd()->Position);
}

TEST(GModelBuildTest, TranslatingANodeKeepsTheSetInOrder)
{
    TGModel model;
    model.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(1, 1, 0));
    model.AddRectangularPlate(CVector3D(3, 0, 0), CVector3D(4, 1, 0));
    TGNode* node = NodeAt(model, CVector3D(1, 1, 0));
    // The set finds nodes by position, so a node that changes position has to be put in order
    // again. Unlike MoveNode onto a free place, this keeps the same node object.
    model.TranslateObject(node, CVector3D(10, 10, 0), 0);
    EXPECT_EQ(node, NodeAt(model, CVector3D(11, 11, 0)));
    EXPECT_EQ(nullptr, NodeAt(model, CVector3D(1, 1, 0)));
    // Every other node is still found where it stands.
    for (const CVector3D& p : {CVector3D(0, 0, 0), CVector3D(1, 0, 0), CVector3D(0, 1, 0), CVector3D(3, 0, 0),
                               CVector3D(4, 1, 0)})
        EXPECT_NE(nullptr, NodeAt(model, p));

    // Moved onto another node, it merges.
    model.TranslateObject(node, CVector3D(-8, -11, 0), 0);
    // (11, 11, 0) less (8, 11, 0) is (3, 0, 0), where the second plate has a corner. Two edges
    // from each side make four, and node is not used after this.
    TGNode* merged = NodeAt(model, CVector3D(3, 0, 0));
    EXPECT_EQ(7, model.VertexSet.Count());
    EXPECT_EQ(4, merged->Edges.GetCount());
}

TEST(GModelBuildTest, WorkingPlaneConversionsAndRotation)
{
    TGModel model;
    // The result tells whether there was something to reset: false on a new model, true below
    // after the shift and the turn.
    EXPECT_FALSE(model.ResetPlane());
    model.SetPlaneOrigin(CVector3D(1, 2, 3));
    // The turn is about PlaneY, which stays exact, while PlaneX goes to +z and PlaneZ to -x.
    model.RotatePlane(90.0f);
    ExpectNear(CVector3D(0, 0, 1), model.PlaneX);
    EXPECT_EQ(CVector3D(0, 1, 0), model.PlaneY);
    ExpectNear(CVector3D(-1, 0, 0), model.PlaneZ);
    // The origin plus 2 X, 3 Y and 4 Z: (1, 2, 3) + (0, 0, 2) + (0, 3, 0) + (-4, 0, 0) = (-3, 5,
    // 5).
    const CVector3D global = model.PlaneToGlobal(CVector3D(2, 3, 4));
    ExpectNear(CVector3D(-3, 5, 5), global);
    ExpectNear(CVector3D(2, 3, 4), model.GlobalToPlane(global));
    EXPECT_TRUE(model.ResetPlane());
    EXPECT_EQ(CVector3D(0, 0, 0), model.PlaneOrigin);
    EXPECT_EQ(CVector3D(1, 0, 0), model.PlaneX);
}

TEST(GModelBuildTest, ContoursAttachToThePlateHoldingThem)
{
    TGModel model;
    model.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(4, 4, 0));
    TGContour inside;
    std::deque<CVector3D> points = {{1, 1, 0}, {2, 1, 0}, {2, 2, 0}};
    inside.BuildFromPoints(points);
    EXPECT_TRUE(model.AttachContourToPlate(&inside));
    // The plate's four nodes and the contour's three; attaching brings the contour's nodes into
    // the model's set.
    EXPECT_EQ(7, model.VertexSet.Count());
    EXPECT_EQ(&inside, inside.Edges.First()->OwnerContour);

    TGContour outside;
    std::deque<CVector3D> far = {{9, 9, 0}, {10, 9, 0}, {10, 10, 0}};
    outside.BuildFromPoints(far);
    // No plate holds this contour, so the set stays at seven nodes and the edges remain the
    // caller's to destroy.
    EXPECT_FALSE(model.AttachContourToPlate(&outside));
    EXPECT_EQ(7, model.VertexSet.Count());
    outside.DestroyEdges();
}

TEST(GModelBuildTest, SelectionsAndGroupsTurnMemberByMember)
{
    TGModel model;
    TGModel* group = new TGModel();
    GLine* member = new GLine(&CVector3D::UnitX, &CVector3D::UnitY);
    // The member goes into the group's own lists and graph, so its nodes are to be looked up in
    // the group and not in the outer model.
    group->AddObject(member);
    group->AddEdge(member);
    model.AddObject(group);
    TGPolygon* plate = model.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(1, 1, 0));

    model.Selected.Append(group);
    model.Selected.Append(plate);
    // Works in place, as the count is 0. The member's start goes from (1, 0, 0) to (0, 1, 0), and
    // the plate's corner from (1, 1, 0) to (-1, 1, 0).
    model.RotateSelection(CVector3D(0, 0, 0), CVector3D(0, 0, 1), 90.0f, 0);
    EXPECT_TRUE(model.Selected.IsEmpty());
    ExpectNear(CVector3D(0, 1, 0), member->GetStart()->Position);
    // The member moved in its own group's graph.
    EXPECT_EQ(member->GetStart(), group->VertexSet.Find(CVector3D(0, 1, 0)));
    ExpectNear(CVector3D(-1, 1, 0), plate->Outline.Edges.At(2)->GetStart()->Position);

    model.Selected.Append(group);
    // The mirrored copy joins the group that holds the member, so the group grows to two objects
    // and the outer model stays at two. The member ran from (0, 1, 0) to (-1, 0, 0), and flipping
    // x gives an end at (1, 0, 0).
    model.MirrorSelection(CVector3D(0, 0, 0), CVector3D(1, 0, 0), true);
    EXPECT_TRUE(model.Selected.IsEmpty());
    ASSERT_EQ(2, group->Objects.GetCount());
    ExpectNear(CVector3D(0, 1, 0), static_cast<GLine*>(group->Objects.Last())->GetStart()->Position);
    ExpectNear(CVector3D(1, 0, 0), static_cast<GLine*>(group->Objects.Last())->GetEnd()->Position);
    EXPECT_EQ(2, model.Objects.GetCount());

    std::int32_t counter = 0;
    // The counter runs on through nested groups, a group before its members: group 1, member 2,
    // its mirrored copy 3, plate 4.
    model.RenumberObjects(counter);
    EXPECT_EQ(4, counter);
    EXPECT_EQ(3, group->Objects.Last()->GetNumber());
}
