// The result items each design norm gives for a fitting's load cases, and
// the default names of the load cases.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "FittingFile.h"
#include "NormResultItems.h"
#include "OrvElbow.h"
#include "ResultItem.h"
#include "StacLoad.h"
#include "TextError.h"

namespace {

// The return value tells a named stage from the rest, but the buffer is filled either way. Code 5
// returns false and still yields "Группа (5)", and a negative code keeps its sign inside the
// brackets.
TEST(GetStageName, NamesKnownStagesAndGroupsTheRest)
{
    const struct {
        std::int32_t Stage;
        const char* Name;
        bool Known;
    } cases[] = {
        {1, "Этап 1", true},
        {4, "Этап 4", true},
        {11, "Испытания", true},
        {21, "Этап 2 (фиктивная т-ра)", true},
        {22, "Этап 2 (полная т-ра)", true},
        {31, "1-ый доп. режим", true},
        {32, "2-ой доп. режим", true},
        {33, "3-ий доп. режим", true},
        {5, "Группа (5)", false},
        {-7, "Группа (-7)", false},
    };
    for (const auto& c : cases) {
        // The longest name expected here, "Этап 2 (фиктивная т-ра)", has 23 characters. At one
        // byte per character it takes the 24 bytes exactly with its terminator, so a longer stage
        // name needs a larger buffer here.
        char buffer[24] = {};
        EXPECT_EQ(c.Known, GetStageName(c.Stage, buffer)) << c.Stage;
        EXPECT_TEXT_EQ(c.Name, buffer);
    }
}

// Kinds for sub-index 1, 2 and 3 (0: none).
struct TItemCase {
    std::int32_t Norm;
    std::int32_t Variant;
    std::int32_t Stage;
    // The index is the sub-index less one: {3, 4, 0} means kind 3 under sub-index 1, kind 4 under
    // 2 and no item under 3.
    std::int32_t Kinds[3];
};

// Folds the yes or no of BuildResultItem and the kind it set into one number, so that a table row
// can be compared as a whole. A refused sub-index becomes 0, which works as long as no built item
// has kind 0. KindsOf(0, 0, 3) gives {3, 4, 0}.
std::vector<std::int32_t> KindsOf(std::int32_t norm, std::int32_t variant, std::int32_t stage)
{
    std::vector<std::int32_t> kinds;
    for (int sub = 1; sub <= 3; ++sub) {
        // A new item for each sub-index, so a kind set for one cannot pass for the answer to the
        // next.
        TResultItem work;
        kinds.push_back(BuildResultItem(norm, variant, stage, sub, work) ? work.Kind : 0);
    }
    return kinds;
}

// A changed row table in BuildResultItem shows up here as a row of three kinds. Rows with {0, 0,
// 0} matter as much as the others: they pin the combinations that must give no item, such as norm
// 1 at variant 1 and stage 31.
TEST(BuildResultItem, KindsPerNormVariantAndStage)
{
    const TItemCase cases[] = {
        // Norms 0 and 8: the additional modes' range rows only at variant 0 or less.
        {0, 0, 1, {0, 2, 0}},
        {0, 0, 3, {3, 4, 0}},
        {8, 0, 11, {0, 6, 0}},
        {0, 0, 22, {7, 0, 0}},
        {0, 0, 2, {0, 0, 0}},
        {0, -1, 32, {9, 12, 0}},
        {0, 1, 31, {0, 11, 0}},
        {8, 1, 33, {0, 13, 0}},
        // Norm 1: stage 4 only with a variant, stage 3 only without.
        {1, 0, 4, {0, 0, 0}},
        {1, 1, 4, {0, 7, 0}},
        {1, 0, 3, {5, 6, 0}},
        {1, 1, 3, {0, 0, 0}},
        {1, 0, 21, {3, 0, 0}},
        {1, 0, 33, {12, 15, 0}},
        {1, 1, 31, {0, 0, 0}},
        // Norm 2.
        {2, 0, 2, {3, 0, 0}},
        {2, 0, 21, {3, 6, 0}},
        {2, 0, 22, {4, 0, 0}},
        {2, 0, 11, {0, 8, 0}},
        {2, 0, 32, {0, 10, 0}},
        // Norm 202: variant 2 gives stage 4 and no stage 3; variant 1 no stage 2.
        {202, 0, 2, {0, 2, 0}},
        {202, 1, 21, {0, 0, 0}},
        {202, 1, 22, {0, 0, 0}},
        {202, 0, 22, {0, 6, 0}},
        {202, 2, 3, {0, 0, 0}},
        {202, 2, 4, {0, 4, 0}},
        {202, 0, 4, {0, 0, 0}},
        {202, 1, 3, {3, 5, 0}},
        {202, 0, 33, {20, 23, 0}},
        // Norms 3 and 302.
        {3, 0, 2, {7, 0, 0}},
        {3, 0, 4, {14, 0, 0}},
        {3, 0, 32, {10, 11, 0}},
        {302, 0, 3, {2, 3, 0}},
        {302, 0, 2, {0, 0, 0}},
        {302, 0, 31, {9, 12, 0}},
        // Norms 4 and 402 share a table.
        {4, 0, 1, {1, 2, 0}},
        {402, 0, 22, {4, 7, 0}},
        {402, 0, 3, {3, 0, 0}},
        {4, 0, 11, {5, 6, 0}},
        {402, 0, 33, {12, 0, 0}},
        // Norms 403 and 404: the equivalent stress under sub-index 3.
        {403, 0, 1, {0, 0, 3}},
        {404, 0, 21, {0, 0, 8}},
        {403, 0, 4, {0, 0, 0}},
        {404, 0, 3, {11, 0, 0}},
        {403, 0, 11, {0, 0, 19}},
        {404, 0, 32, {23, 0, 0}},
        // Norms 7 and 702.
        {7, 0, 2, {1, 0, 0}},
        {7, 0, 3, {2, 0, 0}},
        {7, 0, 1, {0, 0, 0}},
        {702, 0, 3, {4, 5, 0}},
        {702, 0, 11, {8, 0, 0}},
        {702, 0, 31, {0, 0, 0}},
        // Norms without items and codes outside the norm table.
        {5, 0, 1, {0, 0, 0}},
        {6, 0, 3, {0, 0, 0}},
        {99, 0, 1, {0, 0, 0}},
    };
    for (const TItemCase& c : cases) {
        // The array becomes a vector because arrays would compare by address, while vectors
        // compare by content and are printed in full when a row fails.
        const std::vector<std::int32_t> expected(c.Kinds, c.Kinds + 3);
        EXPECT_EQ(expected, KindsOf(c.Norm, c.Variant, c.Stage))
            << "norm " << c.Norm << " variant " << c.Variant << " stage " << c.Stage;
    }
}

// The rows run at variant 0, so a caption for a kind that needs another variant cannot be added
// here without a variant column. Norm 202 at stage 4 is such a case: it has an item at variant 2
// and none at 0.
TEST(BuildResultItem, CaptionIsTheFullNameOfTheKindsRow)
{
    const struct {
        std::int32_t Norm, Stage;
        int Sub;
        const char* Caption;
    } cases[] = {
        {0, 1, 2, "Группа 2. Приведённые напряжения от веса и давления"},
        {8, 33, 2, "3-й доп. режим. Группа 4. Амплитуда приведённых напряжений"},
        {1, 21, 1, "Этап 2. Эквивалентные напряжения в рабочем состоянии (фиктивная температура нагрева)"},
        {2, 21, 2, "Этап 3б. Повреждение от усталости и ползучести"},
        {202, 31, 2, "1-й доп. режим. Расчётное число полных циклов"},
        {3, 4, 1, "Этап 4. Эквивалентные напряжения в холодном состоянии"},
        {302, 11, 2, "Испытания. Эквивалентные напряжения"},
        {402, 11, 2, "Испытания. Эквивалентные напряжения в зоне растяжения-сжатия (справ.)"},
        {404, 33, 1, "3-ий доп. режим. Циклическая повреждаемость (справ.)"},
        {7, 11, 1, "Эквивалентные напряжения при испытаниях."},
        {702, 11, 1, "Оценка прочности при действии дополнительных нагрузок (испытания)"},
    };
    for (const auto& c : cases) {
        TResultItem work;
        // The item starts with another caption, so the check also shows that building replaces an
        // old text instead of keeping it or adding to it.
        work.SetCaption("earlier");
        ASSERT_TRUE(BuildResultItem(c.Norm, 0, c.Stage, c.Sub, work)) << c.Norm << " " << c.Stage;
        EXPECT_TEXT_EQ(c.Caption, work.GetCaption().c_str());
    }
}

// Three loads give four items, since the number of items per load follows its stage. Stage 1 gives
// kind 2, stage 3 gives kinds 3 and 4, and stage 11 gives kind 6. These are the kinds the table
// above lists for norms 0 and 8 at variant 0.
TEST(ConvertOldStaticLoads, BuildsItemsInLoadAndSubIndexOrder)
{
    TOrvElbow elbow;
    for (const int stage : {1, 3, 11}) {
        elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
        elbow.StaticLoads.back()->StageCode = stage;
    }
    // Stops the test on another count, because the loop below indexes four items without checking
    // the list's size.
    ASSERT_EQ(4, ConvertOldStaticLoads(elbow, 0, 0));
    const std::int32_t kinds[4] = {2, 3, 4, 6};
    const std::int32_t loads[4] = {0, 1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(kinds[i], elbow.ResultItems[i].Kind) << i;
        // LoadIndex ties an item back to its place in StaticLoads. The second load appears twice,
        // as 1 and 1, because it gave two items.
        EXPECT_EQ(loads[i], elbow.ResultItems[i].LoadIndex) << i;
        EXPECT_TRUE(elbow.ResultItems[i].HasCaption());
    }
    EXPECT_TEXT_EQ("Группа 3. Размах приведённых напряжений", elbow.ResultItems[1].GetCaption().c_str());
}

} // namespace
