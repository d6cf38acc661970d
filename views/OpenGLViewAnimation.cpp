// Animation of prepared frames on timer 1, and the videos of the frames and
// of result steps.
#include <algorithm>
#include <vector>

#include "AviWriter.h"
#include "Cp1251.h"
#include "OpenGLView.h"
#include "ProgramSettings.h"
#include "TextError.h"
#include "ViewGL.h"
#include "ViewHost.h"

// Fills a small set of offscreen frames, plays them back and forth on host timer 1, and writes
// either those frames or a range of result steps to a video. AllocateFrames and
// PrepareAnimationFrames fill Frames, and FrameCount tells the tick and the video writer how many
// of them count. Starting and stopping go through SetAnimating, which sets the playback state
// before it redraws. The step video uses no frames: it shows each step in Picture and pumps events
// between steps.
int TOpenGLView::AnimationInterval() const
{
    // The inner limit avoids a division by zero while no frames exist, the outer one an interval
    // of 0: a period of 1000 with 8 frames gives 125, a period of 5 with 10 frames gives 1.
    return std::max(1, AnimationPeriod / std::max(1, FrameCount));
}

void TOpenGLView::FreeFrames()
{
    // The bitmaps need the GL context to be freed, but the count drops to zero in any case, so
    // AnimationTick shows nothing afterwards.
    if (MakeCurrent())
        for (int i = 10; i >= 0; --i)
            Frames[i].Free();
    FrameCount = 0;
}

void TOpenGLView::AllocateFrames(int n)
{
    // The count is checked before anything is freed, so a refused one leaves the present frames as
    // they are.
    if (n > 10 || n < 0)
        ThrowText("Что-то не то");
    // All slots are freed, not just the first n, so a smaller new set leaves no old pictures
    // behind it.
    for (int i = 10; i >= 0; --i)
        Frames[i].Free();
    FrameCount = n;
    for (int i = 0; i < n; ++i)
        Frames[i].Create(Width, Height);
}

void TOpenGLView::SetAnimating(bool on)
{
    if (on == Animating)
        return;
    if (on) {
        // Set before the Redraw below, so each run starts unpaused at frame 0 going up, whatever
        // the last run left.
        AnimationPaused = false;
        AnimationForward = true;
        CurrentFrame = 0;
        Animating = true;
    } else {
        if (Host != nullptr)
            Host->KillTimer(1);
        FreeFrames();
        Animating = false;
    }
    try {
        Redraw();
    } catch (const CTextError& error) {
        // Too many frames asked: said here, and the view draws as before.
        if (Host != nullptr)
            Host->KillTimer(1);
        FreeFrames();
        Animating = false;
        // Drawing goes back to Picture before the second Redraw, which is outside the try: an
        // error from it reaches the caller.
        Picture.Select();
        if (Host != nullptr)
            Host->ShowMessage(error.what());
        Redraw();
    }
}

void TOpenGLView::SetPaused(bool paused)
{
    // Kept even when nothing is animated, though SetAnimating(true) clears it again.
    AnimationPaused = paused;
    if (!Animating || Host == nullptr)
        return;
    if (paused)
        Host->KillTimer(1);
    else
        Host->StartTimer(1, AnimationInterval());
}

void TOpenGLView::SetAnimationPeriod(int milliseconds)
{
    AnimationPeriod = milliseconds;
    // A paused animation has no timer to restart; it takes the new period when SetPaused(false)
    // starts one.
    if (Animating && !AnimationPaused && Host != nullptr) {
        Host->KillTimer(1);
        Host->StartTimer(1, AnimationInterval());
    }
}

void TOpenGLView::PrepareAnimationFrames()
{
    if (!MakeCurrent())
        return;
    if (Host != nullptr)
        Host->SetCursor(CursorWait);
    glViewport(0, 0, Width, Height);
    PrepareLoopCamera();
    // Fewer than two frames would divide the period by nothing and the swing by zero.
    AllocateFrames(std::max(2, FramesCount));
    for (int i = 0; i < FrameCount; ++i)
        if (Frames[i].Select())
            DrawAnimationFrame(i);
    // Each Select above made a frame the drawing target, so Picture has to be chosen again for
    // normal drawing.
    Picture.Select();
    RestoreCursor();
}

void TOpenGLView::ShowFrame(int frame)
{
    DrawAxesTriad();
    glFinish();
    // An index outside the array, such as -1, reads the image back into Picture.
    TOffscreenBitmap& target = frame >= 0 && frame <= 10 ? Frames[frame] : Picture;
    target.ReadBack();
}

void TOpenGLView::AnimationTick()
{
    // With three frames the order shown is 0, 1, 2, 2, 1, 0, 1: the top frame is shown twice at
    // the turn, frame 0 once.
    const int c = CurrentFrame;
    if (c >= 0 && c < FrameCount && Host != nullptr && Frames[c].Bits() != nullptr)
        Host->ShowPicture(Frames[c].Bits(), Frames[c].GetWidth(), Frames[c].GetHeight());
    if (AnimationForward) {
        CurrentFrame = c + 1;
        if (CurrentFrame >= FrameCount) {
            CurrentFrame = FrameCount - 1;
            AnimationForward = false;
        }
    } else {
        CurrentFrame = c - 1;
        if (c <= 0) {
            CurrentFrame = 1;
            AnimationForward = true;
        }
    }
}

// The triad drawn in GL over a picture whose image already carries the
// overlays: only the pixels it changes are taken into the image.
void TOpenGLView::DrawTriadOverPicture()
{
    // The square is cut to the view, which keeps both the GL reads and the image indexes below in
    // range.
    const int size = std::min({2 * TriadSize, Width, Height});
    if (size <= 0 || Picture.Bits() == nullptr)
        return;
    std::vector<uint32_t> before(size_t(size) * size), after(before.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size, size, GL_BGRA, GL_UNSIGNED_BYTE, before.data());
    DrawAxesTriad();
    glFinish();
    glReadPixels(0, 0, size, size, GL_BGRA, GL_UNSIGNED_BYTE, after.data());
    uint32_t* image = Picture.Bits();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t i = size_t(y) * size + size_t(x);
            // GL rows run from the bottom and image rows from the top: with a height of 600, GL
            // row 0 goes to image row 599.
            if (after[i] != before[i])
                image[size_t(Height - 1 - y) * size_t(Width) + size_t(x)] = after[i];
        }
}

bool TOpenGLView::SaveFramesToAVI(const std::string& fileName)
{
    const int n = std::min(FrameCount, 10);
    if (n <= 0 || !Frames[0].IsCreated())
        ThrowText("Нет кадров анимации для видеоролика");
    CAviWriter writer;
    if (!writer.Create(Cp1251ToUtf8(fileName), Frames[0].GetWidth(), Frames[0].GetHeight(), 15, 1))
        ThrowText("Не удалось создать файл!");
    // Frames 0 to n - 1 and back down to 1: the swing once.
    for (int sample = 0; n >= 2 && sample <= 2 * n - 3; ++sample) {
        // With n = 4 the samples 0 to 5 take frames 0, 1, 2, 3, 2, 1, so a looped video does not
        // show frame 0 twice in a row.
        const int frame = sample < n ? sample : 2 * n - 2 - sample;
        const TOffscreenBitmap& bitmap = Frames[frame];
        if (bitmap.Bits() == nullptr || bitmap.GetWidth() != Frames[0].GetWidth() ||
            bitmap.GetHeight() != Frames[0].GetHeight() || !writer.WriteFrame(uint32_t(sample), bitmap.Bits()))
            ThrowText("Ошибка записи потока!");
    }
    if (!writer.Close())
        ThrowText("Ошибка записи потока!");
    return true;
}

bool TOpenGLView::RecordStepsToAVI(const std::string& fileName, int first, int last, int step)
{
    CAviWriter writer;
    // The context is tried first, so no file is created when there is nothing to draw with.
    if (!MakeCurrent() || !writer.Create(Cp1251ToUtf8(fileName), Width, Height, 100, 1)) {
        if (Host != nullptr)
            Host->Beep();
        return false;
    }
    step = std::max(step, 1); // a step below 1 would never end
    Recording = true;
    PrepareStepRecording(first, last, step);
    if (Host != nullptr)
        Host->SetCursor(CursorWait);
    PrepareLoopCamera();
    LoopRunning = true;
    bool written = true;
    // Each step a tenth of a second after the one before on the time line.
    for (int o = first - 1; o < last; o += step) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ShowStep(o);
        DrawTriadOverPicture();
        // A negative o is refused before it is cast to an unsigned time.
        if (o < 0 || Picture.GetWidth() != Width || Picture.GetHeight() != Height ||
            !writer.WriteFrame(uint32_t(10 * o), Picture.Bits())) {
            written = false;
            break;
        }
        const TPump pump = PumpEvents("Остановить запись видеоролика?");
        // The view no longer exists here, so not even LoopRunning may be reset.
        if (pump == TPump::Gone)
            return false;
        // Stopping on request is no failure: the shorter video is closed and reported as written.
        if (pump == TPump::Stop)
            break;
    }
    LoopRunning = false;
    // Close stands first so that it runs even after a failed frame; the other order would skip it.
    written = writer.Close() && written;
    RestoreCursor();
    Recording = false;
    return written;
}
