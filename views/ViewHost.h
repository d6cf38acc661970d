#pragma once
// What a view asks of the window that hosts it: its GL context, showing the
// finished picture, the cursor, focus and capture, timer 1 and the popup
// menu. The Qt widget implements it; tests use an offscreen host.
#include <cstdint>

class TViewHost {
public:
    virtual ~TViewHost() = default;
    // Makes the host's compatibility-profile context; false when none can be made.
    virtual bool CreateContext() = 0;
    // Makes that context current; false when there is none.
    virtual bool MakeCurrent() = 0;
    // The picture, top row first, 4 bytes a pixel (blue, green, red, alpha).
    virtual void ShowPicture(const uint32_t* pixels, int width, int height) = 0;
    virtual void SetCursor(int resource) = 0;
    virtual void SetFocus() = 0;
    virtual bool HasFocus() const = 0;
    virtual void SetCapture() = 0;
    virtual void ReleaseCapture() = 0;
    virtual void StartTimer(int id, int milliseconds) = 0;
    virtual void KillTimer(int id) = 0;
    // Shows the view's context menu at a client point (y from the top);
    // false when the view has none.
    virtual bool ShowPopup(int x, int y) = 0;
    // A message box of the application (the failed context is said once).
    virtual void ShowMessage(const char* text) = 0;
    // A question with Yes and No and the question icon, no caption; true for Yes.
    virtual bool AskYesNo(const char* text) = 0;
    // The system's error sound.
    virtual void Beep() = 0;
    // The screen position of a client point (y from the top); false when the
    // host lies on no screen.
    virtual bool ClientToScreen(int& x, int& y) const
    {
        (void)x;
        (void)y;
        return false;
    }
    // The hosted view is going: the host must not reach it again.
    virtual void ForgetView() {}
};
