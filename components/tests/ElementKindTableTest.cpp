/*
 * Looks kinds up in both directions, name to code and code to name, and checks that the answers
 * agree row by row. A name without a row gives code 0 and a code without a row gives a null name.
 * Code 1 belongs to two rows, so only there does the way back from code to name lose which row was
 * meant.
 */
#include <gtest/gtest.h>

#include <string>

#include "Cp1251Assert.h"
#include "ElementKindTable.h"

TEST(ElementKindTable, SharedCodeOneAnswersTheFirstRow)
{
    EXPECT_TEXT_EQ("Участок", GetElementKindName(1));
    EXPECT_EQ(GetElementKindCode("Общие"), 1);
    EXPECT_EQ(GetElementKindCode("Участок"), 1);
}

TEST(ElementKindTable, CodesWithoutRowHaveNoName)
{
    for (int code : {0, 2, 20, 21, 22, 223, 224, 214, 219, -1})
        EXPECT_EQ(GetElementKindName(code), nullptr) << code;
}

TEST(ElementKindTable, NamesCompareExactly)
{
    EXPECT_EQ(GetElementKindCode("Труба"), 101);
    EXPECT_EQ(GetElementKindCode("труба"), 0);
    EXPECT_EQ(GetElementKindCode("Труба "), 0);
    EXPECT_EQ(GetElementKindCode(""), 0);
    EXPECT_EQ(GetElementKindCode(nullptr), 0);
}

TEST(ElementKindTable, UnsortedRowsKeepTheirCodes)
{
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {{"Пружинная опора", 220}, {"Жёсткая подвеска", 208}, {"Демпфер", 225},
                          {"Нестандартная опора", 221}, {"Сосредоточенные нагрузки", 210},
                          {"Динамические воздействия", 218}, {"Грунт", 108}, {"Сечение", 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetElementKindCode(c.name), c.code);
        EXPECT_TEXT_EQ(c.name, GetElementKindName(c.code));
    }
}

TEST(ElementKindTable, EveryRowAfterTheSharedOneRoundTrips)
{
    int rows = 0;
    // The table ends at a row with a null Name. The skipped row still counts, because continue
    // runs the loop's increments.
    for (const TElementKindRecord* row = ElementKindTable; row->Name != nullptr; ++row, ++rows) {
        if (rows == 1)
            continue; // "Общие" shares code 1 with the row before it
        EXPECT_EQ(GetElementKindCode(row->Name), row->Code);
        EXPECT_TEXT_EQ(row->Name, GetElementKindName(row->Code));
    }
    EXPECT_EQ(rows, 44);
}
