// The vibration results: step layout, frequencies, velocities and
// accelerations from the amplitudes, captions and series.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "DynLib.h"
#include "Mass.h"
#include "ResFreq.h"
#include "ResVibr.h"
#include "ResultFileWriter.h"
#include "ResultFixture.h"
#include "ShownMessages.h"
#include "Vibr.h"
#include "VibrAffect.h"

namespace {

// The fixture's model (P = 14, E = 11, T = 2) under one vibration action of
// five harmonics at 2, 5, 10, 20 and 40 Hz.
class VibrationResultsTest : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        RecordShownMessages();
        base = ScratchResultPath("vibr");
        for (TSuperElement* run : document.GetRuns())
            run->UpdateGeometry();
        auto* action = new TVibrAffect();
        for (const float f : {20.0f, 2.0f, 40.0f, 5.0f, 10.0f})
            action->AppendHarmonic({1.0f, f, 0.0f});
        document.VibrAffects.Append(action);
        Put<TVibr>(first->GetSection(1))->ActionNumber = 1;
        document.NRVib = 0;
    }
    void TearDown() override
    {
        TResVibr::DeleteResultFiles(base);
        StopRecordingMessages();
        ResultFixture::TearDown();
    }
    // Words numbered by their position, so a value read tells where it came from.
    void Write(const std::vector<std::int32_t>& words, std::int64_t length)
    {
        ASSERT_TRUE(TResultFileWriter().Head(202505, words).NumberedTo(length).Save(base + ".rvib"));
    }
    std::string base;
};

TEST_F(VibrationResultsTest, StepsWithoutStressesAndVelocitiesFromTheAmplitudes)
{
    // H = 336 + 528 = 864 from byte 20.
    Write({5, 5, 0}, 20 + 5 * 864);
    TResVibr results(base, &document);
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(4, results.GetAnalysisKind());
    ASSERT_EQ(5, results.FrequencyCount);
    EXPECT_EQ((std::vector<float>{2.0f, 5.0f, 10.0f, 20.0f, 40.0f}), results.Frequencies);
    EXPECT_EQ(864, results.GetStepSize());
    EXPECT_EQ(20 + 2 * 864 + 336, results.GetRecordOffset(1, 2));
    EXPECT_EQ(20 + 3 * 864, results.GetRecordOffset(0, 3));
    EXPECT_EQ(-1, results.GetRecordOffset(2, 0));
    EXPECT_EQ(-1, results.GetRecordOffset(0, 5));
    EXPECT_FALSE(results.ReadStresses({0, 0, -1, 0}));
    EXPECT_FALSE(results.HasAllowables({0, 0, -1, 0}));

    ASSERT_TRUE(results.ReadForces({4, 2, -1, 0}));
    EXPECT_FLOAT_EQ((20.0f + 2 * 864 + 336) / 4, results.RunResults[0].Elements[0].StartForces[0]);
    const float amplitude = (20.0f + 864 + 24 * 3) / 4 + 2;
    const double omega = 6.283185307179586 * 5.0;
    ASSERT_TRUE(results.ReadVelocities({4, 1, -1, 0}));
    EXPECT_FLOAT_EQ(amplitude, results.RunResults[0].Displacements[3].Values[2]);
    EXPECT_FLOAT_EQ(static_cast<float>(amplitude * static_cast<float>(omega)), results.RunResults[0].SecondValues[3].Values[2]);
    ASSERT_TRUE(results.ReadAccelerations({4, 1, -1, 0}));
    EXPECT_FLOAT_EQ(amplitude, results.RunResults[0].Displacements[3].Values[2]);
    EXPECT_FLOAT_EQ(static_cast<float>(amplitude * static_cast<float>(omega * omega)),
                    results.RunResults[0].SecondValues[3].Values[2]);
}

// Natural-mode frequencies: step i takes the frequency of the i-th selected
// mode, numbered from 1, whatever order the modal file lists them in.
TEST_F(VibrationResultsTest, StepsOfSelectedNaturalModesTakeTheirFrequencies)
{
    // The modal model: 8 DOF for the mass nodes 5 and 9.
    Put<TMass>(document.FindNode(5))->MassI2 = 4.0f;
    Put<TDynLib>(first->GetSection(2))->Switches[2] = 1;
    for (TSuperElement* run : document.GetRuns())
        run->UpdateGeometry();
    TResultFileWriter hfr;
    hfr.Int32(202405).Int32(2).Int32(8).Int32(5).Int32(9).Repeat(1.0f, 8);
    ASSERT_TRUE(hfr.Save(base + ".hfr"));
    // Masses, the list of three frequencies padded to N, three modes of N.
    TResultFileWriter frm;
    frm.Repeat(1.0f, 8).Int32(3).Floats({1.5f, 4.25f, 7.0f}).Repeat(0.0f, 4).Repeat(0.0f, 24);
    ASSERT_TRUE(frm.Save(base + ".frm"));
    document.NRVib = 1;
    document.VibrModes.Clear();
    document.VibrModes.Append(3);
    document.VibrModes.Append(1);
    Write({2, 2, 0}, 20 + 2 * 864);
    TResVibr results(base, &document);
    EXPECT_TRUE(Shown.empty());
    ASSERT_EQ(2, results.FrequencyCount);
    EXPECT_EQ((std::vector<float>{7.0f, 1.5f}), results.Frequencies);
    TResFreq::DeleteFiles(base);
}

// The solver computes no permissible amplitudes: unless it left a list of
// its own, the listing gets a section saying the vibrations were not checked.
TEST_F(VibrationResultsTest, WithoutTheSolversListTheListingSaysNothingWasChecked)
{
    Write({5, 5, 0}, 20 + 5 * 864);
    TResVibr results(base, &document);
    const std::string listing = base + ".outp";
    std::remove(listing.c_str());
    ASSERT_TRUE(results.WriteUncheckedSection(listing.c_str()));
    std::ifstream in(listing, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TEXT_EQ("-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (ВИБР) -------------\n\n"
                   "[ВИБР] Допускаемые амплитуды не вычислены: вибрационная прочность не проверялась.\n"
                   " \n--------------------  Превышения 0, амплитуды не проверены: критерии не вычислены  "
                   "--------------------\n",
                   text);
    // With the solver's own list beside the results nothing is added.
    std::remove(listing.c_str());
    std::ofstream(base + ".prv") << "list";
    EXPECT_FALSE(results.WriteUncheckedSection(listing.c_str()));
    EXPECT_FALSE(std::ifstream(listing).good());
    std::remove((base + ".prv").c_str());
}

TEST_F(VibrationResultsTest, Captions)
{
    Write({5, 5, 0}, 20 + 5 * 864);
    TResVibr results(base, &document);
    char buffer[ItemNameSize];
    EXPECT_TEXT_EQ("Перемещения. f(2)=5.000 Гц", results.GetDisplacementItemName({0, 1, -1, 0}, buffer, true));
    EXPECT_TEXT_EQ("Перемещения.", results.GetDisplacementItemName({0, 1, -1, 0}, buffer, false));
    EXPECT_TEXT_EQ("Усилия. f(5)=40.000 Гц", results.GetForceItemName({0, 4, -1, 0}, buffer, true));
    EXPECT_TEXT_EQ("Напряжения.", results.GetStressItemName({0, 4, -1, 0}, buffer, false));
    EXPECT_TEXT_EQ("f(1)=2.000 Гц", results.GetVelocityItemName({0, 0, -1, 0}, buffer, true));
    EXPECT_TEXT_EQ("Максимум", results.GetVelocityItemName({0, 5, -1, 0}, buffer, true));
    EXPECT_TEXT_EQ("", results.GetVelocityItemName({0, 0, -1, 0}, buffer, false));
    // The acceleration caption fills the buffer and answers nothing.
    EXPECT_EQ(nullptr, results.GetAccelerationItemName({0, 2, -1, 0}, buffer, true));
    EXPECT_TEXT_EQ("f(3)=10.000 Гц", buffer);
    EXPECT_TEXT_EQ("Частота 20.000 Гц", results.GetSupportLoadItemName({0, 3, -1, 0}, buffer, false));
}

TEST_F(VibrationResultsTest, FrequenciesThatDoNotMatchTheStepsLeaveNoStep)
{
    struct Case {
        std::int32_t mode;
        std::vector<std::int32_t> modes;
    };
    // Four steps against five harmonics; natural modes without modal results.
    for (const Case& c : {Case{0, {}}, Case{1, {1, 2, 3, 4}}}) {
        document.NRVib = c.mode;
        document.VibrModes.Clear();
        for (const std::int32_t m : c.modes)
            document.VibrModes.Append(m);
        Write({4, 4, 0}, 20 + 4 * 864);
        TResVibr results(base, &document);
        EXPECT_TRUE(results.HeaderWords.empty()) << c.mode;
        EXPECT_EQ(0, results.DisplacementSteps);
        EXPECT_EQ(0, results.ForceSteps);
        EXPECT_FALSE(results.ReadForces({0, 1, -1, 0}));
        // The set is refused and the user told why.
        EXPECT_TRUE(results.IsRefused());
        ASSERT_EQ(1u, Shown.size()) << c.mode;
        EXPECT_TEXT_EQ("TPostForm :: Несовпадение длин массивов\n" + base + ".rvib", Shown[0]);
        Shown.clear();
    }
    // A file too short for its steps is refused and says so.
    Write({5, 5, 0}, 20 + 5 * 864 - 4);
    TResVibr shorter(base, &document);
    EXPECT_TRUE(shorter.HeaderWords.empty());
    ASSERT_EQ(1u, Shown.size());
    EXPECT_TEXT_EQ("Ошибка при чтении файла!\n" + base + ".rvib", Shown[0]);
    // A model without result points: steps of no byte are bounded by
    // nothing in the file and refused.
    Shown.clear();
    TPipelineDoc empty;
    Write({5, 0, 0}, 20);
    TResVibr bare(base, &empty);
    EXPECT_TRUE(bare.IsRefused());
    EXPECT_EQ(0, bare.DisplacementSteps);
    ASSERT_EQ(1u, Shown.size());
    EXPECT_TEXT_EQ("Ошибка при чтении файла!\n" + base + ".rvib", Shown[0]);
    // Fewer than three words: a head without the step counts, refused.
    Shown.clear();
    Write({5, 5}, 400);
    TResVibr few(base, &document);
    EXPECT_TRUE(few.HeaderWords.empty());
    EXPECT_TRUE(few.IsRefused());
    ASSERT_EQ(1u, Shown.size());
    EXPECT_TEXT_EQ("Ошибка при чтении файла!\n" + base + ".rvib", Shown[0]);
}

TEST_F(VibrationResultsTest, SeriesOverTheFrequencySteps)
{
    // Points and stresses: H = 336 + 192 = 528.
    Write({5, 0, 5}, 20 + 5 * 528);
    TResVibr results(base, &document);
    const TSuperElement* second = document.GetRuns().At(1);
    const std::vector<TSixValues> series = results.ReadSectionSeries(second->GetSection(0), false);
    ASSERT_EQ(5u, series.size());
    EXPECT_FLOAT_EQ((20.0f + 2 * 528 + 24 * 11) / 4, series[2].Values[0]);
    EXPECT_FLOAT_EQ(2 * series[2].Values[1], results.ReadSectionSeriesDouble(second->GetSection(0), false)[2].Values[1]);
    EXPECT_FLOAT_EQ(4 * series[4].Values[5], results.ReadSectionSeriesQuadruple(second->GetSection(0), false)[4].Values[5]);
    // The tee at node 7 comes second in the tee list.
    const std::vector<float> tee = results.ReadTeeStressSeries(7);
    ASSERT_EQ(5u, tee.size());
    EXPECT_FLOAT_EQ((20.0f + 528 + 336 + 176 + 8) / 4, tee[1]);
    EXPECT_TRUE(results.ReadTeeStressSeries(5).empty());
    // The stress pairs of the first point: the start pair of element 0 twice.
    const std::vector<TStressPairs> pairs = results.ReadElementSeries(first, 0);
    ASSERT_EQ(5u, pairs.size());
    EXPECT_FLOAT_EQ((20.0f + 336) / 4, pairs[0].Values[0]);
    EXPECT_FLOAT_EQ(pairs[0].Values[1], pairs[0].Values[3]);
    EXPECT_TRUE(results.ReadSectionForceSeries(first, 0, true).empty());

    Write({5, 5, 0}, 20 + 5 * 864);
    TResVibr forces(base, &document);
    const std::vector<TSectionForces> atStart = forces.ReadSectionForceSeries(first, 0, true);
    ASSERT_EQ(5u, atStart.size());
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(atStart[3].Left[k], atStart[3].Right[k]);
    EXPECT_FLOAT_EQ((20.0f + 3 * 864 + 336) / 4, atStart[3].Left[0]);
    std::int64_t step = 0;
    EXPECT_EQ(20 + 336 + 48 * 10, forces.SectionForceOffset(second->GetSection(1), step));
    EXPECT_EQ(864, step);
    // Inside a run: start forces of the element after minus end forces of the one before.
    const std::vector<TSixValues> difference = forces.ReadSectionForceDifference(first->GetSection(1));
    ASSERT_EQ(5u, difference.size());
    // Each word holds its byte offset / 4, and the start record of the element
    // after lies 24 bytes past the end record of the one before: every
    // component of the jump is +6 (a swapped sign or a wrong element differs).
    for (std::size_t j = 0; j < difference.size(); ++j)
        for (int k = 0; k < 6; ++k)
            EXPECT_FLOAT_EQ(6.0f, difference[j].Values[k]) << j << ' ' << k;
    // Without a support to turn them, the support loads there are that jump.
    const std::vector<TSixValues> loads = forces.ReadSupportLoadSeries(first->GetSection(1));
    ASSERT_EQ(5u, loads.size());
    for (std::size_t j = 0; j < loads.size(); ++j)
        for (int k = 0; k < 6; ++k)
            EXPECT_FLOAT_EQ(difference[j].Values[k], loads[j].Values[k]);
    EXPECT_NE(0.0f, loads[2].Values[0]);
}

} // namespace
