/*
 * Answers questions about springs by searching small type lists and the spring tables. Hangers and
 * supports have parallel public functions that first filter the spring type and then hand over to
 * a common helper, so the two kinds differ mainly in which types they admit. A chain number packs
 * a table cell as 100 * column + row; FindChain builds it and ChainMatches takes it apart.
 */
#include "SpringTable.h"

#include <cmath>

namespace {

struct TSortEntry {
    int Code;
    const char* Name;
};

// The position in this array is the index the callers see, so inserting or reordering entries
// shifts the meaning of the indices; the codes stay independent of it.
const TSortEntry HangerSorts[] = {
    {HangerTypeOst80, "ОСТ 108.764.01-80"},
    {HangerTypeOst01, "ОСТ 24.125.109-01"},
    {HangerTypeMvn, "МВН 049-63"},
    {HangerTypeSpecial, "\"Спецпружины\""},
    {HangerTypeConstant, "Пружины постоянного усилия"},
    {HangerTypeUser, "Пружины пользователя"},
    {HangerTypeLisega, "Пружины LISEGA"},
    {HangerTypeLisegaConstant, "Пружины постоянного усилия LISEGA"},
};

const TSortEntry SupportSorts[] = {
    {SupportTypeOst80, "ОСТ 108.764.01-80"},
    {SupportTypeOst01, "ОСТ 24.125.109-01"},
    {SupportTypeUser, "Пользователя"},
};

template <std::size_t N>
int CodeAt(const TSortEntry (&list)[N], int index)
{
    return index >= 0 && index < static_cast<int>(N) ? list[index].Code : -1;
}

template <std::size_t N>
int IndexOf(const TSortEntry (&list)[N], int code)
{
    for (std::size_t i = 0; i < N; ++i)
        if (list[i].Code == code)
            return static_cast<int>(i);
    return -1;
}

template <std::size_t N>
const char* NameOf(const TSortEntry (&list)[N], int code)
{
    const int index = IndexOf(list, code);
    return index >= 0 ? list[index].Name : "";
}

int FindChain(const TSpringTable* table, float stiffness)
{
    // A negative stiffness would make every difference negative and so
    // "match" the first cell; it names no chain.
    if (table == nullptr || !(stiffness > 0.0f))
        return 0;
    // Rows run outermost, so of several cells with a matching stiffness the lowest row wins, then
    // the lowest column. A hit in column 2, row 3 returns 203.
    for (int r = 1; r <= SpringTableRows; ++r)
        for (int c = 1; c <= table->Columns; ++c) {
            // Relative to the wanted stiffness: for 50, a cell of 50.004 differs by 0.00008 and
            // matches, one of 50.006 by 0.00012 does not.
            const float difference = std::fabs(table->StiffnessAt(c, r) - stiffness) / stiffness;
            if (0.0001f > difference)
                return 100 * c + r;
        }
    return 0;
}

// Steps shared by both kinds once the type has a table.
bool ChainMatches(const TBasePrug& spring, const TSpringTable* table, bool checkLoad)
{
    // 203 splits into column 2 and row 3. HasCell has to accept the pair before the stiffness and
    // the load column are read.
    const int c = spring.ChainNumber / 100;
    const int r = spring.ChainNumber % 100;
    if (table == nullptr || !table->HasCell(c, r))
        return false;
    const float k = table->StiffnessAt(c, r);
    // The negated comparison also rejects NaN, and a chain stiffness of 0 or below never matches
    // because the tolerance is then not positive.
    if (!(std::fabs(k - spring.ChainStiffness) < 0.0001f * spring.ChainStiffness))
        return false;
    // The limit belongs to the column, stored from index 0, and applies to one rod; a load equal
    // to it passes.
    if (checkLoad && !(table->OperatingMaxLoad[c - 1] >= spring.GetLoadPerRod(spring.WorkingLoad)))
        return false;
    return true;
}

int ModeOfCalculation(const TBasePrug& spring)
{
    if (spring.SelectionFlag == 0)
        return 0;
    switch (spring.GetStaticCalcMode()) {
    case 1:
    case 10:
        return 2;
    case 8:
    case 12:
        return 1;
    default:
        return 0;
    }
}

} // namespace

int FindHangerChainByStiffness(int hangerType, float stiffness)
{
    if (hangerType < HangerTypeOst80 || hangerType > HangerTypeOst01)
        return 0;
    return FindChain(FindSpringTable(hangerType), stiffness);
}

int FindSupportChainByStiffness(int supportType, float stiffness)
{
    if (supportType != SupportTypeOst80 && supportType != SupportTypeOst01)
        return 0;
    return FindChain(FindSpringTable(supportType), stiffness);
}

int HangerSortByIndex(int index) { return CodeAt(HangerSorts, index); }
int HangerSortIndex(int code) { return IndexOf(HangerSorts, code); }
const char* HangerSortName(int code) { return NameOf(HangerSorts, code); }
int SpringStandardByIndex(int index) { return CodeAt(SupportSorts, index); }
int SpringStandardIndex(int code) { return IndexOf(SupportSorts, code); }
const char* SpringStandardName(int code) { return NameOf(SupportSorts, code); }

bool HangerMatchesTable(const TBasePrug& spring, bool checkLoad)
{
    // The first cell, column 1 and row 1, is 101, so a number up to 100 names no cell and there is
    // nothing to compare.
    if (spring.ChainNumber <= 100 || spring.SpringType == HangerTypeLisega)
        return true;
    if (spring.SpringType < HangerTypeOst80 || spring.SpringType > HangerTypeOst01)
        return false;
    return ChainMatches(spring, FindSpringTable(spring.SpringType), checkLoad);
}

bool SupportMatchesTable(const TBasePrug& spring, bool checkLoad)
{
    // Only 0 means "no chain" here; another number has to pass the type and cell tests.
    if (spring.ChainNumber == 0)
        return true;
    if (spring.SpringType != SupportTypeOst80 && spring.SpringType != SupportTypeOst01)
        return false;
    return ChainMatches(spring, FindSpringTable(spring.SpringType), checkLoad);
}

int HangerSelectionMode(const TBasePrug& spring)
{
    const int type = spring.SpringType;
    if (!((type >= HangerTypeOst80 && type <= HangerTypeOst01) || type == HangerTypeLisega))
        return 0;
    return ModeOfCalculation(spring);
}

int SupportSelectionMode(const TBasePrug& spring)
{
    if (spring.SpringType != SupportTypeOst80 && spring.SpringType != SupportTypeOst01)
        return 0;
    return ModeOfCalculation(spring);
}
