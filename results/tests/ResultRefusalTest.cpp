// Damaged result files are refused whole with a message naming the file,
// and a set whose companions are missing or older is not taken as whole.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LoadVariant.h"
#include "ResFreq.h"
#include "ResStac.h"
#include "ResultFileWriter.h"
#include "ResultFiles.h"
#include "ResultFixture.h"
#include "ShownMessages.h"

namespace {

// The fixture's model: P = 14, E = 11, T = 2, N = 4 support-load records;
// the hanger at section 2 of run 1 is the first spring.
constexpr int P = 14;
constexpr int E = 11;
constexpr int T = 2;
constexpr int N = 4;

// One damage of a sound file: the bytes it gives, or a change of the model.
struct TDamage {
    const char* Name;
    std::function<TResultFileWriter(const TResultFileWriter& sound)> Bytes;
};

class ResultRefusalTest : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        RecordShownMessages();
        base = ScratchResultPath("damaged");
        document.NRSta = 1; // the spring file is read
    }
    void TearDown() override
    {
        TResStac::DeleteResultFiles(base);
        TResFreq::DeleteFiles(base);
        StopRecordingMessages();
        ResultFixture::TearDown();
    }

    // One variant: D {1}, F {1}, S {1}; one item of each kind.
    static TResultFileWriter SoundMain()
    {
        return TResultFileWriter().Head(202505, {1, 1, 1}).Int32(1).Int32(1).Int32(1).Repeat(1.0f, 6 * P + 12 * E + 4 * E + 2 * T);
    }
    // Ls {1}: one item of N records.
    static TResultFileWriter SoundLoads() { return TResultFileWriter().Head(202505, {1}).Repeat(2.0f, 6 * N); }
    TResultFileWriter SoundSprings() const
    {
        return TResultFileWriter().Int32(202505).Int32(1).Int32(first->GetNumber()).Int32(1).Int32(2).Float(700.0f)
            .Float(3.5f).Int32(42);
    }
    TPrug* Hanger() const { return dynamic_cast<TPrug*>(first->FindBasePrugAtSection(2)); }

    // Messages shown since the last call, as one text.
    static std::string TakeShown()
    {
        std::string text;
        for (const std::string& line : Shown)
            text += line + "|";
        Shown.clear();
        return text;
    }

    std::string base;
};

// Every file kind of the set meets the same damages; the damage is written
// over a sound set and the object must be refused, the user told which
// file, and the model's springs left as they were.
TEST_F(ResultRefusalTest, EveryDamageOfEveryStaticFileIsRefusedWhole)
{
    const std::vector<TDamage> damages = {
        {"empty", [](const TResultFileWriter&) { return TResultFileWriter(); }},
        {"short header", [](const TResultFileWriter&) { return TResultFileWriter().Int32(202505); }},
        {"short body", [](const TResultFileWriter& sound) { return TResultFileWriter(sound).Truncate(4); }},
        {"trailing bytes", [](const TResultFileWriter& sound) { return TResultFileWriter(sound).Int32(0); }},
        {"counts past the end", [](const TResultFileWriter& sound) {
             TResultFileWriter w(sound);
             w.SetFloat(4, std::bit_cast<float>(std::int32_t{0x10000000})); // the first count
             return w;
         }},
    };
    struct TKind {
        const char* Extension;
        TResultFileWriter Sound;
    };
    const TKind kinds[] = {{".rsta", SoundMain()}, {".lsta", SoundLoads()}, {".apu", SoundSprings()}};
    for (const TKind& kind : kinds) {
        for (const TDamage& damage : damages) {
            ASSERT_TRUE(SoundMain().Save(base + ".rsta"));
            ASSERT_TRUE(SoundLoads().Save(base + ".lsta"));
            ASSERT_TRUE(SoundSprings().Save(base + ".apu"));
            ASSERT_TRUE(damage.Bytes(kind.Sound).Save(base + kind.Extension));
            Hanger()->ChainStiffness = 100.0f;
            Hanger()->SelectedStiffness = 0.0f;
            TResStac statics(base, &document);
            const std::string shown = TakeShown();
            EXPECT_TRUE(statics.IsRefused()) << kind.Extension << ", " << damage.Name;
            EXPECT_NE(std::string::npos, shown.find(base + kind.Extension)) << kind.Extension << ", " << damage.Name
                                                                           << ": " << shown;
            EXPECT_EQ(0, statics.DisplacementItemCount()) << kind.Extension << ", " << damage.Name;
            EXPECT_EQ(0, statics.LoadItemCount()) << kind.Extension << ", " << damage.Name;
            EXPECT_FALSE(statics.ReadDisplacements(TResultSelector{0, 0, -1, 0}));
            EXPECT_FALSE(statics.ReadSupportLoads(TResultSelector{0, 0, -1, 0}));
            // The spring file of a refused set does not reach the model.
            EXPECT_NE(700.0f, Hanger()->SelectedStiffness) << kind.Extension << ", " << damage.Name;
        }
    }
}

// Files written for another model: two load variants expect a group block
// in ".rsta" and ".lsta"; a spring file names a run the model lacks.
TEST_F(ResultRefusalTest, FilesThatDisagreeWithTheModelAreRefused)
{
    ASSERT_TRUE(SoundMain().Save(base + ".rsta"));
    ASSERT_TRUE(SoundLoads().Save(base + ".lsta"));
    ASSERT_TRUE(TResultFileWriter().Int32(1).Int32(1).Int32(99).Int32(1).Int32(2).Float(1.0f).Float(1.0f).Int32(1)
                    .Save(base + ".apu"));
    {
        TResStac statics(base, &document);
        EXPECT_TRUE(statics.IsRefused());
        EXPECT_NE(std::string::npos, TakeShown().find(base + ".apu"));
    }
    ASSERT_TRUE(SoundSprings().Save(base + ".apu"));
    auto* variant = new TLoadVariant(&document);
    document.LoadVariants.Append(variant);
    {
        TResStac statics(base, &document);
        EXPECT_TRUE(statics.IsRefused());
        EXPECT_NE(std::string::npos, TakeShown().find(base + ".rsta"));
    }
    // Only the support-load file lacks the second group.
    TResultFileWriter both = TResultFileWriter().Head(202505, {1, 1, 1}).Int32(1).Int32(1).Int32(1);
    both.Repeat(1.0f, 2 * (6 * P + 12 * E + 4 * E + 2 * T));
    ASSERT_TRUE(both.Save(base + ".rsta"));
    {
        TResStac statics(base, &document);
        EXPECT_TRUE(statics.IsRefused());
        EXPECT_NE(std::string::npos, TakeShown().find(base + ".lsta"));
    }
    ASSERT_TRUE(TResultFileWriter().Head(202505, {1}).Repeat(2.0f, 2 * 6 * N).Save(base + ".lsta"));
    TResStac statics(base, &document);
    EXPECT_FALSE(statics.IsRefused()) << TakeShown();
    EXPECT_EQ(2, statics.DisplacementItemCount());
}

TEST_F(ResultRefusalTest, ASoundStaticSetStillLoadsAndTakesItsSprings)
{
    ASSERT_TRUE(SoundMain().Save(base + ".rsta"));
    ASSERT_TRUE(SoundLoads().Save(base + ".lsta"));
    ASSERT_TRUE(SoundSprings().Save(base + ".apu"));
    TResStac statics(base, &document);
    EXPECT_FALSE(statics.IsRefused());
    EXPECT_TRUE(Shown.empty()) << TakeShown();
    EXPECT_TRUE(statics.ReadDisplacements(TResultSelector{0, 0, -1, 0}));
    EXPECT_EQ(1.0f, statics.RunResults[2].Displacements[0].Values[5]);
    EXPECT_TRUE(statics.ReadSupportLoads(TResultSelector{0, 0, -1, 0}));
    EXPECT_EQ(700.0f, Hanger()->SelectedStiffness);
    EXPECT_TRUE(CheckResultSetWhole(1, base, true));
}

// Mass node 5 without mass element: 3 DOF. One frequency and one mode.
TEST_F(ResultRefusalTest, EveryDamageOfTheModalFilesIsRefused)
{
    const TResultFileWriter hfr = TResultFileWriter().Int32(202505).Int32(1).Int32(3).Int32(5).Floats({1.0f, 2.0f, 3.0f});
    const TResultFileWriter frm =
        TResultFileWriter().Repeat(0.0f, 3).Int32(1).Float(2.5f).Float(0.0f).Floats({0.1f, 0.2f, 0.3f});
    struct TCase {
        const char* Name;
        const char* Extension;
        TResultFileWriter Bytes;
    };
    const TCase cases[] = {
        {"empty", ".hfr", TResultFileWriter()},
        {"short header", ".hfr", TResultFileWriter().Int32(202505).Int32(1)},
        {"short body", ".hfr", TResultFileWriter(hfr).Truncate(4)},
        {"counts past the end", ".hfr", TResultFileWriter().Int32(202505).Int32(1000).Int32(3).Int32(5)},
        {"counts that disagree with the model", ".hfr",
         TResultFileWriter().Int32(202505).Int32(1).Int32(4).Int32(5).Floats({1.0f, 2.0f, 3.0f, 4.0f})},
        {"trailing bytes", ".hfr", TResultFileWriter(hfr).Int32(0)},
        {"empty", ".frm", TResultFileWriter()},
        {"short header", ".frm", TResultFileWriter().Repeat(0.0f, 3)},
        {"short body", ".frm", TResultFileWriter(frm).Truncate(4)},
        {"counts past the end", ".frm", TResultFileWriter().Repeat(0.0f, 3).Int32(1000).Repeat(0.0f, 5)},
        {"counts that disagree with the model", ".frm",
         TResultFileWriter().Repeat(0.0f, 3).Int32(3).Repeat(0.0f, 2 + 9)},
        {"trailing bytes", ".frm", TResultFileWriter(frm).Int32(0)},
    };
    for (const TCase& c : cases) {
        ASSERT_TRUE(hfr.Save(base + ".hfr"));
        ASSERT_TRUE(frm.Save(base + ".frm"));
        ASSERT_TRUE(c.Bytes.Save(base + c.Extension));
        TResFreq modes(base, &document);
        EXPECT_FALSE(modes.ReadHeader(true)) << c.Extension << ", " << c.Name;
        EXPECT_EQ(0, modes.GetModeCount()) << c.Extension << ", " << c.Name;
        const std::string shown = TakeShown();
        EXPECT_NE(std::string::npos, shown.find(base + c.Extension)) << c.Extension << ", " << c.Name << ": " << shown;
    }
    ASSERT_TRUE(hfr.Save(base + ".hfr"));
    ASSERT_TRUE(frm.Save(base + ".frm"));
    TResFreq modes(base, &document);
    EXPECT_TRUE(modes.ReadHeader(true)) << TakeShown();
    EXPECT_EQ(1, modes.GetModeCount());
    EXPECT_EQ(2.5f, modes.GetFrequency(0));
}

// A set that lacks a companion is not whole; one whose companions are older
// than its main file (as a copy in name order leaves them) is, when no seal
// says otherwise.
TEST_F(ResultRefusalTest, ASetWithAMissingCompanionIsNotWholeWhateverItsTimes)
{
    namespace fs = std::filesystem;
    struct TCase {
        int Kind;
        bool Springs;
        std::vector<const char*> Written; // main file first
        const char* Older;                // a companion set back in time
        const char* Named;                // the file the message names; null: whole
    };
    const TCase cases[] = {
        {1, false, {".rsta", ".lsta"}, nullptr, nullptr},
        {1, false, {".rsta"}, nullptr, nullptr},
        {1, true, {".rsta", ".lsta"}, nullptr, ".apu"},
        {1, true, {".rsta", ".lsta", ".apu"}, nullptr, nullptr},
        {1, true, {".rsta", ".lsta", ".apu"}, ".apu", nullptr},
        {1, false, {".rsta", ".lsta"}, ".lsta", nullptr},
        {2, false, {".hfr", ".frm"}, ".frm", nullptr},
        {2, false, {".hfr", ".frm"}, nullptr, nullptr},
        {3, false, {".rsei"}, nullptr, nullptr},
        {4, false, {".rvib"}, nullptr, nullptr},
        {5, false, {".rdyn", ".ldyn"}, ".ldyn", nullptr},
        {5, false, {".rdyn"}, nullptr, nullptr},
    };
    for (const TCase& c : cases) {
        for (const char* extension : c.Written)
            ASSERT_TRUE(TResultFileWriter().Int32(1).Save(base + extension));
        if (c.Older != nullptr) {
            const fs::path main = base + c.Written.front();
            fs::last_write_time(base + c.Older, fs::last_write_time(main) - std::chrono::seconds(5));
        }
        EXPECT_EQ(c.Named == nullptr, CheckResultSetWhole(c.Kind, base, c.Springs)) << c.Kind << " " << (c.Named != nullptr ? c.Named : "whole");
        const std::string shown = TakeShown();
        if (c.Named != nullptr)
            EXPECT_NE(std::string::npos, shown.find(base + c.Named)) << shown;
        else
            EXPECT_EQ("", shown);
        for (const char* extension : c.Written)
            fs::remove(base + extension);
    }
}

} // namespace
