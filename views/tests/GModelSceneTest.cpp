/*
 * Builds small geometric documents and checks the scene made from them: which objects yield items,
 * in which order, and what triangles, colours and numbers those items carry. Lines and beams are
 * mixed in to show that plates alone become items here. Rebuild fills the scene from the document,
 * whereas the numbering test fills the pick table and adds items step by step. Coverage is
 * measured by summing triangle areas, so the tests do not depend on how an outline is split.
 */
#include "GModelScene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Cp1251Assert.h"
#include "GModelDoc.h"

namespace {

// Lists the items in visiting order. The pointers are borrowed from the scene, so the list is
// taken again after each Rebuild.
std::vector<const TSceneItem*> Items(const TScene& scene)
{
    std::vector<const TSceneItem*> items;
    scene.ForEachItem([&](const TSceneItem* item) { items.push_back(item); });
    return items;
}

// The document gets the line twice, as an edge and as an object; nothing here deletes it.
GLine* AddLine(TGModelDoc& doc, const CVector3D& a, const CVector3D& b)
{
    GLine* line = new GLine(&a, &b);
    doc.AddEdge(line);
    doc.AddObject(line);
    return line;
}

// Twice the area the triangles cover, in the x-y plane.
double CoveredArea(const TSceneItem& item)
{
    double area = 0.0;
    const TSceneVertex* v = item.Vertices.GetData();
    // A trailing group of fewer than three vertices is ignored.
    for (int i = 0; i + 2 < item.Vertices.GetCount(); i += 3) {
        const CVector3D a = v[i + 1].Position - v[i].Position;
        const CVector3D b = v[i + 2].Position - v[i].Position;
        // The absolute value makes triangles of opposite winding add up instead of cancelling, so
        // overlapping triangles would show as too large an area. Multiplying in double keeps the
        // whole-number cases exact.
        area += std::fabs(double(a.x) * b.y - double(a.y) * b.x);
    }
    return area;
}

} // namespace

TEST(GModelSceneTest, EveryPlateIsOneCyanItemAndARebuildReplacesThem)
{
    TGModelDoc doc;
    AddLine(doc, CVector3D(0, 0, 0), CVector3D(1, 0, 0));
    TGPolygon* first = doc.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(4, 2, 0));
    const CVector3D p(9, 9, 0), q(9, 9, 5);
    GBeam* beam = new GBeam(&p, &q);
    doc.AddEdge(beam);
    doc.AddObject(beam);
    TGPolygon* second = doc.AddRectangularPlate(CVector3D(10, 0, 0), CVector3D(13, 3, 0));
    AddLine(doc, CVector3D(0, 5, 0), CVector3D(1, 5, 0));
    // Numbers set by hand must reach the items unchanged, in document order and not sorted: 7
    // comes before 3.
    first->SetNumber(7);
    second->SetNumber(3);
    TGModelScene& scene = doc.GetScene();
    // The second pass would find four items if Rebuild appended instead of replacing.
    for (int build = 0; build < 2; ++build) {
        scene.Rebuild(0);
        const auto items = Items(scene);
        ASSERT_EQ(2u, items.size()) << build;
        EXPECT_EQ(first, items[0]->Object);
        EXPECT_EQ(7, items[0]->Number);
        EXPECT_EQ(second, items[1]->Object);
        EXPECT_EQ(3, items[1]->Number);
        for (const TSceneItem* item : items) {
            EXPECT_TEXT_EQ("Полигон", item->GetCaption());
            EXPECT_EQ(SceneTriangles, item->Primitive);
            // A rectangle splits into two triangles of three vertices each.
            ASSERT_EQ(6, item->Vertices.GetCount());
            for (int i = 0; i < 6; ++i) {
                const TSceneVertex& v = item->Vertices.GetData()[i];
                EXPECT_EQ(CVector3D(0, 1, 1), v.Color);
                EXPECT_EQ(0u, v.Mask);
                // The outline turns counter-clockwise: its normal is +z.
                EXPECT_EQ(CVector3D(0, 0, -1), v.Normal);
            }
        }
        // The plates measure 4 x 2 and 3 x 3; the factor 2 matches the doubled area that
        // CoveredArea returns.
        EXPECT_DOUBLE_EQ(2 * 8.0, CoveredArea(*items[0]));
        EXPECT_DOUBLE_EQ(2 * 9.0, CoveredArea(*items[1]));
    }
}

TEST(GModelSceneTest, ArcsHolesAndLargeOutlinesAreCoveredWhole)
{
    TGModelDoc doc;
    // The second point lies on the circumference, so the radius is 10.
    ASSERT_NE(nullptr, doc.AddCircularPlate(CVector3D(0, 0, 0), CVector3D(10, 0, 0)));
    TGPolygon* holed = doc.AddRectangularPlate(CVector3D(20, 0, 0), CVector3D(30, 10, 0));
    doc.AddRectangularHole(CVector3D(22, 2, 0), CVector3D(28, 8, 0), holed);
    ASSERT_EQ(1, holed->Holes.GetCount());
    // A star of 150 corners: more than any fixed buffer of 100.
    std::deque<CVector3D> corners;
    double star = 0.0;
    // Corners alternate between radius 10 and 8. Each neighbouring pair forms a triangle with the
    // centre of area 0.5 x 10 x 8 x sin(2.4 degrees), about 1.675, and 150 of them make about 251.
    for (int i = 0; i < 150; ++i) {
        const double a = 2.0 * M_PI * i / 150.0;
        const double r = i % 2 == 0 ? 10.0 : 8.0;
        corners.push_back(CVector3D(float(50 + r * std::cos(a)), float(r * std::sin(a)), 0));
        star += 0.5 * 10.0 * 8.0 * std::sin(2.0 * M_PI / 150.0);
    }
    ASSERT_NE(nullptr, doc.InsertPlate(corners));
    TGModelScene& scene = doc.GetScene();
    scene.Rebuild(0);
    const auto items = Items(scene);
    ASSERT_EQ(3u, items.size());
    // The arcs' points follow the circle: nearly its area, every corner on it.
    const double circle = M_PI * 100.0;
    EXPECT_GT(items[0]->Vertices.GetCount(), 6);
    // Triangles between points on the circle cover slightly less than 314.16, hence the one
    // percent allowance.
    EXPECT_NEAR(circle, 0.5 * CoveredArea(*items[0]), circle * 0.01);
    for (int i = 0; i < items[0]->Vertices.GetCount(); ++i)
        EXPECT_NEAR(10.0f, items[0]->Vertices.GetData()[i].Position.Length(), 1e-3f);
    // The hole is not cut out of the item.
    EXPECT_EQ(6, items[1]->Vertices.GetCount());
    // Twice the full 10 x 10; cutting out the 6 x 6 hole would leave 128.
    EXPECT_DOUBLE_EQ(200.0, CoveredArea(*items[1]));
    // A simple outline of n corners splits into n - 2 triangles: 150 corners give 148.
    EXPECT_EQ(3 * 148, items[2]->Vertices.GetCount());
    EXPECT_NEAR(star, 0.5 * CoveredArea(*items[2]), star * 1e-4);
}

TEST(GModelSceneTest, NumbersFollowTheEntriesAlreadyInThePickTable)
{
    TGModelDoc doc;
    GLine* line = AddLine(doc, CVector3D(0, 0, 0), CVector3D(1, 0, 0));
    TGPolygon* plate = doc.AddRectangularPlate(CVector3D(0, 0, 0), CVector3D(4, 2, 0));
    TGModelScene& scene = doc.GetScene();
    CStdObject* earlier[3] = {line, line, line};
    // Three entries are put in beforehand, so the document's two objects become entries 4 and 5.
    // Numbers are positions counted from 1, which is why ObjectAt(4) returns the line.
    scene.Objects.assign(earlier, earlier + 3);
    scene.NumberObjects();
    ASSERT_EQ(5, scene.ObjectCount());
    EXPECT_EQ(4, line->GetNumber());
    EXPECT_EQ(5, plate->GetNumber());
    EXPECT_EQ(line, scene.ObjectAt(4));
    EXPECT_EQ(plate, scene.ObjectAt(5));
    // A plate's own item takes its number.
    scene.AddObjectItem(line);
    // Of the two calls only this one adds an item: the line yields none, though it has a number.
    scene.AddObjectItem(plate);
    const auto items = Items(scene);
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(5, items[0]->Number);
}
