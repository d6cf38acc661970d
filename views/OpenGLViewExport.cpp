// The picture handed out: the clipboard (as it is or re-rendered larger),
// numbered BMP files of the picture, the frames or the steps, and the steps
// played on screen. Long loops pump the events themselves.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <new>

#include "OpenGLView.h"
#include "PathNames.h"
#include "TextTools.h"
#include "ViewDialogs.h"
#include "ViewGL.h"
#include "ViewHost.h"

namespace {

// Hands out the rendered picture through the clipboard or as numbered BMP files, and plays result
// steps on the screen. A plain copy takes Picture as it stands; a scaled one enlarges the view for
// a moment, renders, and puts everything back. The step loops call PrepareLoopCamera, set
// LoopRunning, and then take turns between ShowStep and PumpEvents. When PumpEvents answers Gone,
// the loop must leave without touching a member. File and step numbers count from 1, frame indexes
// and the argument of ShowStep from 0.
constexpr float DefaultDepth = 1000000.0f;
// The toolkit's images hold less than 2 GiB.
constexpr double MaxImageBytes = 2147483647.0;

QClipboard* Clipboard()
{
    // Qt's clipboard needs a GUI application; with a console one or none at all the cast gives
    // null, and the callers then copy nothing.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr ? QGuiApplication::clipboard()
                                                                                   : nullptr;
}

std::string NumberedName(const std::string& base, int number)
{
    std::string name;
    // The base "shot" with number 3 gives "shot(3).bmp".
    FormatToString(name, "%s(%d).bmp", base.c_str(), number);
    return name;
}

} // namespace

float TOpenGLView::SceneDepth() const
{
    // Uses the bounds as they stand, so they have to be computed before; the default applies until
    // a bound lies farther out.
    return std::max({DefaultDepth, std::fabs(BoundsMin.z), std::fabs(BoundsMax.z)});
}

void TOpenGLView::PrepareLoopCamera()
{
    ComputeBounds();
    const float depth = SceneDepth();
    // One unit is one pixel here, the measure in which FitToBounds sets the camera's position and
    // scale.
    Camera.SetOrtho(0, float(Width), 0, float(Height), -depth, depth);
    Camera.Apply();
    // The camera's scale also stretches the normals, and without this the lighting would change
    // with the zoom.
    glEnable(GL_NORMALIZE);
}

void TOpenGLView::RestoreCursor()
{
    if (Host == nullptr)
        return;
    // Setting the same tool again puts back its own cursor; without a tool the arrow is enough.
    if (MouseMode >= 1 && MouseMode <= 4)
        SetMouseMode(MouseMode);
    else
        Host->SetCursor(CursorArrow);
}

TOpenGLView::TPump TOpenGLView::PumpEvents(const char* question)
{
    // An event may destroy the view while it is handled. This local copy keeps the flag itself
    // alive, so it can be read afterwards without using the object.
    const std::shared_ptr<bool> alive = Alive;
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
    if (!*alive)
        return TPump::Gone;
    if (!StopRequested)
        return TPump::Continue;
    // Cleared before the question, so one request asks once and a refusal lets the loop go on. A
    // null question stops without asking.
    StopRequested = false;
    if (question == nullptr || (Host != nullptr && Host->AskYesNo(question)))
        return TPump::Stop;
    return TPump::Continue;
}

void TOpenGLView::CopyPicture()
{
    QClipboard* clipboard = Clipboard();
    if (clipboard == nullptr || Picture.Bits() == nullptr || Host == nullptr)
        return;
    Host->SetCursor(CursorWait);
    const QImage image(reinterpret_cast<const uchar*>(Picture.Bits()), Picture.GetWidth(), Picture.GetHeight(),
                       Picture.GetWidth() * 4, QImage::Format_RGB32);
    // The QImage borrows Picture's memory; copy() gives the clipboard pixels of its own, which
    // later drawing cannot change.
    clipboard->setImage(image.copy());
    RestoreCursor();
}

void TOpenGLView::CopyPictureScaled(float factor)
{
    QClipboard* clipboard = Clipboard();
    if (clipboard == nullptr || Host == nullptr || !MakeCurrent())
        return;
    const float depth = SceneDepth();
    const int oldWidth = Width, oldHeight = Height;
    // The sizes are cut to whole pixels: 333 at a factor of 1.5 gives 499.
    const int width = int(float(Width) * factor), height = int(float(Height) * factor);
    // A size the GL cannot draw or the memory cannot hold is found out before
    // anything changes, and the clipboard keeps what it had.
    GLint maxRender = 0, maxViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRender);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    // The byte count is taken in double because int would overflow: 30000 by 30000 needs 3.6
    // billion bytes and is refused.
    const bool fits = width >= 1 && height >= 1 && width <= maxRender && height <= maxRender &&
                      width <= maxViewport[0] && height <= maxViewport[1] &&
                      double(width) * double(height) * 4.0 <= MaxImageBytes;
    auto sayTooLarge = [&] {
        std::string text;
        FormatToString(text, "Изображение %d x %d слишком велико: оно не скопировано", width, height);
        Host->ShowMessage(text.c_str());
    };
    if (!fits) {
        sayTooLarge();
        return;
    }
    Host->SetCursor(CursorWait);
    const CVector3D position = Camera.Position;
    const float scale = Camera.Scale;
    auto restoreCamera = [&] {
        Width = oldWidth;
        Height = oldHeight;
        Camera.Position = position;
        Camera.Scale = scale;
        glViewport(0, 0, Width, Height);
        Camera.SetOrtho(0, float(Width), 0, float(Height), -depth, depth);
        Camera.Apply();
    };
    auto restorePicture = [&] {
        Picture.Create(oldWidth, oldHeight);
        RenderScene();
        RestoreCursor();
    };
    bool made = false;
    // A null result and a failed allocation are treated alike. The view's size and camera have not
    // changed yet, so restorePicture can draw the old picture again.
    try {
        made = Picture.Create(width, height) != nullptr;
    } catch (const std::bad_alloc&) {
        made = false;
    }
    if (!made) {
        restorePicture();
        sayTooLarge();
        return;
    }
    Width = width;
    Height = height;
    // The position is in pixels and must grow with the scale. At a factor of 2 a point at 100 + 3
    // * 10 = 130 moves to 200 + 3 * 20 = 260, the same place in the larger picture.
    Camera.Position.x *= factor;
    Camera.Position.y *= factor;
    Camera.Scale *= factor;
    MakeCurrent();
    glViewport(0, 0, width, height);
    Camera.SetOrtho(0, float(width), 0, float(height), -depth, depth);
    Camera.Apply();
    ClearBackground();
    DrawScene();
    glFinish();
    Picture.ReadBack();
    // The large image has been read back by now, and the overlays below need the old Width and
    // Height again.
    restoreCamera();
    {
        // The painter draws straight into Picture's memory and has to end before the copy;
        // restorePicture must wait until after it, since it creates Picture anew.
        QImage image(reinterpret_cast<uchar*>(Picture.Bits()), width, height, width * 4, QImage::Format_RGB32);
        {
            // The overlays are laid out for the old size and grow with the picture.
            QPainter painter(&image);
            painter.scale(factor, factor);
            DrawOverlays(&painter);
        }
        clipboard->setImage(image.copy());
    }
    restorePicture();
}

bool TOpenGLView::SavePictureFile(const TOffscreenBitmap& bitmap, const std::string& name, bool sayFailure)
{
    if (bitmap.SaveToFile(bitmap.GetWidth(), bitmap.GetHeight(), name))
        return true;
    if (sayFailure && Host != nullptr) {
        std::string text;
        FormatToString(text, "Не удалось записать файл %s", name.c_str());
        Host->ShowMessage(text.c_str());
    }
    return false;
}

// Frames 1 to n, then n - 1 down to 2: the back-and-forth cycle once.
bool TOpenGLView::SaveFrameSeries(const std::string& baseName, bool sayFailure)
{
    const int n = std::min(FrameCount, 10);
    // With n = 4 the numbers 1 to 6 take frames 0, 1, 2, 3, 2, 1. The other branch matters for a
    // single frame, where 2 * n - 2 would write nothing.
    for (int number = 1; n > 0 && number <= (n >= 3 ? 2 * n - 2 : n); ++number) {
        const int frame = number <= n ? number - 1 : 2 * n - 1 - number;
        // The first failure ends the series; files written before it stay.
        if (!SavePictureFile(Frames[frame], NumberedName(baseName, number), sayFailure))
            return false;
    }
    return true;
}

bool TOpenGLView::SaveBitmapFiles(const std::string& fileName)
{
    char base[4096];
    // The extension goes first so that the number comes before it: "a.bmp" is saved as "a(1).bmp".
    CopyWithoutExtension(fileName.c_str(), base);
    if (!Animating)
        return SavePictureFile(Picture, NumberedName(base, 1), true);
    return SaveFrameSeries(base, true);
}

bool TOpenGLView::SaveFrameFiles(const std::string& baseName)
{
    return SaveFrameSeries(baseName, false);
}

bool TOpenGLView::SaveStepFrames(const std::string& baseName, int first, int last, int step)
{
    if (!MakeCurrent())
        return false;
    step = std::max(step, 1); // a step below 1 would never end
    PrepareLoopCamera();
    LoopRunning = true;
    bool ok = true;
    // Both ends are included and the file carries the step's own number: 2 to 6 by 2 writes files
    // 2, 4 and 6 from ShowStep(1), (3) and (5).
    for (int n = first; n <= last; n += step) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ShowStep(n - 1);
        if (!SavePictureFile(Picture, NumberedName(baseName, n), true)) {
            ok = false;
            break;
        }
        const TPump pump = PumpEvents("Остановить запись кадров??");
        if (pump == TPump::Gone)
            return false;
        // A stop on request leaves ok true, so the caller sees success for the files written so
        // far.
        if (pump == TPump::Stop)
            break;
    }
    LoopRunning = false;
    return ok;
}

bool TOpenGLView::PlaySteps(int first, int last, int step)
{
    if (!MakeCurrent())
        return false;
    step = std::max(step, 1);
    if (Host != nullptr)
        Host->SetCursor(CursorWait);
    PrepareLoopCamera();
    LoopRunning = true;
    // From first - 1, as the frame and video series read the same 1-based range.
    for (int o = first - 1; o < last; o += step) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ShowStep(o);
        // Nothing is being written that a stop could cut short, so no question is asked.
        const TPump pump = PumpEvents(nullptr);
        if (pump == TPump::Gone)
            return false;
        if (pump == TPump::Stop)
            break;
    }
    LoopRunning = false;
    RestoreCursor();
    return true;
}

void TOpenGLView::CopyPictureExecute()
{
    const auto& ask = GetViewDialogs().AskImageScale;
    float factor = 1.0f;
    if (!ask || !ask(Width, Height, factor))
        return;
    // At a factor of exactly 1 the finished picture is copied without rendering again.
    if (factor != 1.0f)
        CopyPictureScaled(factor);
    else
        CopyPicture();
}

void TOpenGLView::SaveToBmpExecute()
{
    std::string name;
    const auto& ask = GetViewDialogs().SaveFileName;
    if (!ask || !ask("Сохранить BMP-файл", "BMP-файл (*.bmp)", "bmp", name))
        return;
    if (Host != nullptr)
        Host->SetCursor(CursorWait);
    // The result can be ignored, because SaveBitmapFiles asks for failures to be shown to the
    // user.
    SaveBitmapFiles(name);
    RestoreCursor();
}
