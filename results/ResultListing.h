#pragma once
// What the criteria exceedance sections of the listing share: appending to
// the listing file, the banner and closing lines of a section, and the walk
// over the result points of every run with the stress pairs at each.
#include <cstdint>
#include <cstdio>
#include <functional>

class TResAsStac;
class TSuperElement;

// Opens the listing at the path (CP1251) for appending and hands the body
// the stream and whether the file existed before; false, nothing written,
// when it cannot be opened. The stream is closed even when the body throws.
bool AppendToListing(const char* path, const std::function<void(std::FILE*, bool)>& body);
// A line feed when the file existed, then the banner (its own line feeds
// included).
void WriteSectionBanner(std::FILE* stream, bool existed, const char* banner);
// " \n" and "--------------------  Превышения %d  --------------------\n".
void WriteSectionClosing(std::FILE* stream, std::int32_t count);

// Every run in run-list order and every point of its walk through the elbow
// middles, with the section counter from 0, whether the point is an elbow's
// middle and the (value, allowable) pairs left and right of it.
using TPointPairVisit =
    std::function<void(const TSuperElement& run, std::int32_t section, bool elbowMiddle, const float left[2],
                       const float right[2])>;
void ForEachPointPair(const TResAsStac& result, const TPointPairVisit& visit);

// Whether value / allowable reaches 1.0 for a pair whose allowable is not
// 0; a value that is not a number never does.
bool ReachesAllowable(const float pair[2]);
// "[<label>] Участок №%d(%d). " or, at an elbow's middle, "(%d отвод)".
void WritePointPlace(std::FILE* stream, const char* label, std::int32_t run, std::int32_t section, bool elbowMiddle);
