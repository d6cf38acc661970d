/*
 * Has the document build boxes, plates and a beam line, then checks the resulting models by
 * geometry: element volumes or areas must come out right singly and must sum to the whole body.
 * Counts, type codes, supports, load variants and sections are compared with values worked out
 * from the sizes and divisions. A successful build puts its model in place of the earlier one,
 * whereas a cancelled or refused build must leave the document as it was. Cancelling goes through
 * the global ProgressCallback, which has to be cleared again after use.
 */
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <set>
#include <vector>

#include "BaseFE.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridSection.h"
#include "ProgressCallback.h"
#include "TextError.h"

namespace {
using TBuild = bool (TGridDoc::*)(float, float, float, std::int32_t, std::int32_t, std::int32_t);

// One sixth of the triple product of the edges from a. The absolute value hides the node order, so
// a mirrored tetrahedron passes here; the unit cell test checks the sign.
double TetraVolume(const CVector3D& a, const CVector3D& b, const CVector3D& c, const CVector3D& d)
{
    const double u[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const double v[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
    const double w[3] = {d.x - a.x, d.y - a.y, d.z - a.z};
    return std::fabs(u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
                     u[2] * (v[0] * w[1] - v[1] * w[0])) /
           6.0;
}

// The volume of an element from the positions of its nodes: tetrahedra
// directly, wedges as three tetrahedra, hexahedra as their (axis-aligned)
// box, whose eight corners must all be distinct.
double ElementVolume(const CGridModel& model, const CBaseFE& element)
{
    std::vector<CVector3D> p;
    for (std::int32_t n : element.nodeNumbers)
        p.push_back(model.GetNode(n)->coords);
    if (p.size() == 4)
        return TetraVolume(p[0], p[1], p[2], p[3]);
    // The first piece is the bottom triangle with top node 1, the last the top triangle with
    // bottom node 4, and the middle one fills the rest. In a right prism each holds a third of the
    // volume.
    if (p.size() == 6) // bottoms 0, 2, 4, tops 1, 3, 5
        return TetraVolume(p[0], p[2], p[4], p[1]) + TetraVolume(p[2], p[4], p[1], p[3]) +
               TetraVolume(p[4], p[1], p[3], p[5]);
    // The set counts distinct corner positions. Without it a hexahedron that names one node twice
    // could still span the right box and pass.
    std::set<std::array<float, 3>> corners;
    float lo[3] = {FLT_MAX, FLT_MAX, FLT_MAX}, hi[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (const CVector3D& q : p) {
        corners.insert({q.x, q.y, q.z});
        const float c[3] = {q.x, q.y, q.z};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], c[a]);
            hi[a] = std::max(hi[a], c[a]);
        }
    }
    // The -1 can never match the positive volume expected by the caller, so a collapsed hexahedron
    // shows up as a failure.
    return corners.size() == 8 ? double(hi[0] - lo[0]) * (hi[1] - lo[1]) * (hi[2] - lo[2]) : -1.0;
}

TEST(ModelFormers, BoxesFillTheirVolumeWithTheCountsOfTheGrid)
{
    struct Case {
        TBuild build;
        // The number of elements each grid cell is cut into, which scales both the element count
        // and the expected volume.
        int perCell, nodeCount, code;
        int points; // result points of the element type's integration rule
    };
    const Case cases[] = {
        {&TGridDoc::BuildHexahedronBox, 1, 8, 8446, 8},
        {&TGridDoc::BuildWedgeBox, 2, 6, 6336, 14},
        {&TGridDoc::BuildTetrahedronBox, 6, 4, 4006, 5},
    };
    for (const Case& c : cases) {
        TGridDoc doc;
        // A model is put in first so that the count of 1 after the build shows it was replaced and
        // not joined by a second.
        doc.AddModel();
        ASSERT_TRUE((doc.*c.build)(2.0f, 3.0f, 1.5f, 4, 3, 2)) << c.code;
        ASSERT_EQ(1, doc.GetModelCount());
        const CGridModel& model = *doc.GetActiveModel();
        // Divisions of 4, 3 and 2 need one more node than cells each way, giving 60 nodes.
        EXPECT_EQ(5 * 4 * 3, model.nodes.GetCount());
        // The grid has 24 cells, which makes 24 hexahedra, 48 wedges or 144 tetrahedra.
        ASSERT_EQ(4 * 3 * 2 * c.perCell, model.elements.GetCount()) << c.code;
        EXPECT_EQ(c.code, model.GetElementType(1)->code);
        EXPECT_EQ(c.points, model.GetElementType(1)->pointCount) << c.code;
        // The solver writes the stored count of records per element at the
        // element's own points: its rule has as many.
        EXPECT_EQ(c.points, model.GetElement(1)->GetIntegrationPointCount()) << c.code;
        double volume = 0.0;
        for (int e = 1; e <= model.elements.GetCount(); ++e) {
            const CBaseFE* element = model.GetElement(e);
            ASSERT_NE(nullptr, element);
            ASSERT_EQ(static_cast<std::size_t>(c.nodeCount), element->nodeNumbers.size());
            const double v = ElementVolume(model, *element);
            // The box holds 9 and a cell 0.375, so a wedge must have 0.1875 and a tetrahedron
            // 0.0625. Checking them singly catches errors that would cancel in the sum.
            EXPECT_NEAR(2.0 * 3.0 * 1.5 / 24 / c.perCell, v, 1e-5) << c.code << " element " << e;
            volume += v;
        }
        EXPECT_NEAR(9.0, volume, 1e-4) << c.code;
        // The last node sits at the far corner; the bottom face is held.
        EXPECT_FLOAT_EQ(2.0f, model.GetNode(60)->coords.x);
        EXPECT_FLOAT_EQ(1.5f, model.GetNode(60)->coords.z);
        // Numbering climbs in z first: node 2 is directly above node 1 at half of the height 1.5,
        // as there are two layers.
        EXPECT_FLOAT_EQ(0.75f, model.GetNode(2)->coords.z);
        // The held bottom face has 5 by 4 nodes, one at the foot of each vertical line.
        EXPECT_EQ(5 * 4, model.constrainedNodes.GetCount());
        ASSERT_NE(nullptr, model.GetNode(1)->constraints);
        EXPECT_EQ(0.0f, model.GetNode(1)->constraints->values[2]);
        // FLT_MAX marks a degree of freedom without a prescribed value, so index 2 is held at zero
        // and index 3 is free. Zero could not serve as the mark, being a valid prescribed value.
        EXPECT_EQ(FLT_MAX, model.GetNode(1)->constraints->values[3]);
        EXPECT_EQ(nullptr, model.GetNode(2)->constraints);
        ASSERT_EQ(1, model.loadVariants.GetCount());
        EXPECT_EQ(2, model.GetLoadVariant(1)->weightKind);
        EXPECT_FLOAT_EQ(-9.81f, model.GetLoadVariant(1)->acceleration.z);
        // The static_cast is unchecked and relies on the builder having made material 1 a
        // CMaterialIso.
        EXPECT_FLOAT_EQ(200000.0f, static_cast<const CMaterialIso*>(model.GetMaterial(1))->properties[CMaterialIso::E]);
        EXPECT_TRUE(doc.IsModified());
    }
}

// The unit cell's elements in their node order, none of them mirrored: the
// hexahedron's layers run 1, 5, 7, 3 round the cell, and each tetrahedron
// has its fourth node on the side its first three turn away from.
TEST(ModelFormers, TheUnitCellsElementsAreNotMirrored)
{
    TGridDoc doc;
    ASSERT_TRUE(doc.BuildHexahedronBox(1.0f, 1.0f, 1.0f, 1, 1, 1));
    const CBaseFE* hexahedron = doc.GetActiveModel()->GetElement(1);
    // With one division, odd nodes lie at the bottom and the following even node right above. The
    // list is therefore 1, 5, 7, 3, each followed by its upper neighbour.
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 5, 6, 7, 8, 3, 4}), hexahedron->nodeNumbers);
    EXPECT_FALSE(hexahedron->IsInverted());

    ASSERT_TRUE(doc.BuildTetrahedronBox(1.0f, 1.0f, 1.0f, 1, 1, 1));
    // The model is fetched anew because the second build has put another one in place; the
    // hexahedron pointer belongs to the first and is not used from here on.
    const CGridModel& model = *doc.GetActiveModel();
    ASSERT_EQ(6, model.elements.GetCount());
    double volume = 0.0;
    for (int e = 1; e <= 6; ++e) {
        const CBaseFE* tetrahedron = model.GetElement(e);
        CVector3D p[4];
        for (int k = 0; k < 4; ++k)
            p[k] = model.GetNode(tetrahedron->nodeNumbers[static_cast<std::size_t>(k)])->coords;
        // Nodes 1, 2, 3 at the natural (1,0,0), (0,1,0), (0,0,1), node 4 at the origin.
        const double v = DotProduct(p[0] - p[3], CrossProduct(p[1] - p[3], p[2] - p[3])) / 6.0;
        // This volume keeps its sign, so a mirrored tetrahedron would give -1/6. Six pieces of 1/6
        // fill the unit cube.
        EXPECT_NEAR(1.0 / 6.0, v, 1e-6) << e;
        EXPECT_FALSE(tetrahedron->IsInverted()) << e;
        volume += v;
    }
    EXPECT_NEAR(1.0, volume, 1e-6);
}

// Returns 1 to go on and 0 to cancel. The counter is static and never reset, so from the sixth
// call on it refuses whichever build is asking.
std::int32_t RefuseAfter(const char*, const char*, std::int32_t, std::int32_t)
{
    static int calls = 0;
    return ++calls > 5 ? 0 : 1;
}

// Lets the build run until the progress text for forming elements appears, so the cancel comes
// with the model partly made. The null test must come first, since a std::string cannot be built
// from null.
std::int32_t RefuseNodes(const char*, const char* text, std::int32_t, std::int32_t)
{
    return text != nullptr && std::string(text) == "Формирование элементов" ? 0 : 1;
}

TEST(ModelFormers, ACancelLeavesTheDocumentAsItWas)
{
    TGridDoc doc;
    // The pointer is kept to show at the end that the very same model is still there, not just one
    // model of some kind.
    CGridModel* kept = doc.AddModel();
    ProgressCallback = RefuseAfter;
    // The grid is large enough to report progress more than five times, so the refusal falls in
    // the middle of the work.
    EXPECT_FALSE(doc.BuildHexahedronBox(1.0f, 1.0f, 1.0f, 10, 10, 10));
    // Depends on the previous build having used up the five permitted calls: the plate is refused
    // the first time it reports. Here the cancel arrives as an exception, where the hexahedron box
    // returned false.
    EXPECT_THROW(doc.BuildQuadPlate(1.0f, 1.0f, 2, 2, 0.1f, 0), CTextError);
    ProgressCallback = RefuseNodes;
    EXPECT_THROW(doc.BuildTetrahedronBox(1.0f, 1.0f, 1.0f, 2, 2, 2), CTextError);
    // The callback is global and would cancel builds in later tests. With it cleared, the false
    // results below can only come from the division counts.
    ProgressCallback = nullptr;
    EXPECT_FALSE(doc.BuildWedgeBox(1.0f, 1.0f, 1.0f, 0, 2, 2));
    EXPECT_FALSE(doc.BuildTrianglePlate(1.0f, 1.0f, 2, 0, 0.1f, 0));
    // Division counts whose grid no table could hold are refused before any allocation.
    EXPECT_FALSE(doc.BuildHexahedronBox(1.0f, 1.0f, 1.0f, 2147483647, 2147483647, 2147483647));
    // 2147483647 is the largest 32-bit signed value, so even the one extra node per row would
    // overflow that type.
    EXPECT_FALSE(doc.BuildQuadPlate(1.0f, 1.0f, 2147483647, 2147483647, 0.1f, 0));
    ASSERT_EQ(1, doc.GetModelCount());
    EXPECT_EQ(kept, doc.GetFirstModel());
    EXPECT_FALSE(doc.IsModified());
}
} // namespace

namespace {
// Gives a signed area, positive when the nodes run counter-clockwise seen from +z, so a reversed
// element fails the comparison with a positive area.
double PolygonArea(const CGridModel& model, const CBaseFE& element)
{
    // The fan from the first node; the plate lies in one plane of constant z.
    double area = 0.0;
    const CVector3D a = model.GetNode(element.nodeNumbers[0])->coords;
    // Written as i + 1 < size because the size is unsigned, and subtracting from it would wrap
    // round for an empty list.
    for (std::size_t i = 1; i + 1 < element.nodeNumbers.size(); ++i) {
        const CVector3D b = model.GetNode(element.nodeNumbers[i])->coords;
        const CVector3D c = model.GetNode(element.nodeNumbers[i + 1])->coords;
        area += 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    return area;
}

TEST(ModelFormers, PlatesCoverTheirAreaAndCarryTheThickness)
{
    using TPlate = bool (TGridDoc::*)(float, float, std::int32_t, std::int32_t, float, std::uint8_t);
    struct Case {
        TPlate build;
        bool quads;
        // Chooses where the thickness goes: 0 stores it in a section, 1 gives each node a second
        // position and leaves the section without it.
        std::uint8_t flag;
    };
    const Case cases[] = {
        {&TGridDoc::BuildTrianglePlate, false, 0},
        {&TGridDoc::BuildTrianglePlate, false, 1},
        {&TGridDoc::BuildQuadPlate, true, 0},
        {&TGridDoc::BuildQuadPlate, true, 1},
    };
    for (const Case& c : cases) {
        TGridDoc doc;
        // Cells measure 3/3 by 2/4, that is 1 by 0.5, so a quadrilateral has area 0.5 and a
        // triangle 0.25.
        ASSERT_TRUE((doc.*c.build)(3.0f, 2.0f, 3, 4, 0.2f, c.flag));
        const CGridModel& model = *doc.GetActiveModel();
        const std::string label = std::string(c.quads ? "quads " : "triangles ") + std::to_string(c.flag);
        EXPECT_EQ(4 * 5, model.nodes.GetCount()) << label;
        ASSERT_EQ(12 * (c.quads ? 1 : 2), model.elements.GetCount()) << label;
        EXPECT_EQ(c.quads ? 4445 : 3335, model.GetElementType(1)->code) << label;
        EXPECT_EQ(2, model.GetElementType(1)->pointCount) << label;
        EXPECT_EQ(2, model.GetElement(1)->GetIntegrationPointCount()) << label;
        EXPECT_EQ(6, model.GetNodeType(1)->GetDofCount());
        double area = 0.0;
        for (int e = 1; e <= model.elements.GetCount(); ++e) {
            const double a = PolygonArea(model, *model.GetElement(e));
            EXPECT_NEAR((c.quads ? 0.5 : 0.25), a, 1e-5) << label << " element " << e; // counter-clockwise
            area += a;
        }
        EXPECT_NEAR(6.0, area, 1e-4) << label;
        const CGridNode* last = model.GetNode(20);
        EXPECT_FLOAT_EQ(3.0f, last->coords.x);
        EXPECT_FLOAT_EQ(2.0f, last->coords.y);
        EXPECT_EQ(c.flag != 0, last->hasSecondPosition) << label;
        // The thickness 0.2 is split evenly about the plane z = 0: the node lies at -0.1 and its
        // second position at +0.1.
        EXPECT_FLOAT_EQ(c.flag != 0 ? -0.1f : 0.0f, last->coords.z) << label;
        if (c.flag != 0) {
            EXPECT_FLOAT_EQ(0.1f, last->secondPosition.z);
        }
        EXPECT_EQ(0, model.constrainedNodes.GetCount());
        EXPECT_EQ(0, model.loadVariants.GetCount());
        // Triangles find their thickness in a section owned by the material, quadrilaterals in the
        // model's section table through sectionNumber, so each kind must leave the other's place
        // unused.
        const CGridSection* own = model.GetMaterial(1)->GetOwnSection();
        if (c.quads) {
            EXPECT_EQ(nullptr, own);
            EXPECT_EQ(c.flag != 0 ? 0 : 1, model.sections.GetCount()) << label;
            EXPECT_EQ(c.flag != 0 ? 0 : 1, model.GetElement(1)->sectionNumber) << label;
            if (c.flag == 0) {
                EXPECT_FLOAT_EQ(0.2f, model.GetSection(1)->GetThickness());
            }
        } else {
            ASSERT_NE(nullptr, own);
            // With second positions the triangle's own section still exists but holds 0, as the
            // thickness is already the distance between the two positions.
            EXPECT_FLOAT_EQ(c.flag != 0 ? 0.0f : 0.2f, own->GetThickness()) << label;
            EXPECT_EQ(0, model.GetElement(1)->sectionNumber);
        }
    }
}
// The refused cases break one size each: no divisions, no length, no width and a negative height.
// A refusal must leave the earlier model active.
TEST(ModelFormers, ABeamLineIsACantileverOfItsSizes)
{
    const struct {
        float length, b, h;
        std::int32_t n;
        bool made;
    } cases[] = {
        {2.0f, 0.1f, 0.2f, 4, true}, {1.0f, 1.0f, 1.0f, 1, true}, {3.0f, 0.05f, 0.05f, 0, false},
        {0.0f, 0.1f, 0.1f, 2, false}, {1.0f, 0.0f, 0.1f, 2, false}, {1.0f, 0.1f, -1.0f, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " m in " << c.n << ", " << c.b << " x " << c.h);
        TGridDoc doc;
        CGridModel* before = doc.AddModel();
        doc.SetActiveModel(before);
        ASSERT_EQ(c.made, doc.BuildBeamLine(c.length, c.n, c.b, c.h));
        if (!c.made) {
            EXPECT_EQ(before, doc.GetActiveModel());
            continue;
        }
        const CGridModel& model = *doc.GetActiveModel();
        ASSERT_EQ(c.n + 1, model.nodes.GetCount());
        ASSERT_EQ(c.n, model.elements.GetCount());
        EXPECT_EQ(2222, model.GetElementType(1)->code);
        EXPECT_EQ(6, model.GetNodeType(1)->GetDofCount());
        // Nodes are evenly spaced from 0: for length 2 in 4 elements, node 3 lies at 2 * 2 / 4 =
        // 1.
        for (int i = 1; i <= c.n + 1; ++i)
            EXPECT_NEAR(c.length * static_cast<float>(i - 1) / static_cast<float>(c.n), model.GetNode(i)->coords.x, 1e-6);
        for (int e = 1; e <= c.n; ++e) {
            const CBaseFE& beam = *model.GetElement(e);
            EXPECT_TRUE(beam.IsBeam());
            EXPECT_EQ((std::vector<std::int32_t>{e, e + 1}), beam.nodeNumbers);
        }
        const CGridSection* section = model.GetElement(1)->GetSection();
        ASSERT_NE(nullptr, section);
        EXPECT_TRUE(section->IsBeamSection());
        EXPECT_FLOAT_EQ(c.b * c.h, section->data[CGridSection::F]);
        // For b = 0.1 and h = 0.2 the area is 0.02, JX about 6.67e-5 and JY about 1.67e-5. Only
        // such an oblong section would reveal the two swapped; in the square one they are equal.
        EXPECT_FLOAT_EQ(c.b * c.h * c.h * c.h / 12.0f, section->data[CGridSection::JX]);
        EXPECT_FLOAT_EQ(c.h * c.b * c.b * c.b / 12.0f, section->data[CGridSection::JY]);
        // No shear strain: the elementary theory's deflections.
        EXPECT_EQ(0.0f, section->data[CGridSection::KX]);
        EXPECT_EQ(0.0f, section->data[CGridSection::KY]);
        // Only the first node is held, in all six.
        EXPECT_EQ(1, model.constrainedNodes.GetCount());
        ASSERT_NE(nullptr, model.GetNode(1)->constraints);
        // The far end must stay free, otherwise the line would no longer be a cantilever.
        EXPECT_EQ(nullptr, model.GetNode(c.n + 1)->constraints);
        EXPECT_EQ(1, model.loadVariants.GetCount());
    }
}
} // namespace
