// The current project-file layout against bytes put together field by field
// from the layout table, not by the writer: a field that the writer and the
// reader both misplace would pass a round trip, not this.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "Elbow.h"
#include "LoadVariant.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "Support.h"

namespace {
namespace fs = std::filesystem;

constexpr std::int32_t R = 202505;

// The bytes of a file, and what the reader must make of each header field.
class TLayout {
public:
    explicit TLayout(const TPipeline& loaded) : Loaded(loaded) {}

    void Raw(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const char*>(data);
        Bytes.insert(Bytes.end(), p, p + size);
    }
    void Int(std::int32_t value) { Raw(&value, sizeof value); }
    void Float(float value) { Raw(&value, sizeof value); }
    void Byte(std::uint8_t value) { Raw(&value, 1); }
    void Text(const char* text)
    {
        Int(static_cast<std::int32_t>(std::strlen(text)));
        Raw(text, std::strlen(text));
    }
    // A header field: its bytes, and the check of the field once read.
    template <class C, class M>
    void Int(M C::*field, std::int32_t value, const char* name)
    {
        Int(value);
        Checks.push_back([this, field, value, name] {
            EXPECT_EQ(static_cast<std::int32_t>(Loaded.*field), value) << name;
        });
    }
    template <class C>
    void Float(float C::*field, float value, const char* name)
    {
        Float(value);
        Checks.push_back([this, field, value, name] { EXPECT_EQ(Loaded.*field, value) << name; });
    }
    // The record of an element as its class stores it (its own layout is
    // its class's, tested there).
    void Record(const TElement& element)
    {
        std::FILE* file = std::tmpfile();
        ASSERT_NE(nullptr, file);
        element.WriteToStream(file, R);
        const long size = std::ftell(file);
        std::rewind(file);
        std::vector<char> bytes(static_cast<std::size_t>(size));
        ASSERT_EQ(bytes.size(), std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
        Bytes.insert(Bytes.end(), bytes.begin(), bytes.end());
    }

    std::vector<char> Bytes;
    std::vector<std::function<void()>> Checks;

private:
    const TPipeline& Loaded;
};

// Runs of header fields that every release since 201405 stores alike, with
// the values the tests below lay out and expect.
void LayOutItem6(TLayout& f)
{
    f.Int(&TPipeline::cForm, 11, "cForm");
    f.Int(&TPipeline::EdIzmFreq, 12, "EdIzmFreq");
    f.Float(&TPipeline::MinFre, 0.5f, "MinFre");
    f.Float(&TPipeline::MaxFre, 150.0f, "MaxFre");
    f.Int(&TPipeline::MetFre, 13, "MetFre");
    f.Int(&TPipeline::cBlock, 14, "cBlock");
    f.Int(&TPipeline::cFormIter, 15, "cFormIter");
    f.Float(&TPipeline::TolerFre, 0.001f, "TolerFre");
    f.Float(&TPipeline::Shift, 2.5f, "Shift");
}

void LayOutItem8(TLayout& f)
{
    f.Int(&TPipeline::uTrenOtrZaz, 16, "uTrenOtrZaz");
    f.Float(&TPipeline::ScaleKx, 1.1f, "ScaleKx");
    f.Float(&TPipeline::ScaleKy, 1.2f, "ScaleKy");
    f.Float(&TPipeline::ScaleKz, 1.3f, "ScaleKz");
    f.Int(&TPipeline::uStaSei, 17, "uStaSei");
    f.Int(&TPipeline::SeiWordA, 18, "SeiWordA");
    f.Int(&TPipeline::cFormSei, 19, "cFormSei");
    f.Int(&TPipeline::SeiWordB, 20, "SeiWordB");
    f.Int(&TPipeline::SeiWordC, 21, "SeiWordC");
    f.Int(&TPipeline::SeiWordD, 22, "SeiWordD");
    f.Int(&TPipeline::TypSumSpec, 23, "TypSumSpec");
    f.Int(&TPipeline::SeiWordE, 24, "SeiWordE");
    f.Int(&TPipeline::SeiWordF, 25, "SeiWordF");
}

void LayOutItem9(TLayout& f)
{
    f.Int(&TPipeline::uOtbrFre, 26, "uOtbrFre");
    f.Float(&TPipeline::LogDSei, 0.05f, "LogDSei");
    f.Float(&TPipeline::TimeSeiTotal, 20.0f, "TimeSeiTotal");
    f.Float(&TPipeline::DelTimeSeiStep, 0.01f, "DelTimeSeiStep");
}

void LayOutItem17(TLayout& f)
{
    f.Int(&TPipeline::uStaDyn, 34, "uStaDyn");
    f.Int(&TPipeline::DynWordA, 35, "DynWordA");
    f.Int(&TPipeline::cFormDyn, 36, "cFormDyn");
    f.Int(&TPipeline::DynWordB, 37, "DynWordB");
    f.Float(&TPipeline::LogDDyn, 0.07f, "LogDDyn");
    f.Float(&TPipeline::DelTimeDyn, 0.02f, "DelTimeDyn");
    f.Float(&TPipeline::TimeDyn, 9.5f, "TimeDyn");
}

void LayOutItem19(TLayout& f)
{
    f.Int(&TPipeline::NRSta, 38, "NRSta");
    f.Int(&TPipeline::TypeTemp, 39, "TypeTemp");
    f.Int(&TPipeline::cExtNode, 40, "cExtNode");
    f.Int(&TPipeline::cItPoPr, 41, "cItPoPr");
    f.Float(&TPipeline::KP, 1.25f, "KP");
    f.Float(&TPipeline::CommonWordA, 1.5f, "CommonWordA");
    f.Float(&TPipeline::CommonWordB, 1.75f, "CommonWordB");
    f.Int(&TPipeline::uOtrZazPodb, 42, "uOtrZazPodb");
}

void LayOutItem21(TLayout& f)
{
    f.Int(&TPipeline::uBokJePodv4, 43, "uBokJePodv4");
    f.Int(&TPipeline::TypTre, 44, "TypTre");
    f.Int(&TPipeline::cDopRe, 45, "cDopRe");
}

// Items 23 and 24, and the chain of item 25 up to its 201311 step.
void LayOutItems23To25Of201311(TLayout& f)
{
    f.Int(&TPipeline::uRaspor, 46, "uRaspor");
    f.Int(&TPipeline::uRasporComp, 47, "uRasporComp");
    f.Int(&TPipeline::uRasporPuass, 48, "uRasporPuass");
    f.Int(&TPipeline::uRazgibGib, 49, "uRazgibGib");
    f.Int(&TPipeline::AutoGroundSections, 50, "AutoGroundSections");
    f.Int(&TPipeline::PodbPruIsp, 51, "PodbPruIsp");
    f.Int(&TPipeline::OutIntPtSei, 52, "OutIntPtSei");
    f.Int(&TPipeline::CommonWordG, 53, "CommonWordG");
    f.Int(&TPipeline::OutIntPtDyn, 54, "OutIntPtDyn");
}

std::vector<char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

class ProjectFileLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        Saved = CurrentPipeline;
        Dir = fs::temp_directory_path() /
              ("kestrune-layout-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
    }
    void TearDown() override
    {
        CurrentPipeline = Saved;
        fs::remove_all(Dir);
    }
    std::string PathOf(const char* name) const { return (Dir / name).string(); }

    fs::path Dir;
    TPipeline* Saved = nullptr;
};

TEST_F(ProjectFileLayoutTest, AFileComposedFromTheLayoutOpensAndIsWrittenAgainByteForByte)
{
    // The elements whose records the file carries, made in a model of two
    // load variants so that their per-variant arrays hold two entries.
    TPipeline source;
    CurrentPipeline = &source;
    source.NormCode = 4;
    auto* mounting = new TLoadVariant(&source);
    mounting->SetName("Монтаж");
    source.LoadVariants.Append(mounting);
    TPipe first;
    first.SetPipeline(&source);
    first.SetVariantCount(2);
    first.Dh = 219.0f;
    first.S = 8.0f;
    first.Loads[1].P = 1.6f;
    TElbow elbow;
    elbow.SetPipeline(&source);
    elbow.SetVariantCount(2);
    elbow.Dh = 219.0f;
    elbow.S = 10.0f;
    elbow.R = 200.0f;
    elbow.MiddleSection.Increment = CVector3D(200.0f, 0.0f, 0.0f);
    TPipe second;
    second.SetPipeline(&source);
    second.SetVariantCount(2);
    second.Dh = 159.0f;
    second.S = 6.0f;
    const TMertvOpor anchor;

    TPipeline loaded;
    TLayout f(loaded);
    // Items 1 to 4: release, patch and build, norm, identification texts.
    f.Int(R);
    f.Int(ProgramPatch);
    f.Int(ProgramBuild);
    f.Int(&TPipeline::NormCode, 4, "NormCode");
    f.Text("КОД-7");
    f.Text("Эстакада");
    f.Text("Пар");
    f.Text("2025");
    // Item 5: three flag bytes, five lengths, one flag byte.
    f.Byte(0);
    f.Byte(1);
    f.Byte(0);
    for (float length : {6.5f, 1.5f, 7.5f, 0.25f, 3.0f})
        f.Float(length);
    f.Byte(0);
    // Item 6.
    LayOutItem6(f);
    // Item 8 (item 7 is for releases up to 201704).
    LayOutItem8(f);
    // Item 9.
    LayOutItem9(f);
    // Item 11 (item 10 is for releases up to 201811): one frequency record.
    f.Int(&TPipeline::TypSumForm, 27, "TypSumForm");
    f.Float(&TPipeline::DempForFreqSei, 0.04f, "DempForFreqSei");
    f.Int(1);
    f.Int(3);
    f.Float(7.25f);
    // Items 12 to 14.
    f.Int(&TPipeline::NRVib, 28, "NRVib");
    f.Int(&TPipeline::VibWordA, 29, "VibWordA");
    f.Float(&TPipeline::SrokVib, 30.5f, "SrokVib");
    f.Int(&TPipeline::cFormVib, 31, "cFormVib");
    f.Int(&TPipeline::VibWordB, 32, "VibWordB");
    f.Int(&TPipeline::VibWordC, 33, "VibWordC");
    f.Float(&TPipeline::LogDVib, 0.06f, "LogDVib");
    // Item 15: the damping pair and four constants.
    f.Float(&TPipeline::AlfaD, 0.15f, "AlfaD");
    f.Float(&TPipeline::BetaD, 0.35f, "BetaD");
    for (float constant : {0.5f, 0.9f, 0.95f, 0.99f})
        f.Float(constant);
    // Item 16: two vibration modes.
    f.Int(2);
    f.Int(4);
    f.Int(6);
    // Items 17 and 18.
    LayOutItem17(f);
    f.Int(1);
    // Items 19, 21, 23, 24 (20 and 22 are for releases up to 202011).
    LayOutItem19(f);
    LayOutItem21(f);
    LayOutItems23To25Of201311(f);
    // Item 25, the rest of the chain of this release.
    f.Int(&TPipeline::uTrenIsp, 55, "uTrenIsp");
    f.Int(&TPipeline::uTempIsp, 56, "uTempIsp");
    f.Float(&TPipeline::PGArle, 0.3f, "PGArle");
    f.Float(&TPipeline::Fmiu, 0.4f, "Fmiu");
    f.Float(&TPipeline::UrZatuh, 0.45f, "UrZatuh");
    f.Float(&TPipeline::LimFreq, 33.0f, "LimFreq");
    f.Float(&TPipeline::ZPGA, 0.2f, "ZPGA");
    f.Int(&TPipeline::MetSeism, 57, "MetSeism");
    f.Int(&TPipeline::MetIntSeism, 58, "MetIntSeism");
    f.Float(&TPipeline::AlphaSeism, 0.11f, "AlphaSeism");
    f.Float(&TPipeline::DeltaSeism, 0.12f, "DeltaSeism");
    f.Int(&TPipeline::MetVibr, 59, "MetVibr");
    f.Int(&TPipeline::MetIntVibr, 60, "MetIntVibr");
    f.Float(&TPipeline::AlphaVibr, 0.13f, "AlphaVibr");
    f.Float(&TPipeline::DeltaVibr, 0.14f, "DeltaVibr");
    f.Int(&TPipeline::MetDyn, 61, "MetDyn");
    f.Int(&TPipeline::MetIntDyn, 62, "MetIntDyn");
    f.Float(&TPipeline::AlphaDyn, 0.16f, "AlphaDyn");
    f.Float(&TPipeline::DeltaDyn, 0.17f, "DeltaDyn");
    f.Int(&TPipeline::TypeMmSeism, 63, "TypeMmSeism");
    f.Int(&TPipeline::TypeMmVibr, 64, "TypeMmVibr");
    f.Int(&TPipeline::TypeMmDyn, 65, "TypeMmDyn");
    f.Int(&TPipeline::SolverSta, 66, "SolverSta");
    f.Int(&TPipeline::SolverFre, 67, "SolverFre");
    f.Int(&TPipeline::SolverSei, 68, "SolverSei");
    f.Int(&TPipeline::SolverVib, 69, "SolverVib");
    f.Int(&TPipeline::SolverDyn, 70, "SolverDyn");
    f.Int(&TPipeline::CurrentVariant, 1, "CurrentVariant");
    f.Int(&TPipeline::uPro, 71, "uPro");
    f.Int(&TPipeline::CurrentGrid, 0, "CurrentGrid");

    // Item 26, the tagged records: the two variants, the run, its node.
    f.Int(20);
    f.Text("Основная нагрузка");
    f.Int(20);
    f.Text("Монтаж");
    f.Int(1);
    f.Int(1); // start node
    f.Int(2); // end node
    for (float c : {10.0f, 20.0f, 30.0f})
        f.Float(c);
    f.Int(4);
    // Section records: increment, distance, flags, the segment under its
    // kind code, the end code.
    const struct {
        CVector3D increment;
        const TSegment* segment;
    } sections[] = {{CVector3D(), &first},
                    {CVector3D(800.0f, 0.0f, 0.0f), &elbow},
                    {CVector3D(0.0f, 200.0f, 0.0f), &second},
                    {CVector3D(0.0f, 800.0f, 0.0f), nullptr}};
    for (const auto& s : sections) {
        f.Float(s.increment.x);
        f.Float(s.increment.y);
        f.Float(s.increment.z);
        f.Float(0.0f);
        f.Int(0);
        if (s.segment != nullptr) {
            f.Int(s.segment->GetKindCode());
            f.Record(*s.segment);
        }
        f.Int(0);
    }
    f.Int(3);
    f.Int(1); // node number, then its elements under their kind codes
    f.Int(anchor.GetKindCode());
    // The anchor's own record: two variants of six own displacements, then
    // the twelve permissible loads, static and seismic by component.
    f.Int(2);
    for (int v = 0; v < 2; ++v)
        for (int d = 0; d < 6; ++d)
            f.Float(float(10 * v + d) + 0.5f);
    for (int k = 0; k < 12; ++k)
        f.Float(100.0f + float(k));
    f.Int(0);
    f.Int(0); // end of the tagged records

    const std::string path = PathOf("composed.kep");
    {
        std::ofstream out(path, std::ios::binary);
        out.write(f.Bytes.data(), std::streamsize(f.Bytes.size()));
    }
    CurrentPipeline = &loaded;
    ASSERT_NO_THROW(loaded.LoadFromFile(path.c_str()));

    for (const auto& check : f.Checks)
        check();
    EXPECT_TEXT_EQ("КОД-7", loaded.IdentCode);
    EXPECT_TEXT_EQ("Эстакада", loaded.IdentObject);
    EXPECT_TEXT_EQ("Пар", loaded.IdentSystem);
    EXPECT_TEXT_EQ("2025", loaded.IdentData);
    EXPECT_EQ(0, loaded.ExtraSections.Uniform);
    EXPECT_EQ(1, loaded.ExtraSections.Soil);
    EXPECT_EQ(6.5f, loaded.ExtraSections.Step);
    EXPECT_EQ(3.0f, loaded.ExtraSections.MinSupportDistance);
    EXPECT_EQ(0, loaded.ExtraSections.InDiameters);
    ASSERT_EQ(1, loaded.FrequencyList.GetCount());
    EXPECT_EQ(3, loaded.FrequencyList.First()->ModeNumber);
    EXPECT_EQ(7.25f, loaded.FrequencyList.First()->Damping);
    std::vector<std::int32_t> modes(loaded.VibrModes.begin(), loaded.VibrModes.end());
    EXPECT_EQ(modes, (std::vector<std::int32_t>{4, 6}));
    ASSERT_EQ(2, loaded.LoadVariants.GetCount());
    EXPECT_TEXT_EQ("Монтаж", loaded.LoadVariants.At(1)->GetName());

    ASSERT_EQ(1, loaded.GetRuns().GetCount());
    const TSuperElement& run = *loaded.GetRuns().First();
    EXPECT_EQ(1, run.GetStartNode());
    EXPECT_EQ(2, run.GetEndNode());
    ASSERT_EQ(4, run.GetSectionCount());
    EXPECT_EQ(CVector3D(10.0f, 20.0f, 30.0f), run.GetSection(0)->Coordinates);
    EXPECT_EQ(CVector3D(0.0f, 200.0f, 0.0f), run.GetSection(2)->Increment);
    const auto* pipe = dynamic_cast<const TPipe*>(run.GetSection(0)->Segment);
    const auto* bend = dynamic_cast<const TElbow*>(run.GetSection(1)->Segment);
    ASSERT_NE(nullptr, pipe);
    ASSERT_NE(nullptr, bend);
    EXPECT_EQ(219.0f, pipe->Dh);
    ASSERT_EQ(2, pipe->Loads.GetCount());
    EXPECT_EQ(1.6f, pipe->Loads[1].P);
    EXPECT_EQ(200.0f, bend->R);
    EXPECT_EQ(nullptr, run.GetSection(3)->Segment);
    const TNode* node = loaded.FindNode(1);
    ASSERT_NE(nullptr, node);
    const auto* fixed = dynamic_cast<const TMertvOpor*>(node->FindElementOfKind(anchor.GetKindCode()));
    ASSERT_NE(nullptr, fixed);
    ASSERT_EQ(2, fixed->Displacements.GetCount());
    EXPECT_EQ(0.5f, fixed->Displacements.At(0).Values[0]);
    EXPECT_EQ(13.5f, fixed->Displacements.At(1).Values[3]);
    EXPECT_EQ(101.0f, fixed->Pdop[0][1]); // Fx seismic
    EXPECT_EQ(111.0f, fixed->Pdop[5][1]); // Mz seismic

    const std::string again = PathOf("again.kep");
    ASSERT_TRUE(loaded.SaveToFile(again.c_str(), R));
    EXPECT_EQ(f.Bytes, ReadBytes(again));
}

// The header of a release of 2015 by the same table: no patch and build
// words, no section settings, three dropped words after item 6, the seismic
// load records in item 10, a constant in place of the vibration term and of
// the damping pair, the words of items 20 and 22, and the chain of item 25
// up to its 201311 step; no load-variant records.
TEST_F(ProjectFileLayoutTest, AHeaderOfAnEarlierReleaseFollowsItsGates)
{
    constexpr std::int32_t Old = 201511;
    TPipeline loaded;
    TLayout f(loaded);
    f.Int(Old);
    f.Int(&TPipeline::NormCode, 3, "NormCode");
    f.Text("К");
    f.Text("");
    f.Text("Сеть");
    f.Text("");
    LayOutItem6(f);
    f.Int(0); // item 7
    f.Int(0);
    f.Int(0);
    LayOutItem8(f);
    LayOutItem9(f);
    f.Int(0); // item 10: no seismic load records
    f.Int(&TPipeline::NRVib, 28, "NRVib");
    f.Int(&TPipeline::VibWordA, 29, "VibWordA");
    f.Int(1); // item 13: those releases store the integer 1
    f.Int(&TPipeline::cFormVib, 31, "cFormVib");
    f.Int(&TPipeline::VibWordB, 32, "VibWordB");
    f.Int(&TPipeline::VibWordC, 33, "VibWordC");
    f.Float(&TPipeline::LogDVib, 0.06f, "LogDVib");
    for (float value : {-1.0f, 0.0f, 0.5f, 0.9f, 0.95f, 0.99f})
        f.Float(value);
    f.Int(1);
    f.Int(5);
    LayOutItem17(f);
    f.Int(0); // no runs
    LayOutItem19(f);
    f.Int(&TPipeline::CommonWordC, 72, "CommonWordC");
    LayOutItem21(f);
    f.Int(&TPipeline::CommonWordD, 73, "CommonWordD");
    f.Float(&TPipeline::CommonWordE, 7.5f, "CommonWordE");
    f.Float(&TPipeline::CommonWordF, 8.5f, "CommonWordF");
    LayOutItems23To25Of201311(f);
    f.Int(0); // end of the tagged records

    const std::string path = PathOf("old.kep");
    {
        std::ofstream out(path, std::ios::binary);
        out.write(f.Bytes.data(), std::streamsize(f.Bytes.size()));
    }
    CurrentPipeline = &loaded;
    ASSERT_NO_THROW(loaded.LoadFromFile(path.c_str()));
    for (const auto& check : f.Checks)
        check();
    EXPECT_EQ(Old, loaded.Release);
    EXPECT_TEXT_EQ("Сеть", loaded.IdentSystem);
    EXPECT_EQ(0.0f, loaded.SrokVib);
    const TPipeline defaults;
    EXPECT_EQ(defaults.AlfaD, loaded.AlfaD);
    EXPECT_EQ(defaults.BetaD, loaded.BetaD);
    EXPECT_EQ(defaults.PGArle, loaded.PGArle); // past the chain of this release
    EXPECT_EQ(defaults.uTrenIsp, loaded.uTrenIsp);
    std::vector<std::int32_t> modes(loaded.VibrModes.begin(), loaded.VibrModes.end());
    EXPECT_EQ(modes, (std::vector<std::int32_t>{5}));
    ASSERT_EQ(1, loaded.LoadVariants.GetCount()); // the main load of a file without variant records

    const std::string again = PathOf("again.kep");
    ASSERT_TRUE(loaded.SaveToFile(again.c_str(), Old));
    const std::vector<char> written = ReadBytes(again);
    EXPECT_EQ(f.Bytes.size(), written.size());
    for (std::size_t i = 0; i < std::min(written.size(), f.Bytes.size()); ++i)
        if (written[i] != f.Bytes[i]) {
            ADD_FAILURE() << "first differing byte at " << i;
            break;
        }
}
} // namespace
