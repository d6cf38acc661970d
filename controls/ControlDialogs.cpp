/*
 * Sends message boxes, tray balloons, the colour dialog and the beep through one replaceable
 * object, Qt's own by default. The free functions fill in a missing caption, and for message boxes
 * the owner window, before they call it. Null passed to SetControlDialogs selects the Qt object
 * again, so GetControlDialogs can dereference the pointer unchecked.
 */
#include "ControlDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QWidget>

#include "QtText.h"

namespace {

QMessageBox::Icon IconOf(int flags)
{
    // The high digit selects the icon, the low one the buttons: 0x34 is a warning with Yes and No.
    switch (flags & 0xF0) {
    case mbIconError: return QMessageBox::Critical;
    case mbIconQuestion: return QMessageBox::Question;
    case mbIconWarning: return QMessageBox::Warning;
    case mbIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

class TQtDialogs : public TControlDialogs {
public:
    int MessageBox(QWidget* owner, const char* text, const char* caption, int flags) override
    {
        const bool yesNo = (flags & 0x0F) == mbYesNo;
        QMessageBox box(IconOf(flags), ToQString(caption), ToQString(text),
                        yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                        owner ? owner->window() : nullptr);
        const int answer = box.exec();
        // Whatever is not Yes counts as No; a box without the question reports OK however it was
        // closed.
        if (yesNo)
            return answer == QMessageBox::Yes ? idYes : idNo;
        return idOk;
    }

    // The tray icon belongs to the main form, which does not exist yet.
    void ShowTrayBalloon(const char*, const char*, int) override {}

    bool ExecuteColorDialog(QWidget* owner, uint32_t& color) override
    {
        // Red sits in the low byte: 0x00FF8000 is red 0, green 128, blue 255.
        const QColor initial(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                             static_cast<int>((color >> 16) & 0xFF));
        const QColor chosen = QColorDialog::getColor(initial, owner);
        // Cancelling gives an invalid colour, and the caller's value stays untouched.
        if (!chosen.isValid())
            return false;
        color = static_cast<uint32_t>(chosen.red()) | (static_cast<uint32_t>(chosen.green()) << 8) |
                (static_cast<uint32_t>(chosen.blue()) << 16);
        return true;
    }

    void Beep() override { QApplication::beep(); }
};

TQtDialogs QtDialogs;
// Not owned: an installed object must be replaced before it is destroyed.
TControlDialogs* Current = &QtDialogs;

} // namespace

TControlDialogs& GetControlDialogs()
{
    return *Current;
}

void SetControlDialogs(TControlDialogs* dialogs)
{
    Current = dialogs ? dialogs : &QtDialogs;
}

std::string GetApplicationTitle()
{
    return FromQString(QApplication::applicationDisplayName());
}

int ShowAppMessage(const char* text, const char* caption, int flags)
{
    const std::string title = caption ? std::string(caption) : GetApplicationTitle();
    QWidget* focused = QApplication::focusWidget();
    return GetControlDialogs().MessageBox(focused ? focused->window() : nullptr, text, title.c_str(), flags);
}

void HideTrayBalloon()
{
    GetControlDialogs().HideTrayBalloon();
}

void ShowTrayBalloon(const char* text, const char* title, int flags)
{
    const std::string caption = title ? std::string(title) : GetApplicationTitle();
    GetControlDialogs().ShowTrayBalloon(text, caption.c_str(), flags);
}
