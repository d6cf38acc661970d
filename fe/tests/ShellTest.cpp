/*
 * Checks the shell elements and the eight-node CSURF8: integration points, layer points, faces,
 * edges, links between nodes and inversion. ShellModel puts one shell with its nodes and type into
 * a model of its own, and the tests change that model before they ask the shell. Geometry comes
 * from Prepare, so node positions and section have to be set before it runs. Tests that need only
 * local numbering use a bare element without a model. Local nodes count from 0, node numbers from
 * 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "ElementEdge.h"
#include "ElementType.h"
#include "FloatRange.h"
#include "GridModel.h"
#include "SPFE.h"
#include "TextError.h"

namespace {

// A flat shell in z = 0 over a unit square (or triangle); mid-side nodes on
// their sides. Node k gets number k + 1.
struct ShellModel {
    explicit ShellModel(CBaseFE* shell, std::int32_t in1 = 2) : shell(shell)
    {
        model.AddElementType(type = new CElementType(0, nullptr));
        type->IN1 = in1;
        // Six nodes alone do not make a triangle, since CSPFE_6_4 has six as well. Five faces
        // settle it: two layers and three sides, against four sides for a quadrilateral.
        const bool triangle = shell->GetNodeCount() == 3 || (shell->GetNodeCount() == 6 && shell->GetFaceCount() == 5);
        const std::vector<CVector3D> corners = triangle
            ? std::vector<CVector3D>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}
            : std::vector<CVector3D>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        for (int k = 0; k < shell->GetNodeCount(); ++k) {
            CGridNode* node = model.GetOrCreateNode(0);
            // Nodes past the corners share the point (0.5, 0.5, 0), so tests on those shells rest
            // on the numbering and not on where such nodes lie.
            const CVector3D p = k < static_cast<int>(corners.size()) ? corners[static_cast<std::size_t>(k)] : CVector3D(0.5f, 0.5f, 0.0f);
            node->SetCoords(p.x, p.y, p.z);
            shell->nodeNumbers[static_cast<std::size_t>(k)] = k + 1;
        }
        model.AddElement(shell);
        shell->SetElementType(type);
    }
    CGridModel model;
    CElementType* type;
    CBaseFE* shell;
};

std::vector<int> Corners(const CBaseFE& e, int face)
{
    int out[8] = {};
    const int n = e.GetFaceCorners(face, out);
    return std::vector<int>(out, out + n);
}

// The adjacency as the rows of '1' and '-' the classes are described by.
std::vector<std::string> AdjacencyRows(CBaseFE* shell)
{
    ShellModel m(shell);
    shell->Prepare();
    const int n = shell->GetNodeCount();
    std::vector<std::string> rows(static_cast<std::size_t>(n), std::string(static_cast<std::size_t>(n), '-'));
    CRingList<CGridNode> list;
    for (int r = 0; r < n; ++r) {
        rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(r)] = '1';
        // The list is not cleared between rows, so the call has to replace its contents, also with
        // nothing for a node without links. Otherwise row 2 of the four-node shell would still
        // show node 4 from row 1.
        shell->CollectAdjacentNodes(m.model.GetNode(r + 1), list);
        for (CGridNode* node : list)
            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(node->GetPosition() - 1)] = '1';
    }
    list.Clear();
    return rows;
}

// Returns the face of reference k, or -1 if the edge has fewer. Faces count from 1 here but from 0
// in Corners and CopyFaceNodes: face 4 of an edge is face 3 there.
int FaceOf(const CElementEdge& edge, int k)
{
    int i = 0;
    for (CEdgeReference* r : edge.references)
        if (i++ == k)
            return r->face;
    return -1;
}

} // namespace

TEST(Shell, PointCountsFollowTheShellTableAndThePointsAgree)
{
    struct Case {
        std::function<CBaseFE*()> make;
        std::int32_t in1;
        int points;
    };
    // The counts are even and no point may have zeta 0, as with two layers on either side of the
    // middle: 32 is twice 16, and 14 is twice 7. An IN1 of 0 gives no points.
    const Case cases[] = {
        {[] { return new CSPFE_4_4; }, 3, 8},  {[] { return new CSPFE_4_4; }, 9, 32},
        {[] { return new CSPFE_4_4; }, 0, 0},  {[] { return new CSPFE_4_4; }, 1, 2},
        {[] { return new CSPFE_8_4; }, 4, 18}, {[] { return new CSPFE_6_3; }, 2, 6},
        {[] { return new CSPFE_3_3; }, 1, 2},  {[] { return new CSPFE_3_3; }, 7, 14},
    };
    for (const Case& c : cases) {
        ShellModel m(c.make(), c.in1);
        EXPECT_EQ(m.shell->GetIntegrationPointCount(), c.points) << c.in1;
        float xi[64], eta[64], zeta[64], w[64];
        EXPECT_EQ(m.shell->GetIntegrationPoints(xi, eta, zeta, w), c.points) << c.in1;
        float sum = 0.0f;
        for (int k = 0; k < c.points; ++k) {
            EXPECT_NE(zeta[k], 0.0f);
            sum += w[k];
        }
        // The weights add up to the natural volume of the solid image.
        if (c.points > 0) {
            // A triangle has area 1/2 and natural height 2, which makes 1; a quadrilateral fills
            // the cube from -1 to 1, which makes 2 * 2 * 2 = 8.
            EXPECT_NEAR(sum, m.shell->GetFaceCount() == 5 ? 1.0f : 8.0f, 1e-4f) << c.in1;
        }
    }
}

TEST(Shell, TheBoxTestTakesEveryNodeOfBothLayers)
{
    // The unit square at z 0, its upper layer at z 3.
    ShellModel m(new CSPFE_4_4);
    for (int k = 1; k <= 4; ++k) {
        const CGridNode* node = m.model.GetNode(k);
        m.model.GetNode(k)->SetAltCoords(node->coords.x, node->coords.y, 3.0f);
    }
    m.shell->Prepare();
    const struct {
        CFloatRange x, y, z;
        bool inside;
    } cases[] = {
        {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 3.0f}, true},
        {{0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 3.0f}, false}, // corners 3 and 4 outside
        {{0.5f, 1.0f}, {0.0f, 1.0f}, {0.0f, 3.0f}, false}, // corners 1 and 4 outside
        {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 2.0f}, false}, // the upper layer outside
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.inside, m.shell->IsInsideBox(&c.x, &c.y, &c.z)) << c.y.max << " " << c.x.min << " " << c.z.max;
}

TEST(Shell, LayerPointsByTheSectionThickness)
{
    struct Case {
        float thickness;
        bool notGiven;
        float lower, upper;
    };
    // A thickness of 0.5 puts the layers 0.25 below and above the node, whatever the second
    // position. With 0 the layers are the node's two positions, z 0 and 7. A thickness not given
    // puts both on the node.
    const Case cases[] = {{0.5f, false, -0.25f, 0.25f}, {0.0f, false, 0.0f, 7.0f}, {0.0f, true, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        ShellModel m(new CSPFE_4_4);
        auto* section = new CGridSection(CGridSection::kShell);
        float t = c.thickness;
        if (c.notGiven) {
            const std::uint32_t bits = 0x7FFFFFFF;
            // This bit pattern is a NaN, which compares unequal even to itself, so it is set by
            // copying bits and cannot be recognised by an ordinary float comparison.
            std::memcpy(&t, &bits, sizeof t);
        }
        section->data[CGridSection::kThickWord] = t;
        m.model.AddSection(section);
        m.shell->SetSection(section);
        for (int k = 1; k <= 4; ++k)
            m.model.GetNode(k)->SetAltCoords(0.0f, 0.0f, 7.0f);
        m.shell->Prepare();
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(m.shell->nodePoints[static_cast<std::size_t>(2 * j)].z, c.lower, 1e-6f) << c.thickness;
            EXPECT_NEAR(m.shell->nodePoints[static_cast<std::size_t>(2 * j + 1)].z, c.upper, 1e-6f) << c.thickness;
        }
    }
}

TEST(Shell, FaceCornersAndFaceNodes)
{
    CSPFE_4_4 quad;
    // Face 0 runs round the corners the opposite way to face 1, and the sides follow as pairs, the
    // last one closing the ring with corners 3 and 0. Past the last face the four-node shell gives
    // nothing, while the eight-node one throws.
    EXPECT_EQ(Corners(quad, 0), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(Corners(quad, 1), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Corners(quad, 5), (std::vector<int>{3, 0}));
    EXPECT_TRUE(Corners(quad, 6).empty());
    CSPFE_3_3 triangle;
    EXPECT_EQ(Corners(triangle, 0), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(Corners(triangle, 4), (std::vector<int>{2, 0}));
    CSPFE_8_4 eight;
    EXPECT_THROW_TEXT(Corners(eight, 6), "Что-то не то");
    EXPECT_TRUE(Corners(CSPFE_6_4(), 1).empty());

    int out[8];
    ASSERT_EQ(eight.CopyFaceNodes(0, out), 8);
    EXPECT_EQ(std::vector<int>(out, out + 8), (std::vector<int>{0, 7, 3, 6, 2, 5, 1, 4}));
    ASSERT_EQ(eight.CopyFaceNodes(1, out), 8);
    EXPECT_EQ(std::vector<int>(out, out + 8), (std::vector<int>{0, 4, 1, 5, 2, 6, 3, 7}));
    ASSERT_EQ(eight.CopyFaceNodes(3, out), 3);
    EXPECT_EQ(std::vector<int>(out, out + 3), (std::vector<int>{1, 5, 2}));
    EXPECT_EQ(quad.CopyFaceNodes(0, out), 0);
}

TEST(Shell, EdgesAndMadeEdges)
{
    ShellModel m(new CSPFE_4_4);
    m.shell->Prepare();
    CRingList<CElementEdge> edges;
    EXPECT_EQ(m.shell->CollectEdges(edges), 8);
    std::vector<CElementEdge*> all(edges.begin(), edges.end());
    // The through-thickness record at corner 1 lists faces 6 and 3.
    ASSERT_EQ(all[1]->GetReferenceCount(), 2);
    EXPECT_EQ(all[1]->first, m.model.GetNode(1));
    EXPECT_EQ(all[1]->second, nullptr);
    EXPECT_EQ(FaceOf(*all[1], 0), 6);
    EXPECT_EQ(FaceOf(*all[1], 1), 3);
    EXPECT_EQ(FaceOf(*all[2], 2), 4);
    edges.DeleteItems();

    ShellModel e(new CSPFE_8_4);
    e.shell->Prepare();
    // The nodes are passed as 3, 2 but come back as 2, 3: the order is the shell's own. Node 6 is
    // the middle of that side, and the faces are both layers and the side itself.
    CElementEdge* made = e.shell->MakeEdge(e.model.GetNode(3), e.model.GetNode(2));
    EXPECT_EQ(made->first, e.model.GetNode(2));
    EXPECT_EQ(made->second, e.model.GetNode(3));
    EXPECT_EQ(made->third, e.model.GetNode(6));
    EXPECT_EQ(FaceOf(*made, 0), 1);
    EXPECT_EQ(FaceOf(*made, 1), 2);
    EXPECT_EQ(FaceOf(*made, 2), 4);
    delete made;
    // Nodes 1 and 3 lie on a diagonal. The result is then an empty edge, not null, and the caller
    // still has to delete it; CSPFE_7_4 below does return null.
    CElementEdge* none = e.shell->MakeEdge(e.model.GetNode(1), e.model.GetNode(3));
    EXPECT_EQ(none->first, nullptr);
    EXPECT_EQ(none->GetReferenceCount(), 0);
    delete none;
    EXPECT_EQ(ShellModel(new CSPFE_7_4).shell->MakeEdge(nullptr, nullptr), nullptr);
}

TEST(Shell, AdjacencyTables)
{
    using Rows = std::vector<std::string>;
    // A link is listed only in the row of its lower-numbered node, so nothing stands left of the
    // diagonal. Side 4-1 of the quadrilateral is in row 1, and row 4 has just its own mark.
    EXPECT_EQ(AdjacencyRows(new CSPFE_3_3), (Rows{"111", "-11", "--1"}));
    EXPECT_EQ(AdjacencyRows(new CSPFE_4_4), (Rows{"11-1", "-11-", "--11", "---1"}));
    EXPECT_EQ(AdjacencyRows(new CSPFE_6_3), (Rows{"1--1-1", "-1-11-", "--1-11", "---1--", "----1-", "-----1"}));
    EXPECT_EQ(AdjacencyRows(new CSPFE_8_4), (Rows{"1---1--1", "-1--11--", "--1--11-", "---1--11", "----1---",
                                                  "-----1--", "------1-", "-------1"}));
    EXPECT_EQ(AdjacencyRows(new CSPFE_6_4), (Rows{"11---1", "-1--1-", "--111-", "---1-1", "----1-", "-----1"}));
    // By the same side pattern, so a model holding them links.
    EXPECT_EQ(AdjacencyRows(new CSPFE_5_4), (Rows{"1--11", "-11-1", "--11-", "---1-", "----1"}));
    EXPECT_EQ(AdjacencyRows(new CSPFE_7_4), (Rows{"1--11--", "-1--11-", "--1--11", "---1--1", "----1--",
                                                  "-----1-", "------1"}));
}

TEST(Shell, LinkingAModelOfEveryShellNumbersItsEdges)
{
    for (const auto& make : std::vector<std::function<CBaseFE*()>>{[] { return new CSPFE_5_4; }, [] { return new CSPFE_7_4; }}) {
        ShellModel m(make());
        ASSERT_TRUE(m.model.LinkAndNumber());
        int edges = 0;
        for (CGridNode* node : m.model.nodes)
            edges += node->neighbours.GetCount();
        // The nodes form one closed ring round the shell, so there are as many links as nodes, 5
        // and 7, if each link is counted once.
        EXPECT_EQ(edges, m.shell->GetNodeCount());
    }
}

TEST(Shell, InvertSwapsNodeNumbers)
{
    ShellModel m(new CSPFE_8_4);
    m.shell->Invert();
    // Corner 1 stays and corners 2 and 4 change places. The mid-side nodes have to follow their
    // sides: the first side now runs from 1 to 4, so its middle is 8 and no longer 5.
    EXPECT_EQ(std::vector<std::int32_t>(m.shell->nodeNumbers.begin(), m.shell->nodeNumbers.begin() + 8), (std::vector<std::int32_t>{1, 4, 3, 2, 8, 7, 6, 5}));
    ShellModel t(new CSPFE_3_3);
    t.shell->Invert();
    EXPECT_EQ(std::vector<std::int32_t>(t.shell->nodeNumbers.begin(), t.shell->nodeNumbers.begin() + 3), (std::vector<std::int32_t>{1, 3, 2}));
    ShellModel six(new CSPFE_6_3);
    six.shell->Invert();
    EXPECT_EQ(std::vector<std::int32_t>(six.shell->nodeNumbers.begin(), six.shell->nodeNumbers.begin() + 6), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST(Surface, NodesFaceShapeAndNormal)
{
    CGridModel model;
    auto* surface = new CSURF8;
    for (int k = 0; k < 8; ++k) {
        const CVector3D p = surface->GetNodeNatural(k);
        model.GetOrCreateNode(0)->SetCoords(2.0f * p.x, 3.0f * p.y, 0.5f * p.z);
        surface->nodeNumbers[static_cast<std::size_t>(k)] = k + 1;
    }
    model.AddElement(surface);
    surface->Prepare();
    EXPECT_EQ(surface->GetFaceCount(), 1);
    int row[8];
    ASSERT_EQ(surface->CopyFaceNodes(0, row), 8);
    EXPECT_EQ(std::vector<int>(row, row + 8), (std::vector<int>{0, 4, 1, 5, 2, 6, 3, 7}));
    float n[8];
    ASSERT_EQ(surface->ShapeFunctions(n, CVector3D(1.0f, -1.0f, 1.0f)), 8);
    // The point is the natural position of node 7, where its own shape function is 1 and the
    // others are 0.
    for (int k = 0; k < 8; ++k)
        EXPECT_FLOAT_EQ(n[k], k == 7 ? 1.0f : 0.0f);
    const CVector3D centre = surface->NaturalToGlobal(CVector3D(0.5f, 0.5f, 0.5f));
    EXPECT_NEAR(centre.x, 1.0f, 1e-6f);
    EXPECT_NEAR(centre.y, 1.5f, 1e-6f);
    EXPECT_NEAR(centre.z, 0.25f, 1e-6f);
    const CVector3D normal = surface->FaceNormal(0, CVector3D(), false);
    EXPECT_NEAR(std::fabs(normal.z), 1.0f, 1e-6f);
    EXPECT_NEAR(surface->FaceNormal(0, CVector3D(), true).z, 1.0f, 1e-6f);
    surface->Invert();
    // The numbers at places 2 and 3 change with those at 6 and 7, while 0, 1, 4 and 5 stay.
    EXPECT_EQ(surface->nodeNumbers, (std::vector<std::int32_t>{1, 2, 7, 8, 5, 6, 3, 4}));
}
