/*
 * Checks the ring arithmetic of the pipeline bodies and the polygons they draw. A body is carried
 * by a ring of 13 points: each sweep starts from the ring the previous one left and moves it to
 * its own end, so calls along a run must follow the direction of travel. The plain tests set up no
 * GL context, pass false for drawing and compare rings or computed sizes. The fixture tests make
 * window coordinates equal to model coordinates, then either collect vertices through OpenGL
 * feedback or paint and read pixels back. Marks set with glPassThrough split the feedback into one
 * vertex list per body.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "OffscreenViewHost.h"
#include "OpenGLView.h"
#include "PipelineBodies.h"
#include "TestApplication.h"
#include "ViewGL.h"

namespace {

// The tolerance applies to each coordinate separately, not to the distance between the points.
void ExpectNear(const CVector3D& expected, const CVector3D& actual, float tol = 1e-3f)
{
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

// Two conditions per point make the ring a circle: its distance from the centre is the radius, and
// its offset has no part along the normal. The normal may have any length except zero, since it is
// normalised here.
void ExpectRingAbout(const TubeRing& ring, const CVector3D& centre, const CVector3D& normal, float radius)
{
    for (int k = 0; k < 13; ++k) {
        EXPECT_NEAR(radius, (ring[k] - centre).Length(), 1e-3f) << k;
        EXPECT_NEAR(0.0f, DotProduct(ring[k] - centre, Normalize(normal)), 1e-3f) << k;
    }
    // Thirteen entries hold twelve distinct points 30 degrees apart; the last repeats the first so
    // that a strip drawn over the ring closes without a seam.
    EXPECT_EQ(ring[0], ring[12]);
}

} // namespace

TEST(PipelineBodies, RingStartsAboveAHorizontalAxis)
{
    TubeRing ring;
    MakeTubeRing(CVector3D(1, 2, 3), CVector3D(11, 2, 3), 5, ring);
    // For an axis along x the first point lies straight up in z: 3 + 5 = 8.
    ExpectNear(CVector3D(1, 2, 8), ring[0]);
    ExpectRingAbout(ring, CVector3D(1, 2, 3), CVector3D(1, 0, 0), 5);
    MakeTubeRing(CVector3D(), CVector3D(0, 0, 4), 2, ring);
    // A vertical axis has no "above", so the ring starts on +x instead. Three steps of 30 degrees
    // later, ring[3] is on +y, which also fixes the direction of rotation.
    ExpectNear(CVector3D(2, 0, 0), ring[0]);
    ExpectNear(CVector3D(0, 2, 0), ring[3]);
    const CVector3D before = ring[4];
    // A zero radius leaves the ring as it was: the new centre (9, 9, 9) must not show up in
    // ring[4].
    MakeTubeRing(CVector3D(9, 9, 9), CVector3D(0, 0, 4), 0, ring);
    EXPECT_EQ(before, ring[4]);
}

TEST(PipelineBodies, CollinearPiecesMoveTheRingByTheirLength)
{
    TubeRing ring, start;
    MakeTubeRing(CVector3D(), CVector3D(0, 1, 0), 3, ring);
    std::copy(ring, ring + 13, start);
    const CVector3D D(0, 1, 0);
    // The cut normal is passed as a variable because a sweep may replace it; here both pieces are
    // straight, so it has to come back unchanged.
    CVector3D N = D;
    SweepTubeRing(ring, D, CVector3D(0, 4, 0), N, false);
    // The target is an absolute point, not an increment: the ring goes from 0 to 4 and then to 10,
    // so each point ends 10 from its start.
    SweepTubeRing(ring, D, CVector3D(0, 10, 0), N, false);
    for (int k = 0; k < 13; ++k)
        ExpectNear(start[k] + CVector3D(0, 10, 0), ring[k]);
    EXPECT_EQ(D, N);
}

// A 90-degree joint is mitred on the bisector; a 150-degree one ends the
// tube square and restarts it square to the outgoing direction.
TEST(PipelineBodies, JointsMitreOrRestart)
{
    TubeRing ring;
    const CVector3D E(10, 0, 0), D1(1, 0, 0), D2(0, 1, 0);
    MakeTubeRing(CVector3D(), E, 2, ring);
    // For a 90-degree turn the cut normal is halfway between the directions. Points slide along D1
    // until they meet the plane through E: one 2 above the axis stops at x = 8, one 2 below it at
    // x = 12.
    CVector3D N = Normalize(D1 + D2);
    SweepTubeRing(ring, D1, E, N, false);
    for (int k = 0; k < 13; ++k)
        EXPECT_NEAR(0.0f, DotProduct(ring[k] - E, N), 1e-4f);
    // The assignment passes N itself, now set to D2, so this piece is cut square. Sliding the
    // stretched joint ring along D2 gives back a true circle of radius 2.
    SweepTubeRing(ring, D2, E + D2 * 5, N = D2, false);
    ExpectRingAbout(ring, E + D2 * 5, D2, 2);

    MakeTubeRing(CVector3D(), E, 2, ring);
    const float a = 150 * float(M_PI) / 180;
    const CVector3D D3(std::cos(a), std::sin(a), 0);
    // The bisector is 75 degrees off D1 here. A mitre on it would stretch the radius from 2 to 2 /
    // cos 75 = 7.7, which is why the sweep is expected to restart the ring instead.
    N = Normalize(D1 + D3);
    SweepTubeRing(ring, D1, E, N, false);
    ExpectRingAbout(ring, E, D3, 2);
    // The sweep replaces the bisector by the outgoing direction, so that the next piece starts
    // from a normal matching the restarted ring.
    ExpectNear(D3, N);
}

TEST(PipelineBodies, ReducerAndValveEndAtTheirDiameters)
{
    TubeRing ring;
    MakeTubeRing(CVector3D(), CVector3D(0, 0, 1), 50, ring);
    CVector3D N(0, 0, 1);
    // The size argument is the end diameter: 50 leaves a ring of radius 25, starting from radius
    // 50.
    SweepConeRing(ring, CVector3D(), CVector3D(0, 0, 200), N, 50, false);
    ExpectRingAbout(ring, CVector3D(0, 0, 200), N, 25);

    MakeTubeRing(CVector3D(), CVector3D(1, 0, 0), 50, ring);
    // A cut plane containing the direction of travel would never be met by points sliding along
    // it.
    N = CVector3D(0, 1, 0); // across the travel: the direction takes over
    DrawValveBody(ring, CVector3D(), CVector3D(300, 0, 0), N, 100, 100, false);
    ExpectNear(CVector3D(1, 0, 0), N);
    ExpectRingAbout(ring, CVector3D(300, 0, 0), N, 50);

    ScaleTubeRing(ring, CVector3D(300, 0, 0), N, 0, false); // 0 counts as 1
    ExpectRingAbout(ring, CVector3D(300, 0, 0), N, 50);
    // The factor applies to the present radius, 50 * 0.5 = 25, with the centre and plane kept.
    ScaleRingInPlace(ring, CVector3D(300, 0, 0), 0.5f);
    ExpectRingAbout(ring, CVector3D(300, 0, 0), N, 25);
}


// The rows fit six waves per diameter of length, taken as a whole number, raised to an odd one and
// to at least 3. So 1000 over 100 gives 60 and then 61, 70 gives 4 and then 5, and 20 gives 1 and
// then 3. A zero diameter gives the minimum instead of a division by zero.
TEST(PipelineBodies, BellowsWaveCounts)
{
    struct TCase {
        float Length, Diameter;
        int Waves;
    };
    const TCase cases[] = {{1000, 100, 61}, {250, 100, 15}, {50, 100, 3}, {20, 100, 3}, {1000, 0, 3}, {70, 100, 5}};
    for (const TCase& t : cases)
        EXPECT_EQ(t.Waves, BellowsWaveCount(t.Length, t.Diameter)) << t.Length << " " << t.Diameter;
}

TEST(PipelineBodies, BellowsCarryTheRingToTheirEndPlane)
{
    TubeRing ring;
    MakeTubeRing(CVector3D(), CVector3D(0, 0, 1), 50, ring);
    CVector3D N(0, 0, 1);
    // However many waves are made in between, the ring must leave with the pipe's radius of 50, or
    // the next pipe would start at the wrong size.
    DrawBellows(ring, CVector3D(), CVector3D(0, 0, 1000), N, 100, 100, false);
    ExpectRingAbout(ring, CVector3D(0, 0, 1000), N, 50);
    // Both diameters 0 and a cut plane along the travel: still finite.
    MakeTubeRing(CVector3D(), CVector3D(0, 0, 1), 50, ring);
    // This normal is perpendicular to the travel along z, so it cannot serve as an end plane; the
    // ring is expected square to the travel, with its radius taken over from before.
    N = CVector3D(1, 0, 0);
    DrawBellows(ring, CVector3D(), CVector3D(0, 0, 300), N, 0, 0, false);
    ExpectRingAbout(ring, CVector3D(0, 0, 300), CVector3D(0, 0, 1), 50);
    MakeTubeRing(CVector3D(), CVector3D(0, 0, 1), 50, ring);
    // A single wave given an unusable cut normal falls back on the direction of travel in the same
    // way.
    DrawBellowsWave(ring, CVector3D(), CVector3D(0, 0, 10), CVector3D(0, 1, 0), 1, false);
    ExpectRingAbout(ring, CVector3D(0, 0, 10), CVector3D(0, 0, 1), 50);
    // The same points at the same place: nothing changes.
    const CVector3D before = ring[2];
    // Start and end coincide, so there is no direction to sweep along and the ring must stay
    // untouched.
    DrawBellows(ring, CVector3D(0, 0, 10), CVector3D(0, 0, 10), N, 100, 100, false);
    EXPECT_EQ(before, ring[2]);
}

namespace {

// Window coordinates equal model x and y; depth maps back to model z.
class PipelineBodiesDrawing : public testing::Test {
protected:
    // The ASSERT lines stop the set-up when there is no context, since the GL calls after them
    // need a current one.
    void SetUp() override
    {
        TestApplication();
        view.InitContext();
        ASSERT_TRUE(view.HasContext());
        view.ResizeView(200, 100);
        ASSERT_TRUE(view.MakeCurrent());
        glViewport(0, 0, 200, 100);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit is one pixel. With near -100 and far 100, model z = 100 has depth 0 and z =
        // -100 has depth 1, so larger z is nearer to the viewer. Shapes must stay inside this box:
        // clipping comes before feedback and would add vertices of its own.
        glOrtho(0, 200, 0, 100, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Without lighting the pixels take exactly the colour set by glColor, which the picture
        // tests compare bit by bit.
        glDisable(GL_LIGHTING);
        // Culled polygons would be missing from the feedback, so both sides are kept.
        glDisable(GL_CULL_FACE);
        glDisable(GL_POLYGON_OFFSET_FILL); // depths exact in the feedback
    }
    // The vertices of the polygons drawn by f, one list per pass-through mark.
    std::vector<std::vector<CVector3D>> Feedback(void (*f)())
    {
        std::vector<float> buffer(100000);
        // The buffer has to be given to OpenGL before feedback mode is entered.
        glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        f();
        // Leaving feedback mode returns the number of floats written, or a negative number if the
        // buffer was too small. In that case the loop does not run and the empty result fails the
        // callers' size checks.
        const GLint n = glRenderMode(GL_RENDER);
        std::vector<std::vector<CVector3D>> bodies;
        // The stream has records of different lengths, so each branch must advance i past exactly
        // its own data; a wrong step would read coordinates as tokens.
        for (GLint i = 0; i < n;) {
            const GLint token = GLint(buffer[size_t(i++)]);
            // The mark's value is skipped and a new list opened. A drawer must therefore set a
            // mark before its first polygon, or bodies.back() would be called on an empty vector.
            if (token == GL_PASS_THROUGH_TOKEN) {
                ++i;
                bodies.emplace_back();
            } else if (token == GL_POLYGON_TOKEN) {
                // A polygon gives its vertex count and then x, y and depth of each vertex. Depth
                // is turned back into z by 100 * (1 - 2 * depth), so 0.5 becomes 0.
                const int count = int(buffer[size_t(i++)]);
                for (int k = 0; k < count; ++k, i += 3)
                    bodies.back().emplace_back(buffer[size_t(i)], buffer[size_t(i + 1)],
                                               100 * (1 - 2 * buffer[size_t(i + 2)]));
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                // Two vertices of three floats each.
                i += 6; // outlines are not bodies
            } else {
                // The length of an unexpected record is not known here, so the walk cannot go on.
                ADD_FAILURE() << "token " << token;
                break;
            }
        }
        return bodies;
    }
    // Must stay declared before the view, which takes its address: members are built in this order
    // and destroyed in reverse.
    TOffscreenViewHost host;
    TOpenGLView view{&host};
};

// Pipe along x from (20, 30), turning 90 degrees at (100, 30) up to y = 90.
void DrawRightAngleRun()
{
    TubeRing ring;
    MakeTubeRing(CVector3D(20, 30, 0), CVector3D(100, 30, 0), 10, ring);
    CVector3D N = Normalize(CVector3D(1, 1, 0));
    // Has no effect outside feedback mode, so the same drawer also serves the picture test.
    glPassThrough(1);
    SweepTubeRing(ring, CVector3D(1, 0, 0), CVector3D(100, 30, 0), N, true);
    glPassThrough(2);
    // The free end is cut square; with the bisector left in N it would be slanted.
    N = CVector3D(0, 1, 0);
    SweepTubeRing(ring, CVector3D(0, 1, 0), CVector3D(100, 90, 0), N, true);
}

// The same start turning 150 degrees back at (100, 30).
void DrawSharpRun()
{
    TubeRing ring;
    MakeTubeRing(CVector3D(20, 30, 0), CVector3D(100, 30, 0), 10, ring);
    const float a = 150 * float(M_PI) / 180;
    const CVector3D D2(std::cos(a), std::sin(a), 0);
    CVector3D N = Normalize(CVector3D(1, 0, 0) + D2);
    glPassThrough(1);
    SweepTubeRing(ring, CVector3D(1, 0, 0), CVector3D(100, 30, 0), N, true);
    glPassThrough(2);
    SweepTubeRing(ring, D2, CVector3D(100, 30, 0) + D2 * 50, N, true);
}

// Compares by distance because the points come back through window coordinates and lose a little
// precision.
bool Contains(const std::vector<CVector3D>& points, const CVector3D& p)
{
    for (const CVector3D& q : points)
        if ((q - p).Length() < 1e-2f)
            return true;
    return false;
}

} // namespace

TEST_F(PipelineBodiesDrawing, RightAngleJointSharesItsRing)
{
    const auto bodies = Feedback(DrawRightAngleRun);
    ASSERT_EQ(2u, bodies.size());
    ASSERT_FALSE(bodies[0].empty());
    ASSERT_FALSE(bodies[1].empty());
    const CVector3D E(100, 30, 0), bisector = Normalize(CVector3D(1, 1, 0));
    int onJoint = 0;
    for (const CVector3D& p : bodies[0]) {
        // A vertex is on the joint when it lies in the mitre plane through E, for example (90, 40)
        // and (110, 20).
        const bool joint = std::fabs(DotProduct(p - E, bisector)) < 1e-2f;
        EXPECT_TRUE(joint || std::fabs(p.x - 20) < 1e-2f) << p.x << " " << p.y;
        if (!joint)
            continue;
        ++onJoint;
        // The cut is an ellipse, but seen along the first pipe it is still a circle of radius 10.
        EXPECT_NEAR(10.0, std::hypot(p.y - 30, p.z), 1e-2);
        // Looking up each body's joint vertices in the other shows that the two surfaces meet
        // without a gap.
        EXPECT_TRUE(Contains(bodies[1], p)) << p.x << " " << p.y << " " << p.z;
    }
    // More than 12 means at least one full ring of 13 was seen; without this the loop could pass
    // with no joint vertex at all.
    EXPECT_GT(onJoint, 12);
    for (const CVector3D& p : bodies[1]) {
        const bool joint = std::fabs(DotProduct(p - E, bisector)) < 1e-2f;
        EXPECT_TRUE(joint || std::fabs(p.y - 90) < 1e-2f) << p.x << " " << p.y;
        if (joint)
            EXPECT_TRUE(Contains(bodies[0], p));
        else
            EXPECT_NEAR(10.0, std::hypot(p.x - 100, p.z), 1e-2);
    }
}

TEST_F(PipelineBodiesDrawing, SharpJointEndsSquareAndRestarts)
{
    const auto bodies = Feedback(DrawSharpRun);
    ASSERT_EQ(2u, bodies.size());
    const CVector3D E(100, 30, 0);
    const float a = 150 * float(M_PI) / 180;
    const CVector3D D2(std::cos(a), std::sin(a), 0);
    for (const CVector3D& p : bodies[0])
        EXPECT_TRUE(std::fabs(p.x - 20) < 1e-2f || std::fabs(p.x - 100) < 1e-2f) << p.x;
    int atJoint = 0;
    for (const CVector3D& p : bodies[1]) {
        // Splits the offset from the joint into a part along the second pipe, which must be 0 or
        // 50, and the rest, which must be the radius.
        const float along = DotProduct(p - E, D2);
        EXPECT_TRUE(std::fabs(along) < 1e-2f || std::fabs(along - 50) < 1e-2f) << along;
        EXPECT_NEAR(10.0f, (p - E - D2 * along).Length(), 1e-2f) << p.x << " " << p.y << " " << p.z;
        atJoint += std::fabs(along) < 1e-2f;
    }
    EXPECT_GT(atJoint, 12);
}

TEST_F(PipelineBodiesDrawing, RunFillsItsMitredCornerOnThePicture)
{
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 0, 0);
    DrawRightAngleRun();
    glColor3f(0, 0, 0);
    TubeRing ring;
    // The axis points at the viewer, so the outline shows as a circle of radius 20.
    MakeTubeRing(CVector3D(150, 50, 0), CVector3D(150, 50, 1), 20, ring);
    DrawRingOutline(ring);
    // Drawing has to be complete before the picture is read back.
    glFinish();
    view.Picture.ReadBack();
    // The picture counts rows from the top and GL from the bottom: y = 30 is row 69. The mask
    // drops the highest byte and leaves red, green and blue.
    auto at = [&](int x, int y) { return view.Picture.PixelAt(x, 100 - 1 - y) & 0xFFFFFF; };
    EXPECT_EQ(0xFF0000u, at(60, 30));
    // The first pipe covers y from 20 to 40, so 38 is inside and 43 outside.
    EXPECT_EQ(0xFF0000u, at(60, 38));
    EXPECT_EQ(0xFFFFFFu, at(60, 43));
    // The mitre's outer corner is at (110, 20); a joint without a mitre would leave this pixel
    // white.
    EXPECT_EQ(0xFF0000u, at(107, 23)); // the outer corner of the mitre
    EXPECT_EQ(0xFFFFFFu, at(114, 20));
    EXPECT_EQ(0xFF0000u, at(100, 80));
    EXPECT_EQ(0xFFFFFFu, at(114, 80));
    EXPECT_EQ(0xFFFFFFu, at(150, 50)); // the outline is a line, not a disc
    int black = 0; // along the circle's right side
    // The circle crosses x = 170 at mid-height and bends inwards above and below, so a strip six
    // pixels wide is scanned and a few missed rows are allowed.
    for (int y = 45; y <= 55; ++y)
        for (int x = 166; x <= 171; ++x)
            black += at(x, y) == 0;
    EXPECT_GE(black, 8);
}

namespace {

// One ring runs through both waves into the head, so the order of the calls matters: each starts
// at the x where the last one ended.
void DrawWaveAndHead()
{
    TubeRing ring;
    MakeTubeRing(CVector3D(20, 50, 0), CVector3D(21, 50, 0), 10, ring);
    glPassThrough(1);
    DrawBellowsWave(ring, CVector3D(20, 50, 0), CVector3D(40, 50, 0), CVector3D(1, 0, 0), 1, true);
    glPassThrough(2);
    DrawBellowsWave(ring, CVector3D(40, 50, 0), CVector3D(60, 50, 0), CVector3D(1, 0, 0), -1, true);
    glPassThrough(3);
    CVector3D N(1, 0, 0);
    DrawCapHead(ring, CVector3D(60, 50, 0), N, 20);
    glPassThrough(4);
    // The seat is a variable of its own because the flange moves it.
    CVector3D S(60, 50, 0);
    DrawFlange(ring, CVector3D(60, 50, 0), S, CVector3D(-1, 0, 0), 30, 20);
}

} // namespace

TEST_F(PipelineBodiesDrawing, WavesHeadAndFlangeKeepTheirShapes)
{
    const auto bodies = Feedback(DrawWaveAndHead);
    ASSERT_EQ(4u, bodies.size());
    auto radius = [](const CVector3D& p) { return double(std::hypot(p.y - 50, p.z)); };
    // Outward wave: a half circle of radius 10 over the pipe surface; inward: under it.
    for (const CVector3D& p : bodies[0])
        EXPECT_NEAR(10.0, std::hypot(p.x - 30, radius(p) - 10), 1e-2);
    // In the plane of x and radius, the wave is a circle of radius 10 about (50, 10). The upper
    // limit on the radius picks the inner half, which touches the axis at x = 50.
    for (const CVector3D& p : bodies[1]) {
        EXPECT_NEAR(10.0, std::hypot(p.x - 50, radius(p) - 10), 1e-2);
        EXPECT_LE(radius(p), 10.0 + 1e-2);
    }
    // The head: rim radius 10 at the ring, height 5; a latitude f stands at
    // height c sin f with radius |(a cos f, c sin f)| cos f.
    double top = 0;
    int rim = 0;
    for (const CVector3D& p : bodies[2]) {
        // Recovers the latitude from the height. Rounding can push the ratio just above 1, where
        // asin gives NaN, hence the min. At f = 0 the expected radius is 10, at 90 degrees it is
        // 0.
        const double f = std::asin(std::min(1.0, (p.x - 60) / 5.0));
        EXPECT_NEAR(std::hypot(10 * std::cos(f), 5 * std::sin(f)) * std::cos(f), radius(p), 1e-2);
        rim += std::fabs(p.x - 60) < 1e-3 && std::fabs(radius(p) - 10) < 1e-2;
        top = std::max(top, double(p.x) - 60);
    }
    EXPECT_NEAR(5.0, top, 1e-3);
    EXPECT_GT(rim, 12);
    // The flange faces back, 1.5 d across and Df / 16 thick behind the seat.
    double outer = 0, xMin = 1e9, xMax = -1e9;
    for (const CVector3D& p : bodies[3]) {
        outer = std::max(outer, radius(p));
        xMin = std::min(xMin, double(p.x));
        xMax = std::max(xMax, double(p.x));
        // The flange is a ring with a hole: nothing of it reaches inside the pipe's radius.
        EXPECT_GE(radius(p), 10.0 - 1e-2);
    }
    EXPECT_NEAR(15.0, outer, 1e-2);
    // The seat moves back by 20 / 200 = 0.1 and the thickness is 30 / 16 = 1.875, which puts the
    // far face at 58.025.
    EXPECT_NEAR(60 - 20.0 / 200 - 30.0 / 16, xMin, 1e-2);
    EXPECT_LT(xMax, 60.0);
}

TEST(PipelineBodies, SectionBoxSizes)
{
    struct TCase {
        float I1, I2, W, H;
    };
    // The rows fit a side of a tenth of the length, stretched by the fourth root of I2 / I1: a
    // ratio of 16 has root 2, so 10 becomes 20 by 5. Swapping the two values swaps the sides. A
    // zero or an extreme ratio gives 10 by 1 instead of an endless sliver.
    const TCase cases[] = {{1, 1, 10, 10}, {0, 1, 10, 1}, {1, 16, 20, 5}, {1, 2000, 10, 1}, {16, 1, 5, 20}, {2000, 1, 1, 10}};
    for (const TCase& t : cases) {
        float W, H;
        SectionBoxSize(100, t.I1, t.I2, W, H);
        EXPECT_NEAR(t.W, W, 1e-4f) << t.I1 << " " << t.I2;
        EXPECT_NEAR(t.H, H, 1e-4f) << t.I1 << " " << t.I2;
    }
}

namespace {

// The size comes from the length argument of 100 and not from the distance covered: the second box
// is 60 long but has the same section, turned by 90 degrees.
void DrawBoxes()
{
    TubeRing ring;
    MakeTubeRing(CVector3D(20, 50, 0), CVector3D(21, 50, 0), 5, ring);
    glPassThrough(1);
    DrawSectionBox(ring, CVector3D(20, 50, 0), CVector3D(120, 50, 0), CVector3D(1, 0, 0), 100, 1, 16, 0, true, true,
                   CVector3D(), CVector3D());
    glPassThrough(2);
    // A cut normal across the travel: the ring still reaches the far face.
    DrawSectionBox(ring, CVector3D(120, 50, 0), CVector3D(180, 50, 0), CVector3D(0, 1, 0), 100, 1, 16, 90, false,
                   false, CVector3D(), CVector3D());
}

void DrawDrives()
{
    glPassThrough(1);
    // A zero drive vector has no direction to build along and must draw nothing, though its mark
    // still opens a list.
    DrawValveDrive(CVector3D(100, 50, 0), CVector3D(), 16);
    glPassThrough(2);
    DrawValveDrive(CVector3D(100, 40, 0), CVector3D(0, 40, 0), 16);
}

} // namespace

TEST_F(PipelineBodiesDrawing, SectionBoxesTurnWithTheirAngle)
{
    const auto bodies = Feedback(DrawBoxes);
    ASSERT_GE(bodies.size(), 2u);
    for (size_t b = 0; b < 2; ++b) {
        ASSERT_FALSE(bodies[b].empty());
        // The section is 20 by 5, so the half sizes are 10 and 2.5; the 90-degree turn exchanges
        // them.
        const float halfY = b == 0 ? 10.0f : 2.5f, halfZ = b == 0 ? 2.5f : 10.0f;
        for (const CVector3D& p : bodies[b]) {
            // Both checks hold for each vertex, so vertices may lie on the box's corner edges but
            // nowhere else.
            EXPECT_NEAR(halfY, std::fabs(p.y - 50), 1e-2f) << b;
            EXPECT_NEAR(halfZ, std::fabs(p.z), 1e-2f) << b;
        }
    }
    TubeRing ring;
    MakeTubeRing(CVector3D(20, 50, 0), CVector3D(21, 50, 0), 5, ring);
    // With the cut normal across the travel, the ring is still carried to the far end, square to x
    // and with its radius of 5.
    DrawSectionBox(ring, CVector3D(20, 50, 0), CVector3D(120, 50, 0), CVector3D(0, 1, 0), 100, 1, 1, 0, true, true,
                   CVector3D(), CVector3D());
    ExpectRingAbout(ring, CVector3D(120, 50, 0), CVector3D(1, 0, 0), 5);
}

namespace {

void DrawValve()
{
    TubeRing ring;
    MakeTubeRing(CVector3D(10, 50, 0), CVector3D(11, 50, 0), 10, ring);
    CVector3D N(1, 0, 0);
    glPassThrough(1);
    DrawValveBody(ring, CVector3D(10, 50, 0), CVector3D(90, 50, 0), N, 20, 20, true);
}

} // namespace

// A valve between equal pipes: discs out to 1.5 times the larger diameter at
// both ends, a waist of 1/16 of that at mid-length, back to the pipe at the end.
TEST_F(PipelineBodiesDrawing, ValveBodyHasItsDiscsAndWaist)
{
    const auto bodies = Feedback(DrawValve);
    ASSERT_EQ(1u, bodies.size());
    ASSERT_FALSE(bodies[0].empty());
    int waist = 0, inlet = 0, outlet = 0;
    float widest = 0;
    for (const CVector3D& p : bodies[0]) {
        const float r = std::hypot(p.y - 50, p.z);
        widest = std::max(widest, r);
        // Mid-length between x = 10 and x = 90.
        if (std::fabs(p.x - 50) < 1e-2f) {
            ++waist;
            EXPECT_NEAR(0.9375f, r, 1e-2f); // 30 / 16 across
        } else if (std::fabs(p.x - 10) < 1e-2f || std::fabs(p.x - 90) < 1e-2f) {
            // The conditional picks which counter is incremented.
            ++(p.x < 50 ? inlet : outlet);
            // Each end has two radii: 10 for the pipe and 1.5 * 20 / 2 = 15 for the disc.
            EXPECT_TRUE(std::fabs(r - 10) < 1e-2f || std::fabs(r - 15) < 1e-2f) << p.x << " " << r;
        } else {
            ADD_FAILURE() << "a vertex off the valve's three planes at x = " << p.x;
        }
    }
    EXPECT_NEAR(15.0f, widest, 1e-2f);
    EXPECT_GT(waist, 12);
    EXPECT_GT(inlet, 12);
    EXPECT_GT(outlet, 12);
}

TEST_F(PipelineBodiesDrawing, ValveDriveStandsOnItsFoot)
{
    const auto bodies = Feedback(DrawDrives);
    ASSERT_EQ(2u, bodies.size());
    EXPECT_TRUE(bodies[0].empty()); // no drive vector, no drive
    float top = 0, ball = 0;
    for (const CVector3D& p : bodies[1]) {
        top = std::max(top, p.y);
        // Below the foot there is nothing but the ball, so its radius is measured there, clear of
        // the stem.
        if (p.y < 40)
            ball = std::max(ball, (p - CVector3D(100, 40, 0)).Length());
    }
    // The wheel's rim tube (radius d / 16) over the stem's end; the ball of radius d / 2.
    EXPECT_NEAR(81.0f, top, 1e-2f);
    EXPECT_NEAR(8.0f, ball, 1e-2f);
}

TEST_F(PipelineBodiesDrawing, EndFaceShowsTheBoreDarkAndValveTakesTwoColours)
{
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without the depth test, whatever is drawn later covers what came before.
    glDisable(GL_DEPTH_TEST);
    TubeRing ring;
    MakeTubeRing(CVector3D(150, 50, 0), CVector3D(150, 50, 1), 40, ring);
    // Given with length 3 to show that the call hands back a unit normal.
    CVector3D N(0, 0, 3);
    glColor3f(1, 0, 0);
    // An outer diameter of 80 and a wall of 10 make a bore of radius 30: y = 75 is 25 from the
    // centre and in the bore, y = 85 is in the wall and y = 95 is outside.
    DrawRingEndFace(ring, CVector3D(150, 50, 0), N, 80, 10, false);
    ExpectNear(CVector3D(0, 0, 1), N);
    MakeTubeRing(CVector3D(10, 50, 0), CVector3D(11, 50, 0), 10, ring);
    N = CVector3D(1, 0, 0);
    // These colours hold red in the lowest byte, while the picture holds it in the highest:
    // 0x0000FF here is read back as 0xFF0000.
    DrawValveBodyTwoColors(ring, CVector3D(10, 50, 0), CVector3D(100, 50, 0), N, 20, 20, 0x0000FF, 0xFF0000, true);
    ExpectRingAbout(ring, CVector3D(100, 50, 0), N, 10);
    glFinish();
    view.Picture.ReadBack();
    auto at = [&](int x, int y) { return view.Picture.PixelAt(x, 100 - 1 - y) & 0xFFFFFF; };
    EXPECT_EQ(0x800000u, at(150, 50)); // the bore, half as bright
    EXPECT_EQ(0x800000u, at(150, 75));
    EXPECT_EQ(0xFF0000u, at(150, 85)); // the wall
    EXPECT_EQ(0xFFFFFFu, at(150, 95));
    EXPECT_EQ(0xFF0000u, at(20, 50)); // inlet cone in the first colour
    EXPECT_EQ(0x0000FFu, at(90, 50)); // outlet cone in the second
    // The waist is at x = 55 and less than a pixel in radius, so 6 above the axis is background.
    EXPECT_EQ(0xFFFFFFu, at(55, 56)); // round the waist
}

// An end face faces along its ring's axis, away from it when reversed: with
// back faces culled only the first shows. A flange moves its seat, not the ring.
TEST_F(PipelineBodiesDrawing, AnEndFaceFacesItsAxisUnlessReversedAndAFlangeMovesOnlyItsSeat)
{
    TubeRing ring;
    const CVector3D C(50, 50, 0);
    MakeTubeRing(C, C + CVector3D(0, 0, 1), 40, ring);
    TubeRing before;
    // Arrays cannot be assigned, so the ring is copied point by point for the later comparison.
    std::copy(ring, ring + 13, before);
    CVector3D S = C;
    DrawFlange(ring, C, S, CVector3D(0, 0, -1), 120, 80);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(before[i], ring[i]) << i;
    ExpectNear(CVector3D(50, 50, -0.4f), S); // d / 200 along the facing

    glDisable(GL_DEPTH_TEST);
    // SetUp turns culling off; here it is the means of telling which way the face is turned.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    auto at = [&](int x, int y) { return view.Picture.PixelAt(x, 100 - 1 - y) & 0xFFFFFF; };
    for (const bool reverse : {false, true}) {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3f(1, 0, 0);
        CVector3D N(0, 0, 1);
        DrawRingEndFace(ring, C, N, 80, 10, reverse);
        glFinish();
        view.Picture.ReadBack();
        EXPECT_EQ(reverse ? 0xFFFFFFu : 0x800000u, at(50, 50)) << reverse; // bore
        EXPECT_EQ(reverse ? 0xFFFFFFu : 0xFF0000u, at(50, 85)) << reverse; // wall
    }
    glDisable(GL_CULL_FACE);
}

namespace {

// Red, green and blue of the pixel as 0..255.
struct TPixel {
    int R, G, B;
};
// Reads from the current context with y counted from the bottom, so unlike the picture lookups
// above it needs no flip. The array starts at zero, so a failed read gives black.
TPixel PixelAt(int x, int y)
{
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

} // namespace

TEST_F(PipelineBodiesDrawing, AxisTriadKeepsItsSizeOnTheScreen)
{
    // On a 640 x 480 screen the arms are 0.75 * 50 pixels long.
    SetTriadScreenSize(640, 480);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawAxisTriad(CVector3D(50, 30, 0), CVector3D(1, 0, 0), CVector3D(0, 1, 0), CVector3D(0, 0, 1));
    glFinish();
    // The arm is 37.5 long and runs from x = 50 to 87.5, so x = 70 is on it.
    EXPECT_EQ(255, PixelAt(70, 30).R);
    EXPECT_EQ(0, PixelAt(70, 30).G);
    EXPECT_EQ(255, PixelAt(50, 50).G);
    EXPECT_EQ(0, PixelAt(50, 50).R);
    // Just past the tip there is no green, and on the far side of the origin no blue: the arms
    // extend one way from the origin.
    EXPECT_EQ(0, PixelAt(89, 30).G + PixelAt(30, 30).B);
    // The letter X beside the tip (2 pixels under it, 12 high): its crossing
    // rows are lit, the bottom row of the bitmap is not.
    int letter = 0;
    for (int y = 29; y < 40; ++y)
        for (int x = 88; x < 96; ++x)
            letter += PixelAt(x, y).R == 255;
    EXPECT_LT(15, letter);
    for (int x = 88; x < 96; ++x)
        EXPECT_EQ(0, PixelAt(x, 28).R) << x;
    // Twice the screen height gives twice the arm.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetTriadScreenSize(1280, 960);
    DrawAxisTriad(CVector3D(50, 20, 0), CVector3D(0, 1, 0), CVector3D(-1, 0, 0), CVector3D(0, 0, 1));
    glFinish();
    // The arm is now 75 long. This pixel is 65 from the origin and the next one 40, both out of
    // reach of the former 37.5.
    EXPECT_EQ(255, PixelAt(50, 85).R);
    EXPECT_EQ(255, PixelAt(10, 20).G);

    // On 1920 x 1080 the arm is 84.4 pixels and the line 3.375 (3 rows) wide; the
    // cone, 21.1 long and 3.5 in radius at its base, stands out of the line.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetTriadScreenSize(1920, 1080);
    DrawAxisTriad(CVector3D(20, 50, 0), CVector3D(1, 0, 0), CVector3D(0, 1, 0), CVector3D(0, 0, 1));
    glFinish();
    // Rows 48 to 50 are the line; two rows further out on each side must be dark.
    EXPECT_EQ(255, PixelAt(60, 48).R);
    EXPECT_EQ(255, PixelAt(60, 50).R);
    EXPECT_EQ(0, PixelAt(60, 52).R);
    EXPECT_EQ(0, PixelAt(60, 46).R);
    // The tip is at x = 104.4, so the cone starts near 83.3. At x = 86 it is still about 3 in
    // radius and covers rows the line does not; x = 80 lies before it.
    EXPECT_EQ(255, PixelAt(86, 52).R);
    EXPECT_EQ(255, PixelAt(86, 47).R);
    EXPECT_EQ(0, PixelAt(80, 52).R);
    // The screen size is not held by the fixture, so it is reset lest 1920 x 1080 carry over into
    // later tests.
    SetTriadScreenSize(0, 0);
}
