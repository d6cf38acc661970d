/*
 * Keeps one shared set of dialog callbacks and asks for a new scale through it.
 */
#include "ViewDialogs.h"

#include "OpenGLView.h"

TViewDialogs& GetViewDialogs()
{
    static TViewDialogs dialogs;
    return dialogs;
}

bool AskScale(float& value)
{
    // Edited as a copy, so a cancelled dialog leaves the caller's value alone.
    float entered = value;
    if (!GetViewDialogs().AskValue || !GetViewDialogs().AskValue(entered) || entered == value)
        return false;
    value = entered;
    return true;
}
