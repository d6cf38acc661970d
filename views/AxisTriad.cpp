// The local axes of an element drawn into the current GL context.
#include <GL/glu.h>

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "GLPrimitives.h"
#include "NumberFields.h"
#include "PipelineBodies.h"
#include "ViewGL.h"

namespace {

// Zero means that no size has been set; both must be positive before they take the place of the
// primary screen's size.
int ScreenWidth = 0, ScreenHeight = 0;

// 8 x 12, bottom row first, leftmost pixel in the high bit.
const GLubyte LetterX[12] = {0x00, 0xCC, 0xCC, 0x78, 0x30, 0x30, 0x78, 0xCC, 0xCC, 0x01, 0x01, 0x01};
const GLubyte LetterY[12] = {0x00, 0x78, 0x30, 0x30, 0x30, 0x30, 0x68, 0x68, 0xCC, 0x01, 0x01, 0x01};
const GLubyte LetterZ[12] = {0x00, 0xFC, 0xFC, 0x60, 0x30, 0x18, 0x0C, 0xFC, 0xFC, 0x01, 0x01, 0x01};

} // namespace

void SetTriadScreenSize(int width, int height)
{
    ScreenWidth = width;
    ScreenHeight = height;
}

// Falls back to the primary screen when no positive size is set, and leaves width and height
// untouched when it returns false.
bool GetTriadScreenSize(int& width, int& height)
{
    if (ScreenWidth > 0 && ScreenHeight > 0) {
        width = ScreenWidth;
        height = ScreenHeight;
        return true;
    }
    const QScreen* screen = qGuiApp != nullptr ? QGuiApplication::primaryScreen() : nullptr;
    if (screen == nullptr || screen->size().isEmpty())
        return false;
    width = screen->size().width();
    height = screen->size().height();
    return true;
}

void DrawAxisTriad(const CVector3D& O, const CVector3D& X, const CVector3D& Y, const CVector3D& Z)
{
    // Without a current context GL answers no version.
    int width = 0, height = 0;
    if (glGetString(GL_VERSION) == nullptr || !GetTriadScreenSize(width, height))
        return;
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble a[3], b[3];
    // Two window points at depth 0 are taken back to model space; their distance tells how many
    // model units a stretch of pixels covers. With a height of 960 the stretch is 960 * 50 / 480 =
    // 100 pixels, and the factor 0.75 makes m an arm of 75 pixels.
    gluUnProject(0, 0, 0, modelView, projection, viewport, &a[0], &a[1], &a[2]);
    gluUnProject(0, double(height) * 50.0 / 480.0, 0, modelView, projection, viewport, &b[0], &b[1], &b[2]);
    const float m = float(0.75 * std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) +
                                           (b[2] - a[2]) * (b[2] - a[2])));
    const CVector3D axes[3] = {X, Y, Z};
    const CVector3D colors[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    {
        // The lighting group holds the lighting switch and the depth-buffer group the depth-test
        // switch, so both disables below fall within the saved state.
        CGLAttribScope attributes(GL_CURRENT_BIT | GL_LINE_BIT | GL_POLYGON_STIPPLE_BIT | GL_PIXEL_MODE_BIT |
                                  GL_LIGHTING_BIT | GL_DEPTH_BUFFER_BIT | GL_ACCUM_BUFFER_BIT | GL_VIEWPORT_BIT);
        // Grows with the smaller of the two screen ratios: 1.5 at 640 x 480, 3 at 1280 x 960.
        glLineWidth(1.5f * std::min(float(width) / 640.0f, float(height) / 480.0f));
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        CVector3D vertices[6], vertexColors[6];
        for (int i = 0; i < 3; ++i) {
            vertices[2 * i] = O;
            vertices[2 * i + 1] = O + axes[i] * m;
            vertexColors[2 * i] = vertexColors[2 * i + 1] = colors[i];
        }
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        // A normal array left enabled would be read for these six vertices too, through a pointer
        // not set here.
        glDisableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, vertices);
        glColorPointer(3, GL_FLOAT, 0, vertexColors);
        glDrawArrays(GL_LINES, 0, 6);
        // The arrays are locals: the cones must not read them.
        glDisableClientState(GL_COLOR_ARRAY);
    }
    // Without this clear, depth values from earlier drawing could hide the cones when the depth
    // test is on.
    glClear(GL_DEPTH_BUFFER_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_FLAT);
    glDisable(GL_CULL_FACE);
    const GLubyte* letters[3] = {LetterX, LetterY, LetterZ};
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // The glyph rows are one byte each. With the default alignment of 4, GL would step four bytes
    // a row and read past the 12-byte arrays.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < 3; ++i) {
        const CVector3D& axis = axes[i];
        const CVector3D tip = O + axis * m;
        glMatrixMode(GL_MODELVIEW);
        glColor4f(colors[i].x, colors[i].y, colors[i].z, 1.0f);
        {
            CGLMatrixScope matrix(GL_MODELVIEW);
            // GL applies the later call to the vertices first, so the cone is turned at the origin
            // and then moved to the tip. For the axis (1, 0, 0) the angle is acos(0) = 90 degrees
            // about (0, -1, 0), which takes +z to -x.
            glTranslatef(tip.x, tip.y, tip.z);
            // Local +z turned onto -axis; along z the turn axis is any across it.
            const float angle = float(SafeAcos(-axis.z / axis.Length()) * 180.0 / 3.141592653589793);
            if (axis.x != 0.0f || axis.y != 0.0f)
                glRotatef(angle, axis.y, -axis.x, 0.0f);
            else
                glRotatef(angle, 1.0f, 0.0f, 0.0f);
            DrawConeSide(0.0f, m / 24.0f, m / 4.0f, 16, 1);
        }
        // The bitmap is painted in the colour latched by the raster position, so colour and normal
        // have to be set before it.
        glNormal3f(0, 0, 1);
        glRasterPos3f(tip.x, tip.y, tip.z);
        glBitmap(8, 12, 0.0f, 2.0f, 10.0f, 0.0f, letters[i]);
    }
    glPopClientAttrib();
}
