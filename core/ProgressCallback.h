#pragma once
// The one hook of long operations: while the progress window is open it
// shows a caption, a line of text and the position out of max, and answers 0
// when the user asks to stop. Null while no window is open; operations then
// run without reports. Set only by the progress window.
#include <cstdint>

using TProgressCallback = std::int32_t (*)(const char* caption, const char* text, std::int32_t max,
                                           std::int32_t position);

inline constinit TProgressCallback ProgressCallback = nullptr;
