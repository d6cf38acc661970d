#include "SpringTables.h"

namespace {

// Values as the standards print them; each is held as the float of the decimal.
constexpr float OstMaxLoad[12] = {1.26f, 2.73f, 5.24f, 8.0f, 11.67f, 16.34f, 19.66f, 26.34f, 32.6f, 40.0f, 48.6f, 58.45f};
constexpr float OstStiffness[10][12] = {
    {18.0f, 39.0f, 74.86f, 114.3f, 166.7f, 233.4f, 280.9f, 376.3f, 465.7f, 571.4f, 694.3f, 835.0f},
    {9.0f, 19.5f, 37.43f, 57.14f, 83.36f, 116.7f, 140.4f, 188.1f, 232.9f, 285.7f, 347.1f, 417.5f},
    {6.0f, 13.0f, 24.95f, 38.1f, 55.57f, 77.81f, 93.62f, 125.4f, 155.2f, 190.5f, 231.4f, 278.3f},
    {4.5f, 9.75f, 18.71f, 28.57f, 41.68f, 58.36f, 70.21f, 94.07f, 116.4f, 142.9f, 173.6f, 208.8f},
    {3.6f, 7.8f, 14.97f, 22.86f, 33.34f, 46.69f, 56.17f, 75.26f, 93.14f, 114.3f, 138.9f, 167.0f},
    {3.0f, 6.5f, 12.48f, 19.05f, 27.79f, 38.91f, 46.81f, 62.71f, 77.62f, 95.24f, 115.7f, 139.2f},
    {2.57f, 5.571f, 10.69f, 16.33f, 23.82f, 33.35f, 40.12f, 53.76f, 66.53f, 81.63f, 99.18f, 119.3f},
    {2.25f, 4.875f, 9.357f, 14.29f, 20.84f, 29.18f, 35.11f, 47.04f, 58.21f, 71.43f, 86.79f, 104.4f},
    {2.0f, 4.333f, 8.317f, 12.7f, 18.52f, 25.94f, 31.21f, 41.81f, 51.75f, 63.49f, 77.14f, 92.78f},
    {1.8f, 3.9f, 7.486f, 11.43f, 16.67f, 23.34f, 28.09f, 37.63f, 46.57f, 57.14f, 69.43f, 83.5f},
};

constexpr float MvnMaxLoad[12] = {0.95f, 1.93f, 2.86f, 5.04f, 7.99f, 11.33f, 15.32f, 20.1f, 23.73f, 33.54f, 45.31f, 56.09f};
constexpr float MvnStiffness[10][12] = {
    {13.57f, 27.57f, 40.86f, 72.0f, 114.1f, 161.9f, 218.9f, 287.1f, 339.0f, 479.1f, 647.3f, 801.3f},
    {6.786f, 13.79f, 20.43f, 36.0f, 57.07f, 80.93f, 109.4f, 143.6f, 169.5f, 239.6f, 323.6f, 400.6f},
    {4.524f, 9.19f, 13.62f, 24.0f, 38.05f, 53.95f, 72.95f, 95.71f, 113.0f, 159.7f, 215.8f, 267.1f},
    {3.393f, 6.893f, 10.21f, 18.0f, 28.54f, 40.46f, 54.71f, 71.79f, 84.75f, 119.8f, 161.8f, 200.3f},
    {2.714f, 5.514f, 8.171f, 14.4f, 22.83f, 32.37f, 43.77f, 57.43f, 67.8f, 95.83f, 129.5f, 160.3f},
    {2.262f, 4.595f, 6.81f, 12.0f, 19.02f, 26.98f, 36.48f, 47.86f, 56.5f, 79.86f, 107.9f, 133.6f},
    {1.939f, 3.939f, 5.837f, 10.29f, 16.31f, 23.12f, 31.27f, 41.02f, 48.43f, 68.45f, 92.47f, 114.5f},
    {1.696f, 3.446f, 5.107f, 9.0f, 14.27f, 20.23f, 27.36f, 35.89f, 42.37f, 59.89f, 80.91f, 100.2f},
    {1.508f, 3.063f, 4.54f, 8.0f, 12.68f, 17.98f, 24.32f, 31.9f, 37.67f, 53.24f, 71.92f, 89.03f},
    {1.357f, 2.757f, 4.086f, 7.2f, 11.41f, 16.19f, 21.89f, 28.71f, 33.9f, 47.91f, 64.73f, 80.13f},
};

constexpr float SpecialMaxLoad[4] = {0.6766f, 11.77f, 23.54f, 23.14f};
constexpr float SpecialOperatingMaxLoad[4] = {0.5884f, 10.59f, 16.67f, 20.59f};
constexpr float SpecialStiffness[10][4] = {
    {9.666f, 168.1f, 287.1f, 165.3f},
    {4.833f, 84.07f, 143.5f, 82.64f},
    {3.222f, 56.05f, 95.69f, 55.1f},
    {2.416f, 42.04f, 71.77f, 41.32f},
    {1.933f, 33.63f, 57.42f, 33.06f},
    {1.611f, 28.02f, 47.85f, 27.55f},
    {1.381f, 24.02f, 41.01f, 23.61f},
    {1.208f, 21.02f, 35.88f, 20.66f},
    {1.074f, 18.68f, 31.9f, 18.37f},
    {0.967f, 16.81f, 28.71f, 16.53f},
};

constexpr float OstHeightsA[12] = {143, 151, 166, 177, 188, 201, 226, 221, 277, 289, 304, 284};
constexpr float OstHeightsB[12] = {270, 284, 308, 327, 346, 369, 414, 399, 507, 528, 549, 508};
constexpr float MvnHeightsA[12] = {126, 158, 168, 206, 184, 216, 203, 225, 268, 276, 296, 264};
constexpr float MvnHeightsB[12] = {242, 303, 322, 394, 345, 405, 373, 413, 497, 507, 543, 473};

const char* const Ost80Single[12] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
const char* const Ost80Double[12] = {"13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24"};
const char* const Ost01Single[12] = {"21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32"};
const char* const MvnSingle[12] = {"11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "24", "25"};
const char* const MvnDouble[12] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "21", "22"};
const char* const Support5275Single[9] = {"04", "05", "06", "07", "08", "09", "10", "11", "12"};
const char* const Support5275Double[9] = {"16", "17", "18", "19", "20", "21", "22", "23", "24"};
const char* const Support5165Single[6] = {"25", "27", "29", "30", "31", "32"};
const char* const Support5165Double[6] = {"05", "07", "09", "10", "11", "12"};

constexpr int Support5275Columns[9] = {4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr int Support5165Columns[6] = {5, 7, 9, 10, 11, 12};
// Row 1 of the largest support spring is printed more precisely in the
// support standards than in the hanger table.
constexpr float SupportLastColumnFirstRow = 835.3f;

template <int N>
TSpringTable MakeTable(const float (&maxLoad)[N], const float (&operatingMaxLoad)[N], const float (&stiffness)[10][N])
{
    TSpringTable table;
    table.Columns = N;
    for (int c = 0; c < N; ++c) {
        table.MaxLoad[c] = maxLoad[c];
        table.OperatingMaxLoad[c] = operatingMaxLoad[c];
        for (int r = 0; r < SpringTableRows; ++r)
            table.Stiffness[r][c] = stiffness[r][c];
    }
    return table;
}

template <int N>
TSpringTable MakeSupportTable(const int (&ostColumns)[N], float* singleHeights, float* doubleHeights)
{
    TSpringTable table;
    table.Columns = N;
    for (int c = 0; c < N; ++c) {
        const int from = ostColumns[c] - 1;
        table.MaxLoad[c] = OstMaxLoad[from];
        table.OperatingMaxLoad[c] = OstMaxLoad[from];
        for (int r = 0; r < SpringTableRows; ++r)
            table.Stiffness[r][c] = OstStiffness[r][from];
        singleHeights[c] = OstHeightsA[from];
        doubleHeights[c] = OstHeightsB[from];
    }
    table.Stiffness[0][N - 1] = SupportLastColumnFirstRow;
    table.SingleHeights = singleHeights;
    table.DoubleHeights = doubleHeights;
    return table;
}

TSpringTable WithNames(TSpringTable table, const char* const* single, const char* const* doubles,
                       const float* singleHeights, const float* doubleHeights)
{
    table.SingleDesignations = single;
    table.DoubleDesignations = doubles;
    table.SingleHeights = singleHeights;
    table.DoubleHeights = doubleHeights;
    return table;
}

struct TAllTables {
    float Heights5275[2][9] = {};
    float Heights5165[2][6] = {};
    TSpringTable Ost80 = WithNames(MakeTable(OstMaxLoad, OstMaxLoad, OstStiffness), Ost80Single, Ost80Double,
                                   OstHeightsA, OstHeightsB);
    TSpringTable Ost01 = WithNames(MakeTable(OstMaxLoad, OstMaxLoad, OstStiffness), Ost01Single, Ost80Single,
                                   OstHeightsA, OstHeightsB);
    TSpringTable Mvn = WithNames(MakeTable(MvnMaxLoad, MvnMaxLoad, MvnStiffness), MvnSingle, MvnDouble,
                                 MvnHeightsA, MvnHeightsB);
    TSpringTable Special = MakeTable(SpecialMaxLoad, SpecialOperatingMaxLoad, SpecialStiffness);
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
