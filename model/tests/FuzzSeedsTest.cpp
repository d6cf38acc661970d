// The seeds of the project file in the current and the second-generation
// layout and of the data file, written from one model built here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "DocumentGlobals.h"
#include "EveryRecordKind.h"
#include "FuzzSeeds.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "UpOpor.h"

namespace {
namespace fs = std::filesystem;

// Builds one model, saves it as a project file in two layouts and as a data file, reads each file
// back into a second pipeline, and holds the written bytes against the stored seeds. The fixture
// gives each test its own temporary folder and its own model, which stands as CurrentPipeline
// while the test runs. BytesOf reads in binary mode, so line ends count in the comparison too.
std::string BytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BuildSeedModel(TPipeline& p)
{
    AddEveryRecordKind(p);
    auto* run = new TSuperElement(&p);
    run->SetNumber(1);
    run->SetStartNode(1);
    run->SetEndNode(2);
    // Three sections make two legs: sections 0 and 1 carry the pipes, and section 2 only closes
    // the run. An increment leads to its own section from the one before, so the legs are 1000
    // along x and 500 along z.
    for (int i = 0; i < 3; ++i)
        run->AddSection(new TSection(run));
    run->GetSection(1)->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
    run->GetSection(2)->Increment = CVector3D(0.0f, 0.0f, 500.0f);
    for (int i = 0; i < 2; ++i) {
        auto* pipe = new TPipe();
        pipe->Dh = 219.0f;
        pipe->S = 8.0f;
        run->GetSection(i)->Segment = pipe;
        run->GetSection(i)->RelinkElements();
    }
    p.AppendRun(run);
}

class FuzzSeedsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No process number: the data file names the matrix file beside it.
        Dir = fs::temp_directory_path() /
              (std::string("kestrune-seeds-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
        // Kept before the switch, so that TearDown can put back whatever was current.
        Saved = CurrentPipeline;
        CurrentPipeline = &Model;
        BuildSeedModel(Model);
    }
    void TearDown() override
    {
        CurrentPipeline = Saved;
        fs::remove_all(Dir);
    }
    TPipeline Model;
    fs::path Dir;
    TPipeline* Saved = nullptr;
};

TEST_F(FuzzSeedsTest, ProjectFileSeedsAreWhatTheProgramWritesAndReads)
{
    const struct {
        std::int32_t release;
        const char* seed;
    } layouts[] = {
        {ProgramRelease, "ProjectFileFuzz/current.kep"},
        {200808, "ProjectFileFuzz/second-generation.kep"},
    };
    // The order matters: the second-generation pass deletes elements from the shared Model, so the
    // current layout has to be written first, while node 3 still has them.
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.seed);
        // The node record of the second generation has no place for a
        // spring support.
        if (layout.release <= 201002)
            Model.FindNode(3)->DeleteElementsOfKind(TUpOpor().GetKindCode());
        const fs::path path = Dir / "seed.kep";
        ASSERT_TRUE(Model.SaveToFile(path.string().c_str(), layout.release));
        TPipeline back;
        // The global points at the new pipeline only for the load. It must return to Model before
        // the pass ends, because back is destroyed there and the pointer would dangle.
        CurrentPipeline = &back;
        back.LoadFromFile(path.string().c_str());
        CurrentPipeline = &Model;
        EXPECT_EQ(1, back.GetRuns().GetCount());
        ExpectFuzzSeed(BytesOf(path), layout.seed);
    }
}

TEST_F(FuzzSeedsTest, DataFileSeedIsWhatTheProgramWritesAndReads)
{
    const fs::path path = Dir / "seed.dat";
    ASSERT_TRUE(Model.WriteDatFileByName(path.string().c_str(), 1));
    TPipeline back;
    ASSERT_TRUE(back.ReadDatFile(path.string().c_str()));
    EXPECT_EQ(1, back.GetRuns().GetCount());
    ExpectFuzzSeed(BytesOf(path), "DatFileFuzz/model.dat");
}
} // namespace
