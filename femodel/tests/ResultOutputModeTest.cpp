#include <gtest/gtest.h>

#include <string>

#include "Cp1251Assert.h"
#include "ResultOutputMode.h"
#include "TestStreams.h"

namespace {
TEST(ResultOutputMode, DefaultTableWithCaptions)
{
    CResultOutputMode mode;
    TestStream stream;
    mode.WriteSolverTable(stream, true);
    EXPECT_TEXT_EQ("*------------------- ТАБЛИЦА 5 ----------------------------------------\n"
                   "* РЕЖИМ ВЫВОДА РЕЗУЛЬТАТОВ РАСЧЕТА \n"
                   "*KDSP  MAXD NCOM KSTR MAXS NPST  NCB KSOL  KGR KINM\n"
                   "*--|----|----|----|----|----|----|----|----|----|\n"
                   "   0    0    0   10    0    0    0   10  100  101\n",
                   stream.Contents());
}

TEST(ResultOutputMode, ListsAndCombinationsFollowTheLine)
{
    CResultOutputMode mode;
    mode.KDSP = 1;
    for (int i = 1; i <= 16; ++i)
        mode.nodeList.push_back(i);
    mode.KSTR = -1;
    CResultCombination combination(2);
    combination.numbers = {3, 4};
    combination.factors = {1.5f, -2.0f};
    mode.combinations.push_back(combination);
    TestStream stream;
    mode.WriteSolverTable(stream, false);
    // The count is the first of sixteen items on a line; KSOL is 0 for KSTR -1.
    EXPECT_EQ(stream.Contents(), "   1    0    0   -1    0    0    1    0  100  101\n"
                                 "   16    1    2    3    4    5    6    7    8    9   10   11   12   13   14   15\n"
                                 "   16\n"
                                 "2\n 3 4\n 1.5 -2\n");
}

TEST(ResultOutputMode, BinaryRoundTripAndListGate)
{
    CResultOutputMode mode;
    mode.MAXD = 5;
    mode.KSTR = 11;
    mode.valueList = {7, 8};
    mode.nodeList = {9};
    CResultCombination combination(1);
    combination.numbers = {2};
    combination.factors = {0.5f};
    mode.combinations.push_back(combination);
    for (int version : {200908, 200909}) {
        TestStream stream;
        mode.Write(stream, version);
        stream.Rewind();
        CResultOutputMode back;
        EXPECT_TRUE(back.Read(stream, version));
        EXPECT_TRUE(stream.AtEnd());
        EXPECT_EQ(back.MAXD, 5);
        EXPECT_EQ(back.KSTR, 11);
        ASSERT_EQ(back.combinations.size(), 1u);
        EXPECT_EQ(back.combinations[0].factors[0], 0.5f);
        EXPECT_EQ(back.valueList.size(), version >= 200909 ? 2u : 0u);
    }
}

TEST(ResultOutputMode, ShortOrOversizedRecordLeavesTheRecordAsItWas)
{
    CResultOutputMode mode;
    mode.KDSP = 1;
    TestStream stream;
    mode.Write(stream, 202411);
    const std::string bytes = stream.Contents();
    {
        TestStream cut;
        std::fwrite(bytes.data(), 1, bytes.size() - 2, cut);
        cut.Rewind();
        CResultOutputMode back;
        back.MAXS = 3;
        EXPECT_FALSE(back.Read(cut, 202411));
        EXPECT_EQ(back.MAXS, 3);
        EXPECT_EQ(back.KDSP, 0);
    }
    {
        TestStream huge;
        for (int i = 0; i < 10; ++i)
            huge.PutInt(0);
        huge.PutInt(0x40000000); // combinations
        huge.Rewind();
        CResultOutputMode back;
        EXPECT_FALSE(back.Read(huge, 202411));
        EXPECT_TRUE(back.combinations.empty());
    }
}
} // namespace
