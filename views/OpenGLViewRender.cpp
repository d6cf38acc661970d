// Context, picture, render cycle, background and size changes.
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "DrawnLegend.h"
#include "OpenGLView.h"
#include "Colors.h"
#include "DefaultLighting.h"
#include "SceneBatches.h"
#include "ViewGL.h"
#include "ViewHost.h"

namespace {

// Half the depth range of the first projection, used until ResizeView puts in the depth of the
// scene.
constexpr float DefaultDepth = 1000000.0f;
// Shared by all views, so the failure is reported once per run and not for each window.
bool ContextFailureSaid = false;

} // namespace

bool TOpenGLView::CreateContext()
{
    return Host != nullptr && Host->CreateContext() && Host->MakeCurrent();
}

// True means that the context is ready and current and Picture is the drawing target, so a caller
// may issue GL calls at once. It stays false until InitContext has gone through, and turns false
// again when ResizeView cannot make a picture.
bool TOpenGLView::MakeCurrent()
{
    if (!ContextReady || Host == nullptr || !Host->MakeCurrent())
        return false;
    return Picture.Select();
}

// ExtendedGL would draw straight into the window; the toolkit's GL window is
// off-screen anyway, so both values draw through the picture.
void TOpenGLView::InitContext()
{
    if (Host == nullptr)
        return;
    // Set even if the context then fails: it says that the window exists. Drawing is held back by
    // ContextReady, which MakeCurrent checks.
    WindowReady = true;
    // Buffers of an earlier context went with it.
    if (SceneBatches != nullptr)
        SceneBatches->Forget();
    if (!CreateContext()) {
        if (!ContextFailureSaid) {
            ContextFailureSaid = true;
            Host->ShowMessage("Не удалось создать контекст OpenGL с профилем совместимости");
        }
        return;
    }
    if (Picture.Create(Width, Height) == nullptr)
        return;
    ContextReady = true;
    Picture.Select();
    glViewport(0, 0, Width, Height);
    Camera.SetOrtho(0, float(Width), 0, float(Height), -DefaultDepth, DefaultDepth);
    glClearColor(1, 1, 1, 1);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    // Filled faces are pushed slightly back in depth, so that lines drawn on the same surface are
    // not broken up by it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
    SetDefaultLighting();
    UpdateResultCaption();
    // Brings normals back to unit length after scaling; otherwise the lighting would change with
    // the zoom.
    glEnable(GL_NORMALIZE);
}

void TOpenGLView::SetDefaultLighting()
{
    ::SetDefaultLighting();
}

void TOpenGLView::ClearBackground()
{
    const CVector3D top = ColorToVector(TopColor);
    glClearColor(top.x, top.y, top.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!GradientFlag || TopColor == BottomColor)
        return;
    CGLAttribScope attributes(GL_CURRENT_BIT | GL_POLYGON_BIT | GL_POLYGON_STIPPLE_BIT | GL_PIXEL_MODE_BIT |
                              GL_LIGHTING_BIT | GL_DEPTH_BUFFER_BIT | GL_ACCUM_BUFFER_BIT | GL_VIEWPORT_BIT |
                              GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    // With the test off the depth buffer is not written either, so the background stays behind
    // whatever is drawn next.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_SMOOTH);
    // Only the model view is reset. The projection stays, which lets the corners be given in view
    // pixels from the lower left.
    CGLMatrixScope modelView(GL_MODELVIEW);
    glLoadIdentity();
    const CVector3D bottom = ColorToVector(BottomColor);
    const float w = float(Width), h = float(Height);
    const float vertices[] = {0, 0, w, 0, w, h, 0, h};
    // The first two vertices are the lower corners, the last two the upper ones; smooth shading
    // blends between them.
    const float colors[] = {bottom.x, bottom.y, bottom.z, bottom.x, bottom.y, bottom.z,
                            top.x,    top.y,    top.z,    top.x,    top.y,    top.z};
    // The array pointers refer to local arrays, so the client state has to be put back before the
    // method returns.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glColorPointer(3, GL_FLOAT, 0, colors);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glPopClientAttrib();
}

// Draws into Picture, reads the pixels back, paints the overlays over them in memory and then
// copies the result to the window. During an animation it does nothing, since Redraw takes the
// frames' own way.
void TOpenGLView::RenderScene()
{
    if (!WindowReady || !MakeCurrent() || Animating)
        return;
    Camera.Apply();
    ClearBackground();
    DrawScene();
    glFinish();
    Picture.ReadBack();
    {
        // The image uses Picture's pixels without copying them; the block ends the painter before
        // they are blitted.
        QImage image(reinterpret_cast<uchar*>(Picture.Bits()), Width, Height, Width * 4, QImage::Format_RGB32);
        QPainter painter(&image);
        // Dropped before the overlays are drawn, so that no entry from the previous picture
        // remains.
        DrawnLegends().erase(this);
        DrawOverlays(&painter);
    }
    BlitToWindow();
}

// The same path as RenderScene with the quick scene and overlays, but it does not stop for an
// animation and leaves the DrawnLegends entry alone.
void TOpenGLView::RenderQuick()
{
    if (!WindowReady || !MakeCurrent())
        return;
    Camera.Apply();
    ClearBackground();
    QuickDrawScene();
    glFinish();
    Picture.ReadBack();
    {
        QImage image(reinterpret_cast<uchar*>(Picture.Bits()), Width, Height, Width * 4, QImage::Format_RGB32);
        QPainter painter(&image);
        DrawQuickOverlays(&painter);
    }
    BlitToWindow();
}

bool TOpenGLView::ResizeView(int width, int height)
{
    // Never 0, because the printing scales divide by Width and Height.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Asked first, while the camera and the old size are still untouched.
    const bool keepFitted = CameraAsFitted() && (width != Width || height != Height);
    const bool current = MakeCurrent();
    if (current)
        glViewport(0, 0, width, height);
    if (keepFitted)
        ResetBounds();
    ComputeBounds();
    const float depth = SceneDepth();
    Camera.SetOrtho(0, float(width), 0, float(height), -depth, depth);
    // The projection counts y from the bottom, so the camera moves with the change in height to
    // keep the distance from the top: growing from 600 to 700 adds 100. This needs the old Height,
    // so it precedes the assignment.
    Camera.Position.y += float(height - Height);
    Width = width;
    Height = height;
    // Fitting comes after the new size is stored. Before the window is ready the request stays set
    // for a later resize.
    if ((RefitWhenSized || keepFitted) && WindowReady) {
        RefitWhenSized = false;
        FitToBounds();
    }
    if (current && Picture.Create(width, height) == nullptr)
        ContextReady = false;
    Redraw();
    return true;
}

// While an animation is on, the timer stops until the frames are prepared; then it starts again,
// or a paused animation shows its current frame. Otherwise the scene is rendered anew.
void TOpenGLView::Redraw()
{
    if (Animating) {
        if (Host != nullptr)
            Host->KillTimer(1);
        PrepareAnimationFrames();
        if (AnimationPaused) {
            // The current frame drawn again and shown as it stands.
            const int frame = CurrentFrame;
            // The index is checked before Frames is touched; outside 0 to 10 nothing is shown.
            const bool selected = frame >= 0 && frame <= 10 && Frames[frame].Select();
            DrawAnimationFrame(frame);
            if (selected) {
                Picture.Select();
                if (Host != nullptr && Frames[frame].Bits() != nullptr)
                    Host->ShowPicture(Frames[frame].Bits(), Frames[frame].GetWidth(), Frames[frame].GetHeight());
            }
        } else if (Host != nullptr) {
            Host->StartTimer(1, AnimationInterval());
        }
        return;
    }
    RenderScene();
    BlitToWindow();
}

// This setter and the two below only store the value; it becomes visible at the next Redraw.
void TOpenGLView::SetGradient(bool flag)
{
    if (GradientFlag != flag)
        GradientFlag = flag;
}

void TOpenGLView::SetBottomColor(uint32_t color)
{
    if (BottomColor != color)
        BottomColor = color;
}

void TOpenGLView::SetTopColor(uint32_t color)
{
    if (TopColor != color)
        TopColor = color;
}

// Each call needs its EndWindowDrawing, or the matrix stack keeps growing and the identity matrix
// stays in force.
void TOpenGLView::BeginWindowDrawing()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void TOpenGLView::EndWindowDrawing()
{
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
