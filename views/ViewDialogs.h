#pragma once
// The dialogs the view base opens: the printer setup and the one-value scale
// dialog. The window layer installs them; without it both are cancelled.
#include <functional>
#include <string>
#include <vector>

// The animation dialog's fields, in and out.
struct TAnimationChoice {
    int First = 1;
    int Last = 1;
    int Step = 1;
    int Delay = 100; // ms a frame
    int Count = 1;
    bool RangeOverSteps = false;
    bool ScaleOverSteps = false;
};

struct TViewDialogs {
    std::function<void()> PrinterSetup;
    // Shows the value; true and the entered value on OK.
    std::function<bool(float& value)> AskValue;
    // The same dialog under its own caption with its own list of values.
    std::function<bool(const char* caption, const std::vector<std::string>& values, float& value)> AskValueFrom;
    // The same dialog in angle mode ("Угол"): any number, in degrees.
    std::function<bool(float& degrees)> AskAngle;
    // A save dialog of title, filter and default extension; true and the name on OK.
    std::function<bool(const char* title, const char* filter, const char* extension, std::string& name)> SaveFileName;
    // An open dialog of filter and default extension, starting at the name; true and the name on OK.
    std::function<bool(const char* filter, const char* extension, std::string& name)> OpenFileName;
    // A list titled so with one line selected; the chosen line, -1 on Cancel.
    std::function<int(const char* title, const std::vector<std::string>& lines, int selected)> ChooseLine;
    // A question with Yes and No; true for Yes.
    std::function<bool(const char* text)> AskYesNo;
    // The information dialog with its text.
    std::function<void(const char* text)> ShowInfo;
    // A tray message.
    std::function<void(const char* text)> TrayMessage;
    // The animation dialog on the choice; true and the choice on OK.
    std::function<bool(TAnimationChoice& choice)> AskAnimation;
    // The image resolution dialog on the picture's size; true and the scale factor on OK.
    std::function<bool(int width, int height, float& factor)> AskImageScale;
    // The hourglass while busy.
    std::function<void(bool busy)> SetBusy;
};

TViewDialogs& GetViewDialogs();
