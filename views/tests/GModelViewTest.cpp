/*
 * Exercises the geometric model view on an offscreen host: drawing of plates, beams, nodes and the
 * grid, picking, rubber bands, tool modes, and the finders that map a window point back to the
 * model. The fixtures set a camera with no rotation or shift and a scale of 1, so one model unit
 * is one pixel and expected pixels can be read straight from the coordinates. A test fills the
 * document, calls Redraw where it needs a picture, and then compares what the host shows or what
 * the document has recorded as selected. Beam axes and the window segment test are plain functions
 * and are checked from tables without a view.
 */
#include "GModelView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ActionBinding.h"
#include "Cp1251Assert.h"
#include "GModelDoc.h"
#include "OffscreenViewHost.h"
#include "ViewGL.h"

namespace {

// Used as both the top and the bottom colour, so the background is uniform and any other value
// means something was drawn. Inverted it becomes 0x7F7F7F, which the rubber band tests look for.
constexpr uint32_t Grey = 0x808080;

// Records the points passed to the tool instead of acting on them, so a test can see which mouse
// moves got through.
class TCountingView : public TGModelView {
public:
    using TGModelView::TGModelView;
    void TrackTool(TWindowPoint point) override { Tracked.push_back(point); }
    std::vector<TWindowPoint> Tracked;
};

class GModelViewTest : public testing::Test {
protected:
    // The camera values and the 200 x 160 size are the basis of the literal coordinates in the
    // tests; changing one here shifts all expected pixels and pick points.
    void SetUp() override
    {
        view.InitContext();
        ASSERT_TRUE(view.HasContext());
        // The view keeps its bounds; the depth of the picture comes from them.
        view.BoundsMin = CVector3D(0, 0, -100);
        view.BoundsMax = CVector3D(200, 160, 100);
        view.ResizeView(200, 160);
        view.Camera.Angles = CVector3D(0, 0, 0);
        view.Camera.Position = CVector3D(0, 0, 0);
        view.Camera.Scale = 1.0f;
        view.CaptionsShown = false;
        view.SetTopColor(Grey);
        view.SetBottomColor(Grey);
        view.SetDocument(&doc);
    }
    // Packed 0x00RRGGBB of the shown pixel at a model point of the z = 0 plane.
    uint32_t Shown(float x, float y) const
    {
        const TWindowPoint p = view.Camera.ToWindow(CVector3D(x, y, 0), false);
        return host.ShownPixel(WindowPointX(p), WindowPointY(p));
    }
    // Reads the view's own picture, whereas Shown reads what the host displays; rubber bands
    // appear only in the latter. The row length 200 must match the width set in SetUp.
    uint32_t Drawn(float x, float y) const
    {
        const TWindowPoint p = view.Camera.ToWindow(CVector3D(x, y, 0), false);
        return view.Picture.Bits()[size_t(WindowPointY(p)) * 200 + size_t(WindowPointX(p))] & 0xFFFFFF;
    }
    // Rows of the column at x whose shown pixel is not the background.
    int CoveredRows(int x) const
    {
        int n = 0;
        for (int y = 0; y < 160; ++y)
            n += host.ShownPixel(x, y) != Grey ? 1 : 0;
        return n;
    }
    // Registers the beam as an edge and as an object, and returns it so that a test can change its
    // section or compare it with a pick result.
    GBeam* AddBeam(const CVector3D& a, const CVector3D& b)
    {
        GBeam* beam = new GBeam(&a, &b);
        doc.AddEdge(beam);
        doc.AddObject(beam);
        return beam;
    }

    // The host comes before the view because the view is built with its address and must be
    // destroyed first.
    TOffscreenViewHost host;
    TCountingView view{&host};
    TGModelDoc doc;
};

// Shift 16 takes red, 8 green and 0 blue from a 0x00RRGGBB value.
int Channel(uint32_t rgb, int shift)
{
    return int((rgb >> shift) & 0xFF);
}

bool IsDark(uint32_t rgb)
{
    return Channel(rgb, 16) < 40 && Channel(rgb, 8) < 40 && Channel(rgb, 0) < 40;
}

// Counts over the whole surface, ignoring the top byte of each pixel.
int CountShown(const TOffscreenViewHost& host, uint32_t rgb)
{
    int n = 0;
    for (uint32_t pixel : host.Shown)
        n += (pixel & 0xFFFFFF) == rgb ? 1 : 0;
    return n;
}

} // namespace

TEST_F(GModelViewTest, APlateShowsItsHoleOpenAndItsOutlinesBlack)
{
    TGPolygon* plate = doc.AddRectangularPlate(CVector3D(20, 20, 0), CVector3D(180, 140, 0));
    doc.AddRectangularHole(CVector3D(80, 60, 0), CVector3D(120, 100, 0), plate);
    ASSERT_EQ(1, plate->Holes.GetCount());
    GLint stencilBits = 0;
    // glGetIntegerv answers for the current context, so it must be made current before the query.
    view.MakeCurrent();
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_EQ(8, stencilBits);
    view.Redraw();
    // The fill is cyan, lit or not: no red, green and blue alike.
    const uint32_t fill = Shown(50, 50);
    EXPECT_NE(Grey, fill);
    EXPECT_LT(Channel(fill, 16), 20);
    EXPECT_GT(Channel(fill, 8), 30);
    EXPECT_EQ(Channel(fill, 8), Channel(fill, 0));
    // Opposite corners of the plate have the same colour, so both sides of the hole are filled
    // alike.
    EXPECT_EQ(fill, Shown(150, 120));
    // The hole is open: the background shows through it.
    EXPECT_EQ(Grey, Shown(100, 80));
    EXPECT_EQ(Grey, Shown(85, 65));
    EXPECT_EQ(Grey, Shown(115, 95));
    // Outlines of the hole and of the plate, within a pixel of their place.
    auto darkNear = [&](float x, float y) {
        for (float dx : {-1.0f, 0.0f, 1.0f})
            for (float dy : {-1.0f, 0.0f, 1.0f})
                if (IsDark(Shown(x + dx, y + dy)))
                    return true;
        return false;
    };
    // The first four points lie on the left, right, top and bottom sides of the hole, the other
    // four on the sides of the plate.
    for (const CVector3D& p : {CVector3D(80, 80, 0), CVector3D(120, 70, 0), CVector3D(100, 100, 0), CVector3D(100, 60, 0),
                               CVector3D(20, 80, 0), CVector3D(180, 80, 0), CVector3D(100, 140, 0), CVector3D(100, 20, 0)})
        EXPECT_TRUE(darkNear(p.x, p.y)) << p.x << "," << p.y;
    // Counter-checks: the middle of the hole and the plain fill must not pass as outline, or the
    // checks above would prove nothing.
    EXPECT_FALSE(darkNear(100, 80));
    EXPECT_FALSE(darkNear(50, 50));
    EXPECT_EQ(Grey, Shown(190, 80));
}

TEST_F(GModelViewTest, BeamBodiesFollowTheirSection)
{
    GBeam* beam = AddBeam(CVector3D(20, 80, 0), CVector3D(180, 80, 0));
    TGBeamProperties& s = beam->Properties;
    // Rows is the height in pixels that the body covers across the beam. A general section becomes
    // a rectangle of area A whose sides are in the ratio of the square root of the moments: Iz =
    // 16 Iy gives 4 to 1, so 40 x 10 for A = 400, and equal or zero moments give 20 x 20. The
    // tube's 22 rows are 2 x (10 + 2 / 2), which puts R at the middle of the wall. An unknown kind
    // draws no body.
    struct {
        const char* Name;
        int Kind;
        float A, Iy, Iz, b, h, R, t;
        int Rows;
    } cases[] = {
        {"general, equal moments", 0, 400, 1, 1, 0, 0, 0, 0, 20},
        {"general without moments: a square of the area", 0, 400, 0, 0, 0, 0, 0, 0, 20},
        {"general, Iz = 16 Iy", 0, 400, 1, 16, 0, 0, 0, 0, 40},
        {"rectangle", 1, 0, 0, 0, 30, 5, 0, 0, 30},
        {"tube", 2, 0, 0, 0, 0, 0, 10, 2, 22},
        {"round bar", 3, 0, 0, 0, 0, 0, 8, 0, 16},
        {"unknown kind", 9, 400, 1, 1, 30, 30, 10, 2, 0},
    };
    for (const auto& c : cases) {
        // The section is changed in place on the same beam, so each Redraw has to work from the
        // current values.
        s.SectionKind = c.Kind;
        s.A = c.A;
        s.Iy = c.Iy;
        s.Iz = c.Iz;
        s.b = c.b;
        s.h = c.h;
        s.R = c.R;
        s.t = c.t;
        view.Redraw();
        // One row of slack allows for rasterization at the edges.
        EXPECT_NEAR(c.Rows, CoveredRows(100), 1) << c.Name;
        if (c.Rows > 0) {
            // Yellow: more red and green than blue, whatever the light.
            const uint32_t body = Shown(100, 80);
            EXPECT_GT(Channel(body, 16), Channel(body, 0) + 20) << c.Name << std::hex << " " << body;
            EXPECT_GT(Channel(body, 8), Channel(body, 0) + 20) << c.Name;
            // The body ends with the beam.
            EXPECT_EQ(Grey, Shown(15, 80)) << c.Name;
            EXPECT_EQ(Grey, Shown(185, 80)) << c.Name;
        }
    }
}

// Thousands in the code select the rule and the remainder is a turn in degrees: 2030 is rule 2
// turned by 30, while 30 is the default rule turned by 30. A negative code behaves like 0.
// Wherever a rule yields axes, Z is the cross product of the beam's direction and Y; for the
// radial case, (0, 0, 1) x (0.6, 0.8, 0) = (-0.8, 0.6, 0).
TEST(BeamAxesTest, OrientationCodesPickTheSectionAxes)
{
    const float r30 = 0.5235988f;
    struct {
        const char* Name;
        // P and Q are the beam's ends, Y and Z the expected section axes. Rule 4 takes Y from the
        // start point's direction from the z axis: (3, 4) divided by its length 5 gives (0.6,
        // 0.8). On the axis itself there is no such direction and Y falls back to (1, 0, 0).
        CVector3D P, Q;
        float Code;
        CVector3D Y, Z;
    } cases[] = {
        {"default rule", {0, 0, 0}, {2, 0, 0}, 0, {0, -1, 0}, {0, 0, -1}},
        {"default rule, 30 degrees", {0, 0, 0}, {2, 0, 0}, 30, {0, -std::cos(r30), -std::sin(r30)},
         {0, std::sin(r30), -std::cos(r30)}},
        {"negative code: no turn", {0, 0, 0}, {2, 0, 0}, -30, {0, -1, 0}, {0, 0, -1}},
        {"vertical beam", {0, 0, 0}, {0, 0, 3}, 0, {0, -1, 0}, {1, 0, 0}},
        {"rule 2 with 30 degrees", {0, 0, 0}, {0, 2, 0}, 2030, {std::sin(r30), 0, std::cos(r30)},
         {std::cos(r30), 0, -std::sin(r30)}},
        {"rule 2 along x: no axis", {0, 0, 0}, {2, 0, 0}, 2000, {0, 0, 0}, {0, 0, 0}},
        {"rule 1", {0, 0, 0}, {2, 0, 0}, 1000, {0, 0, -1}, {0, 1, 0}},
        {"rule 3", {0, 0, 0}, {2, 0, 0}, 3000, {0, 1, 0}, {0, 0, 1}},
        {"rule 4: radial", {3, 4, 0}, {3, 4, 5}, 4000, {0.6f, 0.8f, 0}, {-0.8f, 0.6f, 0}},
        {"rule 4 at the axis", {0, 0, 0}, {0, 0, 5}, 4000, {1, 0, 0}, {0, 1, 0}},
        {"unknown rule", {0, 0, 0}, {2, 0, 0}, 5000, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        CVector3D x, y, z;
        ComputeBeamAxes(c.P, c.Q, c.Code, x, y, z);
        // The beam's own direction comes out with unit length even where the rule leaves the other
        // two axes zero.
        EXPECT_NEAR(1.0f, x.Length(), 1e-6f) << c.Name;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.Y[i], y[i], 1e-5f) << c.Name << " y" << i;
            EXPECT_NEAR(c.Z[i], z[i], 1e-5f) << c.Name << " z" << i;
        }
    }
    // A beam of no length leaves the axes as they were.
    CVector3D x(7, 7, 7), y(8, 8, 8), z(9, 9, 9);
    ComputeBeamAxes(CVector3D(1, 1, 1), CVector3D(1, 1, 1), 0, x, y, z);
    EXPECT_EQ(CVector3D(7, 7, 7), x);
    EXPECT_EQ(CVector3D(9, 9, 9), z);
}

TEST_F(GModelViewTest, GridPointsReachTheFeedbackBuffer)
{
    // The grid extends from this origin by Nx and Ny cells to both sides, so it has (2 Nx + 1) x
    // (2 Ny + 1) points: 21 x 21 = 441, 7 x 5 = 35, and a single point for no cells.
    doc.SetPlaneOrigin(CVector3D(100, 80, 0));
    struct {
        int Nx, Ny;
        float Dx, Dy;
        int Points;
    } cases[] = {{10, 10, 5, 5, 441}, {3, 2, 10, 20, 35}, {0, 0, 1, 1, 1}};
    for (const auto& c : cases) {
        doc.Settings.GridCellsX = c.Nx;
        doc.Settings.GridCellsY = c.Ny;
        doc.Settings.GridStepX = c.Dx;
        doc.Settings.GridStepY = c.Dy;
        // DrawGridPoints is called here outside Redraw, so the test itself makes the context
        // current and applies the camera.
        ASSERT_TRUE(view.MakeCurrent());
        view.Camera.Apply();
        std::vector<GLfloat> buffer(20000);
        // OpenGL requires the buffer to be set before feedback mode is entered. The largest case
        // needs 441 x 4 = 1764 values, well within 20000.
        glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        view.DrawGridPoints();
        // Leaving feedback mode returns the number of values written, or a negative number if the
        // buffer overflowed, which the next check would catch.
        const int size = glRenderMode(GL_RENDER);
        ASSERT_GT(size, 0);
        int points = 0;
        float minX = 1e9f, maxX = -1e9f;
        for (int i = 0; i < size;) {
            // A GL_3D point record is a token followed by x, y and z, hence the step of 4. Any
            // other token would have another length and put the loop out of step, so the test
            // stops there.
            ASSERT_EQ(GL_POINT_TOKEN, int(buffer[size_t(i)]));
            minX = std::min(minX, buffer[size_t(i) + 1]);
            maxX = std::max(maxX, buffer[size_t(i) + 1]);
            i += 4;
            ++points;
        }
        EXPECT_EQ(c.Points, points);
        // For the first case the grid reaches from 100 - 10 x 5 = 50 to 150, for the second from
        // 70 to 130.
        EXPECT_NEAR(100.0f - float(c.Nx) * c.Dx, minX, 0.5f);
        EXPECT_NEAR(100.0f + float(c.Nx) * c.Dx, maxX, 0.5f);
    }
}

TEST_F(GModelViewTest, PickingSelectsPlatesAndBeamsButNeverLines)
{
    const CVector3D a(20, 150, 0), b(180, 150, 0);
    GLine* line = new GLine(&a, &b);
    doc.AddEdge(line);
    doc.AddObject(line);
    TGPolygon* plate = doc.AddRectangularPlate(CVector3D(20, 20, 0), CVector3D(80, 80, 0));
    GBeam* beam = AddBeam(CVector3D(120, 80, 0), CVector3D(180, 80, 0));
    beam->Properties.SectionKind = GBeam::Rectangle;
    beam->Properties.b = 20;
    beam->Properties.h = 20;
    // Entries already in the table stay; the model's objects follow them.
    TGPolygon other;
    view.PickTable = {&other, &other};
    view.RebuildPickTable();
    // Two earlier entries plus line, plate and beam. The line is numbered like the others,
    // although picking never returns it.
    ASSERT_EQ(5, view.PickTableCount());
    EXPECT_EQ(3, line->GetNumber());
    EXPECT_EQ(4, plate->GetNumber());
    EXPECT_EQ(beam, view.PickTableItem(5));
    // Mouse points here grow upwards like the model: window point (50, 50) is model point (50,
    // 50), inside the plate.
    EXPECT_TRUE(view.PickAt(KeyLeftButton, MakeWindowPoint(50, 50)));
    ASSERT_EQ(1, doc.Selected.GetCount());
    EXPECT_EQ(plate, doc.Selected.First());
    EXPECT_TRUE(plate->IsSelected());
    // Again: still true, the list unchanged.
    EXPECT_TRUE(view.PickAt(KeyLeftButton, MakeWindowPoint(60, 40)));
    EXPECT_EQ(1, doc.Selected.GetCount());
    // Two pixels above the beam's axis, within the body that is 20 high. The beam is appended to
    // the selection, and the plate stays selected.
    EXPECT_TRUE(view.PickAt(KeyLeftButton, MakeWindowPoint(150, 82)));
    EXPECT_EQ(beam, doc.Selected.Last());
    // This point lies exactly on the line, yet counts as a miss just like the empty spot tested
    // next, and a miss leaves the selection as it was.
    EXPECT_FALSE(view.PickAt(KeyLeftButton, MakeWindowPoint(100, 150)));
    EXPECT_FALSE(view.PickAt(KeyLeftButton, MakeWindowPoint(100, 10)));
    EXPECT_EQ(2, doc.Selected.GetCount());
    // The box spans the entire view, with plate and beam in it, and still reports no pick.
    EXPECT_FALSE(view.PickInBox(0, MakeWindowPoint(0, 0), MakeWindowPoint(199, 159)));
    // Without a geometric document nothing is picked.
    view.SetDocument(nullptr);
    EXPECT_EQ(nullptr, view.Model);
    EXPECT_FALSE(view.PickAt(KeyLeftButton, MakeWindowPoint(50, 50)));
}

TEST_F(GModelViewTest, ToolBandsShowOnACopyAndGoAwayWhenDrawnAgain)
{
    view.Redraw();
    std::deque<CVector3D> points{CVector3D(20, 20, 0), CVector3D(120, 100, 0)};
    // Drawing a band adds its segments to RubberFigures; drawing the same band again takes them
    // out and restores the shown pixels. The two given points are opposite corners, from which
    // four sides are made.
    view.DrawToolRectangle(points);
    ASSERT_EQ(1u, view.RubberFigures.size());
    EXPECT_EQ(4u, view.RubberFigures[0].size());
    EXPECT_EQ(2u, points.size()); // the caller's queue is untouched
    // The band inverts the shown pixels along its sides; the picture stays.
    for (const CVector3D& p : {CVector3D(70, 20, 0), CVector3D(120, 60, 0), CVector3D(70, 100, 0), CVector3D(20, 60, 0)}) {
        EXPECT_EQ(0x7F7F7Fu, Shown(p.x, p.y)) << p.x << "," << p.y;
        EXPECT_EQ(Grey, Drawn(p.x, p.y));
    }
    // Only the sides are inverted, not the area they enclose.
    EXPECT_EQ(Grey, Shown(70, 60));
    view.DrawToolRectangle(points);
    EXPECT_TRUE(view.RubberFigures.empty());
    EXPECT_EQ(Grey, Shown(70, 20));
    // The rectangle band wants exactly two points.
    points.push_back(CVector3D(150, 150, 0));
    view.DrawToolRectangle(points);
    EXPECT_TRUE(view.RubberFigures.empty());

    // The first point is the centre, the second lies on the circumference. The 65 segments are 64
    // chords and the radius line.
    view.DrawToolCircle({CVector3D(100, 80, 0), CVector3D(140, 80, 0)});
    ASSERT_EQ(1u, view.RubberFigures.size());
    EXPECT_EQ(65u, view.RubberFigures[0].size());
    EXPECT_EQ(0x7F7F7Fu, Shown(120, 80)); // the radius line
    // The circumference of 2 pi 40 pixels and the radius, less the joints.
    EXPECT_GT(CountShown(host, 0x7F7F7F), 200);
    EXPECT_LT(CountShown(host, 0x7F7F7F), 300);
    view.DrawToolCircle({CVector3D(100, 80, 0), CVector3D(140, 80, 0)});
    EXPECT_TRUE(view.RubberFigures.empty());
    EXPECT_EQ(0, CountShown(host, 0x7F7F7F));
}

// Segments run from the last point, the mouse, back to the first, and from three points on a
// closing side joins the first to the last. With three points and the mouse on the second, that
// closing side would repeat p1-p0 and is left out, while the zero-length p1-p1 stays. With four
// points a zero-length segment between repeated points is dropped.
TEST_F(GModelViewTest, PolylineBandsRunBackFromTheMousePoint)
{
    const CVector3D p0(20, 20, 0), p1(100, 20, 0), p2(100, 100, 0), p3(20, 100, 0);
    auto w = [&](const CVector3D& p) { return view.Camera.ToWindow(p, true); };
    using TSegments = std::vector<TOpenGLView::TRubberSegment>;
    struct {
        const char* Name;
        std::deque<CVector3D> Points;
        TSegments Expected;
    } cases[] = {
        {"one point", {p0}, {}},
        {"two points", {p0, p1}, {{w(p1), w(p0)}}},
        {"three points", {p0, p1, p2}, {{w(p2), w(p1)}, {w(p1), w(p0)}, {w(p0), w(p2)}}},
        {"three, the mouse on the second", {p0, p1, p1}, {{w(p1), w(p1)}, {w(p1), w(p0)}}},
        {"four points", {p0, p1, p2, p3}, {{w(p3), w(p2)}, {w(p2), w(p1)}, {w(p1), w(p0)}, {w(p0), w(p3)}}},
        {"four, a repeated pixel", {p0, p1, p1, p3}, {{w(p3), w(p1)}, {w(p1), w(p0)}, {w(p0), w(p3)}}},
    };
    for (const auto& c : cases) {
        // Each case starts without figures, so that exactly one is expected and nothing drawn
        // earlier is toggled off.
        view.RubberFigures.clear();
        view.DrawToolPolyline(c.Points);
        if (c.Expected.empty()) {
            EXPECT_TRUE(view.RubberFigures.empty()) << c.Name;
            continue;
        }
        ASSERT_EQ(1u, view.RubberFigures.size()) << c.Name;
        // Compares order and direction too, so swapping the ends of a segment would fail.
        EXPECT_EQ(c.Expected, view.RubberFigures[0]) << c.Name;
    }
}

TEST_F(GModelViewTest, TheEightInsertionActionsBindToTheirPairs)
{
    // An action kept in plain fields. It starts disabled and unchecked, so an enabled or checked
    // state later on must have come through a binding or been set by the test.
    class TFakeAction : public TAction {
    public:
        explicit TFakeAction(std::string name) : Name(std::move(name)) {}
        std::string GetName() const override { return Name; }
        bool GetEnabled() const override { return Enabled; }
        void SetEnabled(bool value) override { Enabled = value; }
        bool GetVisible() const override { return true; }
        void SetVisible(bool) override {}
        bool GetChecked() const override { return Checked; }
        void SetChecked(bool value) override { Checked = value; }
        std::string GetCaption() const override { return Caption; }
        void SetCaption(const std::string& text) override { Caption = text; }
        std::string GetHint() const override { return Caption; }
        void SetHint(const std::string&) override {}
        TActionBinding* GetBinding() const override { return nullptr; }
        void SetBinding(TActionBinding*) override {}
        std::string Name, Caption;
        bool Enabled = false, Checked = false;
    };
    // Held by pointer because each binding keeps a reference to its action, whose address must not
    // change as the vector grows. Declared before the bindings, the actions also outlive them.
    std::vector<std::unique_ptr<TFakeAction>> actions;
    std::vector<std::unique_ptr<TActionBinding>> bindings;
    // The lambdas capture the table entry itself by reference, not a copy that ends with the loop
    // pass, so they stay valid as long as the table does.
    for (const TGModelViewCommand& command : GModelViewCommands) {
        actions.push_back(std::make_unique<TFakeAction>(command.Name));
        actions.back()->Caption = command.Caption;
        bindings.push_back(std::make_unique<TActionBinding>(
            *actions.back(), [this, &command] { (view.*command.Execute)(); },
            [this, &command](TActionBinding& b) { (view.*command.Update)(b); }));
    }
    // Carries state in two steps: the view's update function sets the binding, then the binding is
    // applied to the action.
    auto refresh = [&] {
        for (size_t i = 0; i < bindings.size(); ++i) {
            bindings[i]->Update();
            bindings[i]->ApplyTo(*actions[i]);
        }
    };
    EXPECT_EQ("InsRectAction", actions[0]->Name);
    EXPECT_TEXT_EQ("Вставить плиту (прямоугольник)", actions[0]->Caption);
    EXPECT_TEXT_EQ("Вставить колонну", actions[7]->Caption);
    EXPECT_EQ(0, view.ToolMode);
    // Mode 0 is the starting state; the rectangle command switches to 12 and the circle command to
    // 13.
    bindings[0]->Execute();
    refresh();
    EXPECT_EQ(12, view.ToolMode);
    EXPECT_TRUE(actions[0]->Checked && actions[0]->Enabled);
    EXPECT_FALSE(actions[1]->Checked);
    // The circle tool replaces the rectangle tool.
    bindings[1]->Execute();
    refresh();
    EXPECT_EQ(13, view.ToolMode);
    EXPECT_FALSE(actions[0]->Checked);
    EXPECT_TRUE(actions[1]->Checked);
    // Executing the command of the active tool a second time ends in mode 1, not back in the
    // initial 0.
    bindings[1]->Execute();
    bindings[0]->Execute();
    bindings[0]->Execute();
    EXPECT_EQ(1, view.ToolMode);
    // The other six do nothing and leave their actions' state alone.
    actions[4]->Checked = true;
    // The binding first takes over the checked state set by hand; if an update function then
    // changed it, refresh would write the change back to the action.
    bindings[4]->ReadFromAction(*actions[4]);
    for (size_t i = 2; i < 8; ++i)
        bindings[i]->Execute();
    refresh();
    EXPECT_EQ(1, view.ToolMode);
    EXPECT_TRUE(actions[4]->Checked);
    EXPECT_FALSE(actions[2]->Enabled);
}

TEST_F(GModelViewTest, MouseMovesReachTheToolInItsModes)
{
    // The x coordinate carries the mode, so the recorded points tell which modes passed the move
    // on. The first is 10 and the last 13, so 0, 1 and 14 pass on nothing.
    for (int mode : {0, 1, 10, 11, 12, 13, 14}) {
        view.ToolMode = mode;
        view.MouseMoveTo(0, MakeWindowPoint(mode, 5));
    }
    ASSERT_EQ(3u, view.Tracked.size());
    EXPECT_EQ(MakeWindowPoint(10, 5), view.Tracked[0]);
    EXPECT_EQ(MakeWindowPoint(13, 5), view.Tracked[2]);
}

// The segment is horizontal from x = 10 to 110 at y = 10, so distances can be read from the
// numbers: (60, 12) is 2 off and hits, (60, 14) is 4 off and misses. (8, 10) is 2 before the start
// and hits only with the end test on.
TEST(WindowSegmentTest, HitsNearTheSegmentAndOptionallyItsEnds)
{
    const TWindowPoint a = MakeWindowPoint(10, 10), b = MakeWindowPoint(110, 10);
    struct {
        int X, Y;
        bool EndTest, Hit;
    } cases[] = {
        {60, 12, false, true},   // beside the middle
        {60, 14, false, false},  // beyond the tolerance of 3
        {8, 10, false, false},   // past the start on the line
        {8, 10, true, true},     // the foot within 3 of the start
        {100, 40, true, false},  // more than 10 pixels off the box
        {125, 10, true, false},  // off the box along the line
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Hit, HitsWindowSegment(a, b, MakeWindowPoint(c.X, c.Y), c.EndTest, 3.0f)) << c.X << "," << c.Y;
    // A segment of no length is treated as a point: (11, 11) is about 1.4 pixels away, within the
    // tolerance of 3.
    EXPECT_TRUE(HitsWindowSegment(a, a, MakeWindowPoint(11, 11), false, 3.0f));
}

TEST_F(GModelViewTest, ARectangleSelectsWhatLiesWhollyInIt)
{
    TGPolygon* plate = doc.AddRectangularPlate(CVector3D(20, 20, 0), CVector3D(80, 80, 0));
    TGPolygon* holed = doc.AddRectangularPlate(CVector3D(100, 20, 0), CVector3D(140, 60, 0));
    doc.AddRectangularHole(CVector3D(110, 30, 0), CVector3D(120, 40, 0), holed);
    GBeam* beam = AddBeam(CVector3D(30, 100, 0), CVector3D(60, 100, 0));
    GBeam* across = AddBeam(CVector3D(70, 100, 0), CVector3D(190, 100, 0));
    view.Redraw();
    std::vector<TGObject*> found;
    // The rectangle covers x from 10 to 90. The second beam starts inside at 70 but ends at 190,
    // and partial overlap does not count. The two y values may come in either order, as the next
    // call shows with 10 before 110.
    EXPECT_EQ(2, view.SelectObjectsInRect({10, 110, 90, 10}, found));
    // Objects are listed in the order they were added to the document.
    EXPECT_EQ((std::vector<TGObject*>{plate, beam}), found);
    found.clear();
    EXPECT_EQ(2, view.SelectObjectsInRect({65, 10, 195, 110}, found));
    EXPECT_EQ((std::vector<TGObject*>{holed, across}), found);
    found.clear();
    // The plate's corner at x = 20 lies outside.
    EXPECT_EQ(3, view.SelectObjectsInRect({25, 110, 195, 10}, found));
    EXPECT_EQ((std::vector<TGObject*>{holed, beam, across}), found);
    found.clear();
    EXPECT_EQ(0, view.SelectObjectsInRect({150, 150, 199, 120}, found));
}

namespace {

// The returned pointer lets tests check the identity of picked edges.
GLine* AddLine(TGModelDoc& doc, const CVector3D& a, const CVector3D& b)
{
    GLine* line = new GLine(&a, &b);
    doc.AddEdge(line);
    doc.AddObject(line);
    return line;
}

// A quarter arc about (100, 80) of radius 40, from (140, 80) to (100, 120).
TGEdge QuarterArc()
{
    // The third point given to the edge is the middle of the arc, at 45 degrees: 40 x cos 45 =
    // 28.28, so (128.28, 108.28).
    const float c = 40.0f * std::cos(0.7853982f);
    return TGEdge(CVector3D(140, 80, 0), CVector3D(100, 120, 0), CVector3D(100 + c, 80 + c, 0), 40.0f);
}

// Uses the same centre as QuarterArc, with degrees counted counter-clockwise from the x axis: on
// radius 40, the arc starts at 0 and ends at 90.
CVector3D OnCircle(float radius, float degrees)
{
    const float t = degrees * 0.017453292f;
    return CVector3D(100 + radius * std::cos(t), 80 + radius * std::sin(t), 0);
}

} // namespace

TEST_F(GModelViewTest, FindersTakeNodesAndPlatesWithinThePickTolerance)
{
    // The defaults are checked first because other tests in this fixture rely on them without
    // setting them.
    EXPECT_EQ(10, doc.Settings.PickTolerance);
    EXPECT_EQ(1, doc.Settings.PickMode);
    TGPolygon* plate = doc.AddRectangularPlate(CVector3D(20, 20, 0), CVector3D(80, 80, 0));
    doc.AddRectangularHole(CVector3D(40, 40, 0), CVector3D(60, 60, 0), plate);
    AddBeam(CVector3D(120, 80, 0), CVector3D(180, 80, 0));
    view.Redraw();
    std::int32_t ignored = 0;
    // Gives the corner node a recognisable number, read back through the finder's output parameter
    // further down.
    static_cast<TGNode*>(doc.VertexSet.Find(CVector3D(20, 20, 0)))->SetNumber(7);
    // Distances decide each row. (27, 26) is 9.2 pixels from the corner (20, 20), so it is found
    // with tolerance 10 but not 5, where the nearest edge is also 6 away. (176, 88) is 8.9 pixels
    // from the beam's end at (180, 80).
    const struct {
        int X, Y, Tolerance;
        bool Node;
        float NodeX, NodeY;
        bool Plate;
    } cases[] = {
        {27, 26, 10, true, 20, 20, true},    // beside the corner: its node, and the plate's edges
        {27, 26, 5, false, 0, 0, false},     // too far for a tighter tolerance
        {50, 24, 5, false, 0, 0, true},      // on the outline's bottom edge, 4 pixels off
        {50, 27, 5, false, 0, 0, false},     // 7 pixels off
        {50, 50, 5, false, 0, 0, false},     // inside the hole, away from its edges
        {41, 50, 3, false, 0, 0, true},      // on the hole's left edge
        {150, 83, 10, false, 0, 0, false},   // a beam is no plate
        {176, 88, 10, true, 180, 80, false}, // the beam's end node
    };
    for (const auto& c : cases) {
        doc.Settings.PickTolerance = c.Tolerance;
        // Preset to -1 so that the 0 expected on a miss proves that the finder writes the number
        // even when it returns null.
        std::int32_t number = -1;
        TGNode* node = view.FindNodeAt(MakeWindowPoint(c.X, c.Y), number);
        ASSERT_EQ(c.Node, node != nullptr) << c.X << "," << c.Y;
        if (node) {
            EXPECT_EQ(0, node->Compare(CVector3D(c.NodeX, c.NodeY, 0)));
            EXPECT_EQ(node->GetNumber(), number);
        } else {
            EXPECT_EQ(0, number);
        }
        // A plate is found by its edges, including those of its holes, and not by its interior:
        // (50, 24) is 4 pixels from the bottom edge and hits, (50, 27) is 7 away and misses.
        EXPECT_EQ(c.Plate ? plate : nullptr, view.FindPlateAt(MakeWindowPoint(c.X, c.Y))) << c.X << "," << c.Y;
    }
    doc.Settings.PickTolerance = 10;
    // The comma operator runs the search first and then yields the number it wrote.
    EXPECT_EQ(7, (view.FindNodeAt(MakeWindowPoint(21, 19), ignored), ignored));
    // The hole's edges are found through its own contour, not the outline's.
    EXPECT_NE(nullptr, view.FindContourEdgeAt(*plate->Holes.First(), MakeWindowPoint(60, 50)));
    EXPECT_EQ(nullptr, view.FindContourEdgeAt(plate->Outline, MakeWindowPoint(60, 50)));
}

TEST_F(GModelViewTest, TheArcTestLiftsThePointIntoTheArcsPlane)
{
    const TGEdge arc = QuarterArc();
    view.Redraw();
    auto windowOf = [&](const CVector3D& p) { return view.Camera.ToWindow(p, true); };
    // With the pick tolerance at 10, radius 48 is 8 pixels off the arc and hits, 52 is 12 off and
    // misses. Past the start the distance runs along the circle: 8 degrees are 5.6 pixels, 20
    // degrees about 14.
    const struct {
        float Radius, Degrees;
        bool Hit;
    } cases[] = {
        {40, 30, true},   // on the arc
        {48, 60, true},   // 8 pixels outside it
        {52, 60, false},  // 12 pixels outside
        {31, 45, true},   // 9 pixels inside
        {40, -8, true},   // past the start, within 10 pixels of it
        {40, -20, false}, // farther past the start
        {40, 180, false}, // on the circle, off the arc
        {0, 0, false},    // the centre
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Hit, view.HitsArc(arc, windowOf(OnCircle(c.Radius, c.Degrees)))) << c.Radius << "@" << c.Degrees;
    // Tilted, the arc shows as an ellipse: a window point over it is lifted
    // back into its plane, and the centre, shown inside, is still no hit.
    view.Camera.Angles = CVector3D(50, 0, 0);
    // Drawn again after the camera changed, before window points are computed for the tilted view.
    view.Redraw();
    const TWindowPoint over = windowOf(OnCircle(40, 70));
    // Three pixels aside of a point on the arc at 70 degrees, so the hit does not depend on an
    // exact position.
    EXPECT_TRUE(view.HitsArc(arc, MakeWindowPoint(WindowPointX(over) + 3, WindowPointY(over))));
    EXPECT_FALSE(view.HitsArc(arc, windowOf(OnCircle(0, 0))));
    EXPECT_FALSE(view.HitsArc(arc, windowOf(OnCircle(40, 200))));
    // A straight edge is no arc.
    const CVector3D a(0, 0, 0), b(10, 0, 0);
    // The window point lies right on the end of this edge, so only the edge's kind can cause the
    // miss.
    EXPECT_FALSE(view.HitsArc(TGEdge(&a, &b), windowOf(a)));
}

TEST_F(GModelViewTest, APointAlongAnEdgeIsMeasuredFromTheNearerEnd)
{
    view.Redraw();
    const CVector3D a(20, 20, 0), b(120, 20, 0);
    const TGEdge line(&a, &b);
    const TGEdge arc = QuarterArc();
    // Arc length of the quarter circle, about 62.83.
    const float quarter = 40.0f * 1.5707963f;
    // The window point only chooses the end to measure from. (118, 18) is nearer to x = 120, so 25
    // leads back to 95, while (25, 22) leads from 20 to 45. The line is 100 long, so 25 percent
    // and 25 units agree. Zero and the full length are allowed and give the ends; a negative
    // distance or one past the far end gives no point.
    const struct {
        const TGEdge* Edge;
        int X, Y;
        float Distance;
        bool Percent, Found;
        CVector3D Expected;
    } cases[] = {
        {&line, 25, 22, 25, false, true, {45, 20, 0}},
        {&line, 118, 18, 25, false, true, {95, 20, 0}},
        {&line, 118, 18, 25, true, true, {95, 20, 0}},
        {&line, 25, 22, 100, false, true, {120, 20, 0}},
        {&line, 25, 22, 0, true, true, {20, 20, 0}},
        {&line, 25, 22, 101, false, false, {}},
        {&line, 25, 22, -1, false, false, {}},
        {&line, 25, 22, 120, true, false, {}},
        {&arc, 141, 82, quarter / 2, false, true, OnCircle(40, 45)},
        {&arc, 101, 121, 25, true, true, OnCircle(40, 67.5f)},
        {&arc, 141, 82, quarter, false, true, {100, 120, 0}},
        {&arc, 141, 82, quarter * 1.1f, false, false, {}},
    };
    for (const auto& c : cases) {
        const std::optional<CVector3D> p = view.PointAlongEdge(*c.Edge, MakeWindowPoint(c.X, c.Y), c.Distance, c.Percent);
        ASSERT_EQ(c.Found, p.has_value()) << c.X << "," << c.Y << " " << c.Distance;
        if (p) {
            EXPECT_NEAR(c.Expected.x, p->x, 0.01f) << c.Distance;
            EXPECT_NEAR(c.Expected.y, p->y, 0.01f) << c.Distance;
        }
    }
}

TEST_F(GModelViewTest, PickedEdgesFilletInModeOneOnceTwoArePicked)
{
    GLine* bottom = AddLine(doc, CVector3D(20, 20, 0), CVector3D(100, 20, 0));
    GLine* side = AddLine(doc, CVector3D(100, 20, 0), CVector3D(100, 100, 0));
    view.Redraw();
    // Nothing at the point, or mode 0: nothing picked.
    EXPECT_FALSE(view.PickEdgeAt(MakeWindowPoint(150, 150)));
    // (60, 21) is one pixel from the bottom line, so only the mode can prevent the pick here.
    doc.Settings.PickMode = 0;
    EXPECT_FALSE(view.PickEdgeAt(MakeWindowPoint(60, 21)));
    EXPECT_TRUE(doc.PickedEdges.IsEmpty());
    // Other modes only gather the edges.
    doc.Settings.PickMode = 2;
    // Picked edges are appended in the order of the calls, so the second one is the last in the
    // list.
    EXPECT_TRUE(view.PickEdgeAt(MakeWindowPoint(60, 21)));
    EXPECT_TRUE(view.PickEdgeAt(MakeWindowPoint(99, 60)));
    EXPECT_EQ(2, doc.PickedEdges.GetCount());
    EXPECT_EQ(side, doc.PickedEdges.Last());
    doc.PickedEdges.Clear();
    // Mode 1: the first edge waits for the second, then the corner is rounded.
    doc.Settings.PickMode = 1;
    // Taken before the fillet, which turns two edges into three.
    const int edges = doc.EdgeList.GetCount();
    EXPECT_TRUE(view.PickEdgeAt(MakeWindowPoint(60, 21)));
    EXPECT_EQ(1, doc.PickedEdges.GetCount());
    EXPECT_EQ(bottom, doc.PickedEdges.First());
    // The second pick completes the pair and triggers the fillet, which also empties the list. As
    // the two lines are replaced, their pointers are not used after this call.
    EXPECT_TRUE(view.PickEdgeAt(MakeWindowPoint(99, 60)));
    EXPECT_TRUE(doc.PickedEdges.IsEmpty());
    // The arc and the two shortened lines replace the two lines.
    ASSERT_EQ(edges + 1, doc.EdgeList.GetCount());
    int arcs = 0;
    for (const TGEdge* edge : doc.EdgeList)
        if (edge->IsArc()) {
            ++arcs;
            EXPECT_FLOAT_EQ(doc.Settings.FilletRadius, edge->Radius);
            // The corner is at (100, 20). In a right angle the arc begins one radius before the
            // corner, so a start at x = 99 corresponds to a radius of 1.
            EXPECT_EQ(0, edge->GetStart()->Compare(CVector3D(99, 20, 0)));
        }
    EXPECT_EQ(1, arcs);
}

TEST_F(GModelViewTest, TheIntersectionFinderCrossesTheFirstTwoEdgesHit)
{
    AddLine(doc, CVector3D(20, 50, 0), CVector3D(180, 50, 0));
    AddLine(doc, CVector3D(100, 10, 0), CVector3D(100, 150, 0));
    view.Redraw();
    CVector3D out;
    // Two pixels from both lines, so both are hit. On success the function returns the address of
    // the caller's vector, which makes the pointer comparison valid.
    ASSERT_EQ(&out, view.FindIntersectionAt(MakeWindowPoint(102, 52), out));
    EXPECT_NEAR(100.0f, out.x, 1e-3f);
    EXPECT_NEAR(50.0f, out.y, 1e-3f);
    // Close to the horizontal line but 40 pixels from the other one: a single edge gives no
    // intersection.
    EXPECT_EQ(nullptr, view.FindIntersectionAt(MakeWindowPoint(60, 51), out));
    EXPECT_EQ(nullptr, view.FindIntersectionAt(MakeWindowPoint(150, 150), out));
}

namespace {

// Draws one of the variants as its whole scene.
class TVariantView : public TGModelView {
public:
    using TGModelView::TGModelView;
    // Replaces the scene so that one drawing method runs at a time, within the normal Redraw and
    // with its context and camera.
    void DrawScene() override
    {
        glColor3f(0.9f, 0.3f, 0.1f);
        if (Variant == 0) {
            glDisable(GL_LIGHTING);
            DrawQuadrilateral(Quad);
        } else if (Variant == 1) {
            // Lit by the default light along the line of sight.
            CGLAttribScope lighting(GL_LIGHTING_BIT | GL_ENABLE_BIT);
            glEnable(GL_LIGHTING);
            glEnable(GL_LIGHT0);
            // With lighting on, OpenGL ignores glColor unless colour material is enabled; without
            // it the strip would not take the reddish colour set above.
            glEnable(GL_COLOR_MATERIAL);
            DrawCurvedStrip(StripVertices, StripNormals);
        } else if (Variant == 2) {
            glDisable(GL_LIGHTING);
            glColor3f(0, 0, 0);
            DrawVisibleNodes();
        } else {
            DrawVisiblePlates();
        }
    }
    // 0 draws the quadrilateral, 1 the curved strip, 2 the nodes, and any other value the plates.
    int Variant = 0;
    CVector3D Quad[4];
    std::vector<CVector3D> StripVertices, StripNormals;
};

// Same surface, camera and colours as GModelViewTest, but with a view whose scene the test
// chooses.
class GModelViewVariantTest : public testing::Test {
protected:
    void SetUp() override
    {
        view.InitContext();
        ASSERT_TRUE(view.HasContext());
        view.BoundsMin = CVector3D(0, 0, -100);
        view.BoundsMax = CVector3D(200, 160, 100);
        view.ResizeView(200, 160);
        view.Camera.Angles = CVector3D(0, 0, 0);
        view.Camera.Position = CVector3D(0, 0, 0);
        view.Camera.Scale = 1.0f;
        view.CaptionsShown = false;
        view.SetTopColor(Grey);
        view.SetBottomColor(Grey);
        view.SetDocument(&doc);
    }
    uint32_t Shown(int x, int y) const
    {
        const TWindowPoint p = view.Camera.ToWindow(CVector3D(float(x), float(y), 0), false);
        return host.ShownPixel(WindowPointX(p), WindowPointY(p));
    }

    TOffscreenViewHost host;
    TVariantView view{&host};
    TGModelDoc doc;
};

} // namespace

TEST_F(GModelViewVariantTest, AQuadrilateralFillsItsCornersEvenly)
{
    view.Variant = 0;
    // A quadrilateral that is no rectangle: a trapezoid.
    view.Quad[0] = CVector3D(20, 20, 0);
    view.Quad[1] = CVector3D(120, 20, 0);
    view.Quad[2] = CVector3D(100, 100, 0);
    view.Quad[3] = CVector3D(40, 100, 0);
    view.Redraw();
    const uint32_t fill = Shown(70, 60);
    EXPECT_NE(Grey, fill);
    EXPECT_GT(Channel(fill, 16), Channel(fill, 0) + 50); // reddish
    // These points lie just inside the corners and near the top side; the same colour at all of
    // them shows that no part of the area is left out or shaded differently.
    for (const auto& p : {std::pair{25, 22}, std::pair{115, 22}, std::pair{45, 98}, std::pair{70, 95}})
        EXPECT_EQ(fill, Shown(p.first, p.second)) << p.first << "," << p.second;
    // Outside the slanted sides and past the top.
    for (const auto& p : {std::pair{25, 90}, std::pair{115, 90}, std::pair{70, 110}, std::pair{130, 30}})
        EXPECT_EQ(Grey, Shown(p.first, p.second)) << p.first << "," << p.second;
}

TEST_F(GModelViewVariantTest, ACurvedStripShadesByItsNormals)
{
    // Half a cylinder along y, bulging toward the viewer; lit, the middle and
    // the flanks take different shades.
    view.Variant = 1;
    // Makes 17 pairs. The angle runs from 0 to pi, so x goes from 40 to 160 and z peaks at 60 in
    // the middle, where the normal is (0, 0, 1).
    for (int i = 0; i <= 16; ++i) {
        const float t = 3.14159265f * float(i) / 16.0f;
        const CVector3D normal(-std::cos(t), 0, std::sin(t));
        const float x = 100 - 60 * std::cos(t), z = 60 * std::sin(t);
        // Each pair top first: the quadrilaterals wind counter-clockwise.
        view.StripVertices.push_back(CVector3D(x, 130, z));
        view.StripNormals.push_back(normal);
        view.StripVertices.push_back(CVector3D(x, 30, z));
        view.StripNormals.push_back(normal);
    }
    view.Redraw();
    const uint32_t middle = Shown(100, 80);
    // At x = 48 the angle is about 30 degrees, so the normal has a z part of about 0.5 against 1
    // in the middle and catches less light.
    const uint32_t flank = Shown(48, 80);
    EXPECT_NE(Grey, middle);
    EXPECT_NE(Grey, flank);
    EXPECT_NE(middle, flank);
    EXPECT_EQ(Shown(100, 40), middle); // the same shade along the axis
    // The strip covers y from 30 to 130 and x from 40 to 160, so both points are beyond its edges.
    EXPECT_EQ(Grey, Shown(100, 140));
    EXPECT_EQ(Grey, Shown(20, 80));
    // Fewer than two pairs draw nothing.
    view.StripVertices.resize(3);
    view.Redraw();
    EXPECT_EQ(Grey, Shown(100, 80));
}

TEST_F(GModelViewVariantTest, OnlyVisibleNodesAndPlatesAreDrawn)
{
    TGPolygon* shown = doc.AddRectangularPlate(CVector3D(20, 20, 0), CVector3D(80, 80, 0));
    TGPolygon* hidden = doc.AddRectangularPlate(CVector3D(110, 20, 0), CVector3D(170, 80, 0));
    hidden->SetVisible(false);
    // Visibility is separate for nodes and plates: hiding the plate leaves its corner at (110, 80)
    // drawn, and only this node disappears.
    static_cast<TGNode*>(doc.VertexSet.Find(CVector3D(170, 80, 0)))->SetVisible(false);
    view.Variant = 2;
    view.Redraw();
    // Nodes are 5 pixels across.
    EXPECT_TRUE(IsDark(Shown(20, 20)));
    // A square 5 pixels across reaches 2 pixels to each side of its node, so 22 is still covered
    // and 24 is not.
    EXPECT_TRUE(IsDark(Shown(22, 22)));
    EXPECT_EQ(Grey, Shown(24, 24));
    EXPECT_EQ(Grey, Shown(50, 50));
    EXPECT_TRUE(IsDark(Shown(110, 80)));
    EXPECT_EQ(Grey, Shown(170, 80));
    // The plates with their names: the hidden one is neither drawn nor picked.
    view.Variant = 3;
    // The pick table is built here by hand, before the picks that rely on it.
    view.RebuildPickTable();
    view.Redraw();
    EXPECT_NE(Grey, Shown(50, 50));
    EXPECT_EQ(Grey, Shown(140, 50));
    EXPECT_TRUE(view.PickAt(KeyLeftButton, MakeWindowPoint(50, 50)));
    // The middle of the hidden plate; after this miss the selection still holds just the visible
    // one.
    EXPECT_FALSE(view.PickAt(KeyLeftButton, MakeWindowPoint(140, 50)));
    ASSERT_EQ(1, doc.Selected.GetCount());
    EXPECT_EQ(shown, doc.Selected.First());
}
