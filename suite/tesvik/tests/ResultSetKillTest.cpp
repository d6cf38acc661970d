// A Tesvik killed between the renames of its result files: the program
// either finds no set or finds the whole new one.
#include <string>
#include <vector>

#include "BasePrug.h"
#include "Prug.h"
#include "ResultFiles.h"
#include "ResultMessages.h"
#include "TesvikChain.h"

namespace {
constexpr int ExitNormal = 232;

std::vector<std::string> Refusals;
void RecordRefusal(const char* text)
{
    Refusals.emplace_back(text);
}
} // namespace

TEST_F(TesvikChain, AKillBetweenTheRenamesLeavesNoSetThatLoadsAsWhole)
{
    AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {4000, 0, 0}}, TPipeSize());
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    TPrug* spring = Pipeline.GetOrCreateNode(2)->GetOrCreatePrug();
    spring->ChainStiffness = 500.0f;
    spring->WorkingLoad = 1.0f;
    spring->RodCount = 1;
    Pipeline.NRSta = 1; // ".rsta", ".lsta", the protocol ".prtc" and ".apu"
    // A whole set of an earlier calculation lies beside the project.
    ASSERT_EQ(ExitNormal, Run()) << Output;
    ASSERT_TRUE(Exists(".apu"));
    Refusals.clear();
    SetResultMessageSink(&RecordRefusal);
    for (int renames = 1; renames <= 4; ++renames) {
        // Under the address sanitizer the preloaded shim stands before its
        // runtime in the list of libraries, which the runtime would refuse.
        const std::string kill = std::string("LD_PRELOAD='") + RENAME_KILL_SHIM +
                                 "' ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" KESTRUNE_KILL_AFTER_RENAMES=" +
                                 std::to_string(renames);
        EXPECT_NE(ExitNormal, Run(nullptr, kill)) << "the shim did not kill after " << renames;
        // Before the last rename neither the old main file nor the new one
        // is there; after it the new set is whole.
        EXPECT_EQ(renames == 4, HasResultFiles(1, Base())) << renames;
        if (renames == 4) {
            EXPECT_TRUE(CheckResultSetWhole(1, Base(), true));
            EXPECT_FALSE(Results()->IsRefused());
        }
    }
    EXPECT_TRUE(Refusals.empty()) << Refusals.front();
    SetResultMessageSink(nullptr);
}
