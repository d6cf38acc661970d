#pragma once
// The text-editor windows as the views reach them (a file window, apart
// from the line-filled one of the analysis dialogs): an open window of the
// same file is reused unless a new one is forced.
#include <string>

class TTextFileWnd {
public:
    virtual ~TTextFileWnd() = default;
    // Reads the file again as it stands on disk.
    virtual void Reload() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void Show() = 0;
};

class TTextEditWindows {
public:
    virtual ~TTextEditWindows() = default;
    // The window of the file; null when none can be opened.
    virtual TTextFileWnd* OpenTextEditWnd(const std::string& path, bool forceNew) = 0;
};

inline TTextEditWindows*& TextEditWindowsSlot()
{
    static TTextEditWindows* windows = nullptr;
    return windows;
}
inline void SetTextEditWindows(TTextEditWindows* windows)
{
    TextEditWindowsSlot() = windows;
}
inline TTextEditWindows* GetTextEditWindows()
{
    return TextEditWindowsSlot();
}
