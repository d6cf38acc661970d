// A scene drawn from the view's vertex buffers in batches shows the picture
// its items draw one by one, through recolouring, moves, selection, hiding and
// changes of the item list; picking still names every item. A pipeline's
// batched frame is the frame its bodies draw in immediate mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "PipelineBodies.h"
#include "PipelineSceneFixture.h"
#include "SceneBatches.h"
#include "SceneTestSupport.h"
#include "ViewGL.h"

namespace {

CMatrix3x3 Turn(float aboutZ, float aboutX)
{
    const float cz = std::cos(aboutZ), sz = std::sin(aboutZ), cx = std::cos(aboutX), sx = std::sin(aboutX);
    // Rz x Rx.
    return CMatrix3x3(cz, -sz * cx, sz * sx, sz, cz * cx, -cz * sx, 0, sx, cx);
}

class SceneBatchesTest : public testing::Test {
protected:
    void SetUp() override
    {
        view.InitContext();
        ASSERT_TRUE(view.HasContext());
        view.ResizeView(240, 200);
        BuildScene();
        view.SetStandardView(6);
    }

    TSceneItem* Add(int primitive, const CVector3D& at, bool withObject)
    {
        CStdObject* object = nullptr;
        int number = 0;
        if (withObject) {
            object = &objects.emplace_back();
            view.PickTable.push_back(object);
            number = int(view.PickTable.size());
        }
        TSceneItem* item = view.Scene.AddItem(object, number);
        item->Primitive = primitive;
        item->Translation = at;
        return item;
    }
    // A ring of n points of radius r in the z = 0 plane, coloured around.
    static void Ring(TSceneItem* item, int n, float r)
    {
        item->Vertices.Resize(n);
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * float(i) / float(n);
            item->Vertices.GetData()[i].Position = CVector3D(r * std::cos(a), r * std::sin(a), 0);
            item->Vertices.GetData()[i].Normal = CVector3D(0, 0, 1);
            item->Vertices.GetData()[i].Color = CVector3D(float(i) / float(n), 0.5f, 1.0f - float(i) / float(n));
        }
    }

    // Boxes of every kind of transform, lit and not, and every primitive.
    void BuildScene()
    {
        const CVector3D scales[] = {{1, 1, 1}, {-1, 1, 1}, {1.5f, 0.7f, 1}, {-1, -1, 1}, {1, 1, 2}, {0.5f, 1, -1}};
        for (int i = 0; i < 12; ++i) {
            TSceneItem* box = Add(SceneTriangles, CVector3D(float(i % 4) * 30, float(i / 4) * 30, 0), i % 3 != 2);
            box->MakeBox(12, 10, 8);
            box->Scale = scales[i % 6];
            box->Rotation = Turn(0.3f * float(i), 0.5f + 0.2f * float(i));
            box->SetLit(i % 4 != 3);
        }
        // Lines of three widths, one with an index left over.
        TSceneItem* lines = Add(SceneLines, CVector3D(0, 95, 0), true);
        Ring(lines, 8, 10);
        lines->LineWidth = 3;
        TSceneItem* odd = Add(SceneLines, CVector3D(30, 95, 0), true);
        Ring(odd, 6, 10);
        odd->Indices.Resize(5);
        for (int k = 0; k < 5; ++k)
            odd->Indices.GetData()[k] = uint32_t((k * 2) % 6);
        TSceneItem* strip = Add(SceneLineStrip, CVector3D(60, 95, 0), true);
        Ring(strip, 7, 10);
        strip->LineWidth = 2;
        TSceneItem* loop = Add(SceneLineLoop, CVector3D(90, 95, 0), false);
        Ring(loop, 5, 10);
        TSceneItem* points = Add(ScenePoints, CVector3D(0, 125, 0), true);
        Ring(points, 6, 10);
        TSceneItem* fan = Add(SceneTriangleFan, CVector3D(30, 125, 0), true);
        Ring(fan, 9, 11);
        fan->SetLit(false);
        TSceneItem* ribbon = Add(SceneTriangleStrip, CVector3D(60, 125, 0), true);
        Ring(ribbon, 10, 11);
        ribbon->Rotation = Turn(0.4f, 0.9f);
        TSceneItem* indexed = Add(SceneTriangles, CVector3D(90, 125, 0), true);
        Ring(indexed, 6, 11);
        indexed->Indices.Resize(12);
        const uint32_t triangles[12] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5};
        for (int k = 0; k < 12; ++k)
            indexed->Indices.GetData()[k] = triangles[k];
        // Two coincident quads: the later one wins on equal depth.
        for (uint32_t color : {0x0000FFu, 0x00FF00u}) {
            TSceneItem* quad = Add(SceneTriangleFan, CVector3D(120, 110, 0), false);
            Ring(quad, 4, 12);
            quad->SetPackedColorWhere(color, 0);
            quad->SetLit(false);
        }
    }

    std::vector<uint32_t> Picture(bool batched)
    {
        view.BatchSceneItems = batched;
        view.Redraw();
        return host.Shown;
    }
    // The batched picture against the one of the items drawn one by one.
    void ExpectSamePicture(const std::string& step)
    {
        const std::vector<uint32_t> single = Picture(false);
        const std::vector<uint32_t> batched = Picture(true);
        ASSERT_NE(nullptr, view.SceneBatches) << step; // the batches did draw
        ASSERT_EQ(single.size(), batched.size()) << step;
        int differing = 0, drawn = 0;
        size_t first = 0;
        for (size_t i = 0; i < single.size(); ++i) {
            drawn += (single[i] & 0xFFFFFF) != 0xFFFFFF;
            if (single[i] != batched[i] && differing++ == 0)
                first = i;
        }
        EXPECT_GT(drawn, 2000) << step;
        EXPECT_EQ(0, differing) << step << ": first at x " << first % 240 << ", y " << first / 240;
    }

    TOffscreenViewHost host;
    TSceneView view{&host};
    std::deque<TTestObject> objects;
};

} // namespace

TEST_F(SceneBatchesTest, TheBatchedFrameIsThePictureOfTheItemsDrawnOneByOne)
{
    ExpectSamePicture("first frame");
    TSceneItem* box = nullptr;
    TSceneItem* fan = nullptr;
    int n = 0;
    view.Scene.ForEachItem([&](TSceneItem* item) {
        if (n++ == 5)
            box = item;
        if (item->Primitive == SceneTriangleFan && fan == nullptr)
            fan = item;
    });
    box->SetPackedColorWhere(0x00FF00, 0);
    ExpectSamePicture("recoloured");
    box->Translation = box->Translation + CVector3D(4, -3, 2);
    box->Scale = CVector3D(1, -2, 1);
    ExpectSamePicture("moved");
    objects[1].SetSelectedFlag(true);
    objects[6].SetVisible(false);
    ExpectSamePicture("selected and hidden");
    fan->Primitive = SceneLineLoop;
    fan->LineWidth = 4;
    ExpectSamePicture("another primitive");
    view.Scene.RemoveItemOf(&objects[3]);
    TSceneItem* added = Add(SceneTriangles, CVector3D(120, 60, 0), true);
    added->MakeBox(14, 14, 14);
    ExpectSamePicture("items removed and added");
}

// Monotone shading draws even the lit items in their own colour, one by one
// and batched; Gouraud shading lights them.
TEST_F(SceneBatchesTest, MonotoneShadingDrawsLitItemsInTheirOwnColour)
{
    view.Scene.ForEachItem([](TSceneItem* item) { item->SetPackedColorWhere(0x2060A0, 0); });
    const auto share = [](const std::vector<uint32_t>& picture) {
        std::map<uint32_t, int> counts;
        int drawn = 0;
        for (uint32_t pixel : picture)
            if ((pixel & 0xFFFFFF) != 0xFFFFFF) {
                ++drawn;
                ++counts[pixel & 0xFFFFFF];
            }
        int most = 0;
        for (const auto& [colour, count] : counts)
            most = std::max(most, count);
        return std::pair(drawn, drawn > 0 ? double(most) / drawn : 0.0);
    };
    for (const bool batched : {false, true}) {
        view.RenderStyle = 2;
        const auto [litDrawn, litShare] = share(Picture(batched));
        view.RenderStyle = 4;
        const auto [flatDrawn, flatShare] = share(Picture(batched));
        EXPECT_GT(litDrawn, 2000) << batched;
        EXPECT_GT(flatDrawn, 2000) << batched;
        EXPECT_LT(litShare, 0.6) << batched << ": the light shades the faces";
        EXPECT_GT(flatShare, 0.99) << batched << ": one colour everywhere";
    }
    view.RenderStyle = 2;
}

TEST_F(SceneBatchesTest, PickingNamesTheItemUnderTheCursorAfterABatchedFrame)
{
    view.BatchSceneItems = true;
    view.Redraw();
    ASSERT_NE(nullptr, view.SceneBatches);
    // Boxes 1 and 5 are objects 1 and 4 (the scale moves box 2 to -30); the
    // coincident quads have none.
    EXPECT_EQ(&objects[0], view.PickNearest(view.Camera.ToWindow(CVector3D(0, 0, 0), true)));
    EXPECT_EQ(&objects[1], view.PickNearest(view.Camera.ToWindow(CVector3D(-30, 0, 0), true)));
    EXPECT_EQ(&objects[3], view.PickNearest(view.Camera.ToWindow(CVector3D(0, 30, 0), true)));
    EXPECT_EQ(nullptr, view.PickNearest(view.Camera.ToWindow(CVector3D(120, 110, 0), true)));
    // Picking leaves the batches as they were: the next frame is the same.
    ExpectSamePicture("after picking");
}

TEST_F(SceneBatchesTest, TheBuffersGoWithTheContext)
{
    view.BatchSceneItems = true;
    view.Redraw();
    ASSERT_NE(nullptr, view.SceneBatches);
    ASSERT_TRUE(view.MakeCurrent());
    GLint bound = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(0, bound); // no buffer stays bound under the client arrays drawn after
    std::vector<GLuint> buffers;
    for (GLuint name = 1; name < 256; ++name)
        if (glIsBuffer(name) == GL_TRUE)
            buffers.push_back(name);
    EXPECT_FALSE(buffers.empty());
    view.DetachHost();
    EXPECT_EQ(nullptr, view.SceneBatches);
    for (GLuint name : buffers)
        EXPECT_EQ(GL_FALSE, glIsBuffer(name)) << name;
}

namespace {

// The document's scene drawn in batches, or its runs drawn straight into GL
// as the bodies are drawn in immediate mode: a tube ring carried from leg to
// leg in the segments' view colours and a black outline at every joint.
class TFrameView : public TOpenGLView, public TPipelineViewPort {
public:
    TFrameView(TViewHost* host, TPipelineDoc& document) : TOpenGLView(host), Document(document) {}
    // A shade of its own for every segment.
    CVector3D GetElementColor(const TElement* element, int) const override
    {
        const int n = element->GetNumber();
        return CVector3D(0.3f + 0.1f * float(n % 5), 0.8f - 0.1f * float(n % 4), 0.5f);
    }
    void DrawScene() override
    {
        if (!Immediate) {
            Document.Scene.DrawItems(this);
            return;
        }
        glEnable(GL_LIGHTING);
        for (TSuperElement* run : Document.GetRuns()) {
            TubeRing ring;
            bool started = false;
            for (TSegment* segment = run->GetFirstSegment(); segment != nullptr; segment = segment->GetNextSegment()) {
                const CVector3D S = segment->GetStartSection()->Coordinates, E = segment->GetEndSection()->Coordinates;
                CVector3D d;
                segment->GetDirection(d);
                d = Normalize(d);
                if (!started) {
                    MakeTubeRing(S, E, 0.5f * static_cast<TPipe*>(segment)->Dh, ring);
                    Outline(ring);
                }
                started = true;
                CVector3D N = d;
                if (const TSegment* next = segment->GetNextSegment()) {
                    CVector3D nd;
                    next->GetDirection(nd);
                    N = Normalize(d + Normalize(nd));
                }
                const CVector3D color = GetElementColor(segment, 0);
                glColor3f(color.x, color.y, color.z);
                SweepTubeRing(ring, d, E, N, true);
                Outline(ring);
            }
        }
    }
    static void Outline(const TubeRing& ring)
    {
        glColor3f(0.0f, 0.0f, 0.0f);
        DrawRingOutline(ring);
    }
    void ComputeBounds() override { BoundsFromScene(Document.Scene); }
    TPipelineDoc& Document;
    bool Immediate = false;
};

class SceneFrameTest : public PipelineSceneTest {};

} // namespace

TEST_F(SceneFrameTest, TheBatchedFrameOfAPipelineIsItsImmediateFrame)
{
    // A run bent twice within the ring's mitre limit, and a straight one of
    // three legs: the tubes' joints carry the ring on.
    AddRun(1, 2, CVector3D(), {{1000, 0, 0}, {0, 0, 800}, {600, 0, 300}});
    AddRun(3, 4, CVector3D(0, 0, -400), {{500, 0, 0}, {700, 0, 0}, {400, 0, 0}}, 120.0f);
    Scene().Rebuild(0);
    TOffscreenViewHost host;
    TFrameView view(&host, document);
    view.InitContext();
    ASSERT_TRUE(view.HasContext());
    view.ResizeView(400, 300);
    // Across the runs' plane: their open ends are seen edge on.
    view.SetStandardView(4);
    Scene().UpdateColors(&view);
    view.BatchSceneItems = true;
    view.Redraw();
    ASSERT_NE(nullptr, view.SceneBatches);
    const std::vector<uint32_t> batched = host.Shown;
    view.Immediate = true;
    view.Redraw();
    const std::vector<uint32_t> immediate = host.Shown;
    ASSERT_EQ(batched.size(), immediate.size());
    const auto channel = [](uint32_t c, int shift) { return int((c >> shift) & 0xFF); };
    const auto drawn = [](uint32_t c) { return (c & 0xFFFFFF) != 0xFFFFFF; };
    const auto dark = [&](uint32_t c) { return channel(c, 0) + channel(c, 8) + channel(c, 16) < 90; };
    int either = 0, differing = 0, darkBatched = 0, darkImmediate = 0;
    for (size_t i = 0; i < batched.size(); ++i) {
        if (!drawn(batched[i]) && !drawn(immediate[i]))
            continue;
        ++either;
        darkBatched += dark(batched[i]);
        darkImmediate += dark(immediate[i]);
        int worst = 0;
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(channel(batched[i], shift) - channel(immediate[i], shift)));
        differing += worst > 24;
    }
    EXPECT_GT(either, 8000);
    // The same tubes in the same shades; a pixel on an edge may fall either way.
    EXPECT_LT(differing, either / 200) << differing << " of " << either;
    // Every joint's outline is there in both.
    EXPECT_GT(darkImmediate, 100);
    EXPECT_NEAR(double(darkBatched), double(darkImmediate), 0.1 * darkImmediate);
}

namespace {

// One frame of the view: its pixels, what GL was handed and what the batches
// did with their items.
struct TFrame {
    std::vector<uint32_t> Pixels;
    GLuint Primitives = 0;
    TSceneBatchCache::TFrameCounts Counts;
    int Drawn() const
    {
        return int(std::count_if(Pixels.begin(), Pixels.end(), [](uint32_t c) { return (c & 0xFFFFFF) != 0xFFFFFF; }));
    }
};

class SceneDetailTest : public PipelineSceneTest {
protected:
    void SetUp() override
    {
        AddRun(1, 2, CVector3D(), {{1000, 0, 0}, {0, 0, 800}, {600, 0, 300}});
        AddRun(3, 4, CVector3D(0, 0, -400), {{500, 0, 0}, {700, 0, 0}, {400, 0, 0}}, 120.0f);
        Scene().Rebuild(0);
        view.InitContext();
        ASSERT_TRUE(view.HasContext());
        view.ResizeView(400, 300);
        view.SetStandardView(4);
        Scene().UpdateColors(&view);
        Scene().ForEachItem([&](TSceneItem* item) { items += item->Vertices.GetCount() > 0; });
    }
    // full: every item in full detail; single: item by item.
    TFrame Draw(bool full, bool single = false)
    {
        view.BatchSceneItems = !single;
        view.SceneDetailPixels = full ? 0.0f : 1.0f;
        view.CullSceneItems = !full;
        TFrame frame;
        GLuint query = 0;
        view.MakeCurrent();
        glGenQueries(1, &query);
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        view.Redraw();
        view.MakeCurrent();
        glEndQuery(GL_PRIMITIVES_GENERATED);
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &frame.Primitives);
        glDeleteQueries(1, &query);
        frame.Pixels = host.Shown;
        if (!single && view.SceneBatches != nullptr)
            frame.Counts = view.SceneBatches->LastFrame();
        return frame;
    }
    static int Differing(const TFrame& a, const TFrame& b)
    {
        int n = 0;
        for (size_t i = 0; i < a.Pixels.size(); ++i)
            n += a.Pixels[i] != b.Pixels[i];
        return n;
    }

    TOffscreenViewHost host;
    TFrameView view{&host, document};
    int items = 0;
};

} // namespace

// Close up the frame is pixel for pixel the frame of every item in full and
// the frame of the items drawn one by one; zoomed in further, the items off
// screen are left out and the picture stays the same.
TEST_F(SceneDetailTest, CloseUpTheFrameIsThePictureOfEveryItemInFull)
{
    const float scale = view.Camera.Scale;
    for (const float zoom : {1.0f, 5.0f}) {
        view.Camera.Scale = scale * zoom;
        const TFrame frame = Draw(false), full = Draw(true), single = Draw(false, true);
        ASSERT_EQ(full.Pixels.size(), frame.Pixels.size());
        EXPECT_GT(frame.Drawn(), zoom > 1.0f ? 20000 : 8000) << zoom;
        EXPECT_EQ(0, Differing(frame, full)) << zoom;
        EXPECT_EQ(0, Differing(frame, single)) << zoom;
        EXPECT_EQ(0, frame.Counts.Thin) << zoom;
        EXPECT_EQ(items, frame.Counts.Full + frame.Counts.Outside) << zoom;
        EXPECT_EQ(items, full.Counts.Full) << zoom;
        if (zoom > 1.0f) {
            EXPECT_GT(frame.Counts.Outside, 0);
            EXPECT_LT(frame.Primitives, full.Primitives);
        } else {
            EXPECT_EQ(0, frame.Counts.Outside);
            EXPECT_EQ(full.Primitives, frame.Primitives);
        }
    }
    // A ring outline opened in place draws its closing segment again (the
    // first outline is the one at the start of the first run).
    view.Camera.Scale = scale;
    const TFrame closed = Draw(false);
    TSceneItem* loop = nullptr;
    Scene().ForEachItem([&](TSceneItem* item) {
        if (item->Primitive == SceneLineLoop && loop == nullptr)
            loop = item;
    });
    ASSERT_NE(nullptr, loop);
    TSceneVertex& last = loop->Vertices.GetData()[loop->Vertices.GetCount() - 1];
    // Out to the side where no pipe is in front of it.
    last.Position = last.Position + CVector3D(-300, 0, 0);
    loop->MeshChanged();
    const TFrame opened = Draw(false), single = Draw(false, true);
    EXPECT_GT(Differing(opened, closed), 0);
    EXPECT_EQ(0, Differing(opened, single));
    EXPECT_EQ(items, opened.Counts.Full);
}

// Far away every pipe is thinner than a pixel: each item is one line, drawn
// where the full items are; moved out of view nothing is drawn at all.
TEST_F(SceneDetailTest, FarAwayOrOutOfViewThePipesTakeFewerPrimitivesOrNone)
{
    view.Camera.Scale *= 0.02f;
    const TFrame far = Draw(false), full = Draw(true);
    EXPECT_EQ(items, far.Counts.Thin);
    EXPECT_EQ(0, far.Counts.Full);
    EXPECT_EQ(GLuint(items), far.Primitives);
    EXPECT_GT(full.Primitives, 20u * far.Primitives);
    ASSERT_GT(far.Drawn(), 10);
    // Every pixel of the lines lies near one of the full items: triangles
    // thinner than a pixel miss some pixel centres that a line covers.
    const auto drawn = [](const TFrame& f, int x, int y) {
        return x >= 0 && y >= 0 && x < 400 && y < 300 && (f.Pixels[size_t(y * 400 + x)] & 0xFFFFFF) != 0xFFFFFF;
    };
    int astray = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (drawn(far, x, y)) {
                bool near = false;
                for (int dy = -2; dy <= 2 && !near; ++dy)
                    for (int dx = -2; dx <= 2 && !near; ++dx)
                        near = drawn(full, x + dx, y + dy);
                astray += !near;
            }
    EXPECT_EQ(0, astray);
    view.Camera.Scale /= 0.02f;
    view.Camera.Move(5000.0f, 0.0f, 0.0f);
    const TFrame away = Draw(false);
    EXPECT_EQ(items, away.Counts.Outside);
    EXPECT_EQ(0u, away.Primitives);
    EXPECT_EQ(0, away.Drawn());
}
