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
