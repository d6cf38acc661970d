// The scene as 2-D lines and points on a painter, through the feedback mode
// (printing in line mode).
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>

#include "OpenGLView.h"
#include "ViewGL.h"
#include "ViewHost.h"

namespace {

// Floats 3 to 5 of a vertex are red, green and blue from 0 to 1; 1.0 becomes 255 and 0.5 becomes
// 127.
QColor VertexColor(const float* vertex)
{
    return QColor(int(vertex[3] * 255.0f), int(vertex[4] * 255.0f), int(vertex[5] * 255.0f));
}

// Leaves feedback mode and the painter's transform as they were found, on
// every way out.
class CFeedbackScope {
public:
    explicit CFeedbackScope(QPainter* painter) : Painter(painter) { Painter->save(); }
    ~CFeedbackScope()
    {
        GLint mode = GL_RENDER;
        glGetIntegerv(GL_RENDER_MODE, &mode);
        // After a normal run the mode is already GL_RENDER; it is still feedback when an exception
        // left DrawScene.
        if (mode != GL_RENDER)
            glRenderMode(GL_RENDER);
        Painter->restore();
    }
    CFeedbackScope(const CFeedbackScope&) = delete;
    CFeedbackScope& operator=(const CFeedbackScope&) = delete;

private:
    QPainter* Painter;
};

// The GL_3D_COLOR record in RGBA mode: x, y, z and four colour components.
constexpr int VertexFloats = 7;

} // namespace

// Runs DrawScene in feedback mode, where GL returns transformed primitives instead of pixels, and
// replays the points and lines on the painter. A null painter or a context that cannot be made
// current returns false with no text.
bool TOpenGLView::PrintVector(QPainter* painter, const TWindowRect& rect, std::string* error)
{
    const char* failure = nullptr;
    if (painter == nullptr || !MakeCurrent())
        return false;
    {
        CFeedbackScope scope(painter);
        const float k = std::min(float(rect.Right - rect.Left + 1) / float(Width),
                                 float(rect.Bottom - rect.Top + 1) / float(Height));
        ComputeBounds();
        const float depth = SceneDepth();
        Camera.SetOrtho(0, float(Width), 0, float(Height), -depth, depth);
        Camera.Apply();
        // Only shifted here, since the device function below applies k itself. The overlays get
        // the scaled transform at the end because they are painted in view pixels.
        painter->setWorldTransform(QTransform::fromTranslate(rect.Left, rect.Top));
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ClearBackground();

        // Grows by a chunk while the scene overflows, as far as memory and
        // the GL's size type allow.
        std::unique_ptr<float[]> buffer;
        int64_t size = 0;
        int written = -1;
        while (written < 0) {
            size += FeedbackChunk;
            if (size > std::numeric_limits<GLsizei>::max()) {
                failure = "Изображение слишком велико для векторного вывода";
                break;
            }
            // Freed before the larger one is requested, so that two buffers are never held
            // together.
            buffer.reset();
            buffer.reset(new (std::nothrow) float[size_t(size)]);
            if (!buffer) {
                failure = "Недостаточно памяти для векторного вывода изображения";
                break;
            }
            // GL accepts the buffer only outside feedback mode, so this precedes the switch.
            glFeedbackBuffer(GLsizei(size), GL_3D_COLOR, buffer.get());
            glRenderMode(GL_FEEDBACK);
            DrawScene();
            // Leaving feedback mode returns the number of floats written, or a negative number on
            // overflow, which repeats the loop with a larger buffer.
            written = glRenderMode(GL_RENDER);
        }
        const float h = float(Height);
        // Rounds to a whole view pixel, turns y to run downwards and scales. With Height 600 and k
        // = 2, the vertex (10.4, 100.3) becomes (20, 1000).
        auto device = [&](const float* v) {
            return QPoint(int(std::floor(v[0] + 0.5f) * k), int((h - std::floor(v[1] + 0.5f)) * k));
        };
        int at = 0;
        while (failure == nullptr && at < written) {
            const int token = int(buffer[size_t(at++)]);
            const float* v = &buffer[size_t(at)];
            // Tells whether that many floats remain; a record cut short ends the replay.
            auto needs = [&](int floats) { return at + floats <= written; };
            switch (token) {
            case GL_POINT_TOKEN: {
                if (!needs(VertexFloats)) {
                    at = written;
                    break;
                }
                const QColor color = VertexColor(v);
                painter->setPen(QPen(color, 0));
                painter->setBrush(color);
                const QPoint p = device(v);
                // A point becomes a filled circle reaching k, one view pixel, to each side of its
                // centre.
                painter->drawEllipse(QRect(QPoint(int(float(p.x()) - k), int(float(p.y()) - k)),
                                           QPoint(int(float(p.x()) + k), int(float(p.y()) + k))));
                painter->setBrush(Qt::NoBrush);
                at += VertexFloats;
                break;
            }
            case GL_LINE_TOKEN:
            case GL_LINE_RESET_TOKEN:
                if (!needs(2 * VertexFloats)) {
                    at = written;
                    break;
                }
                // The whole line takes the colour of its first vertex. Width 0 is the thinnest
                // pen, which no transform widens.
                painter->setPen(QPen(VertexColor(v), 0));
                painter->drawLine(device(v), device(v + VertexFloats));
                at += 2 * VertexFloats;
                break;
            case GL_POLYGON_TOKEN:
                if (!needs(1)) {
                    at = written;
                    break;
                }
            {
                // Polygons are stepped over, not drawn: the record holds a count and then the
                // vertices, so a triangle skips 1 + 3 * 7 = 22 floats. The sum is made in 64 bits
                // and limited to the end of the data.
                const float count = buffer[size_t(at)];
                // A count that cannot be the GL's ends the output.
                const int64_t next = count >= 0 && count <= float(written) ? at + 1 + int64_t(count) * VertexFloats : written;
                at = int(std::min<int64_t>(next, written));
                break;
            }
            case GL_BITMAP_TOKEN:
            case GL_DRAW_PIXEL_TOKEN:
            case GL_COPY_PIXEL_TOKEN:
                // These records carry a single vertex, the raster position, and nothing is drawn
                // for them.
                at += VertexFloats;
                break;
            case GL_PASS_THROUGH_TOKEN:
                // The break leaves only the switch; the loop stops because failure is now set, and
                // the overlays are left out too.
                failure = "GL_PASS_THROUGHT_TOKEN токен";
                break;
            default:
                failure = "Неизвестный токен";
                break;
            }
        }
        if (failure == nullptr) {
            painter->setWorldTransform(QTransform(k, 0, 0, k, rect.Left, rect.Top));
            DrawOverlays(painter);
        }
    }
    if (failure == nullptr)
        return true;
    if (error != nullptr)
        *error = failure;
    else if (Host != nullptr)
        Host->ShowMessage(failure);
    return false;
}
