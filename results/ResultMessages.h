#pragma once
#include <string>

// Where result objects tell the user why a set was refused: the shell's
// message box, unless a test installed a sink of its own.
using TResultMessageSink = void (*)(const char* text);
// Null restores the shell's message box.
void SetResultMessageSink(TResultMessageSink sink);
void ShowResultMessage(const char* text);
// The reason, then the file (base path and extension) on a line of its own.
void RefuseResultFile(const std::string& basePath, const char* extension, const char* reason);
