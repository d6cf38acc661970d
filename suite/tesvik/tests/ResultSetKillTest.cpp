// A Tesvik killed between the renames of its result files, or failing
// before them: the program, settling the set as a run ends, finds the whole
// new set or the whole previous one, never a mix, and no temporary stays.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BasePrug.h"
#include "Pipe.h"
#include "Prug.h"
#include "ResultFiles.h"
#include "ResultMessages.h"
#include "SolverProtocol.h"
#include "TesvikChain.h"

namespace {
constexpr int ExitNormal = 232;

std::vector<std::string> Refusals;
void RecordRefusal(const char* text)
{
    Refusals.emplace_back(text);
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Temporaries(const std::filesystem::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".tmp")
            found.push_back(entry.path().filename().string());
    return found;
}
} // namespace

class ResultSetKillTest : public TesvikChain {
protected:
    void SetUp() override
    {
        TesvikChain::SetUp();
        // The weight rests on the spring, so that its stiffness shows in
        // the results.
        TPipeSize size;
        size.Qmat = 1.0f;
        Pipe = static_cast<TPipe*>(AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {4000, 0, 0}}, size)->GetSection(0)->Segment);
        Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
        TPrug* spring = Pipeline.GetOrCreateNode(2)->GetOrCreatePrug();
        spring->ChainStiffness = 500.0f;
        spring->WorkingLoad = 1.0f;
        spring->RodCount = 1;
        Pipeline.NRSta = 1; // ".rsta", ".lsta", the protocol ".prtc" and ".apu"
        Refusals.clear();
        SetResultMessageSink(&RecordRefusal);
    }
    void TearDown() override
    {
        SetResultMessageSink(nullptr);
        TesvikChain::TearDown();
    }
    // The set of a whole run of the model with the given pipe weight.
    std::vector<std::string> WholeRun(float weight)
    {
        Pipe->Qmat = weight;
        EXPECT_EQ(ExitNormal, Run()) << Output;
        return {Bytes(Base() + ".rsta"), Bytes(Base() + ".lsta"), Bytes(Base() + ".apu")};
    }
    std::vector<std::string> OnDisk() { return {Bytes(Base() + ".rsta"), Bytes(Base() + ".lsta"), Bytes(Base() + ".apu")}; }

    TPipe* Pipe = nullptr;
};

TEST_F(ResultSetKillTest, AKillBetweenTheRenamesEndsInTheWholeNewSet)
{
    const std::vector<std::string> older = WholeRun(1.0f);
    const std::vector<std::string> newer = WholeRun(2.0f);
    ASSERT_NE(older[0], newer[0]);
    // Four files (the protocol among them) and the seal: a kill after each
    // rename but the last.
    for (int renames = 1; renames <= 4; ++renames) {
        WholeRun(1.0f);
        Pipe->Qmat = 2.0f;
        // Under the address sanitizer the preloaded shim stands before its
        // runtime in the list of libraries, which the runtime would refuse.
        const std::string kill = std::string("LD_PRELOAD='") + RENAME_KILL_SHIM +
                                 "' ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" KESTRUNE_KILL_AFTER_RENAMES=" +
                                 std::to_string(renames);
        EXPECT_NE(ExitNormal, Run(nullptr, kill)) << "the shim did not kill after " << renames;
        // The files on disk now mix the two runs; the old seal says so.
        EXPECT_FALSE(CheckResultSetWhole(1, Base(), true)) << renames;
        Refusals.clear();
        SettleResultFiles(1, Base());
        EXPECT_TRUE(Temporaries(Dir).empty()) << renames << ": " << Temporaries(Dir).front();
        EXPECT_TRUE(CheckResultSetWhole(1, Base(), true)) << renames;
        EXPECT_EQ(newer, OnDisk()) << renames;
        EXPECT_FALSE(Results()->IsRefused()) << renames;
    }
    EXPECT_TRUE(Refusals.empty()) << Refusals.front();
}

TEST_F(ResultSetKillTest, ARunThatFailsBeforeItsSealKeepsThePreviousSet)
{
    const std::vector<std::string> older = WholeRun(1.0f);
    // A write that fails half way (a full disk) publishes nothing.
    const char* const set[] = {".rsta", ".lsta", ".apu"};
    EXPECT_FALSE(PublishResultFiles(Base(), set, [&] {
        std::ofstream(Base() + ".rsta.tmp") << "partial";
        return false;
    }));
    EXPECT_TRUE(Temporaries(Dir).empty());
    EXPECT_EQ(older, OnDisk());
    EXPECT_TRUE(CheckResultSetWhole(1, Base(), true));
    // A program killed with its solver: the temporaries and a seal cut short
    // are cleared when the set is next settled, the previous set kept.
    std::ofstream(Base() + ".rsta.tmp") << "new main";
    std::ofstream(Base() + ".lsta.tmp") << "new loads";
    std::ofstream(Base() + ".rsta.set.tmp") << "KESTRUNE RESULT SET 1\n.rsta 8 0\n";
    SettleResultFiles(1, Base());
    EXPECT_TRUE(Temporaries(Dir).empty());
    EXPECT_EQ(older, OnDisk());
    EXPECT_TRUE(CheckResultSetWhole(1, Base(), true));
    EXPECT_FALSE(Results()->IsRefused());
    EXPECT_TRUE(Refusals.empty()) << Refusals.front();
}

TEST_F(ResultSetKillTest, ASetCopiedInNameOrderStillLoads)
{
    namespace fs = std::filesystem;
    WholeRun(1.0f);
    const fs::path copy = Dir / "copy";
    fs::create_directory(copy);
    // As "cp model.* copy/" does: each copy newer than the one before, so
    // ".lsta" and ".apu" come out older than ".rsta".
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Dir))
        if (entry.is_regular_file() && entry.path().filename().string().rfind("model.", 0) == 0)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    auto time = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const fs::path& file : files) {
        fs::copy_file(file, copy / file.filename());
        fs::last_write_time(copy / file.filename(), time += std::chrono::seconds(10));
    }
    const std::string copied = (copy / "model").string();
    EXPECT_TRUE(CheckResultSetWhole(1, copied, true));
    EXPECT_FALSE(TResStac(copied, &Document).IsRefused());
    // A companion of another run under the copy's name is refused by name.
    const std::string loads = Bytes(copied + ".lsta");
    std::ofstream(copied + ".lsta", std::ios::binary | std::ios::trunc) << loads.substr(0, loads.size() - 4) << "XXXX";
    EXPECT_FALSE(CheckResultSetWhole(1, copied, true));
    ASSERT_FALSE(Refusals.empty());
    EXPECT_NE(std::string::npos, Refusals.back().find(copied + ".lsta")) << Refusals.back();
}
