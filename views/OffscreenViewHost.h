#pragma once
// A host without a window: an EGL surfaceless context, the last picture shown
// kept as an image, and what the view asked of its window recorded. Tests and
// benchmarks render through it.
#include <cstdint>
#include <string>
#include <vector>

#include "EglContext.h"
#include "ViewHost.h"

class TOffscreenViewHost : public TViewHost {
public:
    bool CreateContext() override;
    bool MakeCurrent() override;
    void ShowPicture(const uint32_t* pixels, int width, int height) override;
    void SetCursor(int resource) override { Cursor = resource; }
    void SetFocus() override { Focused = true; }
    bool HasFocus() const override { return Focused; }
    void SetCapture() override { Captured = true; }
    void ReleaseCapture() override { Captured = false; }
    void StartTimer(int id, int milliseconds) override
    {
        TimerId = id;
        TimerInterval = milliseconds;
    }
    void KillTimer(int id) override
    {
        if (TimerId == id)
            TimerId = 0;
    }
    bool ShowPopup(int x, int y) override
    {
        Popups.push_back({x, y});
        return HasPopup;
    }
    void ShowMessage(const char* text) override { Messages.push_back(text); }
    bool AskYesNo(const char* text) override
    {
        Questions.push_back(text);
        return Answer;
    }
    void Beep() override { ++Beeps; }
    // As though the client area's corner lay at Origin on the screen.
    bool ClientToScreen(int& x, int& y) const override
    {
        x += Origin.x;
        y += Origin.y;
        return true;
    }

    // Packed 0x00RRGGBB of the shown picture, y from the top.
    uint32_t ShownPixel(int x, int y) const;

    bool RefuseContext = false; // stands for a driver without the profile
    bool HasPopup = true;
    std::vector<uint32_t> Shown;
    int ShownWidth = 0;
    int ShownHeight = 0;
    int ShowCount = 0;
    int Cursor = 0;
    bool Focused = false;
    bool Captured = false;
    int TimerId = 0;
    int TimerInterval = 0;
    struct TPoint {
        int x, y;
    };
    std::vector<TPoint> Popups;
    std::vector<std::string> Messages;
    std::vector<std::string> Questions;
    bool Answer = false; // the answer to every question
    int Beeps = 0;
    TPoint Origin{0, 0};

private:
    CEglContext Context;
};
