/*
 * Checks the lookup of a spring chain by type and stiffness, and the lists that translate between
 * a list index, a type code and a display name. Hangers and supports have separate functions and
 * separate codes, so a code valid for one is unknown to the other. An unsuccessful chain lookup
 * gives 0, an unknown index or code gives -1, and an unknown name gives an empty string.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Cp1251Assert.h"
#include "SpringTable.h"

namespace {

TEST(SpringTable, ChainByStiffness)
{
    // Stiffness matches within a relative 1e-4: 24.952 differs from 24.95 by 8e-5 and is found.
    // Zero and negative stiffnesses, as well as unknown types, give 0.
    const struct {
        bool hanger;
        int type;
        float stiffness;
        int chain;
    } cases[] = {
        {true, 0, 24.95f, 303},    {true, 0, 24.9533f, 0},  // 1.3e-4 is not below 1e-4
        {true, 0, 24.952f, 303},   {true, 1, 36.0f, 402},    {true, 3, 835.0f, 1201},
        {true, 2, 16.53f, 410},    {true, 0, 0.0f, 0},       {true, 0, -18.0f, 0},
        {true, 0, -1.0f, 0},       {true, 10, 18.0f, 0},     {true, 100, 18.0f, 0},
        {true, 5275, 114.3f, 0},   {false, 5275, 835.3f, 901}, {false, 5275, 835.0f, 0}, // 3.6e-4
        {false, 5165, 835.3f, 601}, {true, 0, 835.3f, 0},
        {false, 5275, 114.3f, 101}, {false, 5165, 140.4f, 202}, {false, 5010, 114.3f, 0},
        {false, 0, 114.3f, 0},     {false, 5165, 0.0f, 0},
    };
    for (const auto& c : cases) {
        const int found = c.hanger ? FindHangerChainByStiffness(c.type, c.stiffness)
                                   : FindSupportChainByStiffness(c.type, c.stiffness);
        EXPECT_EQ(found, c.chain) << c.type << " " << c.stiffness;
    }
}

// 114.3 stands in row 1 of column 4 and in row 5 of column 10; 57.14 in row
// 2 of column 4 and in row 10 of column 10: the first cell found wins.
TEST(SpringTable, TheFirstOfTwoEqualCellsWins)
{
    EXPECT_EQ(FindHangerChainByStiffness(0, 114.3f), 401);
    EXPECT_EQ(FindHangerChainByStiffness(0, 57.14f), 402);
}

TEST(SpringTable, TypeLists)
{
    // The codes are in list order, not numeric order, so index and code must be converted through
    // the functions, which have to undo each other.
    const int hangerCodes[] = {0, 3, 1, 2, 11, 10, 100, 12};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(HangerSortByIndex(i), hangerCodes[i]);
        EXPECT_EQ(HangerSortIndex(hangerCodes[i]), i);
        EXPECT_NE(std::strlen(HangerSortName(hangerCodes[i])), 0u);
    }
    EXPECT_TEXT_EQ("\"Спецпружины\"", HangerSortName(2));
    EXPECT_TEXT_EQ("Пружины постоянного усилия LISEGA", HangerSortName(12));
    const int supportCodes[] = {5275, 5165, 5010};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SpringStandardByIndex(i), supportCodes[i]);
        EXPECT_EQ(SpringStandardIndex(supportCodes[i]), i);
    }
    EXPECT_TEXT_EQ("ОСТ 24.125.109-01", SpringStandardName(5165));
    EXPECT_TEXT_EQ("Пользователя", SpringStandardName(5010));
    for (int outside : {-1, 8, 100})
        EXPECT_EQ(HangerSortByIndex(outside), -1);
    for (int outside : {-1, 3})
        EXPECT_EQ(SpringStandardByIndex(outside), -1);
    // 5275 is a valid support code, yet the hanger list must not recognise it.
    for (int other : {4, 5275, -1}) {
        EXPECT_EQ(HangerSortIndex(other), -1);
        EXPECT_TEXT_EQ("", HangerSortName(other));
    }
    for (int other : {0, 5011}) {
        EXPECT_EQ(SpringStandardIndex(other), -1);
        EXPECT_TEXT_EQ("", SpringStandardName(other));
    }
}

} // namespace
