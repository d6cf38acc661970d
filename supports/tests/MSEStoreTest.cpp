// What the superelement dialogs store: the node memo's lines, the mode
// count's bound from the additional mass matrix and the missing nodes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MSE.h"
#include "MSEStore.h"
#include "Pipeline.h"

// A line without a leading number is skipped, not refused, and "3 4" gives just 3. A repeated node
// makes the parse fail, yet the numbers found before it stay in the output: {8, 9} for 8, 9, 8.
TEST(MSEStoreTest, TheMemoGivesTheFirstNumberOfEachLine)
{
    struct TCase {
        std::vector<std::string> Lines;
        bool Accepted;
        std::vector<std::int32_t> Nodes;
    };
    const TCase cases[] = {
        {{"12", "", "14"}, true, {12, 14}},
        {{"  ", "7"}, true, {7}},
        {{"3 4", "5"}, true, {3, 5}},
        {{"узел", "abc", "9"}, true, {9}},
        {{"8", "9", "8"}, false, {8, 9}},
        {{}, true, {}},
    };
    for (const TCase& c : cases) {
        std::vector<std::int32_t> nodes;
        EXPECT_EQ(c.Accepted, ParseMSENodeLines(c.Lines, nodes)) << c.Lines.size();
        EXPECT_EQ(c.Nodes, nodes);
    }
}

TEST(MSEStoreTest, AnAdditionalMassMatrixBoundsTheModeCount)
{
    TMSE mse;
    EXPECT_FALSE(HasAdditionalMass(mse));
    // Without an additional mass matrix the bound is the largest 32-bit integer, so it limits
    // nothing.
    EXPECT_EQ(0x7FFFFFFF, MSEModeBound(mse));
    mse.Matrices.push_back(std::make_unique<TMSEMatrix>(MSEStiffness, 6, 1));
    mse.Matrices.push_back(std::make_unique<TMSEMatrix>(MSEAdditionalMass, 6, 8));
    EXPECT_TRUE(HasAdditionalMass(mse));
    // The bound is the matrix's second size, 8, not its order, 6.
    EXPECT_EQ(8, MSEModeBound(mse));
}

TEST(MSEStoreTest, NodesWithoutRunsAreListedAndKept)
{
    TPipeline pipeline;
    // An empty list gives an empty message; otherwise each number is followed by a comma and a
    // blank, the last one too.
    EXPECT_EQ("", MissingMSENodesMessage(pipeline, {}));
    EXPECT_EQ("Следующие узлы отсутствуют в схеме:\n3, 5, ", MissingMSENodesMessage(pipeline, {3, 5}));
    TMSE mse;
    StoreMSENodes(mse, {3, 5});
    ASSERT_EQ(2u, mse.Nodes.size());
    EXPECT_EQ(3, mse.Nodes[0].Number);
    EXPECT_EQ(5, mse.Nodes[1].Number);
}
