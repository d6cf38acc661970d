// Picking with the selection mode, the point-visibility test, the segment and
// rectangle tests of box selection, and the scene as 2-D lines through the
// feedback mode.
#include <GL/glu.h>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "OpenGLView.h"
#include "ViewGL.h"
#include "ViewHost.h"

// Selection mode with the pick region around a window point; the hit count
// that leaving the mode answers (negative on overflow).
int TOpenGLView::SelectHits(std::vector<uint32_t>& buffer, double x, double y, double width, double height)
{
    glSelectBuffer(GLsizei(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glViewport(0, 0, Width, Height);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    ComputeBounds();
    const double depth = SceneDepth();
    {
        CGLMatrixScope projection(GL_PROJECTION);
        glLoadIdentity();
        gluPickMatrix(x, y, width, height, viewport);
        glOrtho(0, Width, 0, Height, -depth, depth);
        CGLMatrixScope modelView(GL_MODELVIEW);
        glLoadIdentity();
        glLoadMatrixf(Transpose(Camera.ModelViewMatrix()).Data());
        DrawForPicking();
    }
    return glRenderMode(GL_RENDER);
}

namespace {

// Walks the hit records, each: name count, minimum depth, maximum depth, the
// names bottom to top. Stops at a record that would run past the buffer.
template <class F> void ForEachHit(const std::vector<uint32_t>& buffer, int hits, F&& visit)
{
    size_t at = 0;
    for (int i = 0; i < hits; ++i) {
        if (at + 3 > buffer.size())
            return;
        const uint32_t count = buffer[at];
        if (count > buffer.size() - at - 3)
            return;
        visit(count, buffer[at + 1], count != 0 ? buffer[at + 2 + count] : 0u);
        at += 3 + size_t(count);
    }
}

} // namespace

// Records step by three plus their names, as GL lays them out; with nested
// names the innermost names the object.
CStdObject* TOpenGLView::PickNearest(TWindowPoint point)
{
    if (!MakeCurrent())
        return nullptr;
    std::vector<uint32_t> buffer(10000, 0);
    const int hits = SelectHits(buffer, WindowPointX(point), WindowPointY(point), PickAperture, PickAperture);
    uint32_t best = 0xFFFFFFFFu, name = 0;
    bool found = false;
    ForEachHit(buffer, hits, [&](uint32_t count, uint32_t minDepth, uint32_t top) {
        if (count != 0 && (!found || minDepth < best)) {
            found = true;
            best = minDepth;
            name = top;
        }
    });
    if (!found || name < 1 || int64_t(name) > PickTableCount())
        return nullptr;
    return PickTableItem(int(name));
}

int TOpenGLView::SelectInRect(const TWindowRect& rect, std::vector<CStdObject*>& result, int maxHits)
{
    result.clear();
    const int64_t width = std::llabs(int64_t(rect.Right) + 1 - rect.Left);
    const int64_t height = std::llabs(int64_t(rect.Bottom) + 1 - rect.Top);
    if (width == 0 || height == 0 || !MakeCurrent())
        return 0;
    std::vector<uint32_t> buffer(maxHits > 0 ? size_t(maxHits) * 4 : 10000, 0);
    const int hits = SelectHits(buffer, (double(rect.Left) + rect.Right) * 0.5, (double(rect.Top) + rect.Bottom) * 0.5,
                                double(width), double(height));
    if (hits <= 0)
        return 0;
    const int count = PickTableCount();
    ForEachHit(buffer, hits, [&](uint32_t names, uint32_t, uint32_t top) {
        if (names != 0 && top >= 1 && int64_t(top) <= count)
            result.push_back(PickTableItem(int(top)));
    });
    return int(result.size());
}

bool TOpenGLView::IsPointVisible(const CVector3D& point, CVector3D* window)
{
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(point.x, point.y, point.z, modelView, projection, viewport, &wx, &wy, &wz);
    GLfloat feedback[16] = {};
    glFeedbackBuffer(16, GL_3D, feedback);
    glRenderMode(GL_FEEDBACK);
    {
        CGLAttribScope attributes(GL_POINT_BIT);
        glPointSize(3);
        glBegin(GL_POINTS);
        glVertex3f(point.x, point.y, point.z);
        glEnd();
    }
    const int written = glRenderMode(GL_RENDER);
    if (written < 4 || int(feedback[0]) != GL_POINT_TOKEN)
        return false;
    const float x = feedback[1], y = feedback[2];
    if (window != nullptr)
        *window = CVector3D(x, float(Height) - y, feedback[3]);
    GLfloat stored = 1.0f;
    glReadPixels(GLint(x), GLint(y), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &stored);
    return wz <= stored;
}

int RectOutcode(int x, int y, const TWindowRect& rect)
{
    int code = 0;
    if (y < rect.Bottom)
        code |= 1;
    if (y > rect.Top)
        code |= 2;
    if (x > rect.Right)
        code |= 4;
    if (x < rect.Left)
        code |= 8;
    return code;
}

bool SegmentMeetsRect(int x1, int y1, int x2, int y2, const TWindowRect& rect)
{
    // 64-bit products: window coordinates times a window span overflow 32 bits
    // only for points far outside, which the user can still give.
    for (;;) {
        int c1 = RectOutcode(x1, y1, rect);
        const int c2 = RectOutcode(x2, y2, rect);
        if ((c1 & c2) != 0)
            return false;
        if (c1 == 0 && c2 == 0)
            return true;
        if (c1 == 0) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            c1 = c2;
        }
        const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
        if ((c1 & 1) != 0) {
            x1 = int(x1 + dx * (int64_t(rect.Bottom) - y1) / dy);
            y1 = rect.Bottom;
        } else if ((c1 & 2) != 0) {
            x1 = int(x1 + dx * (int64_t(rect.Top) - y1) / dy);
            y1 = rect.Top;
        } else if ((c1 & 4) != 0) {
            y1 = int(y1 + (int64_t(rect.Right) - x1) * dy / dx);
            x1 = rect.Right;
        } else {
            y1 = int(y1 + (int64_t(rect.Left) - x1) * dy / dx);
            x1 = rect.Left;
        }
    }
}
