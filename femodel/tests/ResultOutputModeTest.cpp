/*
 * Checks how a set of output switches is written as a fixed-width text table, stored as a binary
 * record, and copied between objects. In the text a row of ten numbers comes first, and the
 * switches decide which lists follow it: KDSP 1 brings the node list and KSTR 11 the value list,
 * with the load combinations at the end. The binary form ignores those switches and depends on a
 * version number instead, which the writer and the reader must be given alike. Expected texts are
 * spelled out in full because column widths and line breaks are part of what is tested.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Cp1251Assert.h"
#include "ResultOutputMode.h"
#include "SuperElementAssembly.h"
#include "TestStreams.h"

namespace {
// A fresh record is not all zeros: KSTR and KSOL start at 10, KGR at 100 and KINM at 101. The
// first column is four characters wide and the others five.
TEST(ResultOutputMode, DefaultTableWithCaptions)
{
    CResultOutputMode mode;
    TestStream stream;
    mode.WriteTable5(stream, true);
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
    // Sixteen nodes are one too many for a line, since the count takes the first place: 16 and the
    // nodes 1 to 15 fill it, and node 16 goes to the next.
    for (int i = 1; i <= 16; ++i)
        mode.nodeList.push_back(i);
    mode.KSTR = -1;
    // A combination prints as its size, its numbers and its factors on three lines. The NCB column
    // is not set by the test; its 1 comes from the length of the combination list.
    CResultCombination combination(2);
    combination.numbers = {3, 4};
    combination.factors = {1.5f, -2.0f};
    mode.combinations.push_back(combination);
    TestStream stream;
    mode.WriteTable5(stream, false);
    // The count is the first of sixteen items on a line; KSOL is 0 for KSTR -1.
    EXPECT_EQ(stream.Contents(), "   1    0    0   -1    0    0    1    0  100  101\n"
                                 "   16    1    2    3    4    5    6    7    8    9   10   11   12   13   14   15\n"
                                 "   16\n"
                                 "2\n 3 4\n 1.5 -2\n");
}

// The count leads the list; a line holds sixteen items at most.
TEST(ResultOutputMode, NumberListsBreakAfterSixteenItems)
{
    // Numbers start at 101 so that a list item cannot be mistaken for the count in front of it.
    const auto numbers = [](int n) {
        std::vector<std::int32_t> list;
        for (int i = 1; i <= n; ++i)
            list.push_back(100 + i);
        return list;
    };
    // Sixteen fields of five characters. Cutting the first five with substr(5) removes the count,
    // so the cases can put their own in its place.
    const std::string line15 = "   15  101  102  103  104  105  106  107  108  109  110  111  112  113  114  115";
    const struct {
        // The lengths sit on both sides of the line breaks. An empty list still writes its count;
        // 15 and 31 items fill one and two lines exactly and must not leave an empty line behind;
        // 16 and 32 spill a single number.
        int n;
        std::string lines;
    } cases[] = {
        {0, "    0\n"},
        {15, line15 + "\n"},
        {16, "   16" + line15.substr(5) + "\n  116\n"},
        {31, "   31" + line15.substr(5) + "\n  116  117  118  119  120  121  122  123  124  125  126  127  128  129  130  131\n"},
        {32, "   32" + line15.substr(5) +
                 "\n  116  117  118  119  120  121  122  123  124  125  126  127  128  129  130  131\n  132\n"},
    };
    const std::string head = "   0    0    0   11    0    0    0   10  100  101\n";
    for (const auto& c : cases) {
        // The second list follows the line alone when only KSTR asks for it.
        CResultOutputMode second;
        second.KSTR = 11;
        second.valueList = numbers(c.n);
        // With KDSP at 0 this node must not appear in the output.
        second.nodeList = {7};
        TestStream stream;
        second.WriteTable5(stream, false);
        EXPECT_EQ(head + c.lines, stream.Contents()) << c.n;

        CResultOutputMode first;
        first.KDSP = 1;
        first.nodeList = numbers(c.n);
        TestStream other;
        first.WriteTable5(other, false);
        EXPECT_EQ("   1    0    0   10    0    0    0   10  100  101\n" + c.lines, other.Contents()) << c.n;
    }
}

// The zero is made while writing: the field itself keeps its 10, so the switch is not lost if KSTR
// later changes.
TEST(ResultOutputMode, AnAssemblyRecordWritesKstrMinusOneAndKsolZero)
{
    const CSuperElementAssembly assembly;
    TestStream stream;
    assembly.outputMode.WriteTable5(stream, false);
    EXPECT_EQ("   0    0    0   -1    0    0    0    0  100  101\n", stream.Contents());
    EXPECT_EQ(10, assembly.outputMode.KSOL);
}

TEST(ResultOutputMode, AssignModesCopiesTheSwitchesAndLists)
{
    CResultOutputMode source;
    source.KDSP = 1;
    source.MAXD = 2;
    source.NCOM = 3;
    source.KSTR = 11;
    source.MAXS = 4;
    source.NPST = 5;
    source.KSOL = 6;
    source.nodeList = {1, 2};
    source.valueList = {3};
    source.combinations.emplace_back(1);
    CResultOutputMode target;
    target.KSTR = -1;
    // Longer than the source list, so appending or overwriting only the front would leave a 9
    // behind.
    target.nodeList = {9, 9, 9};
    target.AssignModes(source);
    EXPECT_EQ(1, target.KDSP);
    EXPECT_EQ(2, target.MAXD);
    EXPECT_EQ(11, target.KSTR);
    EXPECT_EQ(4, target.MAXS);
    EXPECT_EQ((std::vector<std::int32_t>{1, 2}), target.nodeList);
    EXPECT_EQ((std::vector<std::int32_t>{3}), target.valueList);
    // What the switches do not name stays.
    EXPECT_EQ(0, target.NCOM);
    EXPECT_EQ(0, target.NPST);
    EXPECT_EQ(10, target.KSOL);
    EXPECT_TRUE(target.combinations.empty());
}

TEST(ResultOutputMode, Table5FileIsWrittenOrTheFailureReported)
{
    // The process number keeps test runs at the same time out of each other's folder.
    const std::string folder = ::testing::TempDir() + "tbl5_" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    CResultOutputMode mode;
    mode.KDSP = 1;
    mode.nodeList = {4};
    ASSERT_TRUE(mode.WriteTable5File(folder + "/m.tbl5", false));
    std::ifstream in(folder + "/m.tbl5", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ("   1    0    0   10    0    0    0   10  100  101\n    1    4\n", text);
    // The parent folder does not exist. The writer must report that by its result and must not
    // create the folder.
    EXPECT_FALSE(mode.WriteTable5File(folder + "/missing/m.tbl5", true));
    EXPECT_FALSE(std::filesystem::exists(folder + "/missing"));
    std::filesystem::remove_all(folder);
}

// The stored order: ten words, the combinations, then from 200909 on the
// node list and the value list; every field distinct so that a swap shows.
TEST(ResultOutputMode, BinaryRecordBytes)
{
    CResultOutputMode mode;
    mode.KDSP = 1;
    mode.MAXD = 2;
    mode.NCOM = 3;
    mode.KSTR = 11;
    mode.MAXS = 5;
    mode.NPST = 6;
    mode.KSOL = 7;
    mode.KGR = 8;
    mode.KINM = 9;
    mode.reserve = 4;
    CResultCombination combination(1);
    combination.numbers = {2};
    combination.factors = {0.5f};
    mode.combinations.push_back(combination);
    mode.nodeList = {9};
    mode.valueList = {7, 8};
    // Takes the four raw bytes of an integer or a float, so the expected record has the same byte
    // order as the written one.
    const auto word = [](auto value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    std::string head;
    for (std::int32_t value : {1, 2, 3, 11, 5, 6, 7, 8, 9, 4})
        head += word(value);
    // The number of combinations, then the size, number and factor of the single one.
    const std::string combinations = word(std::int32_t{1}) + word(std::int32_t{1}) + word(std::int32_t{2}) + word(0.5f);
    std::string lists;
    // Each list is led by its length: 1 and the node 9, then 2 and the values 7 and 8.
    for (std::int32_t value : {1, 9, 2, 7, 8})
        lists += word(value);
    // The two versions stand directly on either side of the gate; the older record is the same
    // bytes without the lists.
    for (int version : {200908, 200909}) {
        TestStream stream;
        mode.Write(stream, version);
        EXPECT_EQ(stream.Contents(), head + combinations + (version >= 200909 ? lists : std::string())) << version;
    }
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
        // The reader must consume exactly what the writer produced, or whatever follows the record
        // in a larger file would be read out of place.
        EXPECT_TRUE(stream.AtEnd());
        EXPECT_EQ(back.MAXD, 5);
        EXPECT_EQ(back.KSTR, 11);
        ASSERT_EQ(back.combinations.size(), 1u);
        EXPECT_EQ(back.combinations[0].factors[0], 0.5f);
        EXPECT_EQ(back.valueList, version >= 200909 ? mode.valueList : std::vector<std::int32_t>{});
        EXPECT_EQ(back.nodeList, version >= 200909 ? mode.nodeList : std::vector<std::int32_t>{});
        EXPECT_EQ(back.combinations[0].numbers, mode.combinations[0].numbers);
        EXPECT_EQ(back.KSOL, 10);
        EXPECT_EQ(back.KINM, 101);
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
        // Dropping two bytes leaves the last word half there, so the failure comes after the ten
        // switches could be read.
        std::fwrite(bytes.data(), 1, bytes.size() - 2, cut);
        cut.Rewind();
        CResultOutputMode back;
        back.MAXS = 3;
        EXPECT_FALSE(back.Read(cut, 202411));
        // KDSP was 1 in the very first word, yet it stays 0 here: nothing is taken over until the
        // whole record has been read.
        EXPECT_EQ(back.MAXS, 3);
        EXPECT_EQ(back.KDSP, 0);
    }
    {
        TestStream huge;
        for (int i = 0; i < 10; ++i)
            huge.PutInt(0);
        // The count 0x40000000 times four bytes is 2^32, which wraps to zero in 32 bits. The
        // stream ends right after it, so the reading has to fail.
        huge.PutInt(0x40000000); // combinations
        huge.Rewind();
        CResultOutputMode back;
        EXPECT_FALSE(back.Read(huge, 202411));
        EXPECT_TRUE(back.combinations.empty());
    }
}
} // namespace
