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
// What a section's check covered: the stage groups tested against their
// allowables, and those whose allowables were all 0 (not computed), which
// nothing was tested against.
struct TCheckTally {
    std::int32_t Checked = 0;
    std::int32_t Unchecked = 0;
};
// " \n" and "--------------------  Превышения %d  --------------------\n";
// when some stage groups went unchecked the count line says so in words,
// so that a zero count never reads as a pass ("what" names what was not
// checked, "напряжения" for stresses).
void WriteSectionClosing(std::FILE* stream, std::int32_t count, const TCheckTally& tally = {},
                         const char* what = "напряжения");
// "[<label>] Допускаемые напряжения не вычислены (все равны 0): напряжения не
// проверялись. <caption><tag>\n": the line of a stage group without criteria.
void WriteUncheckedStressLine(std::FILE* stream, const char* label, const char* caption, const char* tag);
// An allowable in a table column of the width: the number, or for 0 (the
// solver computed none) "не вычисл." right-aligned, so a 0 is not read as
// a limit.
void WriteAllowableField(std::FILE* stream, int width, int decimals, float allowable);
// Whether any element end or tee of the last stress read carries an
// allowable that is not 0 (one that is not a number counts as given).
bool HasAnyAllowable(const TResAsStac& result);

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
