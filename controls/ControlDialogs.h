#pragma once
// What the controls show or ask outside themselves: message boxes (the
// application's ShowAppMessage and the validation warnings), the tray
// balloon, the colour dialog and the beep of a dropped key. The default is
// Qt's; tests install a form that records and answers.
#include <cstdint>
#include <string>

class QWidget;

// Message box styles and answers (the values of the platform's message box).
enum : int {
    mbOk = 0x00,
    mbYesNo = 0x04,
    mbIconError = 0x10,
    mbIconQuestion = 0x20,
    mbIconWarning = 0x30,
    mbIconInformation = 0x40
};
enum : int { idOk = 1, idCancel = 2, idYes = 6, idNo = 7 };

class TControlDialogs {
public:
    virtual ~TControlDialogs() = default;
    // Texts are CP1251; answers the button pressed.
    virtual int MessageBox(QWidget* owner, const char* text, const char* caption, int flags) = 0;
    // Flags 1 information, 2 warning, 3 error.
    virtual void ShowTrayBalloon(const char* text, const char* title, int flags) = 0;
    // Takes a balloon that is shown away again.
    virtual void HideTrayBalloon() {}
    // True with the chosen colour (0x00BBGGRR) when the user confirmed.
    virtual bool ExecuteColorDialog(QWidget* owner, uint32_t& color) = 0;
    virtual void Beep() = 0;
};

TControlDialogs& GetControlDialogs();
// Null puts Qt's own back. The caller keeps ownership.
void SetControlDialogs(TControlDialogs* dialogs);

// The application title (CP1251), the caption of the program's messages.
std::string GetApplicationTitle();
// A message box captioned with the application title when no caption is
// given, owned by the focused control's window.
int ShowAppMessage(const char* text, const char* caption, int flags);
void ShowTrayBalloon(const char* text, const char* title, int flags);
void HideTrayBalloon();
