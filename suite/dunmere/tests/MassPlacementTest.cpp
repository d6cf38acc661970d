// The stand-in's reading of the placement block and its choice of sections.
#include <gtest/gtest.h>

#include <sstream>

#include "MassPlacement.h"

namespace {

// Run 1 has 6 sections and run 2 has 4, which leaves 4 and 2 inner ones.
const char Model[] = "SE,1,1,2\nNUMOFF_DYNLIB,0\nSECTIONS,6,0,\nSE,2,2,3\nSECTIONS,4,0,\n";

TEST(DunmereTest, EveryInnerSectionWithoutAnExpectedCount)
{
    std::istringstream in(std::string(Model) + "RMAS,\nEND\n");
    TDunmereInput input;
    ASSERT_TRUE(ReadDunmereInput(in, input));
    const auto blocks = ChooseMassSections(input);
    ASSERT_EQ(2u, blocks.size());
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3, 4}), blocks[0].second);
    EXPECT_EQ((std::vector<std::int32_t>{1, 2}), blocks[1].second);
}

// nSE leaves only run 1, and the reader skips the cSEs line. (12 + 5) / 6 = 2 of its four inner
// sections are taken.
TEST(DunmereTest, TheExpectedCountAndTheChosenRunsLimitThePlaces)
{
    std::istringstream in(std::string(Model) + "RMAS,12\ncSEs,1,\nnSE,1,\nEND\n");
    TDunmereInput input;
    ASSERT_TRUE(ReadDunmereInput(in, input));
    const auto blocks = ChooseMassSections(input);
    ASSERT_EQ(1u, blocks.size());
    EXPECT_EQ(1, blocks[0].first);
    EXPECT_EQ(2u, blocks[0].second.size()); // 12 degrees of freedom: two sections
}

// The model text alone has neither RMAS nor END, so the reader reaches the end of the stream and
// returns false, though the runs were already stored.
TEST(DunmereTest, AFileWithoutItsBlockIsRefused)
{
    std::istringstream in(Model);
    TDunmereInput input;
    EXPECT_FALSE(ReadDunmereInput(in, input));
}

} // namespace
