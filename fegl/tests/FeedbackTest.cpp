/*
 * Draws a solid and a shell element in OpenGL feedback mode on an off-screen EGL context and
 * checks how many polygons, lines and points GL made of them. The test first makes a context
 * current, then fills the global table of GL entries, then draws, and resets the table before the
 * context goes. A minimal view passes colours to GL and leaves its other drawing callbacks empty,
 * so the counts come from the elements' own drawing. Where no context can be had, the test is
 * skipped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GLEntriesFill.h"
#include "FEDrawView.h"
#include "SPFE.h"
#include "SolidTestModels.h"

// After the entry table: the system header's macros then name the same
// values, and its types are the same types.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

namespace {

// A current compatibility context on a small pbuffer of the surfaceless
// platform, or none where the machine offers no such EGL.
class EglContext {
public:
    // Each step that fails returns early with ready still false. The handles not reached keep
    // their "none" values, which tells the destructor what there is to release.
    EglContext()
    {
        // The platform call belongs to an EGL extension, so its address is looked up at run time
        // and may be null.
        const auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getDisplay == nullptr)
            return;
        display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        // Desktop OpenGL has to be bound before the context is created, since EGL otherwise
        // creates OpenGL ES contexts.
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor) || !eglBindAPI(EGL_OPENGL_API))
            return;
        EGLConfig config = nullptr;
        EGLint count = 0;
        // The call can succeed and still report no configurations, so the count is tested as well.
        if (!eglGetConfigs(display, &config, 1, &count) || count < 1)
            return;
        const EGLint size[] = {EGL_WIDTH, 64, EGL_HEIGHT, 64, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, size);
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
        ready = surface != EGL_NO_SURFACE && context != EGL_NO_CONTEXT && eglMakeCurrent(display, surface, surface, context);
    }
    ~EglContext()
    {
        if (display == EGL_NO_DISPLAY)
            return;
        // The context is released from the thread first, because EGL defers the destruction of a
        // context or surface that is still current. The display is terminated last.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT)
            eglDestroyContext(display, context);
        if (surface != EGL_NO_SURFACE)
            eglDestroySurface(display, surface);
        eglTerminate(display);
    }
    bool ready = false;

private:
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

class PlainView : public TFEDrawView {
public:
    // The low byte is red, the next green, the third blue: 0x0000FF gives pure red.
    void SetGLColor(std::int32_t packed) const override
    {
        glColor3ub(static_cast<GLubyte>(packed & 0xFF), static_cast<GLubyte>((packed >> 8) & 0xFF),
                        static_cast<GLubyte>((packed >> 16) & 0xFF));
    }
    CVector3D ColorToVector(std::int32_t) const override { return CVector3D(0.5f, 0.5f, 0.5f); }
    CVector3D ColorVectorOf(float) const override { return CVector3D(); }
    CVector3D DefaultColor() const override { return CVector3D(); }
    CVector3D ColorOf(float) const override { return CVector3D(); }
    void DrawBandedTriangle(const CVector3D[3], const float[3]) const override {}
    void DrawAxesTriad(const CVector3D&, const CVector3D&, const CVector3D&, const CVector3D&, float) const override {}
    void DrawArrow(const CVector3D&, const CVector3D&) const override {}
    void ApplyFrame(const CVector3D&, const CVector3D&, const CVector3D&, const CVector3D&) const override {}
    void DrawBox(float, float, float, bool) const override {}
    void DrawConeSide(float, float, int, bool, bool) const override {}
    void DrawAnnulus(float, float, int, bool, bool) const override {}
    void DrawDisk(float, int, bool, bool) const override {}
};

struct Feedback {
    int polygons = 0;
    int lines = 0;
    int points = 0;
};

// Draws in feedback mode and counts the primitives GL made of it.
template <class Draw>
Feedback Record(Draw draw)
{
    // Room for 20000 numbers. If the drawing needs more, glRenderMode returns a negative count,
    // the loop below does not run and the counts stay 0.
    std::vector<GLfloat> buffer(20000);
    glViewport(0, 0, 64, 64);
    // GL needs the buffer before feedback mode is entered. GL_3D stores x, y and z for each
    // vertex, which fixes the steps of 3 in the loop below.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns how many numbers were stored.
    const int n = glRenderMode(GL_RENDER);
    Feedback f;
    for (int i = 0; i < n;) {
        const auto token = static_cast<int>(buffer[static_cast<std::size_t>(i++)]);
        switch (token) {
        case GL_POLYGON_TOKEN: {
            // A polygon stores its vertex count after the token: a triangle takes 1 + 1 + 9 = 11
            // numbers.
            const int count = static_cast<int>(buffer[static_cast<std::size_t>(i++)]);
            ++f.polygons;
            i += 3 * count;
            break;
        }
        case GL_LINE_TOKEN:
        // GL marks a segment that restarts the line stipple with this second token; without it the
        // first segment of an outline would not be counted.
        case GL_LINE_RESET_TOKEN:
            ++f.lines;
            i += 6;
            break;
        case GL_POINT_TOKEN:
            ++f.points;
            i += 3;
            break;
        default:
            i += 1;
            break;
        }
    }
    return f;
}

} // namespace

TEST(FeedbackDrawing, HexahedronAndShellThroughMesa)
{
    EglContext egl;
    if (!egl.ready)
        GTEST_SKIP() << "no surfaceless EGL here";
    FillGLEntries();

    const SolidMember& hexahedron = AllSolids()[3];
    // The index above depends on the order of the list, so the name is checked before the counts
    // are trusted.
    ASSERT_EQ(hexahedron.name, "8_6");
    SolidModel m(hexahedron, CVector3D(0.5f, 0.5f, 0.5f));
    PlainView view;
    view.nodes = true;
    const Feedback hex = Record([&] { m.element->Draw(&view); });
    // Six faces of two triangles give 12 polygons, six faces of four edges give 24 lines, so a
    // shared edge counts twice, and the eight nodes give 8 points.
    EXPECT_EQ(hex.polygons, 12);
    EXPECT_EQ(hex.lines, 24);
    EXPECT_EQ(hex.points, 8);

    CGridModel model;
    auto* shell = new CSPFE_4_4;
    for (int k = 0; k < 4; ++k) {
        CGridNode* node = model.GetOrCreateNode(0);
        // The corners run round the square: (-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5).
        // They lie within the default clip cube from -1 to 1; GL would not report primitives
        // clipped away entirely.
        const float x = k == 1 || k == 2 ? 0.5f : -0.5f, y = k >= 2 ? 0.5f : -0.5f;
        node->SetCoords(x, y, -0.1f);
        node->SetAltCoords(x, y, 0.1f);
        shell->nodeNumbers[static_cast<std::size_t>(k)] = k + 1;
    }
    model.AddElement(shell);
    shell->Prepare();
    view.nodes = false;
    view.midSurface = true;
    // Two fans of four triangles, one for each side, and the outline loop.
    const Feedback mid = Record([&] { shell->Draw(&view); });
    EXPECT_EQ(mid.polygons, 8);
    EXPECT_EQ(mid.lines, 4);
    // The table is global and outlives the context, which is destroyed when the test returns.
    g_GLEntries = CGLEntries();
}
