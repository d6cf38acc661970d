#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "DynLib.h"
#include "Mass.h"
#include "ResFreq.h"
#include "ResultFileWriter.h"
#include "ResultFiles.h"
#include "ResultFixture.h"
#include "ShownMessages.h"

namespace {

// The fixture's model with a mass at node 5 that has only an inertia about
// Y (X, Y, Z, RY), node 9 without a mass (X, Y, Z) and a dynamic point with
// only its Z flag at section 2 of run 1: 8 DOF for the mass nodes 5 and 9.
class ModalResultsTest : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        RecordShownMessages();
        Put<TMass>(document.FindNode(5))->MassI2 = 4.0f;
        Put<TDynLib>(first->GetSection(2))->Switches[2] = 1;
        base = ScratchResultPath("modes");
        for (TSuperElement* run : document.GetRuns())
            run->UpdateGeometry();
    }
    void TearDown() override
    {
        TResFreq::DeleteFiles(base);
        StopRecordingMessages();
        ResultFixture::TearDown();
    }

    // Compact header for mass nodes 5 and 9, masses in DOF order.
    void WriteHeader(std::int32_t dofs, std::int32_t release = 202405)
    {
        TResultFileWriter hfr;
        if (release >= 202405) {
            hfr.Int32(release).Int32(2).Int32(dofs);
        } else {
            // A = 1, B = 3: the skipped block is 4M + 22A + 6B + 10N bytes.
            hfr.Int32(release).Int32(0).Int32(1).Int32(0).Int32(2).Int32(3).Int32(dofs).Repeat(0.0f, 22);
        }
        hfr.Int32(5).Int32(9);
        if (release < 202405)
            hfr.Repeat(0.0f, (8 + 22 + 18 + 10 * static_cast<std::size_t>(dofs)) / 4);
        hfr.Floats({1.0f, 2.0f, 3.0f, 4.0f, 5.0f, -6.0f, 0.5f, 7.0f});
        ASSERT_TRUE(hfr.Save(base + ".hfr"));
    }
    // Two frequencies and two modes of 8 values; cut bytes off the end.
    void WriteModes(std::size_t cut = 0)
    {
        TResultFileWriter frm;
        frm.Repeat(9.0f, 8).Int32(2).Floats({1.5f, 4.25f}).Repeat(0.0f, 5);
        frm.Floats({10.0f, 20.0f, 30.0f, 40.0f, 0.0f, 0.0f, 0.0f, 60.0f});
        frm.Floats({-1.0f, -2.0f, -3.0f, -4.0f, 0.0f, 0.0f, 0.0f, -6.0f}).Truncate(cut);
        ASSERT_TRUE(frm.Save(base + ".frm"));
    }
    std::string base;
};

TEST_F(ModalResultsTest, DofRulesMassesAndFrequencies)
{
    WriteHeader(8);
    WriteModes();
    TResFreq modes(base, &document);
    ASSERT_TRUE(modes.ReadHeader(true));
    EXPECT_EQ(8, modes.CountDynamicDofs());
    EXPECT_TRUE(Shown.empty());
    ASSERT_EQ(2, modes.GetModeCount());
    EXPECT_FLOAT_EQ(4.25f, modes.GetFrequency(1));
    const TDynamicDofValues& m = modes.GetMasses();
    // Node 5: X, Y, Z and RY only; node 9: no rotations.
    EXPECT_EQ((std::vector<float>{1.0f, 5.0f}), m.Nodes[0]);
    EXPECT_EQ((std::vector<float>{0.0f, 0.0f}), m.Nodes[3]);
    EXPECT_EQ((std::vector<float>{4.0f, 0.0f}), m.Nodes[4]);
    EXPECT_EQ((std::vector<float>{3.0f, 0.5f}), m.Nodes[2]);
    // The dynamic point has Z only; run 2 and 3 have none.
    ASSERT_EQ(3u, m.Points[2].size());
    EXPECT_EQ((std::vector<float>{7.0f}), m.Points[2][0]);
    EXPECT_EQ((std::vector<float>{0.0f}), m.Points[0][0]);
    EXPECT_TRUE(m.Points[2][1].empty());
    EXPECT_FLOAT_EQ(7.0f, modes.GetLargestMass());
    float total[6];
    modes.GetTotalMass(total);
    EXPECT_FLOAT_EQ(6.0f, total[0]);
    EXPECT_FLOAT_EQ(-4.0f, total[1]);
    EXPECT_FLOAT_EQ(10.5f, total[2]);
    EXPECT_FLOAT_EQ(4.0f, total[4]);

    // Masses only: no mode offered.
    ASSERT_TRUE(modes.ReadHeader(false));
    EXPECT_EQ(0, modes.GetModeCount());
    EXPECT_EQ(2, modes.GetFrequencyCount());
}

TEST_F(ModalResultsTest, HeaderReleasesBeforeAndFrom202405)
{
    for (const std::int32_t release : {202404, 202405, 202506}) {
        WriteHeader(8, release);
        WriteModes();
        TResFreq modes(base, &document);
        ASSERT_TRUE(modes.ReadHeader(true)) << release;
        EXPECT_EQ(release, modes.Version);
        EXPECT_EQ((std::vector<std::int32_t>{5, 9}), modes.GetMassNodes());
        EXPECT_FLOAT_EQ(-6.0f, modes.GetMasses().Nodes[1][1]) << release;
        EXPECT_EQ(2, modes.GetFrequencyCount());
    }
}

TEST_F(ModalResultsTest, RefusedSetsOfferNoModesAndSayWhy)
{
    struct Case {
        const char* what;
        std::int32_t dofs;
        std::size_t headerCut;
        std::size_t modeCount;
        const char* shown;
    };
    const Case cases[] = {
        {"DOF one above the model", 9, 0, 2, "Ошибка в файле результатов"},
        {"masses cut short", 8, 4, 2, "Ошибка при чтении файла!"},
        {"header ends in the node list", 8, 40, 2, "Ошибка при чтении файла!"},
        {"frequency count past the record", 8, 0, 8, "Ошибка при чтении файла!"},
    };
    for (const Case& c : cases) {
        Shown.clear();
        WriteHeader(c.dofs);
        if (c.headerCut > 0) {
            std::vector<unsigned char> bytes;
            std::FILE* file = std::fopen((base + ".hfr").c_str(), "rb");
            ASSERT_NE(nullptr, file);
            int ch;
            while ((ch = std::fgetc(file)) != EOF)
                bytes.push_back(static_cast<unsigned char>(ch));
            std::fclose(file);
            bytes.resize(bytes.size() - c.headerCut);
            std::FILE* out = std::fopen((base + ".hfr").c_str(), "wb");
            ASSERT_NE(nullptr, out);
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
        TResultFileWriter frm;
        frm.Repeat(0.0f, 8).Int32(static_cast<std::int32_t>(c.modeCount)).Repeat(1.0f, 30);
        ASSERT_TRUE(frm.Save(base + ".frm"));
        TResFreq modes(base, &document);
        EXPECT_FALSE(modes.ReadHeader(true)) << c.what;
        EXPECT_EQ(0, modes.GetModeCount()) << c.what;
        ASSERT_EQ(1u, Shown.size()) << c.what;
        EXPECT_EQ(0u, Shown[0].find(c.shown)) << c.what;
        EXPECT_NE(std::string::npos, Shown[0].find(base)) << c.what;
    }
}

TEST_F(ModalResultsTest, ModeShapeSpreadByArcLength)
{
    WriteHeader(8);
    WriteModes();
    TResFreq modes(base, &document);
    ASSERT_TRUE(modes.ReadHeader(true));
    CResult shape(&document);
    ASSERT_TRUE(modes.FillModeShape(0, shape));
    const auto& run1 = shape.RunResults[0].Displacements;
    ASSERT_EQ(11u, run1.size());
    // Z: node 5 at point 0 (30), the dynamic point at point 2 (60, 400 mm
    // along), then down to 0 at node 3, which carries no mass.
    EXPECT_FLOAT_EQ(30.0f, run1[0].Values[2]);
    EXPECT_FLOAT_EQ(45.0f, run1[1].Values[2]);
    EXPECT_FLOAT_EQ(60.0f, run1[2].Values[2]);
    EXPECT_FLOAT_EQ(0.0f, run1[10].Values[2]);
    for (std::size_t j = 3; j < 10; ++j) {
        EXPECT_LE(run1[j].Values[2], run1[j - 1].Values[2]) << j;
        EXPECT_GT(run1[j].Values[2], 0.0f) << j;
    }
    EXPECT_LT(run1[9].Values[2], run1[3].Values[2]);
    // X: from node 5 straight to 0 at the end; rotations only at dynamic
    // points with their flag, so the node's RY never shows.
    EXPECT_FLOAT_EQ(10.0f, run1[0].Values[0]);
    EXPECT_NEAR(run1[1].Values[0] - run1[0].Values[0], run1[2].Values[0] - run1[1].Values[0], 1e-4f);
    EXPECT_LT(run1[1].Values[0], 10.0f);
    EXPECT_FLOAT_EQ(0.0f, run1[10].Values[0]);
    for (const TSixValues& point : run1)
        for (int d = 3; d < 6; ++d)
            EXPECT_EQ(0.0f, point.Values[d]);
    // Run 2 (3 -> 7): neither end a mass node, no dynamic point.
    for (const TSixValues& point : shape.RunResults[1].Displacements)
        for (float v : point.Values)
            EXPECT_EQ(0.0f, v);
    // Run 3 (7 -> 9): its one point takes node 9's values.
    EXPECT_FLOAT_EQ(0.0f, shape.RunResults[2].Displacements.back().Values[0]);

    // Mode 1 lies 12N bytes in.
    ASSERT_TRUE(modes.FillModeShape(1, shape));
    EXPECT_FLOAT_EQ(-3.0f, run1[0].Values[2]);
    EXPECT_FLOAT_EQ(-6.0f, run1[2].Values[2]);
    EXPECT_FLOAT_EQ(-4.0f, modes.GetModeValues().Nodes[4][0]);
}

TEST_F(ModalResultsTest, ShortModeRecordLeavesTheShape)
{
    WriteHeader(8);
    WriteModes();
    TResFreq modes(base, &document);
    ASSERT_TRUE(modes.ReadHeader(true));
    // The file ends inside the last mode after it was read whole.
    std::filesystem::resize_file(base + ".frm", std::filesystem::file_size(base + ".frm") - 4);
    CResult shape(&document);
    ASSERT_TRUE(modes.FillModeShape(0, shape));
    const float z = shape.RunResults[0].Displacements[2].Values[2];
    EXPECT_FALSE(modes.FillModeShape(1, shape));
    EXPECT_FLOAT_EQ(z, shape.RunResults[0].Displacements[2].Values[2]);
    EXPECT_FALSE(modes.FillModeShape(-1, shape));
}

// A dynamic point added after the results were read needs a value the mode
// record does not hold: the shape is refused with the bounds text, whatever
// run it was put on.
TEST_F(ModalResultsTest, ADynamicPointAddedSinceTheReadRunsPastTheModeRecord)
{
    for (const int runNumber : {1, 2}) {
        WriteHeader(8);
        WriteModes();
        TResFreq modes(base, &document);
        ASSERT_TRUE(modes.ReadHeader(true));
        CResult shape(&document);
        ASSERT_TRUE(modes.FillModeShape(0, shape));
        TSection* at = document.FindRun(runNumber)->GetSection(runNumber == 1 ? 4 : 0);
        Put<TDynLib>(at)->Switches[2] = 1;
        EXPECT_THROW_TEXT(modes.FillModeShape(0, shape), "Нарашение границ массива");
        delete at->TakeDynLib();
    }
}

TEST_F(ModalResultsTest, ReadOnlySetIsDeletedAndCopied)
{
    WriteHeader(8);
    WriteModes();
    namespace fs = std::filesystem;
    fs::permissions(base + ".hfr", fs::perms::owner_read, fs::perm_options::replace);
    const std::string copy = ScratchResultPath("copied");
    TResFreq::CopyFiles(base, copy);
    EXPECT_TRUE(HasResultFiles(2, copy));
    TResFreq modes(base, &document);
    modes.CloseAndDeleteFiles();
    EXPECT_FALSE(ResultFileExists(base, ".hfr"));
    EXPECT_FALSE(ResultFileExists(base, ".frm"));
    TResFreq::DeleteFiles(copy);
    EXPECT_FALSE(HasResultFiles(2, copy));
}

} // namespace
