/*
 * Formats the start, end and total time lines of a run as text; the aligned forms differ in their
 * spacing and, for the total, in a colon.
 */
#include "RunTimes.h"

#include <cstdio>

std::string FormatStartStamp(const std::tm& time)
{
    char line[96];
    // Minutes and seconds are padded to two digits but hours are not: 9 : 05 : 07.
    std::snprintf(line, sizeof line, "ВРЕМЯ НАЧАЛА: %d : %.2d : %.2d", time.tm_hour, time.tm_min, time.tm_sec);
    return line;
}

std::string FormatEndStamp(const std::tm& time, bool aligned)
{
    char line[96];
    std::snprintf(line, sizeof line, aligned ? "ВРЕМЯ ОКОНЧАНИЯ:   %d : %.2d : %.2d" : "ВРЕМЯ ОКОНЧАНИЯ: %d : %.2d : %.2d",
                  time.tm_hour, time.tm_min, time.tm_sec);
    return line;
}

std::string FormatTotalTime(long long seconds, bool aligned)
{
    if (seconds < 0)
        seconds = 0;
    // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds.
    const int days = static_cast<int>(seconds / 86400);
    const int hours = static_cast<int>(seconds % 86400 / 3600);
    const int minutes = static_cast<int>(seconds % 3600 / 60);
    const int rest = static_cast<int>(seconds % 60);
    const char* head = aligned ? "ОБЩЕЕ ВРЕМЯ СЧЁТА:    " : "ОБЩЕЕ ВРЕМЯ СЧЁТА ";
    char line[128];
    // Leading zero units are left out down to minutes: 3600 gives 1 hour, 0 minutes, 0 seconds,
    // and 59 gives 0 minutes, 59 seconds.
    if (days > 0)
        std::snprintf(line, sizeof line, "%s%d д %d ч %d мин %d сек", head, days, hours, minutes, rest);
    else if (hours > 0)
        std::snprintf(line, sizeof line, "%s%d ч %d мин %d сек", head, hours, minutes, rest);
    else
        std::snprintf(line, sizeof line, "%s%d мин %d сек", head, minutes, rest);
    return line;
}
