// The thirteen solid descriptions. Face rows are written with 1-based node
// numbers as they read on paper and turned 0-based once, at compile time.
#include "IPFE.h"
#include "SolidTopology.h"

namespace {
// Natural coordinate of an edge middle on the triangle and the tetrahedron, whose coordinates run
// from 0 to 1.
constexpr float kH = 0.5f;

// Shifts just the used part of the face rows. Edges and the inversion list stay 1-based, where 0
// in an edge means no mid-side node. It must be applied once per table: a second pass would shift
// the rows again.
constexpr CSolidTopology Finish(CSolidTopology t)
{
    for (int f = 0; f < t.faceCount; ++f)
        for (int k = 0; k < t.faceNodeCounts[f]; ++k)
            t.faceRows[f][k] -= 1;
    return t;
}

// Pair members: node 2k-1 lies on the lower side of surface node k, 2k on
// the upper.
constexpr CSolidTopology Pairs(CSolidTopology t, const float (*surface)[2])
{
    // The surface list comes as a bare pointer, so it must have at least nodeCount / 2 rows. Row 0
    // gives nodes 1 and 2, row 1 nodes 3 and 4.
    for (int k = 0; k < t.nodeCount / 2; ++k) {
        t.naturals[2 * k][0] = t.naturals[2 * k + 1][0] = surface[k][0];
        t.naturals[2 * k][1] = t.naturals[2 * k + 1][1] = surface[k][1];
        t.naturals[2 * k][2] = -1.0f;
        t.naturals[2 * k + 1][2] = 1.0f;
    }
    // Pair tables are shifted here, so PairEdges, which wraps the result, must not call Finish
    // again.
    return Finish(t);
}

// The edges of a pair member of c lower corners, in the order lower edge,
// upper edge, vertical edge for each lower corner; mid[k] is the lower
// mid-side node of the side from corner k (0 for none), the upper one
// following it. Side face k + 3 lies after corner k.
template <int c>
constexpr CSolidTopology PairEdges(CSolidTopology t, const int (&mid)[c])
{
    // The count follows from the corners: 9 edges for a wedge, 12 for a brick.
    t.edgeCount = 3 * c;
    for (int k = 0; k < c; ++k) {
        // Wraps at the last corner: for c = 4, k = 3 lower is 7, next is 1 and the previous side
        // face is 5. For k = 0 the previous side is the last face, 6.
        const int lower = 2 * k + 1, next = (2 * k + 2) % (2 * c) + 1, previousSide = k == 0 ? c + 2 : k + 2;
        // An edge holds two end nodes, the mid-side node and the two faces that meet there: face 1
        // is the lower one, face 2 the upper one, k + 3 the side.
        t.edges[3 * k] = {lower, next, mid[k], 1, k + 3};
        t.edges[3 * k + 1] = {lower + 1, next + 1, mid[k] == 0 ? 0 : mid[k] + 1, 2, k + 3};
        t.edges[3 * k + 2] = {lower, lower + 1, 0, previousSide, k + 3};
    }
    return t;
}

// In these surface lists the corners come first and the mid-sides after them, in the order in
// which the shape functions are added. A changed row would give a node a position where its
// function is not 1.
constexpr float kQuadCorners[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
constexpr float kSurface10[5][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {0, 1}};
constexpr float kSurface12[6][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {-1, 0}, {1, 0}};
// The side at xi = 1 has no middle here, which is why the last entry of the mid list in kHexa14 is
// 0.
constexpr float kSurface14[7][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {0, 1}, {-1, 0}, {0, -1}};
constexpr float kSurface16[8][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
// The three corners in the order of the triangle coordinates L1, L2, L3.
constexpr float kSurface6[3][2] = {{1, 0}, {0, 1}, {0, 0}};
constexpr float kSurface12w[6][2] = {{1, 0}, {0, 1}, {0, 0}, {kH, kH}, {0, kH}, {kH, 0}};

// Designated initialisers must keep the member order of the struct. Edge {1, 2, 0, 1, 2} joins
// nodes 1 and 2, has no middle and is shared by faces 1 and 2. The two faces run through it in
// opposite directions, which keeps their orientation consistent. The inversion list swaps nodes 2
// and 3.
constexpr CSolidTopology kTet4 = Finish({
    .geometry = TSolidGeometry::Tetra, .nodeCount = 4, .faceCount = 4,
    .faceNodeCounts = {3, 3, 3, 3},
    .faceRows = {{1, 2, 3}, {1, 4, 2}, {2, 4, 3}, {1, 3, 4}},
    .naturals = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}},
    .edges = {{1, 2, 0, 1, 2}, {2, 3, 0, 1, 3}, {3, 1, 0, 1, 4}, {1, 4, 0, 2, 4}, {2, 4, 0, 2, 3}, {3, 4, 0, 3, 4}},
    .edgeCount = 6, .listsEdges = true, .corners = TFaceCorners::WholeRow,
    .cornerPoints = TCornerPoints::None, .inversionTest = TInversionTest::LowerFace,
    .inversion = {1, 3, 2, 4}, .flat = true, .shapeFunctions = ShapeTet4, .shapeDerivatives = DerivTet4,
});

// Face rows alternate corner and mid-side node. Swapping corners 2 and 3 in the inversion also
// moves the edge nodes: 5 on edge 1-2 changes places with 7 on edge 3-1, and 9 with 10, while 6
// and 8 stay.
constexpr CSolidTopology kTet10 = Finish({
    .geometry = TSolidGeometry::Tetra, .nodeCount = 10, .faceCount = 4,
    .faceNodeCounts = {6, 6, 6, 6},
    .faceRows = {{1, 5, 2, 6, 3, 7}, {1, 8, 4, 9, 2, 5}, {2, 9, 4, 10, 3, 6}, {1, 7, 3, 10, 4, 8}},
    .naturals = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {kH, kH, 0}, {0, kH, kH}, {kH, 0, kH},
                 {kH, 0, 0}, {0, kH, 0}, {0, 0, kH}},
    .edges = {{1, 2, 5, 1, 2}, {2, 3, 6, 1, 3}, {3, 1, 7, 1, 4}, {1, 4, 8, 2, 4}, {2, 4, 9, 2, 3}, {3, 4, 10, 3, 4}},
    .edgeCount = 6, .listsEdges = false, .corners = TFaceCorners::None,
    .cornerPoints = TCornerPoints::None, .inversionTest = TInversionTest::LowerFace,
    .inversion = {1, 3, 2, 4, 7, 6, 5, 8, 10, 9}, .flat = false,
    .shapeFunctions = ShapeTet10, .shapeDerivatives = DerivTet10,
});

// The base row runs against the node numbering and the sides run with it, so a base edge is passed
// once in each direction. Side face k + 1 stands on the base edge from corner k. Inversion swaps
// corners 2 and 4.
constexpr CSolidTopology kPyramid5 = Finish({
    .geometry = TSolidGeometry::Pyramid, .nodeCount = 5, .faceCount = 5,
    .faceNodeCounts = {4, 3, 3, 3, 3},
    .faceRows = {{1, 4, 3, 2}, {1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}},
    .naturals = {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {0, 0, 1}},
    .edges = {{1, 2, 0, 1, 2}, {1, 5, 0, 5, 2}, {2, 3, 0, 1, 3}, {2, 5, 0, 2, 3},
              {3, 4, 0, 1, 4}, {3, 5, 0, 3, 4}, {4, 1, 0, 1, 5}, {4, 5, 0, 4, 5}},
    .edgeCount = 8, .listsEdges = false, .corners = TFaceCorners::None,
    .cornerPoints = TCornerPoints::None, .inversionTest = TInversionTest::Jacobian,
    .inversion = {1, 4, 3, 2, 5}, .flat = false,
    .shapeFunctions = ShapePyramid5, .shapeDerivatives = DerivPyramid5,
});

// ShapePyramid13 takes its node positions from here: nodes 6 to 9 have a zero third coordinate and
// get the function along zeta, 10 to 13 belong to the base edges. With corners 2 and 4 swapped, 10
// trades with 13, 11 with 12 and 7 with 9.
constexpr CSolidTopology kPyramid13 = Finish({
    .geometry = TSolidGeometry::Pyramid, .nodeCount = 13, .faceCount = 5,
    .faceNodeCounts = {8, 6, 6, 6, 6},
    .faceRows = {{1, 13, 4, 12, 3, 11, 2, 10}, {1, 10, 2, 7, 5, 6}, {2, 11, 3, 8, 5, 7}, {3, 12, 4, 9, 5, 8},
                 {4, 13, 1, 6, 5, 9}},
    .naturals = {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {0, 0, 1}, {1, 1, 0}, {-1, 1, 0},
                 {-1, -1, 0}, {1, -1, 0}, {0, 1, -1}, {-1, 0, -1}, {0, -1, -1}, {1, 0, -1}},
    .edges = {{1, 2, 10, 1, 2}, {1, 5, 6, 5, 2}, {2, 3, 11, 1, 3}, {2, 5, 7, 2, 3},
              {3, 4, 12, 1, 4}, {3, 5, 8, 3, 4}, {4, 1, 13, 1, 5}, {4, 5, 9, 4, 5}},
    .edgeCount = 8, .listsEdges = false, .corners = TFaceCorners::None,
    .cornerPoints = TCornerPoints::Quadratic, .inversionTest = TInversionTest::LowerFace,
    .inversion = {1, 4, 3, 2, 5, 6, 9, 8, 7, 13, 12, 11, 10}, .flat = false,
    .shapeFunctions = ShapePyramid13, .shapeDerivatives = DerivPyramid13,
});

// Odd nodes form the lower triangle, even ones the upper. Naturals, edges and the edge count are
// absent from the list because Pairs and PairEdges fill them in. Inversion moves whole pairs, 3-4
// against 5-6, so each node stays in its layer.
constexpr CSolidTopology kWedge6 = PairEdges<3>(Pairs({
    .geometry = TSolidGeometry::Wedge, .nodeCount = 6, .faceCount = 5,
    .faceNodeCounts = {3, 3, 4, 4, 4},
    .faceRows = {{1, 5, 3}, {2, 4, 6}, {1, 3, 4, 2}, {3, 5, 6, 4}, {5, 1, 2, 6}},
    .listsEdges = true, .corners = TFaceCorners::WholeRow,
    .cornerPoints = TCornerPoints::None, .inversionTest = TInversionTest::LowerFace,
    .inversion = {1, 2, 5, 6, 3, 4}, .flat = true,
    .shapeFunctions = ShapeWedge6, .shapeDerivatives = DerivWedge6,
}, kSurface6), {0, 0, 0});

// The mid list names the lower nodes 7, 9 and 11; the upper ones follow as 8, 10 and 12. Side
// faces have six nodes because the vertical edges have no middle.
constexpr CSolidTopology kWedge12 = PairEdges<3>(Pairs({
    .geometry = TSolidGeometry::Wedge, .nodeCount = 12, .faceCount = 5,
    .faceNodeCounts = {6, 6, 6, 6, 6},
    .faceRows = {{1, 11, 5, 9, 3, 7}, {2, 8, 4, 10, 6, 12}, {1, 7, 3, 4, 8, 2}, {3, 9, 5, 6, 10, 4},
                 {5, 11, 1, 2, 12, 6}},
    .listsEdges = true, .corners = TFaceCorners::PlaneEverySecond,
    .cornerPoints = TCornerPoints::None, .inversionTest = TInversionTest::Jacobian,
    .inversion = {1, 2, 5, 6, 3, 4, 11, 12, 9, 10, 7, 8}, .flat = false,
    .shapeFunctions = ShapeWedge12, .shapeDerivatives = DerivWedge12,
}, kSurface12w), {7, 9, 11});

// Written out in full, as it has nodes at mid-height and so is no pair member. Corners come by
// layer, 1 to 3 and 4 to 6, then 7 to 9 between them, then the lower and the upper edge middles.
// Wedge15 fills its slots in this order.
constexpr CSolidTopology kWedge15 = Finish({
    .geometry = TSolidGeometry::Wedge, .nodeCount = 15, .faceCount = 5,
    .faceNodeCounts = {6, 6, 8, 8, 8},
    .faceRows = {{1, 12, 3, 11, 2, 10}, {4, 13, 5, 14, 6, 15}, {1, 10, 2, 8, 5, 13, 4, 7},
                 {2, 11, 3, 9, 6, 14, 5, 8}, {3, 12, 1, 7, 4, 15, 6, 9}},
    .naturals = {{1, 0, -1}, {0, 1, -1}, {0, 0, -1}, {1, 0, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0},
                 {0, 0, 0}, {kH, kH, -1}, {0, kH, -1}, {kH, 0, -1}, {kH, kH, 1}, {0, kH, 1}, {kH, 0, 1}},
    // The vertical edges join no nodes.
    .edges = {{1, 2, 10, 1, 3}, {4, 5, 13, 2, 3}, {1, 4, 7, 5, 3, false}, {2, 3, 11, 1, 4}, {5, 6, 14, 2, 4},
              {2, 5, 8, 3, 4, false}, {3, 1, 12, 1, 5}, {6, 4, 15, 2, 5}, {3, 6, 9, 4, 5, false}},
    .edgeCount = 9, .listsEdges = true, .corners = TFaceCorners::EverySecond,
    .cornerPoints = TCornerPoints::None, .inversionTest = TInversionTest::LowerFace,
    .inversion = {1, 3, 2, 4, 6, 5, 7, 9, 8, 12, 11, 10, 15, 14, 13}, .flat = false,
    .shapeFunctions = ShapeWedge15, .shapeDerivatives = DerivWedge15,
});

// The lower corners 1, 3, 5, 7 go round the face, and side face k + 2 rises from the side after
// the k-th of them. Inversion exchanges the second and fourth pairs, a reflection that leaves
// nodes 1 and 2 in place.
constexpr CSolidTopology kHexa8 = PairEdges<4>(Pairs({
    .geometry = TSolidGeometry::Hexa, .nodeCount = 8, .faceCount = 6,
    .faceNodeCounts = {4, 4, 4, 4, 4, 4},
    .faceRows = {{1, 7, 5, 3}, {2, 4, 6, 8}, {1, 3, 4, 2}, {3, 5, 6, 4}, {5, 7, 8, 6}, {7, 1, 2, 8}},
    .listsEdges = true, .corners = TFaceCorners::WholeRow,
    .cornerPoints = TCornerPoints::Linear, .inversionTest = TInversionTest::LowerFace,
    .inversion = {1, 2, 7, 8, 5, 6, 3, 4}, .flat = true,
    .shapeFunctions = ShapeHexa8, .shapeDerivatives = DerivHexa8,
}, kQuadCorners), {0, 0, 0, 0});

// Mirrored by exchanging the layers: no reflection that keeps node 1 keeps
// the mid-side nodes of these three on sides that have them.

constexpr CSolidTopology kHexa10 = PairEdges<4>(Pairs({
    .geometry = TSolidGeometry::Hexa, .nodeCount = 10, .faceCount = 6,
    .faceNodeCounts = {5, 5, 6, 4, 4, 4},
    .faceRows = {{1, 7, 5, 3, 9}, {2, 10, 4, 6, 8}, {1, 9, 3, 4, 10, 2}, {3, 5, 6, 4}, {5, 7, 8, 6}, {7, 1, 2, 8}},
    .listsEdges = false, .corners = TFaceCorners::None,
    .cornerPoints = TCornerPoints::None, .inversionTest = TInversionTest::Jacobian,
    .inversion = {2, 1, 4, 3, 6, 5, 8, 7, 10, 9}, .flat = false,
    .shapeFunctions = ShapeHexa10, .shapeDerivatives = DerivHexa10,
}, kSurface10), {9, 0, 0, 0});

// The mid list has entries for the second and fourth sides. For the second one PairEdges makes the
// lower edge {3, 5, 9, 1, 4} and the upper edge {4, 6, 10, 2, 4}, in agreement with face row 4.
constexpr CSolidTopology kHexa12 = PairEdges<4>(Pairs({
    .geometry = TSolidGeometry::Hexa, .nodeCount = 12, .faceCount = 6,
    .faceNodeCounts = {6, 6, 4, 6, 4, 6},
    .faceRows = {{1, 11, 7, 5, 9, 3}, {2, 4, 10, 6, 8, 12}, {1, 3, 4, 2}, {3, 9, 5, 6, 10, 4}, {5, 7, 8, 6},
                 {7, 11, 1, 2, 12, 8}},
    .listsEdges = false, .corners = TFaceCorners::None,
    .cornerPoints = TCornerPoints::None, .inversionTest = TInversionTest::Jacobian,
    .inversion = {2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 11}, .flat = false,
    .shapeFunctions = ShapeHexa12, .shapeDerivatives = DerivHexa12,
}, kSurface12), {0, 9, 0, 11});

// Three sides have a middle node, so their faces have six nodes, while the last side face, {7, 1,
// 2, 8}, stays at four. The mid list, the face counts and the surface list all state this and must
// be changed together.
constexpr CSolidTopology kHexa14 = PairEdges<4>(Pairs({
    .geometry = TSolidGeometry::Hexa, .nodeCount = 14, .faceCount = 6,
    .faceNodeCounts = {7, 7, 6, 6, 6, 4},
    .faceRows = {{1, 7, 13, 5, 11, 3, 9}, {2, 10, 4, 12, 6, 14, 8}, {1, 9, 3, 4, 10, 2}, {3, 11, 5, 6, 12, 4},
                 {5, 13, 7, 8, 14, 6}, {7, 1, 2, 8}},
    .listsEdges = false, .corners = TFaceCorners::None,
    .cornerPoints = TCornerPoints::None, .inversionTest = TInversionTest::Jacobian,
    .inversion = {2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 11, 14, 13}, .flat = false,
    .shapeFunctions = ShapeHexa14, .shapeDerivatives = DerivHexa14,
}, kSurface14), {9, 11, 13, 0});

// With a middle on every side the reflection works again: corner pairs 2 and 4 swap, and the four
// mid-side pairs are taken in reverse order, so 9-10 trades with 15-16 and 11-12 with 13-14.
constexpr CSolidTopology kHexa16 = PairEdges<4>(Pairs({
    .geometry = TSolidGeometry::Hexa, .nodeCount = 16, .faceCount = 6,
    .faceNodeCounts = {8, 8, 6, 6, 6, 6},
    .faceRows = {{1, 15, 7, 13, 5, 11, 3, 9}, {2, 10, 4, 12, 6, 14, 8, 16}, {1, 9, 3, 4, 10, 2},
                 {3, 11, 5, 6, 12, 4}, {5, 13, 7, 8, 14, 6}, {7, 15, 1, 2, 16, 8}},
    .listsEdges = true, .corners = TFaceCorners::PlaneEverySecond,
    .cornerPoints = TCornerPoints::None, .inversionTest = TInversionTest::Jacobian,
    .inversion = {1, 2, 7, 8, 5, 6, 3, 4, 15, 16, 13, 14, 11, 12, 9, 10}, .flat = false,
    .shapeFunctions = ShapeHexa16, .shapeDerivatives = DerivHexa16,
}, kSurface16), {9, 11, 13, 15});

// Nodes come as lower corners, upper corners, vertical middles 9 to 12, lower middles 13 to 16 and
// upper middles 17 to 20. Serendipity picks the formula from the zero in each position: node 9 at
// (1, 1, 0) gets the one along zeta. Inversion swaps corners 2 and 4 in both layers and carries
// the middles along, 13 with 16 and 14 with 15.
constexpr CSolidTopology kHexa20 = Finish({
    .geometry = TSolidGeometry::Hexa, .nodeCount = 20, .faceCount = 6,
    .faceNodeCounts = {8, 8, 8, 8, 8, 8},
    .faceRows = {{1, 16, 4, 15, 3, 14, 2, 13}, {5, 17, 6, 18, 7, 19, 8, 20}, {1, 13, 2, 10, 6, 17, 5, 9},
                 {2, 14, 3, 11, 7, 18, 6, 10}, {3, 15, 4, 12, 8, 19, 7, 11}, {4, 16, 1, 9, 5, 20, 8, 12}},
    .naturals = {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, 1}, {-1, 1, 1}, {-1, -1, 1},
                 {1, -1, 1}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {0, 1, -1}, {-1, 0, -1},
                 {0, -1, -1}, {1, 0, -1}, {0, 1, 1}, {-1, 0, 1}, {0, -1, 1}, {1, 0, 1}},
    .edges = {{1, 2, 13, 1, 3}, {5, 6, 17, 2, 3}, {1, 5, 9, 6, 3}, {2, 3, 14, 1, 4}, {6, 7, 18, 2, 4},
              {2, 6, 10, 3, 4}, {3, 4, 15, 1, 5}, {7, 8, 19, 2, 5}, {3, 7, 11, 4, 5}, {4, 1, 16, 1, 6},
              {8, 5, 20, 2, 6}, {4, 8, 12, 5, 6}},
    .edgeCount = 12, .listsEdges = true, .corners = TFaceCorners::EverySecond,
    .cornerPoints = TCornerPoints::Quadratic, .inversionTest = TInversionTest::LowerFace,
    .inversion = {1, 4, 3, 2, 5, 8, 7, 6, 9, 12, 11, 10, 16, 15, 14, 13, 20, 19, 18, 17}, .flat = false,
    .shapeFunctions = ShapeHexa20, .shapeDerivatives = DerivHexa20,
});
} // namespace

// The element type selects the table at compile time, and the reference stays valid for the whole
// run because the tables have static storage. The second number of the type equals the face count,
// which separates members with equal node counts, such as 10_4 and 10_6.
template <> const CSolidTopology& SolidTopologyOf<CIPFE_4_4>() { return kTet4; }
template <> const CSolidTopology& SolidTopologyOf<CIPFE_10_4>() { return kTet10; }
template <> const CSolidTopology& SolidTopologyOf<CIPFE_5_5>() { return kPyramid5; }
// Pyramid13 in the shape functions reads its node positions through this specialisation, as Hexa20
// does through the one for CIPFE_20_6.
template <> const CSolidTopology& SolidTopologyOf<CIPFE_13_5>() { return kPyramid13; }
template <> const CSolidTopology& SolidTopologyOf<CIPFE_6_5>() { return kWedge6; }
template <> const CSolidTopology& SolidTopologyOf<CIPFE_12_5>() { return kWedge12; }
template <> const CSolidTopology& SolidTopologyOf<CIPFE_15_5>() { return kWedge15; }
template <> const CSolidTopology& SolidTopologyOf<CIPFE_8_6>() { return kHexa8; }
template <> const CSolidTopology& SolidTopologyOf<CIPFE_10_6>() { return kHexa10; }
template <> const CSolidTopology& SolidTopologyOf<CIPFE_12_6>() { return kHexa12; }
template <> const CSolidTopology& SolidTopologyOf<CIPFE_14_6>() { return kHexa14; }
template <> const CSolidTopology& SolidTopologyOf<CIPFE_16_6>() { return kHexa16; }
template <> const CSolidTopology& SolidTopologyOf<CIPFE_20_6>() { return kHexa20; }
