/*
 * Holds the printed loads, heights and designations of the springs and builds from them the tables
 * that FindSpringTable hands out. They are made together on the first lookup and stay constant
 * afterwards, so the returned pointers remain valid while the program runs. MakeTable copies the
 * loads, FillStiffness computes the cells through ChainStiffness, and names and heights are
 * attached as pointers. Loads, unit travels and ByUnitTravel must be in place before FillStiffness
 * runs, since the stored cells do not follow later changes.
 */
#include "SpringTables.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Permissible loads of the springs as the standards print them (kN and kg):
// ОСТ 108.764.01-80 and ОСТ 24.125.109-01 share sizes and loads, МВН 049-63
// has its own; the special springs have a cold and a working load and their
// own deflection at the cold load.
constexpr float OstMaxLoad[12] = {1.26f, 2.73f, 5.24f, 8.0f, 11.67f, 16.34f, 19.66f, 26.34f, 32.6f, 40.0f, 48.6f, 58.45f};
constexpr float OstMaxLoadKg[12] = {128, 278, 534, 815, 1190, 1666, 2004, 2685, 3323, 4077, 4954, 5958};
constexpr float MvnMaxLoad[12] = {0.95f, 1.93f, 2.86f, 5.04f, 7.99f, 11.33f, 15.32f, 20.1f, 23.73f, 33.54f, 45.31f, 56.09f};
constexpr float MvnMaxLoadKg[12] = {96.8f, 197, 292, 514, 814, 1155, 1562, 2049, 2419, 3419, 4619, 5718};
constexpr float SpecialMaxLoad[4] = {0.6766f, 11.77f, 23.54f, 23.14f};
constexpr float SpecialOperatingMaxLoad[4] = {0.5884f, 10.59f, 16.67f, 20.59f};
constexpr float SpecialMaxLoadKg[4] = {69, 1200, 2400, 2359};
constexpr float SpecialOperatingMaxLoadKg[4] = {60, 1080, 1699, 2099};
constexpr float SpecialTravel[4] = {70, 70, 82, 140};

// The A rows serve as the heights of single springs and the B rows as those of double springs.
constexpr float OstHeightsA[12] = {143, 151, 166, 177, 188, 201, 226, 221, 277, 289, 304, 284};
constexpr float OstHeightsB[12] = {270, 284, 308, 327, 346, 369, 414, 399, 507, 528, 549, 508};
constexpr float MvnHeightsA[12] = {126, 158, 168, 206, 184, 216, 203, 225, 268, 276, 296, 264};
constexpr float MvnHeightsB[12] = {242, 303, 322, 394, 345, 405, 373, 413, 497, 507, 543, 473};

const char* const Ost80Single[12] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
const char* const Ost80Double[12] = {"13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24"};
// There is no matching list of doubles: the Ost01 table takes Ost80Single for them, so its chain
// 305 reads "1*23 + 2*03".
const char* const Ost01Single[12] = {"21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32"};
const char* const MvnSingle[12] = {"11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "24", "25"};
const char* const MvnDouble[12] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "21", "22"};
const char* const Support5275Single[9] = {"04", "05", "06", "07", "08", "09", "10", "11", "12"};
const char* const Support5275Double[9] = {"16", "17", "18", "19", "20", "21", "22", "23", "24"};
const char* const Support5165Single[6] = {"25", "27", "29", "30", "31", "32"};
const char* const Support5165Double[6] = {"05", "07", "09", "10", "11", "12"};

constexpr float SupportLargestSingleStiffness = 835.3f;

constexpr int Support5275Columns[9] = {4, 5, 6, 7, 8, 9, 10, 11, 12};
// Sizes in the Ost arrays behind each support column, counted from 1. Column 2 of the 5165 table
// is size 7, with a load of 19.66.
constexpr int Support5165Columns[6] = {5, 7, 9, 10, 11, 12};

// Taking the arrays by reference makes the compiler insist on one length for all four.
template <int N>
TSpringTable MakeTable(const float (&maxLoad)[N], const float (&operatingMaxLoad)[N], const float (&maxLoadKg)[N],
                       const float (&operatingMaxLoadKg)[N])
{
    TSpringTable table;
    table.Columns = N;
    for (int c = 0; c < N; ++c) {
        table.MaxLoad[c] = maxLoad[c];
        table.OperatingMaxLoad[c] = operatingMaxLoad[c];
        table.MaxLoadKg[c] = maxLoadKg[c];
        table.OperatingMaxLoadKg[c] = operatingMaxLoadKg[c];
        table.UnitTravel[c] = static_cast<float>(SpringUnitTravel);
    }
    return table;
}

void FillStiffness(TSpringTable& table)
{
    // Cells are stored row first, the reverse of the argument order of ChainStiffness.
    for (int c = 1; c <= table.Columns; ++c)
        for (int r = 1; r <= SpringTableRows; ++r)
            table.Stiffness[r - 1][c - 1] = table.ChainStiffness(c, r, false);
}

// The table keeps both height pointers, so the arrays passed in need N entries and must live as
// long as the table.
template <int N>
TSpringTable MakeSupportTable(const int (&ostColumns)[N], float* singleHeights, float* doubleHeights)
{
    float loads[N], kg[N];
    for (int c = 0; c < N; ++c) {
        loads[c] = OstMaxLoad[ostColumns[c] - 1];
        kg[c] = OstMaxLoadKg[ostColumns[c] - 1];
        singleHeights[c] = OstHeightsA[ostColumns[c] - 1];
        doubleHeights[c] = OstHeightsB[ostColumns[c] - 1];
    }
    TSpringTable table = MakeTable(loads, loads, kg, kg);
    table.SingleHeights = singleHeights;
    table.DoubleHeights = doubleHeights;
    // Has to come before the printed cell is written below, or it would put the computed 835 back.
    FillStiffness(table);
    // The support tables print 835.3 for the single spring of the largest
    // size (the hanger table 835); stored chain numbers and the stiffness
    // search rely on the printed cell.
    table.Stiffness[0][N - 1] = SupportLargestSingleStiffness;
    return table;
}

TSpringTable WithNames(TSpringTable table, const char* const* single, const char* const* doubles,
                       const float* singleHeights, const float* doubleHeights)
{
    table.SingleDesignations = single;
    table.DoubleDesignations = doubles;
    table.SingleHeights = singleHeights;
    table.DoubleHeights = doubleHeights;
    FillStiffness(table);
    return table;
}

TSpringTable MakeSpecialTable()
{
    TSpringTable table =
        MakeTable(SpecialMaxLoad, SpecialOperatingMaxLoad, SpecialMaxLoadKg, SpecialOperatingMaxLoadKg);
    // Replaces the common travel set by MakeTable. With the flag below, column 4 at row 1 gives
    // 23.14 / 140 * 1000 = 165.3; the 70 mm rule would give 330.6.
    for (int c = 0; c < table.Columns; ++c)
        table.UnitTravel[c] = SpecialTravel[c];
    table.ByUnitTravel = true;
    FillStiffness(table);
    return table;
}

// The support tables point into the height arrays of this same object. It must therefore stay
// where it was built: tables in a copy would still point at the first object's arrays.
struct TAllTables {
    float Heights5275[2][9] = {};
    float Heights5165[2][6] = {};
    TSpringTable Ost80 = WithNames(MakeTable(OstMaxLoad, OstMaxLoad, OstMaxLoadKg, OstMaxLoadKg), Ost80Single,
                                   Ost80Double, OstHeightsA, OstHeightsB);
    TSpringTable Ost01 = WithNames(MakeTable(OstMaxLoad, OstMaxLoad, OstMaxLoadKg, OstMaxLoadKg), Ost01Single,
                                   Ost80Single, OstHeightsA, OstHeightsB);
    TSpringTable Mvn = WithNames(MakeTable(MvnMaxLoad, MvnMaxLoad, MvnMaxLoadKg, MvnMaxLoadKg), MvnSingle, MvnDouble,
                                 MvnHeightsA, MvnHeightsB);
    TSpringTable Special = MakeSpecialTable();
    TSpringTable Support5275;
    TSpringTable Support5165;

    TAllTables()
    {
        Support5275 = MakeSupportTable(Support5275Columns, Heights5275[0], Heights5275[1]);
        Support5275.SingleDesignations = Support5275Single;
        Support5275.DoubleDesignations = Support5275Double;
        Support5165 = MakeSupportTable(Support5165Columns, Heights5165[0], Heights5165[1]);
        Support5165.SingleDesignations = Support5165Single;
        Support5165.DoubleDesignations = Support5165Double;
    }
};

const TAllTables& Tables()
{
    // Built in place at the first call, and once even if several threads call together.
    static const TAllTables tables;
    return tables;
}

} // namespace

const TSpringTable* FindSpringTable(int type)
{
    const TAllTables& t = Tables();
    switch (type) {
    case HangerTypeOst80: return &t.Ost80;
    case HangerTypeOst01: return &t.Ost01;
    case HangerTypeMvn: return &t.Mvn;
    case HangerTypeSpecial: return &t.Special;
    case SupportTypeOst80: return &t.Support5275;
    case SupportTypeOst01: return &t.Support5165;
    default: return nullptr;
    }
}

float RoundSpringValue(double x)
{
    // Written as a negated test so that NaN also ends as 0, not just negative values.
    if (!(x >= 0.0))
        return 0.0f;
    // Larger values keep fewer decimals: 9.6657 becomes 9.666, 18.3486 becomes 18.35 and 165.2857
    // becomes 165.3.
    const int decimals = x < 10.0 ? 3 : (x < 100.0 ? 2 : 1);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    // Reading the text back gives the float nearest to the printed decimal.
    return std::strtof(text, nullptr);
}

float TSpringTable::ChainStiffness(int column, int row, bool kgPerCm) const
{
    if (!HasCell(column, row))
        return 0.0f;
    const int c = column - 1;
    double k = 0.0;
    // Load in kN over travel in metres, at 70 mm for each row: 1.26 / 0.07 gives 18 kN/m, and row
    // 2 gives half of that, 9. The other branch has its travel in mm, hence the factor 1000.
    if (!ByUnitTravel)
        k = static_cast<double>(MaxLoad[c]) / (row * 0.07);
    else
        k = static_cast<double>(MaxLoad[c]) / (static_cast<double>(UnitTravel[c]) * row) * 1000.0;
    // One kg/cm is 0.981 kN/m, so 18 becomes 18.35. Converting before the rounding means the value
    // is rounded once.
    if (kgPerCm)
        k /= 0.981;
    return RoundSpringValue(k);
}
