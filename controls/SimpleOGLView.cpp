/*
 * Renders a small 3D scene into an offscreen framebuffer and shows it as an ordinary image in a
 * widget. The camera is a pan in pixels, a scale and two angles; the mouse and wheel handlers
 * change these and then call QuickRender during a drag or Redraw for the full scene. Both go
 * through Render, which sets up the matrices, calls the owner's drawing handler and reads the
 * pixels back into m_Image. Painting the widget needs no OpenGL: it copies that image and lays the
 * selection rectangle over it. GL calls need the renderer's context to be current, which
 * MakeCurrent arranges.
 */
#include "SimpleOGLView.h"

#include "DefaultLighting.h"

// Must precede the GL headers, or glext.h does not declare the framebuffer functions as callable
// prototypes.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "Colors.h"
#include "EglContext.h"
#include "QtText.h"

namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

// One-bit 8 x 12 glyphs, bottom row first.
const GLubyte LetterX[12] = {0x00, 0xC3, 0x66, 0x66, 0x3C, 0x3C, 0x18, 0x3C, 0x3C, 0x66, 0x66, 0xC3};
const GLubyte LetterY[12] = {0x00, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x3C, 0x3C, 0x66, 0x66, 0xC3};
const GLubyte LetterZ[12] = {0x00, 0xFF, 0xC0, 0xC0, 0x60, 0x30, 0x7E, 0x0C, 0x06, 0x03, 0x03, 0xFF};

// About Z by rz, then about X by rx (degrees), as the camera turns the model.
void Turn(double p[3], double rx, double rz)
{
    // Matches glRotatef about X followed by glRotatef about Z in Render, where the later call acts
    // on the vertex first. With rz = 90 and rx = 90, (1, 0, 0) goes to (0, 1, 0) and then to (0,
    // 0, 1).
    const double cz = std::cos(rz * DegreesToRadians), sz = std::sin(rz * DegreesToRadians);
    const double x = p[0] * cz - p[1] * sz;
    const double y = p[0] * sz + p[1] * cz;
    const double cx = std::cos(rx * DegreesToRadians), sx = std::sin(rx * DegreesToRadians);
    p[0] = x;
    p[1] = y * cx - p[2] * sx;
    p[2] = y * sx + p[2] * cx;
}

// The turn undone: back about X by rx, then about Z by rz.
void TurnBack(double p[3], double rx, double rz)
{
    // The inverse takes the negated angles in the opposite order, as the two rotations cannot be
    // swapped.
    const double cx = std::cos(-rx * DegreesToRadians), sx = std::sin(-rx * DegreesToRadians);
    const double y = p[1] * cx - p[2] * sx;
    const double z = p[1] * sx + p[2] * cx;
    const double cz = std::cos(-rz * DegreesToRadians), sz = std::sin(-rz * DegreesToRadians);
    const double x = p[0] * cz - y * sz;
    // Written before p[0], because it still needs the old value of it.
    p[1] = p[0] * sz + y * cz;
    p[0] = x;
    p[2] = z;
}

// The modes as the mouse handlers act on them: 1 drags a rectangle to zoom into, 2 pans, 3
// rotates, 4 scales, and 6 drags a rectangle without zooming. Mode 5, like 0, waits for a left
// drag that starts a rectangle.
Qt::CursorShape ModeCursor(int mode)
{
    switch (mode) {
    case 1: return Qt::CrossCursor;
    case 2: return Qt::SizeAllCursor;
    case 3: return Qt::ClosedHandCursor;
    case 4: return Qt::SizeVerCursor;
    case 5:
    case 6: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

TOffscreenRenderer::TOffscreenRenderer() = default;

TOffscreenRenderer::~TOffscreenRenderer()
{
    Release();
}

bool TOffscreenRenderer::Create()
{
    // Kept in a local until it succeeds, so that after a failure m_Context stays null and
    // IsCreated tells the truth.
    auto context = std::make_unique<CEglContext>();
    if (!context->Create())
        return false;
    m_Context = std::move(context);
    // These GL calls rely on Create having left the context current.
    glGenFramebuffers(1, &m_Framebuffer);
    MakeBuffers();
    return true;
}

bool TOffscreenRenderer::IsCreated() const
{
    return m_Context != nullptr;
}

// Allocates the colour and depth storage for the present rectangle and attaches both to the
// framebuffer, which stays bound. The context must be current, and earlier buffers must have been
// freed, since their names are overwritten.
void TOffscreenRenderer::MakeBuffers()
{
    // An empty rectangle still gets one pixel, because a framebuffer with attachments of zero size
    // is incomplete. GetImage applies the same floor so that the sizes agree.
    const int width = std::max(m_Right - m_Left, 1);
    const int height = std::max(m_Bottom - m_Top, 1);
    glGenRenderbuffers(1, &m_Colour);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &m_Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
}

void TOffscreenRenderer::FreeBuffers()
{
    glDeleteRenderbuffers(1, &m_Colour);
    glDeleteRenderbuffers(1, &m_Depth);
    // GL ignores the name 0 on deletion, so freeing again does no harm.
    m_Colour = m_Depth = 0;
}

// The rectangle is remembered even without a context. With one, the buffers are replaced and their
// contents lost, so a new render has to follow.
void TOffscreenRenderer::SetRect(int left, int top, int right, int bottom)
{
    m_Left = left;
    m_Top = top;
    m_Right = right;
    m_Bottom = bottom;
    if (!MakeCurrent())
        return;
    FreeBuffers();
    MakeBuffers();
}

// Binds the framebuffer along with the context, so after true the caller can draw or read at once.
// It returns false when there is no context or it cannot be made current.
bool TOffscreenRenderer::MakeCurrent() const
{
    if (m_Context == nullptr || !m_Context->MakeCurrent())
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    return true;
}

QImage TOffscreenRenderer::GetImage() const
{
    const int width = std::max(m_Right - m_Left, 1);
    const int height = std::max(m_Bottom - m_Top, 1);
    QImage image(width, height, QImage::Format_RGBA8888);
    if (!MakeCurrent())
        return QImage();
    // Rows are read without padding; at four bytes per pixel this equals the line layout of the
    // QImage.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    // OpenGL delivers the bottom row first, QImage expects the top row first, hence the vertical
    // flip.
    return image.mirrored(false, true);
}

// The GL objects can be deleted only while their context is current, so they go before it. A
// second call finds no context and returns.
void TOffscreenRenderer::Release()
{
    if (m_Context == nullptr)
        return;
    if (m_Context->MakeCurrent()) {
        FreeBuffers();
        glDeleteFramebuffers(1, &m_Framebuffer);
        m_Framebuffer = 0;
    }
    m_Context->Release();
    m_Context.reset();
}

TSimpleOGLView::TSimpleOGLView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    resize(100, 100);
    if (m_Renderer.Create()) {
        m_Renderer.SetRect(0, 0, width(), height());
        SetupContext();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Static, so the message appears once per process however many views fail.
        static bool told = false;
        if (!told)
            std::fprintf(stderr, "The small OpenGL view has no GL context: only its background is shown\n");
        told = true;
    }
    // The angles come before ZoomToFit, which measures the scene as turned by them.
    RotationX = -54.7f;
    RotationZ = -135.0f;
    Scale = 1.0f;
    ZoomToFit();
    Redraw();
}

TSimpleOGLView::~TSimpleOGLView() = default;

void TSimpleOGLView::SetupContext() const
{
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glViewport(0, 0, width(), height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel with the origin at the lower left. Render sets the projection again
    // with a depth range that suits the scene.
    glOrtho(0, width(), 0, height(), -1000000.0, 1000000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    SetDefaultLighting();
}

// Meant to be called from the ScanBounds handler, once per point. It collects the box of the
// points after the camera's turn but before scale and pan, so the bounds hold just for the present
// angles.
void TSimpleOGLView::AddBoundsPoint(float x, float y, float z)
{
    double p[3] = {x, y, z};
    Turn(p, RotationX, RotationZ);
    for (int i = 0; i < 3; ++i) {
        m_Min[i] = std::min(m_Min[i], static_cast<float>(p[i]));
        m_Max[i] = std::max(m_Max[i], static_cast<float>(p[i]));
    }
}

void TSimpleOGLView::ScanSceneBounds()
{
    // Without a handler the bounds stay as they are.
    if (!ScanBounds)
        return;
    // Starts inside out, so the first point sets both the minimum and the maximum.
    for (int i = 0; i < 3; ++i) {
        m_Min[i] = FLT_MAX;
        m_Max[i] = -FLT_MAX;
    }
    ScanBounds(*this);
    // Still inside out means that no point was reported; an empty scene gets zero bounds.
    if (m_Min[0] > m_Max[0])
        for (int i = 0; i < 3; ++i)
            m_Min[i] = m_Max[i] = 0.0f;
}

// Fits the turned bounds with a tenth of their size to spare on either side. In a 600 x 400 view,
// bounds of 0..100 by 0..50 become 120 x 60, the scale is min(5, 6.67) = 5, and the pan is 300 -
// 50 * 5 = 50 and 200 + 25 * 5 = 325. PanY counts down from the top, hence the plus. It does not
// redraw.
void TSimpleOGLView::ZoomToFit()
{
    ScanSceneBounds();
    float dx = m_Max[0] - m_Min[0];
    float dy = m_Max[1] - m_Min[1];
    // A flat extent counts as 1, which avoids a division by zero.
    dx = dx == 0.0f ? 1.2f : 1.2f * dx;
    dy = dy == 0.0f ? 1.2f : 1.2f * dy;
    Scale = std::min(static_cast<float>(width()) / dx, static_cast<float>(height()) / dy);
    PanX = static_cast<float>(width() / 2) - (m_Max[0] + m_Min[0]) * 0.5f * Scale;
    PanY = static_cast<float>(height() / 2) + (m_Max[1] + m_Min[1]) * 0.5f * Scale;
}

void TSimpleOGLView::ZoomToFitAndRedraw()
{
    ZoomToFit();
    Redraw();
}

// Enlarges the rectangle to fill the view and moves its centre to the middle; the smaller factor
// wins, so the whole rectangle stays visible. In a 600 x 400 view, a rectangle of 200 x 100 gives
// min(3, 4) = 3. A rectangle without width or height is ignored, as it would divide by zero. The
// caller redraws.
void TSimpleOGLView::ZoomToRect(QPoint first, QPoint second)
{
    if (first.x() == second.x() || first.y() == second.y())
        return;
    const float cx = (first.x() + second.x()) * 0.5f;
    const float cy = (first.y() + second.y()) * 0.5f;
    const float k = std::min(static_cast<float>(width()) / std::abs(first.x() - second.x()),
                             static_cast<float>(height()) / std::abs(first.y() - second.y()));
    Scale *= k;
    PanX = width() * 0.5f - (cx - PanX) * k;
    PanY = height() * 0.5f + (PanY - cy) * k;
}

void TSimpleOGLView::DrawBackground() const
{
    const CVector3D bottom = ColorToVector(m_Background1);
    const CVector3D top = ColorToVector(m_Background2);
    glClearColor(bottom.x, bottom.y, bottom.z, 1.0f);
    // Clears the depth as well, so this has to come before the scene is drawn.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!m_Gradient || m_Background1 == m_Background2)
        return;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width(), 0, height(), -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Keeps the scene's lighting, depth test and polygon mode intact; the quad needs them off or
    // filled to show its plain colours.
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT);
    glDisable(GL_LIGHTING);
    // With the test off, no depth is written either, so the gradient cannot hide the scene.
    glDisable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBegin(GL_QUADS);
    glColor3fv(bottom.Data());
    glVertex2f(0, 0);
    glVertex2f(static_cast<float>(width()), 0);
    glColor3fv(top.Data());
    glVertex2f(static_cast<float>(width()), static_cast<float>(height()));
    glVertex2f(0, static_cast<float>(height()));
    glEnd();
    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// Draws the axes in their own viewport at the lower left, 2 * s pixels square, using the camera's
// angles but not its pan or scale. It has to run after the scene, because it clears the depth
// buffer.
void TSimpleOGLView::DrawWorldAxes() const
{
    const float s = m_SizeWorldAxles * AxesFactor;
    glPushAttrib(GL_VIEWPORT_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-s, s, -s, s, -s, s);
    glViewport(0, 0, static_cast<GLsizei>(2 * s), static_cast<GLsizei>(2 * s));
    // The glyphs have one byte per row. With the default alignment of 4, glBitmap would step four
    // bytes per row and read past the 12-byte arrays.
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRotatef(RotationX, 1, 0, 0);
    glRotatef(RotationZ, 0, 0, 1);
    glLineWidth(0.02f * s);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_LINES);
    glColor3f(1, 0, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(s, 0, 0);
    glColor3f(0, 1, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0, s, 0);
    glColor3f(0, 0, 1);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, s);
    glEnd();
    // glClear ignores the viewport, so the depth of the whole picture goes; the arrowheads are
    // then not covered by the scene.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    struct TAxis {
        float Color[3];
        float End[3];
        float Angle, Turn[3];
        const GLubyte* Letter;
    };
    // The turns point the cylinder's own Z from the axis end back to the origin. As its radius
    // starts at 0, the tip sits on the end and the cone widens inwards: for s = 48 it is 12 long
    // and 2 in radius.
    const TAxis axes[] = {{{1, 0, 0}, {s, 0, 0}, 90, {0, -1, 0}, LetterX},
                          {{0, 1, 0}, {0, s, 0}, 90, {1, 0, 0}, LetterY},
                          {{0, 0, 1}, {0, 0, s}, 180, {1, 0, 0}, LetterZ}};
    GLUquadric* quadric = gluNewQuadric();
    for (const TAxis& axis : axes) {
        glColor3fv(axis.Color);
        glPushMatrix();
        glTranslatef(axis.End[0], axis.End[1], axis.End[2]);
        glRotatef(axis.Angle, axis.Turn[0], axis.Turn[1], axis.Turn[2]);
        // gluNewQuadric returns null when memory runs out; the letters are still drawn then.
        if (quadric != nullptr)
            gluCylinder(quadric, 0.0, s / 24.0, s / 4.0, 16, 1);
        glPopMatrix();
        // The raster position is lit like a vertex and fixes the letter's colour, so colour and
        // normal must be set before it.
        glNormal3f(0, 0, 1);
        glRasterPos3f(axis.End[0], axis.End[1], axis.End[2]);
        glBitmap(8, 12, 0, 2, 10, 0, axis.Letter);
    }
    if (quadric != nullptr)
        gluDeleteQuadric(quadric);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

// Draws background, scene and axes in that order and leaves the result in m_Image; the callers
// schedule the repaint. The quick form calls QuickDrawScene with 1, the full one DrawScene with 0,
// and a handler that is not set leaves the scene out.
void TSimpleOGLView::Render(bool quick)
{
    // A hidden widget hears of its new size only when shown.
    if (m_Renderer.GetSize() != size())
        m_Renderer.SetRect(0, 0, width(), height());
    if (!m_Renderer.MakeCurrent())
        return;
    DrawBackground();
    glViewport(0, 0, width(), height());
    // The bounds depend on the angles, which may have changed since the last render; the depth
    // range below is taken from them.
    ScanSceneBounds();
    const double depth = std::max(1000000.0, static_cast<double>(std::max(std::abs(m_Min[2]), std::abs(m_Max[2]))));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width(), 0, height(), -depth, depth);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The drawing handler must leave the matrix stack balanced, or the pop at the end restores the
    // wrong matrix.
    glPushMatrix();
    // PanY is measured down from the top edge, OpenGL's Y up from the bottom.
    glTranslatef(PanX, static_cast<float>(height()) - PanY, 0);
    glRotatef(RotationX, 1, 0, 0);
    glRotatef(RotationZ, 0, 0, 1);
    // glScalef would change the length of the normals too, and with it the brightness of the
    // lighting.
    glEnable(GL_NORMALIZE);
    glScalef(Scale, Scale, Scale);
    const TOnDraw& draw = quick ? QuickDrawScene : DrawScene;
    if (draw)
        draw(quick ? 1 : 0);
    if (m_SizeWorldAxles > 0.0f)
        DrawWorldAxes();
    glPopMatrix();
    glFinish();
    m_Image = m_Renderer.GetImage();
}

// Renders the full scene and also drops a selection rectangle that is still showing; QuickRender
// keeps it.
void TSimpleOGLView::Redraw()
{
    m_Rubber = false;
    Render(false);
    update();
}

void TSimpleOGLView::QuickRender()
{
    Render(true);
    update();
}

void TSimpleOGLView::SetSizeWorldAxles(float size)
{
    m_SizeWorldAxles = size;
    Redraw();
}

// Does not remember the old mode: a caller that wants to return must store m_PreviousMode first.
void TSimpleOGLView::SetMode(int mode)
{
    m_Mode = mode;
    setCursor(ModeCursor(mode));
}

void TSimpleOGLView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_Image.isNull() || !HasContext()) {
        // Without a picture the view shows the first background colour, unpacked with red in the
        // low byte: 0xFF0000 is blue.
        painter.fillRect(rect(), QColor(m_Background1 & 0xFF, (m_Background1 >> 8) & 0xFF, (m_Background1 >> 16) & 0xFF));
    } else {
        painter.drawImage(0, 0, m_Image);
    }
    if (!m_Rubber || m_Anchor == m_Last)
        return;
    // The rectangle and a cross through its centre, inverting what lies below.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setPen(Qt::black);
    // The drag may run in either direction, so the corners are put in order first.
    const QRect box = QRect(m_Anchor, m_Last).normalized();
    painter.drawRect(box);
    const QPoint centre((m_Anchor.x() + m_Last.x()) / 2, (m_Anchor.y() + m_Last.y()) / 2);
    painter.drawLine(centre.x() - 10, centre.y(), centre.x() + 10, centre.y());
    painter.drawLine(centre.x(), centre.y() - 10, centre.x(), centre.y() + 10);
}

void TSimpleOGLView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_Renderer.SetRect(0, 0, width(), height());
    if (m_Renderer.MakeCurrent()) {
        glViewport(0, 0, width(), height());
        // The new buffers are empty, so the scene is drawn again. Pan and scale stay as they were;
        // the view is not fitted anew.
        Redraw();
    }
}

// Records the camera at the press, so that Rotate can work from the total drag without adding up
// rounding from move to move.
void TSimpleOGLView::SaveCamera()
{
    m_SavedPanX = PanX;
    m_SavedPanY = PanY;
    m_SavedRotationX = RotationX;
    m_SavedRotationZ = RotationZ;
}

void TSimpleOGLView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const Qt::KeyboardModifiers keys = event->modifiers();
    switch (event->button()) {
    case Qt::LeftButton:
        SaveCamera();
        m_Anchor = m_Last = point;
        m_LeftDrag = true;
        setFocus();
        // Holds the mouse so that the release arrives even outside the widget; mouseReleaseEvent
        // lets go of it.
        grabMouse();
        if (m_Mode != 0)
            setCursor(ModeCursor(m_Mode));
        break;
    case Qt::RightButton: {
        SaveCamera();
        m_Anchor = m_Last = point;
        setFocus();
        const bool shift = keys.testFlag(Qt::ShiftModifier);
        const bool ctrl = keys.testFlag(Qt::ControlModifier);
        // A plain right press changes no mode and takes no grab; the menu opens on release.
        if (!shift && !ctrl)
            break;
        m_PreviousMode = m_Mode;
        // Shift with Ctrl scales, Shift alone pans and Ctrl alone rotates.
        SetMode(shift && ctrl ? 4 : shift ? 2 : 3);
        m_RightDrag = true;
        grabMouse();
        break;
    }
    case Qt::MiddleButton:
        m_Anchor = m_Last = point;
        m_PreviousMode = m_Mode;
        SetMode(2);
        setFocus();
        grabMouse();
        break;
    default:
        QWidget::mousePressEvent(event);
    }
}

// Turns the scene about the model point seen at the middle of the view. That point is taken from
// the saved camera, turned back into the model, turned again by the new angles, and the pan is
// then set so that it lands in the middle once more.
void TSimpleOGLView::Rotate(QPoint point)
{
    const int cx = width() / 2;
    const int cy = height() / 2;
    double p[3] = {(cx - m_SavedPanX) / Scale, (m_SavedPanY - cy) / Scale, 0.0};
    // Picks the depth at which the point lies in the model's plane Z = 0: after turning back by
    // the same angle, its Z comes out as 0.
    p[2] = p[1] * std::tan(m_SavedRotationX * DegreesToRadians);
    TurnBack(p, m_SavedRotationX, m_SavedRotationZ);
    // Two pixels make one degree, in whole degrees: a drag of 41 pixels turns by 20. The anchor
    // stays at the press, unlike in the pan and scale modes.
    RotationX = m_SavedRotationX + static_cast<float>((point.y() - m_Anchor.y()) / 2);
    RotationZ = m_SavedRotationZ + static_cast<float>((point.x() - m_Anchor.x()) / 2);
    Turn(p, RotationX, RotationZ);
    PanX = static_cast<float>(cx - p[0] * Scale);
    PanY = static_cast<float>(p[1] * Scale + cy);
    QuickRender();
}

void TSimpleOGLView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const Qt::MouseButtons buttons = event->buttons();
    const Qt::KeyboardModifiers keys = event->modifiers();
    // A rectangle starts after more than 5 pixels in both directions, so a small shake during a
    // click does not begin one.
    if (m_LeftDrag && (m_Mode == 0 || m_Mode == 5) && buttons.testFlag(Qt::LeftButton) &&
        std::abs(point.x() - m_Anchor.x()) > 5 && std::abs(point.y() - m_Anchor.y()) > 5) {
        if (AutoZoom) {
            m_PreviousMode = m_Mode;
            SetMode(1);
        } else {
            SetMode(6);
        }
        m_Rubber = true;
        update();
    }
    // The right button needs Shift, Ctrl or the middle button with it; alone it is kept for the
    // menu.
    const bool right = buttons.testFlag(Qt::RightButton) &&
                       (keys.testFlag(Qt::ShiftModifier) || keys.testFlag(Qt::ControlModifier) ||
                        buttons.testFlag(Qt::MiddleButton));
    if (buttons.testFlag(Qt::LeftButton) || right || buttons == Qt::MiddleButton) {
        switch (m_Mode) {
        case 2:
            // The pan is in pixels, so the movement is added without regard to the scale; the
            // anchor then moves along for the next step.
            PanX += static_cast<float>(point.x() - m_Anchor.x());
            PanY += static_cast<float>(point.y() - m_Anchor.y());
            m_Anchor = point;
            QuickRender();
            break;
        case 3:
            Rotate(point);
            break;
        case 4:
            // One event changes the scale by a tenth whatever the distance: down shrinks, up
            // enlarges. The pan is untouched, so the model's origin stays in place on the screen.
            if (point.y() > m_Anchor.y())
                Scale *= 0.9f;
            else if (point.y() < m_Anchor.y())
                Scale *= 1.1f;
            m_Anchor = point;
            QuickRender();
            break;
        case 1:
        case 6:
            m_Rubber = true;
            update();
            break;
        default:
            break;
        }
    }
    m_Last = point;
}

void TSimpleOGLView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    switch (event->button()) {
    case Qt::LeftButton:
        m_LeftDrag = false;
        if (m_Mode != 0) {
            // Kept because SetMode below replaces m_Mode before the zoom is decided.
            const int mode = m_Mode;
            if (mode == 1)
                m_Rubber = false;
            if (AutoZoom)
                SetMode(m_PreviousMode);
            // Rectangles under 21 pixels either way do not zoom; the view is still redrawn, which
            // replaces the quick picture by the full one.
            if (mode == 1 && std::abs(m_Last.x() - m_Anchor.x()) >= 21 && std::abs(m_Last.y() - m_Anchor.y()) >= 21)
                ZoomToRect(m_Anchor, point);
            Redraw();
        }
        releaseMouse();
        break;
    case Qt::RightButton:
        if ((event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) && m_RightDrag) {
            EndRightDrag();
        } else if (PopupMenu != nullptr) {
            PopupMenu->popup(mapToGlobal(point));
        }
        break;
    case Qt::MiddleButton:
        if (m_Mode != 0) {
            SetMode(m_PreviousMode);
            Redraw();
        }
        releaseMouse();
        break;
    default:
        QWidget::mouseReleaseEvent(event);
    }
}

void TSimpleOGLView::EndRightDrag()
{
    m_RightDrag = false;
    SetMode(m_PreviousMode);
    Redraw();
    releaseMouse();
}

void TSimpleOGLView::keyReleaseEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Letting go of Shift or Ctrl, or releasing Esc, ends the drag while the button is still down.
    // Clearing m_RightDrag keeps the later button release from ending it again.
    if (m_RightDrag && (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Escape))
        EndRightDrag();
    QWidget::keyReleaseEvent(event);
}

// Scales by a tenth about the pointer, so the spot under it stays put. From scale 2 to 2.2 with
// the pointer at 300 and PanX at 100, the new PanX is 300 - 200 * 1.1 = 80.
void TSimpleOGLView::wheelEvent(QWheelEvent* event)
{
    const QPointF point = event->position();
    const double s = Scale;
    const double changed = s + s * (event->angleDelta().y() >= 0 ? 0.1 : -0.1);
    PanX = static_cast<float>(point.x() - (point.x() - PanX) * changed / s);
    PanY = static_cast<float>(point.y() + (PanY - point.y()) * changed / s);
    Scale = static_cast<float>(changed);
    Redraw();
    event->accept();
}

void DrawAngledText(QPainter& dc, int x, int y, const std::string& text, int escapement)
{
    // Escapement turns against the clock on the screen, where y grows down.
    dc.save();
    dc.translate(x, y);
    // The angle is in tenths of a degree and QPainter turns clockwise for positive values, so 900
    // becomes -90 and the text runs upwards.
    dc.rotate(-escapement / 10.0);
    // drawText places the baseline; adding the ascent makes (x, y) the top left corner of the
    // text.
    dc.drawText(QPoint(0, dc.fontMetrics().ascent()), ToQString(text));
    dc.restore();
}
