#pragma once
// The toolkit-free side of the one-action editors: the table frames, the rows
// an action opens with, the change tests and the write-back in the units the
// dialog shows, the frequency list, the integration of an accelerogram and
// the contents of their charts.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ActionTable.h"
#include "GraphPort.h"

class TDynAffect;
class TSeismAffect;
class TVibrAffect;
class TVibrMeterage;

// The values compared as stored within this much count as unchanged.
inline constexpr double ActionValueTolerance = 1.1920928955078125e-7;

// --- dynamic action ---
struct TDynKindSetup {
    const char* Caption;
    int HelpContext;
    const char* Units[2];
    std::vector<std::string> Columns;
    std::vector<std::string> Names;
    const char* ChartTitle;
    std::vector<std::string> SeriesLetters; // "P", "|F|", "Fx", ...
};
// Null for a kind other than 11, 21, 23.
const TDynKindSetup* GetDynKindSetup(std::int32_t kind);
TTableFrame DynTableFrame(std::int32_t kind);
TActionRows DynAffectRows(const TDynAffect& action);
bool IsDynAffectModified(const TDynAffect& action, int unit, const std::string& description, const TActionRows& rows);
void ApplyDynAffect(TDynAffect& action, int unit, const std::string& description, const TActionRows& rows);
TGraphContent DynAffectChart(std::int32_t kind, int unit, const std::string& description, const TActionRows& rows);

// --- seismic action ---
struct TSeismKindSetup {
    const char* Caption;
    int HelpContext;
    std::vector<std::string> Columns;
    const char* ChartTitle;
};
const TSeismKindSetup* GetSeismKindSetup(std::int32_t kind);
TTableFrame SeismTableFrame(std::int32_t kind);
// What the dialog shows apart from the rows: the items of the two unit
// lists (-1 none), the coefficients and the memo's text.
struct TSeismDialogState {
    int AccelerationItem = -1;
    int FrequencyItem = -1;
    float CF1 = 0.0f;
    float CF2 = 0.0f;
    std::string Description;
    TActionRows Rows;
};
TSeismDialogState SeismDialogState(const TSeismAffect& action);
// An accelerogram has no frequency list: its stored frequency unit takes no
// part in the test and is kept by the write-back.
bool IsSeismAffectModified(const TSeismAffect& action, const TSeismDialogState& state);
void ApplySeismAffect(TSeismAffect& action, const TSeismDialogState& state);
TGraphContent SeismAffectChart(const TSeismAffect& action, const TSeismDialogState& state);
// Integration of an accelerogram column (1-based value column) in table
// order: velocity in m/s (what 1) or displacement in mm (what 2); factor
// takes the accelerations to m/s^2.
std::vector<std::pair<float, float>> IntegrateAccelerogram(const TActionRows& rows, int column, double factor,
                                                           int what);
double SeismItemFactor(int accelerationItem);
// The velocity or displacement chart; empty series for another what.
TGraphContent SeismIntegralChart(std::int32_t kind, const TSeismDialogState& state, int what);
// The file of the integral: the rows as they are given (the caller sorts).
bool SaveSeismIntegral(const char* path, std::int32_t kind, const TSeismDialogState& state, int what);

// --- vibration action; factors of the force, frequency and angle units ---
struct TVibrFactors {
    float Force = 1.0f;
    float Frequency = 1.0f;
    float Angle = 1.0f;
};
TVibrFactors CurrentVibrFactors();
TTableFrame VibrTableFrame();
// Captions with the current unit names.
std::vector<std::string> VibrColumnCaptions();
TActionRows VibrAffectRows(const TVibrAffect& action, const TVibrFactors& factors);
bool IsVibrAffectModified(const TVibrAffect& action, const std::string& description, const TActionRows& rows,
                          const TVibrFactors& factors);
void ApplyVibrAffect(TVibrAffect& action, const std::string& description, const TActionRows& rows,
                     const TVibrFactors& factors);

// --- vibration measurement; factors of frequency, length and angle ---
struct TMeterageFactors {
    float Frequency = 1.0f;
    float Length = 1.0f;
    float Angle = 1.0f;
};
TMeterageFactors CurrentMeterageFactors();
TTableFrame MeterageTableFrame();
std::vector<std::string> MeterageColumnCaptions();
TActionRows MeterageRows(const TVibrMeterage& element, const TMeterageFactors& factors);
// True without an element.
bool IsMeterageModified(const TVibrMeterage* element, const std::string& description, const TActionRows& rows,
                        const TMeterageFactors& factors);
void ApplyMeterage(TVibrMeterage& element, const std::string& description, const TActionRows& rows,
                   const TMeterageFactors& factors);
TGraphContent MeterageChart(const std::string& description, const TActionRows& rows);

// --- frequency list ---
TTableFrame FreqTableFrame();
// 0 to 25 by 0.25, then 26 to 33: 109 rows.
TActionRows InitialFrequencyRows();
// After the check and the sort of OK: "Первая частота должна быть нулевой!"
// unless the first frequency is 0.
std::optional<TTableFault> CheckFirstFrequency(const TActionRows& sortedRows);

// The memo's text without trailing white space.
std::string RightTrimmed(const std::string& text);
