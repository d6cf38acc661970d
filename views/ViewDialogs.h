#pragma once
// The dialogs the view base opens: the printer setup and the one-value scale
// dialog. The window layer installs them; without it both are cancelled.
#include <functional>

struct TViewDialogs {
    std::function<void()> PrinterSetup;
    // Shows the value; true and the entered value on OK.
    std::function<bool(float& value)> AskValue;
};

TViewDialogs& GetViewDialogs();
