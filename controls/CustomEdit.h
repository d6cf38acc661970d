#pragma once
// The single-line edit base of the program's edit boxes: keys reach the
// box's KeyPress as the characters the boxes filter (Ctrl+A 1, Ctrl+C 3,
// Backspace 8, Enter 13, Ctrl+V 22, Ctrl+X 24, Esc 27), focus loss reaches
// FocusLost, and OnReturn announces a confirmed entry. Texts are CP1251.
#include <QLineEdit>
#include <functional>
#include <string>
#include <string_view>

class TCustomEdit : public QLineEdit {
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TCustomEdit(QWidget* parent = nullptr);

    std::string GetText() const;
    void SetText(const std::string& text);

    TNotifyEvent OnReturn;

protected:
    enum : char { kSelectAll = 1, kCopy = 3, kBackspace = 8, kEnter = 13, kPaste = 22, kCut = 24, kEscape = 27 };

    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // The key may be changed; false drops it (the box beeps itself).
    virtual bool KeyPress(char& key) = 0;
    // After the inherited focus-loss handling.
    virtual void FocusLost() {}

    // OnReturn is set and the box takes confirmations now.
    bool Confirmable() const { return OnReturn && isEnabled() && !m_Confirming; }
    // Raises OnReturn. While it runs the box takes no second confirmation:
    // this stands for disabling the window, which in Qt would move the focus.
    void RaiseReturn();
    void Beep() const;
    static bool IsOneOf(char key, std::string_view allowed);
    static bool IsDigit(char key) { return key >= '0' && key <= '9'; }
    // The rejected entry: the message in the buffer when one is given; with
    // show, the pages that hold the box come to the front, its text is
    // selected, the warning is shown and the box takes the focus.
    // Disabled or hidden boxes, and boxes on a disabled parent, pass every check.
    bool SkipsCheck() const { return !isEnabled() || isHidden() || (parentWidget() && !parentWidget()->isEnabled()); }
    void RejectEntry(const std::string& reason, bool show, std::string* message);

private:
    // The application title when the box was made: the warnings' caption.
    std::string m_Title;
    bool m_Confirming = false;
};
