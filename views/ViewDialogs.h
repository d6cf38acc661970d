#pragma once
// The dialogs the view base opens: the printer setup and the one-value scale
// dialog. The window layer installs them; without it both are cancelled.
#include <functional>
#include <string>
#include <vector>

struct TViewDialogs {
    std::function<void()> PrinterSetup;
    // Shows the value; true and the entered value on OK.
    std::function<bool(float& value)> AskValue;
    // The same dialog under its own caption with its own list of values.
    std::function<bool(const char* caption, const std::vector<std::string>& values, float& value)> AskValueFrom;
    // A save dialog of title, filter and default extension; true and the name on OK.
    std::function<bool(const char* title, const char* filter, const char* extension, std::string& name)> SaveFileName;
    // An open dialog of filter and default extension, starting at the name; true and the name on OK.
    std::function<bool(const char* filter, const char* extension, std::string& name)> OpenFileName;
};

TViewDialogs& GetViewDialogs();
