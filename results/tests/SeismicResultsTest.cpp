#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResFreq.h"
#include "ResSeism.h"
#include "ResultFileWriter.h"
#include "ResultFiles.h"
#include "ResultFixture.h"
#include "ResultGlobals.h"
#include "SeismAffect.h"
#include "SeismParams.h"

namespace {

// The fixture's model: P = 14 result points, E = 11 elements, T = 2 tees,
// so a point record is 336 bytes, a force record 528, a stress record 192.
class SeismicResultsTest : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        base = ScratchResultPath("seism");
    }
    void TearDown() override
    {
        TResSeism::DeleteResultFiles(base);
        ModeResults = nullptr;
        ResultFixture::TearDown();
    }
    // Head and descriptors, then words numbered by their position to the
    // given length, so a read value tells where it came from.
    void WriteMain(std::int32_t release, const std::vector<std::int32_t>& words, std::int64_t length)
    {
        ASSERT_TRUE(TResultFileWriter().Head(release, words).NumberedTo(length).Save(base + ".rsei"));
    }
    void AddAction(std::int32_t kind)
    {
        document.SeismAffects.Append(new TSeismAffect(kind));
        auto* params = new TSeismParams();
        params->ActionNumber = document.SeismAffects.GetCount();
        document.SeismParamsList.Append(params);
    }
    std::string base;
};

// Two actions of release 202505: action 0 with every point kind, forces and
// stress kinds 0 and 1 over two steps and a full maximum; action 1 with
// displacements, forces and stress kinds 2 and 3 over three steps and a
// maximum without velocities, accelerations or stress 1; a full global part.
const std::vector<std::int32_t> WideWords = {1, 1, 2,
                                             2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1,
                                             3, 0, 0, 3, 0, 0, 3, 3, 0, 0, 1, 0, 0, 1, 0, 1,
                                             1, 1, 1, 1, 1, 1};
constexpr std::int64_t WideLength = 13516;

TEST_F(SeismicResultsTest, RecordOffsetsOfStepsAndMaxima)
{
    WriteMain(202505, WideWords, WideLength);
    TResSeism results(base, &document);
    ASSERT_EQ(2, results.GetActionCount());
    EXPECT_EQ(3, results.GetStepCount(1));
    struct Case {
        TSeismRecordKind kind;
        std::int32_t item, sub, group;
        std::int64_t offset;
    };
    const Case cases[] = {
        {SeismDisplacements, 1, -1, 0, 2956},  // S(0) = 1036, H(0) = 1920
        {SeismVelocities, 1, -1, 0, 3292},
        {SeismAccelerations, 0, -1, 0, 1708},
        {SeismForces, 0, -1, 0, 2044},
        {SeismStresses, 1, 1, 0, 4684},
        {SeismStresses, 0, 3, 1, 7852},        // S(1) = 6796; kind 2 skipped, 0 and 1 absent
        {SeismStresses, 2, 2, 1, 10156},       // H(1) = 1248
        {SeismStresses, 0, 0, 1, -1},          // kind absent in the action
        {SeismVelocities, 0, -1, 1, -1},
        {SeismDisplacements, 3, -1, 1, -1},    // past the steps
        {SeismDisplacements, 0, -1, 2, 4876},  // maximum of action 0
        {SeismAccelerations, 0, -1, 2, 5548},
        {SeismForces, 0, -1, 2, 5884},
        {SeismStresses, 0, 1, 2, 6412},
        {SeismStresses, 0, 2, 2, 6604},        // after the stress 1 record
        {SeismStresses, 1, 2, 2, 11404},       // no stress 1 record to skip
        {SeismStresses, 1, 1, 2, -1},
        {SeismDisplacements, 2, -1, 2, 11596}, // the global maximum
        {SeismForces, 2, -1, 2, 12604},
        {SeismStresses, 2, 2, 2, 13324},
        {SeismDisplacements, 3, -1, 2, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.offset, results.GetRecordOffset(c.kind, {0, c.item, c.sub, c.group}))
            << c.kind << " " << c.item << " " << c.sub << " " << c.group;

    // The reads take the record at those offsets into every run.
    ASSERT_TRUE(results.ReadDisplacements({0, 1, -1, 0}));
    EXPECT_FLOAT_EQ(2956.0f / 4, results.RunResults[0].Displacements[0].Values[0]);
    EXPECT_FLOAT_EQ(2956.0f / 4 + 6 * 11, results.RunResults[1].Displacements[0].Values[0]);
    ASSERT_TRUE(results.ReadVelocities({0, 1, -1, 0}));
    EXPECT_FLOAT_EQ(3292.0f / 4, results.RunResults[0].SecondValues[0].Values[0]);
    ASSERT_TRUE(results.ReadForces({0, 0, -1, 2}));
    EXPECT_FLOAT_EQ(5884.0f / 4, results.RunResults[0].Elements[0].StartForces[0]);
    ASSERT_TRUE(results.ReadStresses({0, 2, 2, 2}));
    EXPECT_FLOAT_EQ(13324.0f / 4, results.RunResults[0].Elements[0].StartStress);
    EXPECT_TRUE(results.HasTeeValues);
    const float kept = results.RunResults[0].Displacements[0].Values[0];
    EXPECT_FALSE(results.ReadDisplacements({0, 5, -1, 5}));
    EXPECT_FALSE(results.ReadVelocities({0, 0, -1, 1}));
    EXPECT_EQ(kept, results.RunResults[0].Displacements[0].Values[0]);
}

TEST_F(SeismicResultsTest, DescriptorsBeforeRelease202505HaveTwelveAndFourWords)
{
    // Action 0: two steps of displacements, forces, stress kinds 0 and 1,
    // a full maximum; action 1 likewise with one step; global maximum.
    const std::vector<std::int32_t> words = {1, 1, 2,
                                             2, 2, 2, 2, 0, 0, 0, 0, 1, 1, 1, 1,
                                             1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1,
                                             1, 1, 1, 1};
    // O0 = 8 + 124 + 864 = 996, H = 1248, maximum part 1248.
    WriteMain(202412, words, 996 + 3 * 1248 + 2 * 1248 + 1248);
    TResSeism results(base, &document);
    ASSERT_EQ(2, results.GetActionCount());
    EXPECT_EQ(0, results.GetDescriptors()[0].Velocity);
    EXPECT_EQ(1, results.GetDescriptors()[1].MaxStress2);
    EXPECT_EQ(2244, results.GetRecordOffset(SeismDisplacements, {0, 1, -1, 0}));
    EXPECT_EQ(-1, results.GetRecordOffset(SeismVelocities, {0, 0, -1, 0}));
    EXPECT_EQ(996 + 2 * 1248 + 336 + 528 + 192, results.GetRecordOffset(SeismStresses, {0, 0, 2, 2}));
    EXPECT_EQ(996 + 5 * 1248, results.GetRecordOffset(SeismDisplacements, {0, 2, -1, 2}));
}

TEST_F(SeismicResultsTest, HeadsThatDoNotFitOfferNoActions)
{
    std::vector<std::int32_t> shortWords(WideWords.begin(), WideWords.end() - 1);
    std::vector<std::int32_t> negative = WideWords;
    negative[7] = -1;
    std::vector<std::int32_t> leading = WideWords;
    leading[0] = -2;
    struct Case {
        const char* what;
        std::int32_t release;
        const std::vector<std::int32_t>* words;
        std::int64_t length;
    };
    const Case cases[] = {
        {"descriptor words past the header", 202505, &shortWords, WideLength},
        {"a negative record count", 202505, &negative, WideLength},
        {"a negative leading count", 202505, &leading, WideLength},
        {"blocks past the end", 202505, &WideWords, WideLength - 4},
        {"16/6 words read as 12/4 of an older release that end inside the file", 202412, &WideWords, 100},
    };
    for (const Case& c : cases) {
        WriteMain(c.release, *c.words, c.length);
        TResSeism results(base, &document);
        EXPECT_EQ(0, results.GetActionCount()) << c.what;
        EXPECT_FALSE(results.ReadDisplacements({0, 0, -1, 0})) << c.what;
    }
    // A model without result points: five steps of no byte, which the file
    // cannot bound, offer nothing.
    std::vector<std::int32_t> bare(25, 0);
    bare[2] = 1;
    bare[3] = 5;
    WriteMain(202505, bare, 8 + 4 * 25);
    TPipelineDoc empty;
    TResSeism results(base, &empty);
    EXPECT_EQ(0, results.GetActionCount());
    EXPECT_EQ(0, results.GetStepCount(0));
}

TEST_F(SeismicResultsTest, SupportLoadsOfMaximaFromTheLoadFile)
{
    WriteMain(202505, WideWords, WideLength);
    TResSeism probe(base, &document);
    std::int64_t records = static_cast<std::int64_t>(probe.NodeSupports.size());
    for (const TRunResult& run : probe.RunResults)
        records += static_cast<std::int64_t>(run.Supports.size());
    ASSERT_GT(records, 0);
    TResultFileWriter lsei;
    lsei.Int32(202505).Int32(3);
    for (std::int64_t k = 0; k < 3 * records * 6; ++k)
        lsei.Float(static_cast<float>(k));
    ASSERT_TRUE(lsei.Save(base + ".lsei"));
    TResSeism results(base, &document);
    EXPECT_EQ(3, results.SupportLoadSetCount);
    ASSERT_TRUE(results.ReadSupportLoads({0, 2, -1, 2}));
    EXPECT_FLOAT_EQ(static_cast<float>(2 * records * 6), results.RunResults[0].Supports[0].Loads[0]);
    EXPECT_FLOAT_EQ(static_cast<float>(3 * records * 6 - 6), results.NodeSupports.back().Loads[0]);
    EXPECT_FALSE(results.ReadSupportLoads({0, 3, -1, 2}));
    // A step: the loads come from that step's forces.
    EXPECT_TRUE(results.ReadSupportLoads({0, 0, -1, 0}));
    EXPECT_TRUE(probe.HasAllowables({}) == (document.uStaSei == 3));
}

TEST_F(SeismicResultsTest, CaptionsOfStepsAndMaxima)
{
    AddAction(SeismAccelerogramProjections);
    AddAction(SeismSpectrumModulus);
    document.DelTimeSeiStep = 0.5f;
    document.uStaSei = 2;
    TResFreq modes("none");
    modes.SetFrequencies({1.0f, 2.0f, 3.0f, 4.0f, 12.5f});
    ModeResults = &modes;
    WriteMain(202505, WideWords, WideLength);
    TResSeism results(base, &document);
    struct Case {
        int what; // 0 displacement, 1 force, 2 support load, 3 stress
        std::int32_t item, sub, group;
        bool detailed;
        const char* caption;
    };
    const Case cases[] = {
        {0, 2, -1, 0, true, "Воздействие №1. t(3) = 1 сек"},
        {1, 2, -1, 0, true, "Воздействие №1. t(3)=1 сек"},
        {0, 4, -1, 1, true, "Воздействие №2. f(5)=12.500 Гц"},
        {0, 5, -1, 1, true, "Воздействие №2. Отброшенные частоты по X"},
        {0, 7, -1, 1, true, "Воздействие №2. Отброшенные частоты по Z"},
        {0, 4, -1, 1, false, "Воздействие №2"},
        {0, 1, -1, 2, true, "Максимум по воздействию №2"},
        {0, 2, -1, 2, true, "Максимум по всем воздействиям"},
        {2, 0, -1, 2, true, "Воздействие №1. Максимум"},
        {3, 0, 1, 1, true, "Воздействие №2. От осевых сил и моментов. f(1)= 1.000 Гц"},
        {3, 0, 3, 0, true, "Воздействие №1. Статика (полн. наг.) + сейсмика . t(1)=0 сек"},
        {3, 0, 0, 0, false, "Воздействие №1. От осевых сил"},
        {3, 0, 1, 2, true, "Максимум по воздействию №1. От осевых сил."},
        {3, 2, 2, 2, true, "Максимум по воздействиям. От осевых сил и моментов."},
    };
    for (const Case& c : cases) {
        char buffer[ItemNameSize] = "";
        const TResultSelector item{0, c.item, c.sub, c.group};
        const char* name = c.what == 0   ? results.GetDisplacementItemName(item, buffer, c.detailed)
                           : c.what == 1 ? results.GetForceItemName(item, buffer, c.detailed)
                           : c.what == 2 ? results.GetSupportLoadItemName(item, buffer, c.detailed)
                                         : results.GetStressItemName(item, buffer, c.detailed);
        ASSERT_NE(nullptr, name);
        EXPECT_STREQ(c.caption, name);
    }
    // Without modal results the last three steps of a spectrum action are
    // the residual ones.
    ModeResults = nullptr;
    char buffer[ItemNameSize] = "";
    EXPECT_STREQ("Воздействие №2. Отброшенные частоты по X", results.GetDisplacementItemName({0, 0, -1, 1}, buffer, true));
    EXPECT_STREQ("Воздействие №2. Отброшенные частоты по Z", results.GetDisplacementItemName({0, 2, -1, 1}, buffer, true));

    // The static part of the analysis names the stress kinds; the full texts
    // of the first static stage write seismic with a Latin "c".
    struct Kind {
        std::int32_t setting, item, sub, group;
        const char* caption;
    };
    const Kind kinds[] = {
        {3, 0, 2, 0, "Воздействие №1. Статика (вес (осев. силы) + давл.) + сейсмика (осев. силы). t(1)=0 сек"},
        {3, 0, 3, 0, "Воздействие №1. Статика (вес + давл.) + cейсмика. t(1)=0 сек"},
        {3, 0, 5, 0, "Воздействие №1. Статика (вес + давл.) - cейсмика. t(1)=0 сек"},
        {3, 0, 1, 2, "Максимум по воздействию №1. Статика (вес (осев. силы) + давл.) и сейсмика (осев. силы)."},
        {3, 0, 2, 2, "Максимум по воздействию №1. Статика (давл. + вес) и сейсмика."},
        {7, 0, 2, 0, "Воздействие №1. Статика (полн. наг. (осев. силы + давл.)) + сейсмика (осев. силы) . t(1)=0 сек"},
        {7, 0, 1, 2, "Максимум по воздействию №1. Статика (полн.наг. (осев. силы + давл.)) и сейсмика (осев. силы)."},
        {7, 0, 2, 2, "Максимум по воздействию №1. Статика (полн.наг.) и сейсмика."},
    };
    for (const Kind& k : kinds) {
        document.uStaSei = k.setting;
        EXPECT_STREQ(k.caption, results.GetStressItemName({0, k.item, k.sub, k.group}, buffer, true)) << k.setting;
        EXPECT_EQ(k.setting == 3, results.HasAllowables({0, k.item, k.sub, k.group})) << k.setting;
    }
}

} // namespace
