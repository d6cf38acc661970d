/*
 * Turns stored load actions and vibration measurements into text tables for their editors and
 * back, and builds charts and an integral file from the same tables. A round runs in four steps: a
 * frame function gives the column rules, a rows or state function fills the cells, an IsModified
 * function compares cells with the object, and an Apply function empties the object and refills it
 * from the cells. Columns are matched by position, so these functions must agree on the column
 * order. Vibration data is scaled by unit factors on the way out and back, while dynamic and
 * seismic values stay unscaled beside their own unit field.
 */
#include "ActionEditors.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "DynAffect.h"
#include "SeismAffect.h"
#include "TableRow.h"
#include "TextFields.h"
#include "TextTools.h"
#include "UnitGroup.h"
#include "UnitTables.h"
#include "VibrAffect.h"
#include "VibrMeterage.h"

namespace {

// Indices passed to GetPipelineUnitGroup, so they must match the order of the groups there.
enum : int { UnitGeometry = 0, UnitAngle = 4, UnitForce = 9, UnitFrequency = 13 };

// Without a group the factor is 1, so values pass through the tables unscaled.
float CurrentFactor(int group)
{
    const CUnitGroup* unit = GetPipelineUnitGroup(group);
    return unit != nullptr ? unit->GetCurrentFactor() : 1.0f;
}

// The name is tested for null as well as the group, because a std::string must not be built from a
// null pointer.
std::string CurrentName(int group)
{
    const CUnitGroup* unit = GetPipelineUnitGroup(group);
    return unit != nullptr && unit->GetCurrentName() != nullptr ? unit->GetCurrentName() : "";
}

// A null name becomes an empty text, so an unnamed action with an empty memo compares as
// unchanged.
std::string Described(const char* name)
{
    return name != nullptr ? name : "";
}

bool Differs(float stored, const std::string& cell)
{
    // The subtraction is done in double so that it adds no rounding of its own. The tolerance is
    // absolute: between 1 and 2 neighbouring floats lie exactly one tolerance apart and pass as
    // equal, while from 2 upwards one float step is at least 2.4e-7 and counts as a change.
    return std::fabs(static_cast<double>(stored) - static_cast<double>(CellValue(cell))) > ActionValueTolerance;
}

// One series per value column, each point the argument and that value.
TGraphContent TableChart(const char* bottom, const char* title, const std::string& description,
                         const TActionRows& rows, const std::vector<std::string>& titles)
{
    static const std::uint32_t colours[] = {clRed, clGreen, clBlue, clFuchsia, clOlive, clAqua};
    TGraphContent chart;
    chart.BottomAxisTitle = bottom;
    chart.TitleLines = title;
    chart.FootLines = GetTextLine(description.c_str(), 1);
    // Series s reads column s + 1, because column 0 holds the argument. Titles decide how many
    // series there are, not the width of the rows.
    for (std::size_t s = 0; s < titles.size(); ++s) {
        TGraphSeries series;
        series.Title = titles[s];
        // The modulo keeps the index inside the six colours; a seventh series would be red again.
        series.Color = colours[s % 6];
        // A row too short for this series gives a point with value 0 instead of a read past its
        // end, so every series has as many points as there are rows.
        for (const auto& row : rows)
            series.Points.emplace_back(CellValue(row, 0), s + 1 < row.size() ? CellValue(row, s + 1) : 0.0f);
        chart.Series.push_back(std::move(series));
    }
    return chart;
}

// Cells per row, the argument included: 4 for the projections, 2 for anything else. For the known
// kinds this must equal the number of Columns in GetSeismKindSetup, since rows are built with this
// count and the table frame with the other.
int SeismValueCount(std::int32_t kind)
{
    return kind == SeismSpectrumProjections || kind == SeismAccelerogramProjections ? 4 : 2;
}

// Any item other than 1 and 2 gives cm/s^2, also -1 for no selection, so a caller that must tell
// "none" apart has to test the item first.
std::int32_t SeismCodeOfItem(int item)
{
    return item == 2 ? SeismUnitG : item == 1 ? SeismUnitMPerS2 : SeismUnitCmPerS2;
}

} // namespace

std::string RightTrimmed(const std::string& text)
{
    // Walks back from the end over white space; a text of nothing else ends as empty. The cast to
    // unsigned char is needed because isspace is undefined for negative values, which bytes of
    // non-ASCII text have where char is signed.
    std::size_t end = text.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(0, end);
}

// --- dynamic action ---

const TDynKindSetup* GetDynKindSetup(std::int32_t kind)
{
    // The setups are function statics, built on first use, so the returned pointers stay valid
    // after the call. In each one Columns and Names have the same length with time first, and
    // SeriesLetters lacks the time entry; the table and the chart rely on that.
    static const TDynKindSetup pressure{"Динамическое давление", 100680, {"МПа", "кг/см^2"}, {"t, сек", "P"},
                                        {"t", "P"}, "Зависимость давления от времени", {"P"}};
    static const TDynKindSetup modulus{"Сосредоточенная сила (модуль)", 100700, {"кН", "кг"}, {"t, сек", "|F|"},
                                       {"t", "F"}, "Зависимость модуля сосредоточенной силы от времени", {"|F|"}};
    static const TDynKindSetup projections{"Сосредоточенная сила (проекции)", 100690, {"кН", "кг"},
                                           {"t, сек", "Fx", "Fy", "Fz"}, {"t", "Fx", "Fy", "Fz"},
                                           "Зависимость сосредоточенной силы от времени", {"Fx", "Fy", "Fz"}};
    // An unlisted kind gives null, which the callers turn into an empty frame, no rows or an empty
    // chart.
    switch (kind) {
    case DynPressure: return &pressure;
    case DynForceModulus: return &modulus;
    case DynForceProjections: return &projections;
    default: return nullptr;
    }
}

// One rule per entry of Names, the time column with 1 and the value columns with 0. An unknown
// kind leaves the rules empty.
TTableFrame DynTableFrame(std::int32_t kind)
{
    TTableFrame frame{TTableEditor::Dyn, 0, {}};
    if (const TDynKindSetup* setup = GetDynKindSetup(kind))
        for (std::size_t c = 0; c < setup->Names.size(); ++c)
            frame.Rules.push_back({setup->Names[c], c == 0 ? 1 : 0, 0.0f});
    return frame;
}

// The width of the rows comes from the setup of the kind: 4 cells for the force projections, T and
// A1 for the two others. The numbers are shown as stored, in the unit that the action carries.
TActionRows DynAffectRows(const TDynAffect& action)
{
    const TDynKindSetup* setup = GetDynKindSetup(action.Kind);
    const std::size_t columns = setup != nullptr ? setup->Columns.size() : 0;
    TActionRows rows;
    // An unknown kind gives no rows at all rather than one empty row per point.
    if (columns == 0)
        return rows;
    for (const TDynPoint& point : action.GetPoints()) {
        const float values[] = {point.T, point.A1, point.A2, point.A3};
        std::vector<std::string> row;
        for (std::size_t c = 0; c < columns; ++c)
            row.push_back(CellText(values[c]));
        rows.push_back(std::move(row));
    }
    return rows;
}

bool IsDynAffectModified(const TDynAffect& action, int unit, const std::string& description, const TActionRows& rows)
{
    // The point count must be compared before the loop, which indexes the stored points by table
    // row. The description is compared untrimmed, matching ApplyDynAffect, which stores it as it
    // comes.
    if (unit != action.Unit || static_cast<std::int32_t>(rows.size()) != action.GetPointCount() ||
        description != Described(action.GetName()))
        return true;
    // Only the components that the table shows take part; A2 and A3 of the other kinds have no
    // cells to compare with.
    const std::size_t columns = action.Kind == DynForceProjections ? 4 : 2;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TDynPoint& point = action.GetPoints()[r];
        const float values[] = {point.T, point.A1, point.A2, point.A3};
        // Cells absent from a short row are skipped and do not count as a change.
        for (std::size_t c = 0; c < columns && c < rows[r].size(); ++c)
            if (Differs(values[c], rows[r][c]))
                return true;
    }
    return false;
}

// Replaces the whole content but not the kind, which decides how many cells of a row are read. The
// rows are stored in the order given, without sorting.
void ApplyDynAffect(TDynAffect& action, int unit, const std::string& description, const TActionRows& rows)
{
    action.Unit = unit;
    action.SetName(description.c_str());
    action.Clear();
    const bool projections = action.Kind == DynForceProjections;
    for (const auto& row : rows) {
        TDynPoint point;
        point.T = CellValue(row, 0);
        point.A1 = CellValue(row, 1);
        // For the one-value kinds A2 and A3 keep what a new TDynPoint holds.
        if (projections) {
            point.A2 = CellValue(row, 2);
            point.A3 = CellValue(row, 3);
        }
        action.AppendPoint(point);
    }
}

TGraphContent DynAffectChart(std::int32_t kind, int unit, const std::string& description, const TActionRows& rows)
{
    const TDynKindSetup* setup = GetDynKindSetup(kind);
    if (setup == nullptr)
        return {};
    // The unit index is checked because Units has two entries; any other index leaves the unit
    // text empty. With kind DynPressure and unit 0 the series title becomes "P, МПа".
    const char* unitText = unit >= 0 && unit < 2 ? setup->Units[unit] : "";
    std::vector<std::string> titles;
    for (const std::string& letter : setup->SeriesLetters)
        titles.push_back(letter + ", " + unitText);
    return TableChart("Время, сек", setup->ChartTitle, description, rows, titles);
}

// --- seismic action ---

const TSeismKindSetup* GetSeismKindSetup(std::int32_t kind)
{
    // The switch below picks entries by index, so a reordered or inserted entry needs its index
    // changed there too. The first column is the argument, frequency or time, and the chart takes
    // its series titles from the rest.
    static const TSeismKindSetup setups[] = {
        {"Спектр ответов (проекции)", 100530, {"f", "ax", "ay", "az"}, "Зависимость ускорения от частоты"},
        {"Спектр ответов (модуль)", 100540, {"f", "a"}, "Зависимость ускорения от частоты"},
        {"Ответная акселерограмма (проекции)", 100580, {"t", "ax", "ay", "az"}, "Зависимость ускорения от времени"},
        {"Ответная акселерограмма (модуль)", 100590, {"t", "a"}, "Зависимость ускорения от времени"},
    };
    switch (kind) {
    case SeismSpectrumProjections: return &setups[0];
    case SeismSpectrumModulus: return &setups[1];
    case SeismAccelerogramProjections: return &setups[2];
    case SeismAccelerogramModulus: return &setups[3];
    default: return nullptr;
    }
}

// Works like DynTableFrame, except that the rules take their names from Columns, as a seismic
// setup has no separate list of short names.
TTableFrame SeismTableFrame(std::int32_t kind)
{
    TTableFrame frame{TTableEditor::Seism, 0, {}};
    if (const TSeismKindSetup* setup = GetSeismKindSetup(kind))
        for (std::size_t c = 0; c < setup->Columns.size(); ++c)
            frame.Rules.push_back({setup->Columns[c], c == 0 ? 1 : 0, 0.0f});
    return frame;
}

TSeismDialogState SeismDialogState(const TSeismAffect& action)
{
    TSeismDialogState state;
    // The unit code is turned into a list item, then checked against the three known codes: for
    // any other code the dialog shows no selection instead of a unit the action does not have.
    state.AccelerationItem = SeismItemFromUnit(action.AccelerationUnit);
    if (action.AccelerationUnit != SeismUnitCmPerS2 && action.AccelerationUnit != SeismUnitMPerS2 &&
        action.AccelerationUnit != SeismUnitG)
        state.AccelerationItem = -1;
    state.FrequencyItem = action.IsSpectrum() ? action.FrequencyUnit : -1;
    state.CF1 = action.CF1;
    state.CF2 = action.CF2;
    state.Description = action.Description;
    // For the modulus kinds Ay and Az are left out of the rows.
    const int values = SeismValueCount(action.Kind);
    for (const TSeismPoint& point : action.Points) {
        const float v[] = {point.X, point.Ax, point.Ay, point.Az};
        std::vector<std::string> row;
        for (int c = 0; c < values; ++c)
            row.push_back(CellText(v[c]));
        state.Rows.push_back(std::move(row));
    }
    return state;
}

// Unlike the dynamic test this one uses no tolerance: a coefficient or cell that differs at all
// counts as a change. The cheap comparisons come first and the cells last but one.
bool IsSeismAffectModified(const TSeismAffect& action, const TSeismDialogState& state)
{
    if (state.CF1 != action.CF1 || state.CF2 != action.CF2)
        return true;
    // An accelerogram's frequency list has no selection: -1 against its index.
    if (state.FrequencyItem != action.FrequencyUnit)
        return true;
    if (SeismCodeOfItem(state.AccelerationItem) != action.AccelerationUnit)
        return true;
    // Equal counts are what makes action.Points[r] a valid access in the loop below.
    if (static_cast<std::int32_t>(state.Rows.size()) != action.GetPointCount())
        return true;
    const int values = SeismValueCount(action.Kind);
    for (std::size_t r = 0; r < state.Rows.size(); ++r) {
        const TSeismPoint& point = action.Points[r];
        const float v[] = {point.X, point.Ax, point.Ay, point.Az};
        for (int c = 0; c < values && c < static_cast<int>(state.Rows[r].size()); ++c)
            if (v[c] != CellValue(state.Rows[r], c))
                return true;
    }
    // The memo is trimmed the same way as in ApplySeismAffect, so blank lines added at its end are
    // no change to a description written there.
    return RightTrimmed(state.Description) != action.Description;
}

void ApplySeismAffect(TSeismAffect& action, const TSeismDialogState& state)
{
    // Without a selection the stored unit stays; SeismCodeOfItem would otherwise turn -1 into
    // cm/s^2.
    if (state.AccelerationItem >= 0 && state.AccelerationItem <= 2)
        action.AccelerationUnit = SeismCodeOfItem(state.AccelerationItem);
    action.FrequencyUnit = state.FrequencyItem;
    action.CF1 = state.CF1;
    action.CF2 = state.CF2;
    action.Description = RightTrimmed(state.Description);
    action.Clear();
    // The kind of the action, not the width of the row, selects the four-value or the two-value
    // AppendPoint.
    const bool four = SeismValueCount(action.Kind) == 4;
    for (const auto& row : state.Rows)
        if (four)
            action.AppendPoint(CellValue(row, 0), CellValue(row, 1), CellValue(row, 2), CellValue(row, 3));
        else
            action.AppendPoint(CellValue(row, 0), CellValue(row, 1));
}

// Takes only the kind from the action and the rest from the dialog state, so the chart shows edits
// that are not yet written back.
TGraphContent SeismAffectChart(const TSeismAffect& action, const TSeismDialogState& state)
{
    static const char* const frequencyUnits[] = {"рад/с", "Гц"};
    static const char* const accelerationUnits[] = {"см/с^2", "м/с^2", "доли \"g\""};
    const TSeismKindSetup* setup = GetSeismKindSetup(action.Kind);
    if (setup == nullptr)
        return {};
    std::string bottom = "Время, сек";
    // A frequency item other than 0 or 1 leaves the axis unit empty and keeps the index inside the
    // array.
    if (action.IsSpectrum())
        bottom = std::string("Частота, ") +
                 (state.FrequencyItem == 0 || state.FrequencyItem == 1 ? frequencyUnits[state.FrequencyItem] : "");
    const std::string unit =
        state.AccelerationItem >= 0 && state.AccelerationItem <= 2 ? accelerationUnits[state.AccelerationItem] : "";
    std::vector<std::string> titles;
    // Starts at 1 to skip the argument. With item 1 the second column gives "ax, м/с^2".
    for (std::size_t c = 1; c < setup->Columns.size(); ++c)
        titles.push_back(setup->Columns[c] + ", " + unit);
    return TableChart(bottom.c_str(), setup->ChartTitle, state.Description, state.Rows, titles);
}

// Metres per second squared in one unit of the item: 250 in cm/s^2 becomes 2.5. As in
// SeismCodeOfItem, an item of -1 counts as cm/s^2.
double SeismItemFactor(int accelerationItem)
{
    return accelerationItem == 2 ? 9.81 : accelerationItem == 1 ? 1.0 : 0.01;
}

// Applies the trapezoid rule twice, from zero velocity and displacement at the first row. With
// factor 1 and rows (0, 0), (1, 2), (2, 2) the velocities are 0, 1, 3 and the displacements 0,
// 0.5, 2.5 m, returned as 0, 500, 2500. The result has one pair per row, and no rows give an empty
// result.
std::vector<std::pair<float, float>> IntegrateAccelerogram(const TActionRows& rows, int column, double factor,
                                                           int what)
{
    std::vector<std::pair<float, float>> out;
    if (rows.empty())
        return out;
    float t = CellValue(rows[0], 0);
    float a = static_cast<float>(CellValue(rows[0], column) * factor);
    float v = 0.0f;
    float d = 0.0f;
    out.emplace_back(t, 0.0f);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const float time = CellValue(rows[r], 0);
        const float next = static_cast<float>(CellValue(rows[r], column) * factor);
        // Half the time step, so that sum times h is the trapezoid area. Two rows with the same
        // time give 0 and add nothing; a time running backwards gives a negative step, which is
        // why the order of the rows matters.
        const float h = static_cast<float>((static_cast<double>(time) - t) * 0.5);
        const float vNext = static_cast<float>((static_cast<double>(a) + next) * h + v);
        // Displacement needs the velocity at both ends of the step, so it must be computed before
        // v moves on to vNext.
        d = static_cast<float>((static_cast<double>(v) + vNext) * h + d);
        // Any value of what other than 1 means displacement here; the two callers below let only 1
        // and 2 through.
        out.emplace_back(time, what == 1 ? vNext : static_cast<float>(static_cast<double>(d) * 1000.0));
        t = time;
        a = next;
        v = vNext;
    }
    return out;
}

TGraphContent SeismIntegralChart(std::int32_t kind, const TSeismDialogState& state, int what)
{
    TGraphContent chart;
    if (what != 1 && what != 2)
        return chart;
    chart.TitleLines = what == 1 ? "Зависимость скорости от времени" : "Зависимость перемещения от времени";
    chart.BottomAxisTitle = "Время, сек";
    chart.FootLines = GetTextLine(state.Description.c_str(), 1);
    // The factor follows the unit chosen in the dialog, not the one stored in the action.
    const double factor = SeismItemFactor(state.AccelerationItem);
    const char* unit = what == 1 ? ", м/c" : ", мм";
    const char letter = what == 1 ? 'v' : 'd';
    const bool three = kind == SeismAccelerogramProjections;
    static const std::uint32_t colours[] = {clRed, clGreen, clBlue};
    static const char* const axes[] = {"x", "y", "z"};
    // c is the table column, and column 0 is time, hence the c - 1 for axis and colour. For
    // projections and what 2, column 2 is titled "dy, мм"; with a single component the axis letter
    // is dropped.
    for (int c = 1; c <= (three ? 3 : 1); ++c) {
        TGraphSeries series;
        series.Title = std::string(1, letter) + (three ? axes[c - 1] : "") + unit;
        series.Color = colours[c - 1];
        series.Points = IntegrateAccelerogram(state.Rows, c, factor, what);
        chart.Series.push_back(std::move(series));
    }
    return chart;
}

bool SaveSeismIntegral(const char* path, std::int32_t kind, const TSeismDialogState& state, int what)
{
    if (what != 1 && what != 2)
        return false;
    const int components = kind == SeismAccelerogramProjections ? 3 : 1;
    const double factor = SeismItemFactor(state.AccelerationItem);
    // Each integral has exactly one pair per table row, which makes column[r] valid in the loop
    // below.
    std::vector<std::vector<std::pair<float, float>>> columns;
    for (int c = 1; c <= components; ++c)
        columns.push_back(IntegrateAccelerogram(state.Rows, c, factor, what));
    TActionRows out;
    for (std::size_t r = 0; r < state.Rows.size(); ++r) {
        // The time is read and formatted anew from the cell, so the file gets the number and not
        // the text as typed.
        std::vector<std::string> row{CellText(CellValue(state.Rows[r], 0))};
        for (const auto& column : columns)
            row.push_back(CellText(column[r].second));
        out.push_back(std::move(row));
    }
    // The record width is the time plus one field per component: 4 for projections, 2 otherwise.
    return WriteRecordFile(path, out, "%12g", " ", components + 1);
}

// --- vibration action ---

TVibrFactors CurrentVibrFactors()
{
    // The values fill the fields by position, so the order must stay force, frequency, angle as
    // TVibrFactors declares them.
    return {CurrentFactor(UnitForce), CurrentFactor(UnitFrequency), CurrentFactor(UnitAngle)};
}

TTableFrame VibrTableFrame()
{
    // The order A, f, phi is the column order that the captions, the rows and the write-back below
    // use by number.
    return {TTableEditor::Vibr, 1, {{"A", 0, 0.0f}, {"f", 2, 0.0f}, {"phi", 0, 0.0f}}};
}

std::vector<std::string> VibrColumnCaptions()
{
    return {"Амплитуда, " + CurrentName(UnitForce), "Частота, " + CurrentName(UnitFrequency),
            "Сдвиг фаз, " + CurrentName(UnitAngle)};
}

// Shown value is stored value divided by factor: with a force factor of 1000 a stored 2500 appears
// as 2.5. ApplyVibrAffect multiplies it back, so both must get the same factors, and none may be
// zero.
TActionRows VibrAffectRows(const TVibrAffect& action, const TVibrFactors& factors)
{
    TActionRows rows;
    for (const TVibrHarmonic& h : action.GetHarmonics())
        rows.push_back({CellText(h.Amplitude / factors.Force), CellText(h.Frequency / factors.Frequency),
                        CellText(h.Phase / factors.Angle)});
    return rows;
}

bool IsVibrAffectModified(const TVibrAffect& action, const std::string& description, const TActionRows& rows,
                          const TVibrFactors& factors)
{
    // A different row count settles the matter and protects the indexing of the harmonics below.
    if (static_cast<std::int32_t>(rows.size()) != action.GetHarmonicCount())
        return true;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TVibrHarmonic& h = action.GetHarmonics()[r];
        // The stored values go through the same division as in VibrAffectRows, so the comparison
        // takes place in the units shown, and without a tolerance.
        const float shown[] = {h.Amplitude / factors.Force, h.Frequency / factors.Frequency, h.Phase / factors.Angle};
        for (int c = 0; c < 3; ++c)
            if (static_cast<double>(shown[c]) != CellNumber(rows[r], static_cast<std::size_t>(c)))
                return true;
    }
    return RightTrimmed(description) != Described(action.GetName());
}

// The caller must pass the factors with which the rows were filled; reading the current ones again
// after a change of units would rescale the data. The product is narrowed to float only when it is
// stored.
void ApplyVibrAffect(TVibrAffect& action, const std::string& description, const TActionRows& rows,
                     const TVibrFactors& factors)
{
    action.SetName(RightTrimmed(description).c_str());
    action.Clear();
    for (const auto& row : rows)
        action.AppendHarmonic({static_cast<float>(CellNumber(row, 0) * factors.Force),
                               static_cast<float>(CellNumber(row, 1) * factors.Frequency),
                               static_cast<float>(CellNumber(row, 2) * factors.Angle)});
}

// --- vibration measurement ---

TMeterageFactors CurrentMeterageFactors()
{
    // The order here is frequency, length, angle, unlike that of TVibrFactors.
    return {CurrentFactor(UnitFrequency), CurrentFactor(UnitGeometry), CurrentFactor(UnitAngle)};
}

TTableFrame MeterageTableFrame()
{
    // Seven columns: the frequency with rule 1, then three displacements and three rotations with
    // 0. MeterageFactor depends on this grouping.
    TTableFrame frame{TTableEditor::Meterage, 0, {{"f", 1, 0.0f}}};
    for (const char* name : {"U", "V", "W", "A", "B", "C"})
        frame.Rules.push_back({name, 0, 0.0f});
    return frame;
}

std::vector<std::string> MeterageColumnCaptions()
{
    std::vector<std::string> captions{"f, " + CurrentName(UnitFrequency)};
    for (const char* name : {"U, ", "V, ", "W, "})
        captions.push_back(name + CurrentName(UnitGeometry));
    for (const char* name : {"A, ", "B, ", "C, "})
        captions.push_back(name + CurrentName(UnitAngle));
    return captions;
}

namespace {

float MeterageFactor(const TMeterageFactors& factors, int column)
{
    // Column 0 is the frequency, 1 to 3 are lengths, 4 to 6 are angles.
    return column == 0 ? factors.Frequency : column <= 3 ? factors.Length : factors.Angle;
}

} // namespace

TActionRows MeterageRows(const TVibrMeterage& element, const TMeterageFactors& factors)
{
    TActionRows rows;
    for (const TVibrPoint* point : element) {
        // The array puts the fields into column order, so that index c fits both the cell and
        // MeterageFactor.
        const float v[] = {point->f, point->U, point->V, point->W, point->A, point->B, point->C};
        std::vector<std::string> row;
        for (int c = 0; c < 7; ++c)
            row.push_back(CellText(v[c] * (1.0f / MeterageFactor(factors, c))));
        rows.push_back(std::move(row));
    }
    return rows;
}

bool IsMeterageModified(const TVibrMeterage* element, const std::string& description, const TActionRows& rows,
                        const TMeterageFactors& factors)
{
    // The null test has to come first, as the other conditions use the element. The equal count
    // lets r run beside the points without leaving the rows.
    if (element == nullptr || element->GetCount() != static_cast<std::int32_t>(rows.size()) ||
        description != Described(element->GetDescription()))
        return true;
    std::size_t r = 0;
    for (const TVibrPoint* point : *element) {
        const float v[] = {point->f, point->U, point->V, point->W, point->A, point->B, point->C};
        for (int c = 0; c < 7; ++c) {
            // Here the cell is converted to the stored unit, the reverse of the vibration test, so
            // the tolerance applies after scaling. With a factor of 0.001 an edit of 0.0001 is
            // 1e-7 as stored and passes as unchanged.
            const double cell = static_cast<double>(CellValue(rows[r], static_cast<std::size_t>(c))) *
                                MeterageFactor(factors, c);
            if (std::fabs(v[c] - cell) > ActionValueTolerance)
                return true;
        }
        ++r;
    }
    return false;
}

void ApplyMeterage(TVibrMeterage& element, const std::string& description, const TActionRows& rows,
                   const TMeterageFactors& factors)
{
    element.SetDescription(description.c_str());
    // The old points go before new ones are appended, so the element ends with one point per row.
    element.DeletePoints();
    for (const auto& row : rows) {
        TVibrPoint* point = element.AppendPoint();
        // Pointers to the fields of the new point in column order, so the loop writes cell c
        // straight into its field.
        float* v[] = {&point->f, &point->U, &point->V, &point->W, &point->A, &point->B, &point->C};
        for (int c = 0; c < 7; ++c)
            *v[c] = static_cast<float>(static_cast<double>(CellValue(row, static_cast<std::size_t>(c))) *
                                       MeterageFactor(factors, c));
    }
}

TGraphContent MeterageChart(const std::string& description, const TActionRows& rows)
{
    const std::string length = CurrentName(UnitGeometry);
    const std::string angle = CurrentName(UnitAngle);
    std::string title;
    FormatToString(title, "Результаты виброизмерений (%s, %s)", length.c_str(), angle.c_str());
    std::vector<std::string> titles;
    // The six titles follow columns 1 to 6, three lengths and then three angles, and use each of
    // TableChart's six colours once.
    for (const char* name : {"По X", "По Y", "По Z"})
        titles.push_back(std::string(name) + ", " + length);
    for (const char* name : {"Вокруг X", "Вокруг Y", "Вокруг Z"})
        titles.push_back(std::string(name) + ", " + angle);
    TGraphContent chart = TableChart("Частота, Гц", title.c_str(), description, rows, titles);
    for (TGraphSeries& series : chart.Series)
        series.LineWidth = 2;
    return chart;
}

// --- frequency list ---

TTableFrame FreqTableFrame()
{
    return {TTableEditor::Freq, 0, {{"f", 1, 0.0f}}};
}

TActionRows InitialFrequencyRows()
{
    TActionRows rows;
    // A step of 0.25 is exact in binary, so the sum reaches 25 without drift and the loop gives
    // 101 rows. A step such as 0.1 would accumulate error and could lose the last row.
    for (float f = 0.0f; f <= 25.0f; f += 0.25f)
        rows.push_back({CellText(f)});
    for (int f = 26; f <= 33; ++f)
        rows.push_back({CellText(f)});
    return rows;
}

std::optional<TTableFault> CheckFirstFrequency(const TActionRows& sortedRows)
{
    // Looks at the first row alone, which is the lowest frequency only if the rows are sorted in
    // ascending order. An empty list passes.
    if (!sortedRows.empty() && CellNumber(sortedRows[0], 0) != 0.0)
        return TTableFault{"Первая частота должна быть нулевой!", false, -1, -1};
    return std::nullopt;
}
