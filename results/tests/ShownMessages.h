#pragma once
// The messages that result objects show during a test, recorded in place of
// the shell's message box.
#include <string>
#include <vector>

#include "ResultMessages.h"

inline std::vector<std::string> Shown;

inline void RecordShownMessage(const char* text)
{
    Shown.emplace_back(text);
}

// From an empty record on; StopRecordingMessages gives the box back.
inline void RecordShownMessages()
{
    Shown.clear();
    SetResultMessageSink(&RecordShownMessage);
}

inline void StopRecordingMessages()
{
    SetResultMessageSink(nullptr);
}
