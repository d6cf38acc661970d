/*
 * Passes each message to the installed sink, or to the shell's message box when there is none. The
 * sink is one shared pointer, so replacing it redirects all later messages.
 */
#include "ResultMessages.h"

#include "ShellServices.h"

namespace {
TResultMessageSink Sink = nullptr;
} // namespace

void SetResultMessageSink(TResultMessageSink sink)
{
    Sink = sink;
}

void ShowResultMessage(const char* text)
{
    if (Sink != nullptr)
        Sink(text);
    else
        GetShellServices().ShowAppMessage(text, nullptr, MB_OK | MB_ICONWARNING);
}

void RefuseResultFile(const std::string& basePath, const char* extension, const char* reason)
{
    std::string text = reason;
    text += "\n";
    text += basePath + extension;
    ShowResultMessage(text.c_str());
}
