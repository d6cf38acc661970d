#include "CalcStacRules.h"

#include <algorithm>
#include <initializer_list>

namespace {
// NRSta by list item, without and with the tests switch.
constexpr int kNRSta[3][2] = {{2, 11}, {8, 12}, {1, 10}};

bool IsOneOf(int value, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}
} // namespace

int TypeCalcItemOfNRSta(int nrsta)
{
    if (IsOneOf(nrsta, {1, 3, 10}))
        return 2;
    if (IsOneOf(nrsta, {8, 12}))
        return 1;
    return 0;
}

bool GidroOfNRSta(int nrsta) { return nrsta > 9; }

int NRStaOf(int item, bool gidro)
{
    if (item < 0 || item > 2)
        return -1;
    return kNRSta[item][gidro ? 1 : 0];
}

int TrenieItemOfTypTre(int typTre)
{
    // Values 3 to 9 would select nothing and be stored as -1.
    return typTre >= 0 && typTre <= 2 ? typTre : 1;
}

TStacNormLayout StacLayoutForNorm(int norm)
{
    TStacNormLayout layout;
    layout.KPCaption = norm == 2 ? "Коэффициент перегрузки по температурным деформациям" : "Коэффициент перегрузки";
    layout.ShowKP = !IsOneOf(norm, {3, 4, 7, 302, 402, 403, 404, 702});
    layout.ShowModesAndLenses = norm != 7;
    layout.TypePipeEnabled = !IsOneOf(norm, {7, 3, 4, 302, 402, 403, 404});
    if (norm == 202)
        layout.TypePipeItems = {"Низкотемпературный", "Среднетемпературный", "Высокотемпературный"};
    else if (norm == 2)
        layout.TypePipeItems = {"Среднетемпературный", "Высокотемпературный"};
    else
        layout.TypePipeItems = {"Низкотемпературный", "Высокотемпературный"};
    return layout;
}
