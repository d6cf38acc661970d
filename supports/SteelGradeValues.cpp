// The column map of the property layouts, the shared current row and the
// interpolation in temperature that every consumer of a grade goes through.
#include <algorithm>
#include <cmath>

#include "DbfTable.h"
#include "DocumentGlobals.h"
#include "Mat.h"
#include "MaterialBase.h"
#include "NormTable.h"
#include "Pipeline.h"
#include "TextTools.h"

// One row shared by all grades and tables: each successful interpolation overwrites it, so a
// caller has to read its values before the next one runs. Columns follow the layout of the norm
// last interpolated, and CurrentColumnValue must be asked with that same norm.
float CurrentPropertyRow[MaterialColumnLimit] = {};

namespace {
// Norm groups of the column map: 0 and 8 | 1 and 3 | 2 | 4, 402 to 404 | 7 | 202 | 302 | 702.
int NormGroup(int normCode)
{
    // The result is the second index into ColumnMap, so a new group needs a new entry in each row
    // there. An unlisted code gives -1, which MaterialColumnIndex turns into "no column".
    switch (normCode) {
    case 0:
    case 8: return 0;
    case 1:
    case 3: return 1;
    case 2: return 2;
    case 4:
    case 402:
    case 403:
    case 404: return 3;
    case 7: return 4;
    case 202: return 5;
    case 302: return 6;
    case 702: return 7;
    default: return -1;
    }
}

constexpr int None = -1;
// Relies on Xip being the last enumerator. One added before it without a matching row would shift
// the rows after it and leave the final row zero-filled, which reads as column 0, the temperature.
constexpr int ColumnCountOfMap = static_cast<int>(TMatColumn::Xip) + 1;

// Rows in the order of TMatColumn, one entry per norm group.
constexpr signed char ColumnMap[ColumnCountOfMap][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},                                  // T
    {1, 1, 1, 1, 1, 1, 1, 1},                                  // E
    {8, 10, 10, 8, 8, 2, 2, 2},                                // Poisson
    {5, 2, 6, 5, 5, 3, 3, 3},                                  // Beta
    {6, 3, 8, 6, 6, 4, None, 4},                               // Xi
    {7, 4, 9, 7, 7, 5, None, 5},                               // Delta / Delm
    {2, None, 2, None, 2, None, None, None},                   // Rpt
    {3, None, 3, None, 3, None, None, None},                   // Rmt
    {4, None, 4, 4, 4, 10, None, None},                        // Rmtt
    {None, None, 5, None, None, None, None, None},             // At
    {None, None, 7, None, None, None, None, None},             // Slim
    {None, None, None, None, 9, None, None, None},             // Z
    {None, None, None, None, 10, None, None, None},            // A
    {None, None, None, 2, 2, 7, 4, 7},                         // R2
    {None, None, None, 3, 3, 6, 5, 6},                         // R1
    {None, None, None, None, None, None, None, 8},             // R1d
    {None, None, None, None, None, None, None, 9},             // R1p
    {None, None, None, None, None, 8, None, None},             // R21
    {None, None, None, None, None, 9, None, None},             // R202
    {None, None, None, None, None, 11, None, None},            // Rp
    {None, None, None, None, None, 12, None, None},            // R1c
    {None, None, None, None, None, 13, None, None},            // R2c
    {None, None, None, None, None, 14, None, None},            // Tau1
    {None, None, None, None, None, 15, None, None},            // Tau2
    {None, None, None, None, None, 16, None, None},            // Eps
    {None, None, None, None, None, 17, None, None},            // Sig
    {None, None, None, None, None, 18, None, None},            // Xip
};

// Between a lower row (temperature tl) and an upper one (th). Grades and
// tables go through this one expression, so that values recomputed from
// the base equal those taken from a grade bit for bit.
float Between(float lower, float upper, float tl, float th, float t)
{
    // Written from the upper end, so t equal to th returns the upper value exactly. With 200 at
    // 100 degrees and 180 at 200 degrees, t = 150 gives 180 - (-20 / 100) * 50 = 190. The caller
    // must ensure that tl and th differ.
    return upper - (upper - lower) / (th - tl) * (th - t);
}

// One record of a property table as a row: fields from the Poisson column on
// move up by one when the table has none.
void ReadTableRow(const CDbfTable& table, int shiftFrom, float (&row)[MaterialColumnLimit])
{
    // Clearing first leaves 0 in columns the table lacks. A missing Poisson column therefore stays
    // 0, and CurrentColumnValue later reads it as 0.3.
    std::fill(std::begin(row), std::end(row), 0.0f);
    for (int field = 0; field < table.GetFieldCount(); ++field) {
        const int column = shiftFrom >= 0 && field >= shiftFrom ? field + 1 : field;
        if (column < MaterialColumnLimit)
            row[column] = static_cast<float>(MaterialFieldNumber(table, field));
    }
}
} // namespace

int MaterialColumnIndex(int normCode, TMatColumn column, bool polymer)
{
    // Polymer grades of norm 202 have their own three-column layout, so the map is bypassed; for
    // other norms the flag has no effect.
    if (polymer && normCode == 202) {
        switch (column) {
        case TMatColumn::T: return 0;
        case TMatColumn::Beta: return 1;
        case TMatColumn::Poisson: return 2;
        default: return None;
        }
    }
    const int group = NormGroup(normCode);
    const int row = static_cast<int>(column);
    if (group < 0 || row < 0 || row >= ColumnCountOfMap)
        return None;
    // For example Rmt under norm 2 falls in group 2 and gives column 3, while under norm 1 it
    // gives None.
    return ColumnMap[row][group];
}

float CurrentColumnValue(int normCode, TMatColumn column, bool polymer)
{
    const int index = MaterialColumnIndex(normCode, column, polymer);
    const float value = index >= 0 ? CurrentPropertyRow[index] : 0.0f;
    // Covers both a layout without the column and a stored 0, so callers always get a usable
    // ratio. For other columns 0 can mean either "absent" or a real zero.
    if (column == TMatColumn::Poisson && value == 0.0f)
        return 0.3f;
    return value;
}

float TMat::CurrentValue(TMatColumn column) const
{
    return CurrentColumnValue(NormCode, column, IsPolymer());
}

int TMat::Interpolate(float t, std::string* message) const
{
    // Without a current pipeline the grade is compared with its own norm.
    return Interpolate(t, message, CurrentPipeline != nullptr ? CurrentPipeline->NormCode : NormCode);
}

// Returns 0 inside the table, 1 below it, 2 above it, -1 without rows and -4 for a grade of
// another norm branch. With 1 and 2 the row is still filled, from the nearest end; with -1 it
// keeps its earlier contents. Rows have to be in ascending temperature, since the first and last
// are taken as the range.
int TMat::Interpolate(float t, std::string* message, int projectNorm) const
{
    if (IsEmpty())
        return -1;
    // Keeps the loops below within the shared row, whatever ColumnCount holds.
    const int count = std::clamp<int>(ColumnCount, 0, MaterialColumnLimit);
    if (NormsDiffer(NormCode, projectNorm)) {
        // Zeroing keeps values of a previously interpolated grade from being taken for this one.
        // Column 0 is not written by this method on any path.
        for (int i = 1; i < count; ++i)
            CurrentPropertyRow[i] = 0.0f;
        if (message != nullptr) {
            const char* branch = GetNormBranchName(NormCode);
            FormatToString(*message, "'%s' предназначен для отраслевой ветви %s", Name.c_str(),
                           branch != nullptr ? branch : "");
        }
        return -4;
    }
    const THarmat* first = First();
    const THarmat* last = Last();
    const float a = first->Values[0];
    const float b = last->Values[0];
    int result = 0;
    if (t < a) {
        result = 1;
        if (message != nullptr)
            *message = "Температула меньше минимальнойй температуры в таблице с характеристиками";
    } else if (t > b) {
        result = 2;
        if (message != nullptr)
            *message = "Температула больше максимальной температуры в таблице с характеристиками";
    }
    // End rows are taken whole, so nothing is extrapolated beyond the table; null means that the
    // bracketing rows still have to be searched for.
    const THarmat* whole = t <= a ? first : (t >= b ? last : nullptr);
    const THarmat* lower = nullptr;
    if (whole == nullptr) {
        for (const THarmat* row : *this) {
            // Stops at the first row that is not colder than t; lower then holds the row just
            // before it.
            if (!(row->Values[0] < t)) {
                whole = row;
                break;
            }
            lower = row;
        }
        // A temperature that compares with nothing (NaN) takes the first row.
        if (whole == nullptr)
            whole = first;
    }
    if (lower == nullptr || whole == lower) {
        for (int i = 1; i < count; ++i)
            CurrentPropertyRow[i] = whole->Values[i];
        return result;
    }
    const float tl = lower->Values[0];
    const float th = whole->Values[0];
    for (int i = 1; i < count; ++i)
        CurrentPropertyRow[i] = Between(lower->Values[i], whole->Values[i], tl, th, t);
    return result;
}

// Does the same for a table on disk without loading a grade, and also fills column 0. Returns 0, 1
// or 2 as TMat::Interpolate does, or -1 on failure, with the shared row untouched.
int InterpolateMaterialTable(const std::string& path, float t, int poissonColumn)
{
    CDbfTable table;
    if (!OpenMaterialTable(table, path))
        return -1;
    const std::uint32_t records = table.GetRecordCount();
    if (records == 0 || records > 0x7FFFFFFFu)
        return -1;
    const int shiftFrom = poissonColumn >= 0 && !HasPoissonField(table) ? poissonColumn : -1;
    if (table.First() == nullptr)
        return -1;
    const float a = static_cast<float>(MaterialFieldNumber(table, 0));
    if (table.Last() == nullptr)
        return -1;
    const float b = static_cast<float>(MaterialFieldNumber(table, 0));
    const int result = t < a ? 1 : (t > b ? 2 : 0);
    if (t >= b) {
        // The table still stands on the last record after Last(), so that record is read here;
        // moving the table in between would break this.
        ReadTableRow(table, shiftFrom, CurrentPropertyRow);
        return result;
    }
    float lower[MaterialColumnLimit] = {};
    float upper[MaterialColumnLimit] = {};
    bool haveLower = false;
    bool found = false;
    for (const char* record = table.First(); record != nullptr; record = table.Next()) {
        // Each record goes into a local buffer, so a scan that finds no bracket leaves the shared
        // row alone.
        ReadTableRow(table, shiftFrom, upper);
        if (!(upper[0] < t)) {
            found = true;
            break;
        }
        std::copy(std::begin(upper), std::end(upper), std::begin(lower));
        haveLower = true;
    }
    if (!found)
        return -1;
    // At or below the first temperature the loop stops at the first record.
    if (t <= a || !haveLower) {
        std::copy(std::begin(upper), std::end(upper), std::begin(CurrentPropertyRow));
        return result;
    }
    const float tl = lower[0];
    const float th = upper[0];
    for (int i = 0; i < MaterialColumnLimit; ++i)
        CurrentPropertyRow[i] = Between(lower[i], upper[i], tl, th, t);
    return result;
}

// Reads columns 5 to 9 of the shared row as values at the five resource nodes, so a grade or table
// with that layout must have been interpolated just before. A resource outside 10000 to 400000
// gives 0.
float AllowableForResource(float resource)
{
    static constexpr double Nodes[5] = {10000.0, 100000.0, 200000.0, 300000.0, 400000.0};
    const double r = resource;
    for (int i = 0; i < 5; ++i)
        if (r == Nodes[i])
            return CurrentPropertyRow[5 + i];
    for (int i = 0; i < 4; ++i) {
        const double ra = Nodes[i];
        const double rb = Nodes[i + 1];
        if (!(r > ra && r < rb))
            continue;
        const double e = CurrentPropertyRow[5 + i];
        const double f = CurrentPropertyRow[6 + i];
        // A zero at either node counts as no value, so nothing is interpolated towards it.
        if (e == 0.0 || f == 0.0)
            return 0.0f;
        // Linear when the drop is below a tenth of the sum, otherwise linear in the logarithm of
        // the resource. At 150000, between 100000 and 200000, values 100 and 90 (19 > 10) give 95;
        // 100 and 60 (16 < 40) give about 76.6.
        if ((e + f) * 0.2 * 0.5 > e - f)
            return static_cast<float>((r - ra) / (rb - ra) * (f - e) + e);
        return static_cast<float>((f - e) * (std::log10(r) - std::log10(ra)) / (std::log10(rb) - std::log10(ra)) + e);
    }
    return 0.0f;
}
