/*
 * Answers questions about norm codes from one constant table: searches by code go through the
 * shared labelled-table functions, while a position is range-checked and read directly. Code and
 * position are different numbers: code 202 stands at position 3. NormsDiffer works on the codes
 * alone and never reads the table, so a new row does not change its answers.
 */
#include "NormTable.h"

#include "TextError.h"

namespace {
// Rows of one branch share one text, the older document first.
const char BranchNuclear[] = "ГЛЕНВИК";
const char BranchPower[] = "ДАРМИН";
const char BranchPetro[] = "ЖЕЛТАН";
const char BranchHeat[] = "ЗОРБЕЛ";
const char BranchTrunk[] = "ИВЕРНО";
const char BranchHighPressure[] = "КЛАРВИН";
const char BranchShip[] = "ЛОМБРИК";
const char ProductName[] = "КЕСТРУН";

bool IsTrunkNorm(int code)
{
    return code == 4 || code == 402 || code == 403 || code == 404;
}
} // namespace

const TLabelledEntry NormTable[NormCount + 1] = {
    {0, BranchNuclear, "ПНАЭ Г-7-002-86"},
    {1, BranchPower, "РД 10-249-98"},
    {2, BranchPetro, "РТМ 38.001-94"},
    {202, BranchPetro, "ГОСТ 32388-2013"},
    {3, BranchHeat, "РД 10-400-01"},
    {302, BranchHeat, "ГОСТ Р 55596-2013"},
    {4, BranchTrunk, "СНиП 2.05.06-85"},
    {402, BranchTrunk, "СП 36.13330.2012"},
    {403, BranchTrunk, "ГОСТ Р 55989-2014"},
    {404, BranchTrunk, "ГОСТ Р 55990-2014"},
    {7, BranchHighPressure, "ГОСТ Р 55600-2013"},
    {702, BranchHighPressure, "РД РТМ 26-01-44-78"},
    {8, BranchShip, "РД5Р.4322-86"},
    {0, nullptr, nullptr},
};

int FindNormIndex(int code)
{
    return FindIndexByLabelledCode(code, NormTable);
}

int GetNormCode(int index)
{
    if (index < 0 || index >= NormCount)
        ThrowText("Индекс вне диапазона");
    return NormTable[index].Code;
}

const char* GetNormBranchName(int code)
{
    return FindLabelByCode(code, NormTable);
}

const char* GetNormDocumentName(int code)
{
    return static_cast<const char*>(FindExtraByCode(code, NormTable));
}

std::string GetNormBranchTitle(int code)
{
    const char* branch = GetNormBranchName(code);
    return branch ? branch : ProductName;
}

// Codes 1 and 3 serve each other, and so do the four trunk codes among themselves. Sharing a
// branch text is not enough: 2 and 202 differ, as do 3 and 302.
bool NormsDiffer(int a, int b)
{
    if (a == b)
        return false;
    if ((a == 1 && b == 3) || (a == 3 && b == 1))
        return false;
    return !(IsTrunkNorm(a) && IsTrunkNorm(b));
}
