// The run body of releases up to 201605 and the seismic damping list.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "Elbow.h"
#include "Ground.h"
#include "OldProjectLayouts.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "ProjectFile.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
namespace fs = std::filesystem;

class RunRecordsOldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Saved = CurrentPipeline;
        CurrentPipeline = &Model;
        File = std::tmpfile();
        ASSERT_NE(File, nullptr);
    }
    void TearDown() override
    {
        std::fclose(File);
        CurrentPipeline = Saved;
    }

    // Pipes along x, the first of one material, the others of another, each
    // with its own distributed load; an elbow at elbowAt when it is >= 0.
    TSuperElement* BuildRun(TPipeline& p, int legs, int elbowAt = -1)
    {
        CurrentPipeline = &p;
        auto* run = new TSuperElement(&p);
        run->SetNumber(p.GetRuns().GetCount() + 1);
        run->SetStartNode(1);
        run->SetEndNode(2);
        for (int i = 0; i <= legs; ++i) {
            auto* section = new TSection(run);
            run->AddSection(section);
            if (i > 0)
                section->Increment = CVector3D(1000.0f, i % 2 ? 0.0f : 500.0f, 0.0f);
            if (i == legs)
                break;
            TPipe* pipe = i == elbowAt ? new TElbow() : new TPipe();
            pipe->Dh = 219.0f;
            std::strcpy(pipe->MatName, i == 0 ? "Ст20" : "09Г2С");
            pipe->Ex = i == 0 ? 2.0e5f : 1.9e5f;
            pipe->Loads[0].PipeQ1 = -0.1f * float(i + 1);
            pipe->Loads[0].GAP = i == elbowAt ? 7.0f : 1.0f;
            run->SetSectionSegment(i, pipe);
        }
        run->RebuildSegmentList();
        p.AppendRun(run);
        return run;
    }

    long WrittenSize(const TSuperElement& run, int release)
    {
        std::FILE* f = std::tmpfile();
        WriteOldRunRecord(run, f, release);
        const long size = std::ftell(f);
        std::fclose(f);
        return size;
    }

    std::unique_ptr<TSuperElement> ReadBack(TPipeline& p, const TSuperElement& run, int release)
    {
        std::rewind(File);
        WriteOldRunRecord(run, File, release);
        std::rewind(File);
        CurrentPipeline = &p;
        auto back = std::make_unique<TSuperElement>(&p);
        EXPECT_TRUE(ReadOldRunRecord(*back, File, release));
        return back;
    }

    TPipeline Model;
    TPipeline* Saved = nullptr;
    std::FILE* File = nullptr;
};

TEST_F(RunRecordsOldTest, ReleaseGatesOfTheBody)
{
    const TSuperElement& run = *BuildRun(Model, 2);
    struct Case {
        int Without;
        int With;
        long Bytes;
    } cases[] = {{201404, 201405, 21}, {201505, 201506, 4}, {201509, 201510, 24}};
    for (const Case& c : cases)
        EXPECT_EQ(WrittenSize(run, c.With) - WrittenSize(run, c.Without), c.Bytes) << c.With;
}

TEST_F(RunRecordsOldTest, CommonDataSpreadOverTheSegments)
{
    for (int norm : {1, 2}) {
        TPipeline p(norm);
        const TSuperElement& run = *BuildRun(p, 3, 1);
        for (int release : {201405, 201510, 201605}) {
            auto back = ReadBack(p, run, release);
            ASSERT_EQ(back->GetSectionCount(), 4) << release;
            for (int i = 0; i < 3; ++i) {
                const auto* pipe = dynamic_cast<const TPipe*>(back->GetSection(i)->Segment);
                ASSERT_NE(pipe, nullptr) << i;
                EXPECT_TEXT_EQ("Ст20", pipe->MatName);
                EXPECT_FLOAT_EQ(pipe->Ex, 2.0e5f) << i;
                EXPECT_FLOAT_EQ(pipe->Loads[0].PipeQ1, -0.1f * float(i + 1)) << i;
            }
            // Under norm 1 elbows take the elbow gap of the body.
            const auto* elbow = dynamic_cast<const TElbow*>(back->GetSection(1)->Segment);
            ASSERT_NE(elbow, nullptr);
            EXPECT_FLOAT_EQ(elbow->Loads[0].GAP, norm == 1 ? 7.0f : 1.0f) << norm;
            EXPECT_FLOAT_EQ(back->GetSection(0)->Coordinates.x, run.GetSection(0)->Coordinates.x);
        }
    }
}

TEST_F(RunRecordsOldTest, SectionLimitAndMissingFirstSegment)
{
    TSuperElement& big = *BuildRun(Model, 399);
    EXPECT_NO_THROW(WriteOldRunRecord(big, File, 201605));
    big.AddSection(new TSection(&big));
    EXPECT_THROW_TEXT(WriteOldRunRecord(big, File, 201605), "Нарушение ограничений модели");

    TSuperElement empty(&Model);
    empty.AddSection(new TSection(&empty));
    EXPECT_THROW_TEXT(WriteOldRunRecord(empty, File, 201605), "Нарушение дипазона");
}

TEST_F(RunRecordsOldTest, LastSectionKeepsNoSoilAndCutBodyFails)
{
    TSuperElement& run = *BuildRun(Model, 2);
    auto* soil = new TGround(run.GetSection(2));
    soil->GrnExist = 1;
    run.GetSection(2)->Elements.Append(soil);
    soil->AttachToSection(run.GetSection(2));
    auto back = ReadBack(Model, run, 201605);
    EXPECT_EQ(back->GetSection(2)->DetachElementOfKind(108), nullptr);

    // A body cut inside its sections fails with the geometry text.
    std::rewind(File);
    WriteOldRunRecord(run, File, 201605);
    const long size = std::ftell(File);
    std::FILE* cut = std::tmpfile();
    std::vector<char> bytes(static_cast<std::size_t>(size));
    std::rewind(File);
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), File), bytes.size());
    std::fwrite(bytes.data(), 1, bytes.size() - 10, cut);
    std::rewind(cut);
    TSuperElement partial(&Model);
    EXPECT_THROW_TEXT(ReadOldRunRecord(partial, cut, 201605), "Ошибка при чтениии геометрии");
    std::fclose(cut);
}

TEST_F(RunRecordsOldTest, DampingList)
{
    struct Case {
        std::int32_t Count;
        int Pairs;       // complete pairs in the file
        bool Read;
        std::int32_t Kept;
    } cases[] = {{3, 3, true, 3}, {3, 1, false, 0}, {0, 0, true, 1}, {-2, 0, true, 1}, {0x7FFFFFFF, 1, false, 0}};
    for (const Case& c : cases) {
        std::FILE* f = std::tmpfile();
        std::fwrite(&c.Count, 4, 1, f);
        for (int i = 0; i < c.Pairs; ++i) {
            const std::int32_t number = i + 1;
            const float damping = 0.05f * float(i + 1);
            std::fwrite(&number, 4, 1, f);
            std::fwrite(&damping, 4, 1, f);
        }
        if (c.Pairs < c.Count && c.Count < 100)
            std::fwrite(&c.Count, 2, 1, f); // half of the next pair
        std::rewind(f);
        TElementList<TFrequencyRecord> list;
        list.Append(new TFrequencyRecord{9, 1.0f}); // held before
        EXPECT_EQ(ReadDampingList(list, f), c.Read) << c.Count;
        EXPECT_EQ(list.GetCount(), c.Read ? c.Kept + (c.Count > 0 ? 1 : 0) : 0) << c.Count;
        list.DeleteAll();
        std::fclose(f);
    }
}

// Projects of the releases whose run records have this body, saved and read
// through the whole file.
TEST_F(RunRecordsOldTest, ProjectsOfThoseReleasesReadBack)
{
    const fs::path path = fs::temp_directory_path() / ("kestrune-old-run-" + std::to_string(::getpid()) + ".kep");
    BuildRun(Model, 3);
    for (int release : {201003, 201311, 201405, 201505, 201605}) {
        ASSERT_TRUE(Model.SaveToFile(path.string().c_str(), release)) << release;
        TPipeline back;
        ASSERT_NO_THROW(back.LoadFromFile(path.string().c_str())) << release;
        EXPECT_EQ(back.Release, release);
        ASSERT_EQ(back.GetRuns().GetCount(), 1) << release;
        const TSuperElement* run = back.GetRuns().First();
        ASSERT_EQ(run->GetSectionCount(), 4) << release;
        const auto* pipe = dynamic_cast<const TPipe*>(run->GetSection(2)->Segment);
        ASSERT_NE(pipe, nullptr) << release;
        EXPECT_FLOAT_EQ(pipe->Ex, 2.0e5f) << release;
        EXPECT_FLOAT_EQ(pipe->Loads[0].PipeQ1, -0.3f) << release;
    }
    fs::remove(path);
}
} // namespace
