/*
 * Checks the point and normal arrays of the solids against geometry that can be worked out by
 * hand, then draws text and solids into an offscreen picture and reads the pixels back. The array
 * tests need no OpenGL context; those of the drawing fixture do, because they make OpenGL calls
 * directly and depend on the view's context being current. Drawing is followed by glFinish and a
 * read back before any pixel is compared. The projections map one unit to one pixel, so expected
 * positions follow directly from the sizes passed in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GLPrimitives.h"
#include "OffscreenViewHost.h"
#include "OpenGLView.h"
#include "TestApplication.h"
#include "ViewGL.h"

namespace {

void ExpectNear(const CVector3D& expected, const CVector3D& actual, float tol = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

} // namespace

TEST(GLPrimitives, ConeSideNormalsPointOutOfEveryCone)
{
    // Four sides give five top and bottom pairs, since the first pair is repeated to close the
    // strip: 2 x 5 = 10 points, with the repeat at index 8.
    const TSolidArrays cylinder = ConeSideArrays(1, 1, 2, 4, 1);
    ASSERT_EQ(10u, cylinder.Positions.size());
    ExpectNear(CVector3D(1, 0, 2), cylinder.Positions[0]);
    ExpectNear(CVector3D(1, 0, 0), cylinder.Positions[1]);
    ExpectNear(CVector3D(1, 0, 0), cylinder.Normals[0]);
    ExpectNear(cylinder.Positions[0], cylinder.Positions[8], 1e-5f); // closes at 2 pi
    // Narrowing to a point, widening, and turned round by a negative side: the
    // normal is perpendicular to the side line and points away from the axis.
    struct TCase {
        float r0, r1, h;
        int side;
    } cases[] = {{1, 0, 2, 1}, {0.5f, 2, 1, 1}, {2, 1, 3, 1}, {2, 1, 3, -1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r0 << " " << c.r1 << " " << c.h << " " << c.side);
        const TSolidArrays cone = ConeSideArrays(c.r0, c.r1, c.h, 16, c.side);
        // Vertices come in pairs on one side line, top first, hence the step of two.
        for (size_t k = 0; k < cone.Positions.size(); k += 2) {
            const CVector3D top = cone.Positions[k], bottom = cone.Positions[k + 1], n = cone.Normals[k];
            EXPECT_NEAR(1.0f, n.Length(), 1e-5f);
            EXPECT_NEAR(0.0f, DotProduct(top - bottom, n), 1e-5f);
            // Adding both ends keeps the direction usable when one lies on the axis, as the top
            // does for the case with r1 = 0.
            const CVector3D radial(bottom.x + top.x, bottom.y + top.y, 0);
            // With side -1 the normal points at the axis and the product is negative; the factor
            // turns it positive again.
            EXPECT_GT(float(c.side) * DotProduct(radial, n), 0.0f);
        }
        if (c.r0 > c.r1) {
            EXPECT_GT(c.side * cone.Normals[0].z, 0.0f); // a narrowing cone's normals rise
        }
    }
}

TEST(GLPrimitives, SphereBoxAndCoilArrays)
{
    const TSolidArrays sphere = SphereArrays(2, 8, 6);
    // Six bands, each a strip of 2 x (8 + 1) = 18 vertices.
    ASSERT_EQ(size_t(6 * 18), sphere.Positions.size());
    for (size_t i = 0; i < sphere.Positions.size(); ++i) {
        EXPECT_NEAR(2.0f, sphere.Positions[i].Length(), 1e-5f);
        ExpectNear(sphere.Positions[i] * 0.5f, sphere.Normals[i]);
    }
    EXPECT_NEAR(-1.0f, sphere.Normals[0].x, 1e-5f); // the first band starts at elevation -pi
    // Box quadrilaterals turn counter-clockwise seen from outside.
    const TSolidArrays box = BoxArrays(2, 4, 6);
    ASSERT_EQ(24u, box.Positions.size());
    for (int f = 0; f < 6; ++f) {
        const CVector3D* p = &box.Positions[size_t(4 * f)];
        // Sum of the cross products of triangles 0-1-2 and 0-2-3, so it stands for the whole face
        // and not just one corner.
        const CVector3D turn = CrossProduct(p[1] - p[0], p[2] - p[0]) + CrossProduct(p[2] - p[0], p[3] - p[0]);
        EXPECT_GT(DotProduct(turn, box.Normals[size_t(4 * f)]), 0.0f) << f;
    }
    // Strips of 2 x turns x per turn + 2 vertices, one a wire step.
    const TSolidArrays coil = CoilArrays(1, 0.1f, 0.5f, 3, 8, 6);
    ASSERT_EQ(size_t(6 * (2 * 3 * 8 + 2)), coil.Positions.size());
    ExpectNear(CVector3D(1.1f, 0, 0), coil.Positions[1]); // wire angle 0 second
    // The last vertex of the first strip is three turns of pitch 0.5 above its first, 1.5 in all.
    // The tolerance is wider than the default.
    ExpectNear(CVector3D(0, 0, 1.5f), coil.Positions[2 * 3 * 8 + 1] - CVector3D(1.1f, 0, 0), 1e-4f);
    for (size_t i = 0; i < coil.Normals.size(); ++i)
        EXPECT_NEAR(1.0f, coil.Normals[i].Length(), 1e-5f);
}

TEST(GLPrimitives, CylinderFrameAndBowTie)
{
    CVector3D u, v, w;
    // The three vectors are right-handed with w along the axis: (0, 0, 1) x (0, -1, 0) = (1, 0,
    // 0). The axis need not be a unit vector, as the second call with length 2 shows.
    CylinderFrame(CVector3D(1, 0, 0), u, v, w);
    ExpectNear(CVector3D(0, 0, 1), u);
    ExpectNear(CVector3D(0, -1, 0), v);
    CylinderFrame(CVector3D(0, 0, 2), u, v, w);
    ExpectNear(CVector3D(1, 0, 0), u);
    ExpectNear(CVector3D(0, 1, 0), v);
    ExpectNear(CVector3D(0, 0, 1), w);
    // A square in strip order is one quadrilateral; two corners exchanged
    // make two triangles meeting at the crossing; a trapezoid stays whole.
    const CVector3D p(0, 0, 0), q(1, 0, 0), r(0, 1, 0), s(1, 1, 0);
    EXPECT_EQ(4u, QuadOrBowTie(p, q, r, s).size());
    // In strip order the sides run p-q, q-r, r-s, s-p, so q-r and s-p cross at (0.5, 0.5), the
    // third vertex of both triangles.
    const std::vector<CVector3D> tie = QuadOrBowTie(p, q, s, r);
    ASSERT_EQ(6u, tie.size());
    ExpectNear(CVector3D(0.5f, 0.5f, 0), tie[2]);
    ExpectNear(CVector3D(0.5f, 0.5f, 0), tie[5]);
    EXPECT_EQ(4u, QuadOrBowTie(p, q, CVector3D(0.3f, 1, 0), CVector3D(0.7f, 1, 0)).size());
}

class GLPrimitivesDrawing : public testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no OpenGL call runs without a
    // context.
    void SetUp() override
    {
        TestApplication();
        view.InitContext();
        ASSERT_TRUE(view.HasContext());
        view.ResizeView(200, 100);
        ASSERT_TRUE(view.MakeCurrent());
    }
    // Declared before the view, which takes its address and is destroyed first.
    TOffscreenViewHost host;
    TOpenGLView view{&host};
};

TEST_F(GLPrimitivesDrawing, ColoursRoundTripAndInvert)
{
    SetGLColor(0x123456);
    EXPECT_EQ(0x123456u, GetGLColor());
    SetGLColorInverse(0x123456);
    // Each byte is subtracted from 0xFF: 0x12 gives 0xED, 0x34 gives 0xCB, 0x56 gives 0xA9.
    EXPECT_EQ(0xEDCBA9u, GetGLColor());
    SetGLMaterialPacked(0x0000FF, 0.5f);
    float diffuse[4];
    glGetMaterialfv(GL_BACK, GL_DIFFUSE, diffuse);
    // Red is the low byte of a packed colour, so 0x0000FF fills the first component.
    EXPECT_FLOAT_EQ(1.0f, diffuse[0]);
    EXPECT_FLOAT_EQ(0.5f, diffuse[3]);
    EXPECT_EQ(0x0000FFu, GetGLColor());
}

TEST_F(GLPrimitivesDrawing, PrintedTextAdvancesByItsGlyphsAndIsCutAt255)
{
    CreateGLFont();
    ASSERT_NE(0u, GLFontBase());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 200, 0, 100, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Returns the raster position in window pixels after printing from x = 0, which is the width
    // of the text. The "%s" keeps the text from being read as a format.
    auto advance = [](const std::string& text) {
        glRasterPos2f(0, 0);
        GLPrintf("%s", text.c_str());
        float position[4];
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        return position[0];
    };
    const float one = advance("W");
    EXPECT_GT(one, 5.0f);
    EXPECT_FLOAT_EQ(10 * one, advance(std::string(10, 'W')));
    EXPECT_FLOAT_EQ(255 * one, advance(std::string(300, 'W')));
    EXPECT_EQ(nullptr, GLPrintf(nullptr));
    // The glyphs are drawn: black pixels in the first letter's box.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glColor3f(0, 0, 0);
    glRasterPos2f(10, 40);
    GLPrintf("Ш");
    glFinish();
    view.Picture.ReadBack();
    int dark = 0;
    // PixelAt counts rows from the top while y here grows upwards, hence 100 - 1 - y.
    for (int y = 30; y < 70; ++y)
        for (int x = 10; x < 10 + int(one); ++x)
            dark += view.Picture.PixelAt(x, 100 - 1 - y) == 0;
    EXPECT_GT(dark, 20);
    DeleteGLFont();
    EXPECT_EQ(0u, GLFontBase());
}

TEST_F(GLPrimitivesDrawing, SolidsFillTheirOutlineOnThePicture)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-100, 100, -50, 50, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_CULL_FACE); // every drawn face must turn towards the viewer
    SetGLColor(0x0000FF);
    // The translations accumulate: the solids are centred or start at x = -60, 0 and 60.
    glTranslatef(-60, 0, 0);
    DrawBox(20, 40, 10);
    glTranslatef(60, 0, 0);
    DrawSphere(20, 16, 16);
    glTranslatef(60, 0, 0);
    DrawCylinderAlong(10, 30, 16, CVector3D(1, 0, 0), 1); // from x = 60 to 90
    glFinish();
    view.Picture.ReadBack();
    // Takes model coordinates with the origin at the picture's centre; the mask drops the top
    // byte.
    auto at = [&](int x, int y) { return view.Picture.PixelAt(x + 100, 50 - y) & 0xFFFFFF; };
    EXPECT_EQ(0xFF0000u, at(-60, 15)); // 0x00RRGGBB on the picture
    EXPECT_EQ(0xFFFFFFu, at(-60, 25));
    EXPECT_EQ(0xFF0000u, at(-52, 0)); // the box's half width is 10
    EXPECT_EQ(0xFFFFFFu, at(-48, 0));
    // The points lie two units either side of the sphere's radius of 20; the cylinder's radius of
    // 10 and its end at x = 90 are tested likewise.
    EXPECT_EQ(0xFF0000u, at(0, 18));
    EXPECT_EQ(0xFFFFFFu, at(0, 22));
    EXPECT_EQ(0xFF0000u, at(75, 8));
    EXPECT_EQ(0xFFFFFFu, at(75, 12));
    EXPECT_EQ(0xFFFFFFu, at(92, 0));
}
