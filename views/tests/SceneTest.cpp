/*
 * Checks scene items at two levels. The plain tests work in memory on the item list, vertex
 * colours, the box mesh, the model matrix and the bounds. The drawing tests go through an
 * offscreen view, which takes its bounds and its items from the scene, and read back the pixel
 * under a model point. Such a test adds its items, shows them once to place the camera, and only
 * redraws after later changes. Packed colours keep red in the lowest byte, so 0x0000FF is red and
 * 0xFF0000 is blue.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "Colors.h"
#include "ProgramSettings.h"
#include "SceneTestSupport.h"
#include "ViewGL.h"

namespace {

// Builds a scene of items remembering their order through their numbers.
struct TOrderScene : TScene {
    void BuildItems() override
    {
        ++Builds;
        // The numbers 10, 20, 30 differ from those the test adds by hand, so an item that survived
        // a rebuild would show up in the list.
        for (int i = 1; i <= 3; ++i)
            AddItem(nullptr, i * 10);
    }
    // Counts the call and still runs the base version, which has to empty the table for the object
    // count to fall to 0.
    void ClearObjectTable() override
    {
        ++TableClears;
        TScene::ClearObjectTable();
    }
    int Builds = 0, TableClears = 0;
};

std::vector<int> Numbers(const TScene& scene)
{
    std::vector<int> numbers;
    scene.ForEachItem([&](const TSceneItem* item) { numbers.push_back(item->Number); });
    return numbers;
}

} // namespace

TEST(Scene, ItemsKeepTheirOrderThroughAddRemoveAndRebuild)
{
    // Declared before the scene, so they are destroyed after it and the items never point at dead
    // objects.
    TTestObject a, b, c;
    TOrderScene scene;
    EXPECT_EQ((std::vector<int>{}), Numbers(scene));
    scene.RemoveItemOf(&a); // empty: nothing
    scene.AddItem(&a, 1);
    scene.RemoveItemOf(&a); // the only one
    EXPECT_EQ(0, scene.GetItemCount());
    scene.AddItem(&a, 1);
    scene.AddItem(&b, 2);
    scene.AddItem(&c, 3);
    scene.AddItem(&b, 4);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), Numbers(scene));
    scene.RemoveItemOf(&b); // the first of two
    EXPECT_EQ((std::vector<int>{1, 3, 4}), Numbers(scene));
    scene.RemoveItemOf(&b); // the last
    EXPECT_EQ((std::vector<int>{1, 3}), Numbers(scene));
    scene.AddItem(&b, 5); // appended after the new last
    EXPECT_EQ((std::vector<int>{1, 3, 5}), Numbers(scene));
    scene.Objects = {&a, &b};
    // Object numbers start at 1: with the table {a, b}, number 2 is b.
    EXPECT_EQ(&b, scene.ObjectAt(2));
    scene.Rebuild(7);
    EXPECT_EQ(7, scene.SceneMode);
    EXPECT_EQ(1, scene.Builds);
    // Rebuild empties the object table, and BuildItems here adds items only, so nothing refills
    // it.
    EXPECT_EQ(0, scene.ObjectCount());
    EXPECT_EQ((std::vector<int>{10, 20, 30}), Numbers(scene));
    // Clear drops items and table without building again: Builds stays 1, while TableClears goes
    // from 1 to 2.
    scene.Clear();
    EXPECT_EQ(0, scene.GetItemCount());
    EXPECT_EQ(1, scene.Builds);
    EXPECT_EQ(2, scene.TableClears);
    // NewItem sets the owner but does not link the item into the list, so the test has to delete
    // it itself.
    TSceneItem* loose = scene.NewItem(&a, 9);
    EXPECT_EQ(0, scene.GetItemCount());
    EXPECT_EQ(&scene, loose->Owner);
    delete loose;
}

TEST(Scene, ItemSettingsVisibilityAndMaskedColours)
{
    TTestObject object;
    TSceneItem item(nullptr);
    EXPECT_TRUE(item.Selectable && item.Shown && item.Lit);
    EXPECT_EQ(SceneTriangles, item.Primitive);
    EXPECT_TRUE(item.IsSurface() && !item.IsLines() && !item.IsPoints());
    // With no object attached, the item's own Shown flag decides. It stays false below, yet the
    // item becomes visible once an object is set.
    item.SetShown(false);
    EXPECT_FALSE(item.IsVisible());
    EXPECT_FALSE(item.IsSelected());
    item.SetObject(&object); // the object's flags rule from now on
    EXPECT_TRUE(item.IsVisible());
    object.SetSelectedFlag(true);
    EXPECT_TRUE(item.IsSelected());
    item.SetCaption("Полигон");
    item.SetCaption("Полигон 2");
    EXPECT_STREQ("Полигон 2", item.GetCaption());
    item.Vertices.Resize(3);
    // The bit asked for below is 4: 6 (binary 110) contains it, 8 (binary 1000) and 0 do not, so
    // only the first vertex turns red.
    const uint32_t masks[3] = {6, 8, 0};
    for (int i = 0; i < 3; ++i)
        item.Vertices.GetData()[i].Mask = masks[i];
    item.SetPackedColorWhere(0x0000FF, 4);
    EXPECT_EQ(CVector3D(1, 0, 0), item.Vertices.GetData()[0].Color);
    EXPECT_EQ(CVector3D(), item.Vertices.GetData()[1].Color);
    EXPECT_EQ(CVector3D(), item.Vertices.GetData()[2].Color);
    // A mask of 0 means no condition: even the vertex whose own mask is 0 gets the colour.
    item.SetColorWhere(CVector3D(0, 0, 1), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CVector3D(0, 0, 1), item.Vertices.GetData()[i].Color);
    for (int p : {1, 2, 3}) {
        item.Primitive = p;
        EXPECT_TRUE(item.IsLines());
    }
}

// Each face of the box: its place, outward normal and colour (the winding is the mesh builder's).
TEST(Scene, ABoxHasSixOutwardFacesInTheirOrderAndColours)
{
    TScene scene;
    TSceneItem* item = scene.AddItem(nullptr, 0);
    item->MakeBox(4, 6, 8);
    // Six faces of 4 vertices give 24, and two triangles for each face give 36 indices. Corners
    // are not shared, because each face has its own normal and colour. The check is fatal since
    // the loop below reads all 24.
    ASSERT_EQ(24, item->Vertices.GetCount());
    EXPECT_EQ(36, item->Indices.GetCount());
    const struct {
        CVector3D Normal;
        CVector3D Color;
    } faces[6] = {{{0, 0, 1}, {1, 0, 0}},  {{0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}},
                  {{1, 0, 0}, {1, 0, 1}},  {{0, -1, 0}, {0, 1, 1}}, {{0, 1, 0}, {1, 1, 0}}};
    const CVector3D half(2, 3, 4);
    const TSceneVertex* v = item->Vertices.GetData();
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        const CVector3D n = faces[f].Normal;
        // The absolute normal picks the half size along its axis: for (-1, 0, 0) that is 1 * 2 + 0
        // * 3 + 0 * 4 = 2.
        const float plane = std::fabs(n.x) * half.x + std::fabs(n.y) * half.y + std::fabs(n.z) * half.z;
        for (int i = 4 * f; i < 4 * f + 4; ++i) {
            EXPECT_EQ(n, v[i].Normal);
            EXPECT_EQ(faces[f].Color, v[i].Color);
            EXPECT_EQ(0u, v[i].Mask);
            // The signed normal is used here, so a face on the wrong side of the box would give -2
            // instead of 2 and fail.
            EXPECT_FLOAT_EQ(plane, DotProduct(n, v[i].Position));
        }
    }
}

TEST(Scene, ModelMatrixRotatesMovesThenScalesAndGivesTheBounds)
{
    TScene scene;
    TSceneItem* item = scene.AddItem(nullptr, 0);
    item->MakeBox(2, 2, 2);
    ASSERT_EQ(24, item->Vertices.GetCount());
    EXPECT_EQ(CVector3D(1, 0, 0), item->Vertices.GetData()[0].Color);  // +z red
    EXPECT_EQ(CVector3D(1, 1, 0), item->Vertices.GetData()[23].Color); // +y yellow
    item->Rotation = CMatrix3x3(0, -1, 0, 1, 0, 0, 0, 0, 1);           // 90 degrees about z
    item->Translation = CVector3D(10, 0, 0);
    item->Scale = CVector3D(2, 3, 1);
    const CVector3D p = TransformPoint(item->ModelMatrix(), CVector3D(1, 0, 0));
    EXPECT_EQ(CVector3D(20, 3, 0), p); // (0, 1, 0) + (10, 0, 0), then scaled
    // The box starts inside out, so the first point taken in replaces both corners.
    CVector3D min(FLT_MAX, FLT_MAX, FLT_MAX), max(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    scene.ExtendBounds(min, max);
    // The quarter turn maps the box from -1 to 1 onto itself. Then x runs from (10 - 1) * 2 = 18
    // to (10 + 1) * 2 = 22, and y from -3 to 3.
    EXPECT_EQ(CVector3D(18, -3, -1), min);
    EXPECT_EQ(CVector3D(22, 3, 1), max);
    // In the camera's rotated axes: the Z+ view leaves x and y.
    TViewTransform camera(nullptr);
    camera.LookAt(CVector3D(0, 0, 1), CVector3D(), CVector3D(0, 1, 0));
    camera.AxisMode = 2;
    min = CVector3D(FLT_MAX, FLT_MAX, FLT_MAX);
    max = -min;
    scene.ExtendBoundsInView(camera, min, max);
    // Only the extents are compared, 22 - 18 = 4 and 3 - (-3) = 6, so a shift of the camera's axes
    // would not matter.
    EXPECT_NEAR(4, max.x - min.x, 1e-4f);
    EXPECT_NEAR(6, max.y - min.y, 1e-4f);
    // All hidden: a box of zeros; no items: the caller's box stays.
    item->SetShown(false);
    min = CVector3D(FLT_MAX, FLT_MAX, FLT_MAX);
    max = -min;
    scene.ExtendBounds(min, max);
    EXPECT_EQ(CVector3D(), min);
    EXPECT_EQ(CVector3D(), max);
    TScene empty;
    min = CVector3D(1, 2, 3);
    max = CVector3D(4, 5, 6);
    empty.ExtendBoundsInView(camera, min, max);
    EXPECT_EQ(CVector3D(1, 2, 3), min);
    EXPECT_EQ(CVector3D(4, 5, 6), max);
}

class SceneDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        // The context must exist before the view is resized and drawn. A fatal failure in SetUp
        // also keeps the test body from running.
        view.InitContext();
        ASSERT_TRUE(view.HasContext());
        view.ResizeView(120, 120);
    }
    // A flat box seen from +z, fitted into the view.
    TSceneItem* AddBox(CStdObject* object)
    {
        // The box is 2 deep, so its top face lies at z = 1, where the tests probe. Lighting is off
        // to let the pixel equal the vertex colour exactly.
        TSceneItem* item = view.Scene.AddItem(object, 1);
        item->MakeBox(10, 10, 2);
        item->SetLit(false);
        return item;
    }
    void Show()
    {
        view.SetStandardView(0);
        view.Redraw();
    }
    // The host is declared before the view, which keeps its address: it is built first and
    // destroyed last.
    TOffscreenViewHost host;
    TSceneView view{&host};
};

TEST_F(SceneDrawing, VertexColoursOrTheSelectionColourOfASelectedObject)
{
    TTestObject object;
    TSceneItem* item = AddBox(&object);
    Show();
    EXPECT_EQ(0x0000FFu, view.ColorAt(CVector3D(0, 0, 1))); // the red top face
    EXPECT_GT(view.Filtered, 0); // the filter sees the item on every draw
    object.SetSelectedFlag(true);
    view.Redraw();
    EXPECT_EQ(color_select, view.ColorAt(CVector3D(0, 0, 1)));
    // Without an object an item is never drawn in the selection colour.
    item->SetObject(nullptr);
    // The object is still selected, but the item no longer refers to it, so the red of the
    // vertices returns.
    view.Redraw();
    EXPECT_EQ(0x0000FFu, view.ColorAt(CVector3D(0, 0, 1)));
    // A hidden object: nothing, the background shows.
    item->SetObject(&object);
    object.SetVisible(false);
    // Selected and hidden at once: being hidden wins, and not even the selection colour is drawn.
    view.Redraw();
    EXPECT_EQ(0xFFFFFFu, view.ColorAt(CVector3D(0, 0, 1)));
}

TEST_F(SceneDrawing, AMirroredItemShowsItsOutside)
{
    TSceneItem* item = AddBox(nullptr);
    // One negative factor reverses the winding on screen. If drawing did not allow for that,
    // culling would drop the red top and show the green bottom from inside.
    item->Scale = CVector3D(-1, 1, 1);
    Show();
    EXPECT_EQ(0x0000FFu, view.ColorAt(CVector3D(0, 0, 1)));
    // Two negative factors cancel out, so the winding is unchanged. The sign of the product of the
    // factors counts, not the presence of a negative one.
    item->Scale = CVector3D(-1, -1, 1);
    view.Redraw();
    EXPECT_EQ(0x0000FFu, view.ColorAt(CVector3D(0, 0, 1)));
}

TEST_F(SceneDrawing, ItemsDrawInTheirOrderAndLinesGoUnlit)
{
    // Two coincident quads without depth differences: the later one wins.
    for (uint32_t color : {0x0000FFu, 0x00FF00u}) {
        TSceneItem* item = view.Scene.AddItem(nullptr, 0);
        item->Vertices.Resize(4);
        const CVector3D corners[4] = {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}};
        for (int i = 0; i < 4; ++i) {
            item->Vertices.GetData()[i].Position = corners[i];
            item->Vertices.GetData()[i].Normal = CVector3D(0, 0, 1);
        }
        item->SetPackedColorWhere(color, 0);
        // No indices are set, so the four corners are taken in their own order, as triangles 0-1-2
        // and 0-2-3.
        item->Primitive = SceneTriangleFan;
        item->SetLit(false);
    }
    // Equal depth has to pass, otherwise the second quad would fail against the first at the same
    // z and red would remain.
    glDepthFunc(GL_LEQUAL);
    Show();
    EXPECT_EQ(0x00FF00u, view.ColorAt(CVector3D(0, 0, 0)));
    // A wide line of a lit item keeps its exact colour: no lighting on lines.
    TSceneItem* line = view.Scene.AddItem(nullptr, 0);
    line->Vertices.Resize(2);
    // At z = 1 the line lies in front of the quads at z = 0, so they cannot cover it.
    line->Vertices.GetData()[0].Position = CVector3D(-5, 3, 1);
    line->Vertices.GetData()[1].Position = CVector3D(5, 3, 1);
    line->SetPackedColorWhere(0xFF0000, 0);
    line->Primitive = SceneLines;
    line->LineWidth = 5;
    view.Redraw();
    EXPECT_EQ(0xFF0000u, view.ColorAt(CVector3D(0, 3, 1)));
    const TWindowPoint p = view.Camera.ToWindow(CVector3D(0, 3, 1), false);
    EXPECT_EQ(0xFF0000u, view.ShownColor(WindowPointX(p), WindowPointY(p) + 2)); // 5 pixels wide
}
