/*
 * Pins the norm table through its lookups by row and by code, its branch and document texts, and
 * the rule that tells when two codes differ. Rows are addressed by position, so inserting or
 * moving one breaks the first test even if its texts stay right.
 */
#include "NormTable.h"

#include <gtest/gtest.h>

#include "Cp1251Assert.h"
#include "TextError.h"

TEST(NormTableTest, RowsStandInTheirFixedOrder)
{
    // Codes are not in numeric order: 202 follows 2, and 404 stands in row 9 ahead of 7. The two
    // lookups must undo each other for each row.
    const int codes[NormCount] = {0, 1, 2, 202, 3, 302, 4, 402, 403, 404, 7, 702, 8};
    for (int i = 0; i < NormCount; ++i) {
        EXPECT_EQ(codes[i], GetNormCode(i)) << "row " << i;
        EXPECT_EQ(i, FindNormIndex(codes[i])) << "code " << codes[i];
    }
    // The array needs one more element past the last row; its null pointers end the table.
    EXPECT_EQ(nullptr, NormTable[NormCount].Label);
    EXPECT_EQ(nullptr, NormTable[NormCount].Extra);
    EXPECT_EQ(NormCount, CountLabelledEntries(NormTable));
}

TEST(NormTableTest, UnknownCodesAreNotFound)
{
    // Code 0 is the nuclear row, never the terminator.
    EXPECT_EQ(0, FindNormIndex(0));
    EXPECT_EQ(9, FindNormIndex(404));
    for (int code : {5, -1, 999, 203}) {
        EXPECT_EQ(-1, FindNormIndex(code)) << code;
        EXPECT_EQ(nullptr, GetNormBranchName(code)) << code;
        EXPECT_EQ(nullptr, GetNormDocumentName(code)) << code;
    }
}

TEST(NormTableTest, TextsOfTheRows)
{
    EXPECT_EQ(GetNormBranchName(2), GetNormBranchName(202)); // one shared text per branch
    EXPECT_TEXT_EQ("ЖЕЛТАН", GetNormBranchName(202));
    EXPECT_TEXT_EQ("ГОСТ 32388-2013", GetNormDocumentName(202));
    EXPECT_TEXT_EQ("ПНАЭ Г-7-002-86", GetNormDocumentName(0));
    EXPECT_TEXT_EQ("РД5Р.4322-86", GetNormDocumentName(8));
    // An unknown code still has a title, although GetNormBranchName gives null for it.
    EXPECT_TEXT_EQ("КЕСТРУН", GetNormBranchTitle(999));
    EXPECT_TEXT_EQ("ЛОМБРИК", GetNormBranchTitle(8));
    EXPECT_TEXT_EQ("ГЛЕНВИК", GetNormBranchTitle(0));
}

TEST(NormTableTest, PositionOutsideTheTableIsRefused)
{
    // 13 equals NormCount, the first position past the last row.
    EXPECT_THROW_TEXT(GetNormCode(13), "Индекс вне диапазона");
    EXPECT_THROW_TEXT(GetNormCode(-1), "Индекс вне диапазона");
}

TEST(NormTableTest, NormsDiffer)
{
    struct Case {
        int a, b;
        bool differ;
    };
    // A shared branch text does not make codes equal: 2 and 202 differ, while 4 and 403 do not.
    // Codes 1 and 3 match in both orders, yet 3 and 4 differ. The unknown code 5 matches itself.
    const Case cases[] = {
        {1, 3, false},   {3, 1, false},   {4, 403, false}, {402, 404, false}, {404, 4, false},
        {5, 5, false},   {0, 0, false},   {2, 202, true},  {3, 302, true},    {7, 702, true},
        {1, 2, true},    {4, 302, true},  {0, 1, true},    {3, 4, true},      {1, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.differ, NormsDiffer(c.a, c.b)) << c.a << ", " << c.b;
}
