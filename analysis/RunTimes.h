#pragma once
// The time stamps of the FE and fitting runs.
#include <ctime>
#include <string>

// "ВРЕМЯ НАЧАЛА: %d : %.2d : %.2d".
std::string FormatStartStamp(const std::tm& time);
// "ВРЕМЯ ОКОНЧАНИЯ: ..."; aligned: the wider form of the plastic runs.
std::string FormatEndStamp(const std::tm& time, bool aligned);
// "ОБЩЕЕ ВРЕМЯ СЧЁТА ..." in days, hours or minutes, whichever is first
// above 0; a negative span counts as 0.
std::string FormatTotalTime(long long seconds, bool aligned);
