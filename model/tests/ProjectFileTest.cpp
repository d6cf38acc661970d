// The binary project file: refusals, release gates, round trips and the
// guarantees around failed opens and saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Affects.h"
#include "CommonOpor.h"
#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "Dyn.h"
#include "GroundProps.h"
#include "MSE.h"
#include "Mat.h"
#include "Elbow.h"
#include "EveryRecordKind.h"
#include "ElementAccess.h"
#include "LoadVariant.h"
#include "Node.h"
#include "Part.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "ProgressCallback.h"
#include "ProjectFile.h"
#include "Razbivka.h"
#include "Section.h"
#include "SeismParams.h"
#include "SuperElement.h"
#include "Support.h"
#include "THistory.h"
#include "TextError.h"
#include "Vibr.h"

namespace {
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, not an error, so two missing files would
// compare equal. The tests therefore assert each save before comparing bytes.
std::vector<char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// Truncation matters because the tests reuse one path for several contents: a shorter file must
// not keep the tail of a longer one. An empty vector leaves a file of zero bytes, which the
// refusal test uses as a case.
void WriteBytes(const std::string& path, const std::vector<char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Appends the four bytes in the memory order of the host. On a little-endian machine 202505, which
// is 0x31709, becomes 09 17 03 00.
void AppendInt(std::vector<char>& bytes, std::int32_t value)
{
    const char* p = reinterpret_cast<const char*>(&value);
    bytes.insert(bytes.end(), p, p + 4);
}

// A run of straight legs along x from the start node to the end node; the
// sections carry no segments.
TSuperElement* AddRun(TPipeline& pipeline, std::int32_t number, std::int32_t from, std::int32_t to, int legs)
{
    auto* run = new TSuperElement(&pipeline);
    run->SetNumber(number);
    run->SetStartNode(from);
    run->SetEndNode(to);
    // The bound is inclusive, so a run has one section more than it has legs: two legs give
    // sections 0, 1 and 2, and section 0 is just the starting point without an increment.
    for (int i = 0; i <= legs; ++i) {
        auto* section = new TSection(run);
        section->SetPipeline(&pipeline);
        run->AddSection(section);
        if (i > 0)
            section->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
        // Odd sections carry the flag and even ones do not, so a reader that shifts or drops flags
        // is noticed. The round trip test looks for the flag on section 1.
        section->Flags = i % 2 ? SectionFromLengthStep : 0;
    }
    // Three different values make swapped axes visible. Section 0 exists for any leg count from
    // zero up.
    run->GetSection(0)->Coordinates = CVector3D(10.0f, 20.0f, 30.0f);
    // The run is handed over by pointer and the tests never delete it; the returned pointer is for
    // lookup and further set-up.
    pipeline.AppendRun(run);
    return run;
}

void ExpectSameSeismAffect(const TSeismAffect& a, const TSeismAffect& b)
{
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_FLOAT_EQ(a.CF1, b.CF1);
    EXPECT_FLOAT_EQ(a.CF2, b.CF2);
    EXPECT_FLOAT_EQ(a.ScaleX, b.ScaleX);
    EXPECT_EQ(a.AccelerationUnit, b.AccelerationUnit);
    EXPECT_EQ(a.FrequencyUnit, b.FrequencyUnit);
    // A failed ASSERT leaves this helper but not the test that called it. It has to come before
    // the loop, which indexes both point lists by the size of the first.
    ASSERT_EQ(a.GetPointCount(), b.GetPointCount());
    for (std::size_t i = 0; i < a.Points.size(); ++i) {
        EXPECT_FLOAT_EQ(a.Points[i].X, b.Points[i].X) << i;
        EXPECT_FLOAT_EQ(a.Points[i].Ax, b.Points[i].Ax) << i;
        EXPECT_FLOAT_EQ(a.Points[i].Ay, b.Points[i].Ay) << i;
        EXPECT_FLOAT_EQ(a.Points[i].Az, b.Points[i].Az) << i;
    }
}

// Everything AddEveryRecordKind put in, compared field by field.
void ExpectSameRecords(const TPipeline& a, const TPipeline& b)
{
    // Here and below the counts are asserted before First() is dereferenced. They only have to
    // match, so the first model must have at least one record in each of these lists, which means
    // AddEveryRecordKind has to be called on it beforehand.
    ASSERT_EQ(a.THistories.GetCount(), b.THistories.GetCount());
    const TTHistory& h1 = *a.THistories.First();
    const TTHistory& h2 = *b.THistories.First();
    EXPECT_EQ(h1.SROK, h2.SROK);
    EXPECT_EQ(h1.Polymer, h2.Polymer);
    ASSERT_EQ(h1.GetPointCount(), h2.GetPointCount());
    for (int i = 0; i < h1.GetPointCount(); ++i) {
        EXPECT_FLOAT_EQ(h1.GetPoint(i)->Value, h2.GetPoint(i)->Value) << i;
        EXPECT_EQ(h1.GetPoint(i)->Count, h2.GetPoint(i)->Count) << i;
        EXPECT_EQ(h1.GetPoint(i)->Code, h2.GetPoint(i)->Code) << i;
    }

    ASSERT_EQ(a.GroundPropsList.GetCount(), b.GroundPropsList.GetCount());
    EXPECT_TRUE(a.GroundPropsList.First()->Equals(*b.GroundPropsList.First()));

    ASSERT_EQ(a.SeismAffects.GetCount(), b.SeismAffects.GetCount());
    // The second list is walked by its own iterator in step with the loop. The equal counts
    // asserted just above keep it from running past the end.
    auto other = b.SeismAffects.begin();
    for (const TSeismAffect* action : a.SeismAffects)
        ExpectSameSeismAffect(*action, **other++);
    ASSERT_EQ(a.SeismParamsList.GetCount(), b.SeismParamsList.GetCount());
    EXPECT_TRUE(a.SeismParamsList.First()->Equals(*b.SeismParamsList.First()));

    ASSERT_EQ(a.VibrAffects.GetCount(), b.VibrAffects.GetCount());
    EXPECT_TRUE(a.VibrAffects.First()->Equals(*b.VibrAffects.First()));
    ASSERT_EQ(a.DynAffects.GetCount(), b.DynAffects.GetCount());
    EXPECT_TRUE(a.DynAffects.First()->Equals(*b.DynAffects.First()));

    ASSERT_EQ(a.Materials.GetCount(), b.Materials.GetCount());
    // Differs has the opposite sense to the Equals calls around it, hence EXPECT_FALSE.
    EXPECT_FALSE(a.Materials.First()->Differs(*b.Materials.First()));

    ASSERT_EQ(a.LoadCombinations.GetCount(), b.LoadCombinations.GetCount());
    EXPECT_TEXT_EQ(a.LoadCombinations.First()->GetName(), b.LoadCombinations.First()->GetName());
    EXPECT_EQ(a.LoadCombinations.First()->GetFactors(), b.LoadCombinations.First()->GetFactors());

    // Node 3 carries the vibration and dynamic loads, node 1 the support compared at the end. Both
    // are looked up by number, so the order of nodes in the two models does not matter here.
    const TNode* n1 = a.FindNode(3);
    const TNode* n2 = b.FindNode(3);
    ASSERT_NE(n1, nullptr);
    ASSERT_NE(n2, nullptr);
    // Presence is asserted for the elements of the loaded model. Those of the first model are
    // dereferenced directly and must have been put there by the caller.
    const TVibr* v = FindFirstOfClass<TVibr>(n2->Elements);
    const TDyn* d = FindFirstOfClass<TDyn>(n2->Elements);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(v->ActionNumber, FindFirstOfClass<TVibr>(n1->Elements)->ActionNumber);
    EXPECT_FLOAT_EQ(v->Scale, FindFirstOfClass<TVibr>(n1->Elements)->Scale);
    EXPECT_EQ(d->ActionNumber, FindFirstOfClass<TDyn>(n1->Elements)->ActionNumber);
    EXPECT_FLOAT_EQ(d->ScaleX, FindFirstOfClass<TDyn>(n1->Elements)->ScaleX);
    EXPECT_FLOAT_EQ(d->ScaleY, FindFirstOfClass<TDyn>(n1->Elements)->ScaleY);
    EXPECT_FLOAT_EQ(d->ScaleZ, FindFirstOfClass<TDyn>(n1->Elements)->ScaleZ);
    ASSERT_NE(b.FindNode(1), nullptr);
    const TCommonOpor* s2 = FindFirstOfClass<TCommonOpor>(b.FindNode(1)->Elements);
    const TCommonOpor* s1 = FindFirstOfClass<TCommonOpor>(a.FindNode(1)->Elements);
    ASSERT_NE(s2, nullptr);
    EXPECT_FLOAT_EQ(s2->Ktr1, s1->Ktr1);
    EXPECT_FLOAT_EQ(s2->Angle, s1->Angle);
    EXPECT_EQ(s2->LCS, s1->LCS);
}

// Gives each test its own directory and puts the global pipeline pointer back afterwards.
// BuildModel supplies the sample model whose values the tests below expect, so a changed value
// there has to be changed in them as well.
class ProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep tests that run in parallel processes from
        // overwriting each other's files.
        Dir = fs::temp_directory_path() / ("kestrune-project-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
        // The tests point this global at pipelines on their own stack, so the earlier value has to
        // be kept before the test body runs.
        SavedCurrent = CurrentPipeline;
    }
    void TearDown() override
    {
        // By now the pipelines local to the test body are destroyed and the global may still point
        // at one of them. Restoring it keeps later tests from following that pointer.
        CurrentPipeline = SavedCurrent;
        fs::remove_all(Dir);
    }
    // Returns the string by value. A caller that needs the characters beyond one expression must
    // keep the string in a variable, as the tests do before taking c_str().
    std::string PathOf(const char* name) const { return (Dir / name).string(); }

    // A model with every record kind that exists so far.
    void BuildModel(TPipeline& p)
    {
        // Whoever calls BuildModel last owns the global: building a second model in a test moves
        // it to that one.
        CurrentPipeline = &p;
        std::strcpy(p.IdentCode, "Код-1");
        std::strcpy(p.IdentObject, "Объект");
        p.NRSta = 3;
        p.KP = 1.25f;
        p.cExtNode = 17;
        p.MetDyn = 2;
        p.AlphaDyn = 0.3f;
        p.SrokVib = 12.5f;
        // Zero is chosen because files before 202311 do not hold this value and read back as 1, so
        // a stored value can be told from the reader's own.
        p.uPro = 0;
        p.ExtraSections.Step = 7.5f;
        p.VibrModes.Append(3);
        p.VibrModes.Append(5);
        // RefusalsKeepTheModel searches the saved file for the bytes of this pair, the integer 2
        // followed by the float 4.5, and expects a count of 1 just before it. Changing the pair or
        // adding another breaks that test.
        p.FrequencyList.Append(new TSeismDamping{2, 4.5f});
        auto* second = new TLoadVariant(&p);
        second->SetName("Монтаж");
        p.LoadVariants.Append(second);
        // The pipeline already starts with one load variant, so the appended one has index 1 and
        // the list holds two.
        p.CurrentVariant = 1;
        // Run 1 goes from node 1 to node 2 with two legs and three sections, run 2 from node 2 to
        // node 3 with one leg and two sections. They meet at node 2, which gets the support below.
        AddRun(p, 1, 1, 2, 2);
        AddRun(p, 2, 2, 3, 1);
        TNode* node = p.GetOrCreateNode(2);
        node->GetOrCreateMertvOpor();
        auto* part = new TPart(&p);
        part->SetName("Группа");
        p.Parts.Append(part);
    }

    fs::path Dir;
    TPipeline* SavedCurrent = nullptr;
};

// Opening and saving have separate gates, and the saving one is narrower: 200204 is known to the
// first, yet SaveRefusesReleasesItCannotWrite shows that it cannot be written.
TEST(ProjectReleaseTest, KnownReleases)
{
    struct Case {
        std::int32_t Release;
        bool Known;
    } cases[] = {{201404, true}, {200204, true}, {201405, true}, {202412, false},
                 {202505, true}, {201812, false}, {202111, true}, {202506, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsKnownRelease(c.Release), c.Known) << c.Release;
    // Saving offers only what opening accepts.
    EXPECT_FALSE(IsWritableRelease(202412));
    EXPECT_FALSE(IsWritableRelease(202506));
    EXPECT_FALSE(IsWritableRelease(200408));
    EXPECT_TRUE(IsWritableRelease(201611));
    EXPECT_FALSE(IsWritableRelease(201606));
    EXPECT_TRUE(IsWritableRelease(202505));
}

// Checks the model in two ways. Named fields show what was lost when something breaks; the byte
// comparison at the end covers stored values that nobody listed here.
TEST_F(ProjectFileTest, RoundTripKeepsTheModel)
{
    TPipeline original;
    BuildModel(original);
    const std::string first = PathOf("a.kep");
    ASSERT_TRUE(original.SaveToFile(first.c_str(), ProgramRelease));

    TPipeline loaded;
    loaded.LoadFromFile(first.c_str());
    EXPECT_EQ(loaded.Release, ProgramRelease);
    EXPECT_TEXT_EQ("Код-1", loaded.IdentCode);
    EXPECT_EQ(loaded.NRSta, 3);
    EXPECT_FLOAT_EQ(loaded.KP, 1.25f);
    EXPECT_EQ(loaded.cExtNode, 17);
    EXPECT_FLOAT_EQ(loaded.AlphaDyn, 0.3f);
    EXPECT_FLOAT_EQ(loaded.SrokVib, 12.5f);
    EXPECT_FLOAT_EQ(loaded.ExtraSections.Step, 7.5f);
    EXPECT_EQ(loaded.VibrModes.GetCount(), 2);
    ASSERT_EQ(loaded.FrequencyList.GetCount(), 1);
    EXPECT_FLOAT_EQ(loaded.FrequencyList.First()->Damping, 4.5f);
    ASSERT_EQ(loaded.LoadVariants.GetCount(), 2);
    EXPECT_TEXT_EQ("Монтаж", loaded.LoadVariants.Last()->GetName());
    EXPECT_EQ(loaded.CurrentVariant, 1);
    ASSERT_EQ(loaded.GetRuns().GetCount(), 2);
    const TSuperElement* run = loaded.FindRun(1);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetEndNode(), 2);
    ASSERT_EQ(run->GetSectionCount(), 3);
    EXPECT_FLOAT_EQ(run->GetSection(0)->Coordinates.y, 20.0f);
    EXPECT_FLOAT_EQ(run->GetSection(2)->Increment.x, 1000.0f);
    EXPECT_EQ(run->GetSection(1)->Flags, SectionFromLengthStep);
    // The back pointer must lead to the pipeline that was loaded. A pointer to any other model
    // would outlive its target or edit the wrong one.
    EXPECT_EQ(run->GetSection(1)->GetPipeline(), &loaded);
    ASSERT_NE(loaded.FindNode(2), nullptr);
    EXPECT_NE(loaded.FindNode(2)->FindElementOfKind(202), nullptr);
    ASSERT_EQ(loaded.Parts.GetCount(), 1);

    // What was read writes the very same file again.
    const std::string second = PathOf("b.kep");
    // A value the reader drops comes out of the second save as its default, so it shows up as a
    // difference provided the sample value is not that default. This also requires the writer to
    // produce the same bytes for the same model each time.
    ASSERT_TRUE(loaded.SaveToFile(second.c_str(), ProgramRelease));
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
}

TEST_F(ProjectFileTest, EveryRecordKindReadsBack)
{
    TPipeline original;
    BuildModel(original);
    // Adds to the BuildModel content and does not replace it, so the runs and nodes made there are
    // available to the new records.
    AddEveryRecordKind(original);
    const std::string first = PathOf("all.kep");
    ASSERT_TRUE(original.SaveToFile(first.c_str(), ProgramRelease));

    TPipeline loaded;
    loaded.LoadFromFile(first.c_str());
    ExpectSameRecords(original, loaded);
    // The used superelement with its matrices, the formed one with its file name.
    ASSERT_EQ(loaded.UMSEList.GetCount(), 1);
    ASSERT_EQ(loaded.FMSEList.GetCount(), 1);
    const TMSE& used = *loaded.UMSEList.First();
    EXPECT_TRUE(used.IsEqual(*original.UMSEList.First()));
    ASSERT_EQ(used.Matrices.size(), 1u);
    // The matrix values are compared as well as the superelement itself, after the size check that
    // makes index 0 valid.
    EXPECT_EQ(used.Matrices[0]->Values, original.UMSEList.First()->Matrices[0]->Values);
    EXPECT_TRUE(loaded.FMSEList.First()->IsEqual(*original.FMSEList.First()));
    EXPECT_TEXT_EQ("frame.se", loaded.FMSEList.First()->GetMatrixFileName());

    const std::string second = PathOf("again.kep");
    ASSERT_TRUE(loaded.SaveToFile(second.c_str(), ProgramRelease));
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
}

TEST_F(ProjectFileTest, SeismicRecordsOf201811LiveInTheHeader)
{
    TPipeline original;
    BuildModel(original);
    AddEveryRecordKind(original);
    // These three values sit on the pipeline and on the seismic action, not on the design action.
    // The checks after loading look for them on the design action: 12 as its duration, 0.02 as its
    // step and 3 as its first scale.
    original.TimeSeiTotal = 12.0f;
    original.DelTimeSeiStep = 0.02f;
    original.SeismAffects.First()->ScaleX = 3.0f;
    const std::string path = PathOf("old.kep");
    ASSERT_TRUE(original.SaveToFile(path.c_str(), 201811));

    TPipeline loaded;
    ASSERT_NO_THROW(loaded.LoadFromFile(path.c_str()));
    ASSERT_EQ(loaded.SeismParamsList.GetCount(), 1);
    const TSeismParams& design = *loaded.SeismParamsList.First();
    EXPECT_EQ(design.ActionNumber, 1);
    EXPECT_FLOAT_EQ(design.Angle1, 30.0f);
    // The action's scales, duration and step move onto the design action.
    EXPECT_FLOAT_EQ(design.Scale1, 3.0f);
    EXPECT_FLOAT_EQ(design.Duration, 12.0f);
    EXPECT_FLOAT_EQ(design.TimeStep, 0.02f);
    // The action keeps its own, and the release it came from is written
    // back as it was.
    EXPECT_FLOAT_EQ(loaded.SeismAffects.First()->ScaleX, 3.0f);
    const std::string again = PathOf("old-again.kep");
    ASSERT_TRUE(loaded.SaveToFile(again.c_str(), 201811));
    // Copying values to the design action must not take them away from where the 201811 layout
    // writes them, otherwise the second file would differ.
    EXPECT_EQ(ReadBytes(path), ReadBytes(again));
    // Materials came with tag 18 in 201812; a file before knows none.
    EXPECT_EQ(loaded.Materials.GetCount(), 0);
}

// Before 201906 a dynamic action kept one scale for every load naming it.
TEST_F(ProjectFileTest, DynamicLoadsOfOldFilesTakeTheActionsScale)
{
    TPipeline original;
    BuildModel(original);
    AddEveryRecordKind(original);
    // The action's own scale is set to 2.5, a value none of the loads checked below uses, so it is
    // clear which of the two sources a loaded scale came from.
    original.DynAffects.First()->LegacyScale = 2.5f;
    // One release on each side of the 201906 change. From 201905 both checked axes take 2.5 from
    // the action; from 201911 the load keeps its own 0.5 along x and 1.5 along z.
    for (const std::int32_t release : {201905, 201911}) {
        SCOPED_TRACE(release);
        const std::string path = PathOf("dyn.kep");
        ASSERT_TRUE(original.SaveToFile(path.c_str(), release));
        TPipeline loaded;
        ASSERT_NO_THROW(loaded.LoadFromFile(path.c_str()));
        const TDyn* dyn = FindFirstOfClass<TDyn>(loaded.FindNode(3)->Elements);
        ASSERT_NE(dyn, nullptr);
        const float expected = release < 201906 ? 2.5f : 0.5f;
        EXPECT_FLOAT_EQ(dyn->ScaleX, expected);
        EXPECT_FLOAT_EQ(dyn->ScaleZ, release < 201906 ? 2.5f : 1.5f);
    }
}

// One model is saved in each layout in turn, so saving in an older release must leave the model in
// memory unchanged. If it cut anything away, a later and richer release in the list would fail.
TEST_F(ProjectFileTest, EveryWritableReleaseReadsBack)
{
    TPipeline original;
    BuildModel(original);
    for (std::int32_t release : {201611, 201705, 201711, 201805, 201811, 201905, 201911, 202005, 202011,
                                 202105, 202111, 202211, 202305, 202311, 202405, 202505}) {
        const std::string path = PathOf("r.kep");
        ASSERT_TRUE(original.SaveToFile(path.c_str(), release)) << release;
        TPipeline loaded;
        ASSERT_NO_THROW(loaded.LoadFromFile(path.c_str())) << release;
        // The loaded model remembers the release of its file, not that of the program.
        EXPECT_EQ(loaded.Release, release);
        EXPECT_EQ(loaded.GetRuns().GetCount(), 2) << release;
        EXPECT_EQ(loaded.NRSta, 3) << release;
        // Before 202111 the variants were not stored: the main load remains.
        EXPECT_EQ(loaded.LoadVariants.GetCount(), release >= 202111 ? 2 : 1) << release;
        // SrokVib: those releases stored 1 and the reader gives 0.
        EXPECT_FLOAT_EQ(loaded.SrokVib, release <= 201904 ? 0.0f : 12.5f) << release;
        // uPro came with 202311.
        EXPECT_EQ(loaded.uPro, release >= 202311 ? 0 : 1) << release;
    }
}

TEST_F(ProjectFileTest, ExtNodeLimitByRelease)
{
    TPipeline p;
    CurrentPipeline = &p;
    // The largest 32-bit value passes through 202405 unchanged, while 202311 brings it back as
    // 4000. The test sees just the result of a save and a load, not which of the two applies the
    // limit.
    p.cExtNode = 0x7FFFFFFF;
    const std::string path = PathOf("x.kep");
    ASSERT_TRUE(p.SaveToFile(path.c_str(), 202405));
    TPipeline a;
    a.LoadFromFile(path.c_str());
    EXPECT_EQ(a.cExtNode, 0x7FFFFFFF);
    ASSERT_TRUE(p.SaveToFile(path.c_str(), 202311));
    TPipeline b;
    b.LoadFromFile(path.c_str());
    EXPECT_EQ(b.cExtNode, 4000);
}

TEST_F(ProjectFileTest, RefusalsKeepTheModel)
{
    const std::string path = PathOf("bad.kep");
    struct Case {
        std::vector<char> Bytes;
        const char* Format;
    };
    std::vector<Case> cases;
    // Builds a file of four bytes. That is enough to reach the release gate; for a release that
    // passes it, the reader runs out of data right after.
    auto releaseOnly = [](std::int32_t release) {
        std::vector<char> bytes;
        AppendInt(bytes, release);
        return bytes;
    };
    // A release can be refused with different texts: 202506 is newer than the program, 202412 is
    // an intermediate version. The %s is filled with the path when the case is run.
    cases.push_back({releaseOnly(202506), "Файл \"%s\" создан в более новом релизе программы"});
    cases.push_back({releaseOnly(202412), "Файл \"%s\" создан в промежуточной версии программы"});
    cases.push_back({releaseOnly(202505), "Ошибка при чтении файла \"%s\""});
    cases.push_back({{}, "Ошибка при чтении файла \"%s\""});
    // Identification text of 256 bytes.
    std::vector<char> longText = releaseOnly(202505);
    AppendInt(longText, ProgramPatch);
    AppendInt(longText, 0);
    AppendInt(longText, 1);
    AppendInt(longText, 256);
    longText.resize(longText.size() + 300, 'a');
    cases.push_back({longText, "Ошибка при чтении файла \"%s\""});
    // An earlier build of this release and patch.
    std::vector<char> earlierBuild = releaseOnly(202505);
    AppendInt(earlierBuild, ProgramPatch);
    AppendInt(earlierBuild, ProgramBuild - 1);
    cases.push_back({earlierBuild, "Ошибка при чтении файла \"%s\""});
    // The oldest layouts cannot be read here.
    cases.push_back({releaseOnly(200801), "Ошибка при чтении файла \"%s\""});

    TPipeline good;
    BuildModel(good);
    const std::string saved = PathOf("good.kep");
    ASSERT_TRUE(good.SaveToFile(saved.c_str(), ProgramRelease));
    std::vector<char> truncated = ReadBytes(saved);
    // Cutting nine bytes off a valid file makes the failure come late, after nearly all of the
    // model has been read. This is the hard case for keeping the old model.
    truncated.resize(truncated.size() - 9);
    cases.push_back({truncated, "Ошибка при чтении файла \"%s\""});
    // A seismic damping list longer than the file: the one pair {2, 4.5}
    // follows its count.
    std::vector<char> longList = ReadBytes(saved);
    std::vector<char> pair;
    AppendInt(pair, 2);
    const float frequency = 4.5f;
    pair.insert(pair.end(), reinterpret_cast<const char*>(&frequency), reinterpret_cast<const char*>(&frequency) + 4);
    // The count has no fixed offset, because texts and lists of varying length come before it, so
    // the place is found by content.
    const auto found = std::search(longList.begin(), longList.end(), pair.begin(), pair.end());
    ASSERT_NE(found, longList.end());
    std::int32_t listed = 0;
    std::memcpy(&listed, &*(found - 4), 4);
    // Confirms that the word before the pair really is the list count. Without it a chance match
    // elsewhere would be overwritten and the test would pass or fail for the wrong reason.
    ASSERT_EQ(1, listed);
    // This is 268435456 entries. At eight bytes a pair they would need 2147483648 bytes, far more
    // than the file has and one more than a signed 32-bit size can hold.
    const std::int32_t huge = 0x10000000;
    std::memcpy(&*(found - 4), &huge, 4);
    cases.push_back({longList, "Ошибка при чтении файла \"%s\""});

    for (const Case& c : cases) {
        if (c.Format == nullptr)
            continue;
        WriteBytes(path, c.Bytes);
        TPipeline target;
        // Each case gets a freshly built target, so damage done by one refusal cannot hide or
        // cause a failure in the next.
        BuildModel(target);
        std::string expected(512, '\0');
        // snprintf returns the length without the closing zero, and the resize cuts the buffer to
        // it. The message with its path has to fit into the 512 bytes.
        expected.resize(std::snprintf(expected.data(), expected.size(), c.Format, path.c_str()));
        EXPECT_THROW_TEXT(target.LoadFromFile(path.c_str()), expected.c_str());
        // What was in memory is still there.
        EXPECT_TEXT_EQ("Код-1", target.IdentCode);
        EXPECT_EQ(target.GetRuns().GetCount(), 2);
        EXPECT_EQ(target.LoadVariants.GetCount(), 2);
        EXPECT_EQ(target.Release, ProgramRelease);
        // Counts alone would not show a reader that had already tied the old sections to another
        // pipeline before it failed.
        EXPECT_EQ(target.FindRun(1)->GetSection(1)->GetPipeline(), &target);
    }

    TPipeline target;
    const std::string missing = PathOf("missing.kep");
    // A file that cannot be opened has its own message, distinct from the one for a file that
    // opens but cannot be read.
    const std::string message = "Не удалось открыть файл \"" + missing + "\"";
    EXPECT_THROW_TEXT(target.LoadFromFile(missing.c_str()), message.c_str());
}

// The build word after the patch: only an earlier build of this release and
// patch is refused (above), a later one writes the same layout and opens.
TEST_F(ProjectFileTest, FileOfALaterBuildOpens)
{
    TPipeline good;
    BuildModel(good);
    const std::string path = PathOf("later.kep");
    ASSERT_TRUE(good.SaveToFile(path.c_str(), ProgramRelease));
    std::vector<char> bytes = ReadBytes(path);
    std::int32_t words[3];
    std::memcpy(words, bytes.data(), sizeof words);
    // The file begins with three words: release, patch, build. Checking the first two proves this
    // order before the build word at byte 8 is overwritten.
    ASSERT_EQ(ProgramRelease, words[0]);
    ASSERT_EQ(ProgramPatch, words[1]);
    const std::int32_t later = ProgramBuild + 7;
    std::memcpy(bytes.data() + 8, &later, 4);
    WriteBytes(path, bytes);
    TPipeline loaded;
    ASSERT_NO_THROW(loaded.LoadFromFile(path.c_str()));
    // The build kept in the model is the one from the file, not the program's own.
    EXPECT_EQ(later, loaded.Build);
    EXPECT_TEXT_EQ("Код-1", loaded.IdentCode);
    EXPECT_EQ(2, loaded.GetRuns().GetCount());
}

// The grids came with 202311: an earlier file holds none, and reading it
// leaves the model's grid list empty.
TEST_F(ProjectFileTest, LayoutGridsAreStoredFromRelease202311)
{
    TPipeline p;
    BuildModel(p);
    auto* grid = new TRazbivka();
    grid->SetPipeline(&p);
    grid->SetName("Оси");
    p.Razbivki.Append(grid);
    p.CurrentGrid = 0;
    for (const std::int32_t release : {202111, 202311}) {
        const std::string path = PathOf("grids.kep");
        ASSERT_TRUE(p.SaveToFile(path.c_str(), release)) << release;
        TPipeline loaded;
        // The target starts with a grid of its own. With 202111 the expected 0 shows that the list
        // is emptied; with 202311 the expected 1 shows that it is replaced, since appending would
        // give 2.
        loaded.Razbivki.Append(new TRazbivka());
        loaded.LoadFromFile(path.c_str());
        ASSERT_EQ(release >= 202311 ? 1 : 0, loaded.Razbivki.GetCount()) << release;
        if (release >= 202311) {
            EXPECT_TEXT_EQ("Оси", loaded.Razbivki.First()->GetName());
        }
        EXPECT_EQ(2, loaded.LoadVariants.GetCount()) << release;
        EXPECT_EQ(1, loaded.CurrentVariant) << release;
    }
}

// Every hundredth run read reports to the progress window; a stop there
// refuses the file and leaves the model as it was.
TEST_F(ProjectFileTest, ReadingRunsReportsEveryHundredthAndCanBeStopped)
{
    TPipeline big;
    CurrentPipeline = &big;
    // Run i goes from node i to node i + 1, so the 250 runs form one chain. Reports are due after
    // 100 and 200; the last 50 runs bring none.
    for (int i = 1; i <= 250; ++i)
        AddRun(big, i, i, i + 1, 1);
    const std::string path = PathOf("big.kep");
    ASSERT_TRUE(big.SaveToFile(path.c_str(), ProgramRelease));

    // The callback is a plain function pointer, so the lambda cannot capture anything and reaches
    // these variables because they are static. Being static, they also survive a repeated run of
    // the test and have to be reset first.
    static std::vector<std::string> texts;
    static std::int32_t stopAt;
    texts.clear();
    // No reported position is negative, so -1 lets the first load run to the end.
    stopAt = -1;
    // The destructor clears the global callback on each way out of the test, including the early
    // return of a failed ASSERT. Otherwise later tests would still call this lambda.
    struct TResetProgress {
        ~TResetProgress() { ProgressCallback = nullptr; }
    } reset;
    // Set after the save, so the collected texts come from reading alone. Returning 0 asks the
    // reader to stop, 1 lets it go on.
    ProgressCallback = [](const char*, const char* text, std::int32_t max, std::int32_t position) -> std::int32_t {
        texts.push_back(std::string(text) + "|" + std::to_string(max) + "|" + std::to_string(position));
        return position == stopAt ? 0 : 1;
    };
    TPipeline loaded;
    loaded.LoadFromFile(path.c_str());
    EXPECT_EQ(250, loaded.GetRuns().GetCount());
    ASSERT_EQ(2u, texts.size());
    EXPECT_TEXT_EQ("Чтение участков (100 из 250)|250|100", texts[0].c_str());
    EXPECT_TEXT_EQ("Чтение участков (200 из 250)|250|200", texts[1].c_str());

    texts.clear();
    stopAt = 200;
    TPipeline stopped;
    BuildModel(stopped);
    const std::string message = "Ошибка при чтении файла \"" + path + "\"";
    EXPECT_THROW_TEXT(stopped.LoadFromFile(path.c_str()), message.c_str());
    // The reports at 100 and 200 arrive and the second one stops the reading. The runs read so far
    // are thrown away, and the target still has the two runs from BuildModel.
    EXPECT_EQ(2u, texts.size());
    EXPECT_EQ(2, stopped.GetRuns().GetCount());
}

TEST_F(ProjectFileTest, HugeCountsAreRefusedBeforeAllocation)
{
    TPipeline p;
    CurrentPipeline = &p;
    AddRun(p, 1, 1, 2, 1);
    const std::string path = PathOf("h.kep");
    ASSERT_TRUE(p.SaveToFile(path.c_str(), ProgramRelease));
    std::vector<char> bytes = ReadBytes(path);
    // The run record's section count stands 20 bytes after its tag; the one
    // tag 1 in the file is found by the start node 1, end node 2 after it.
    std::vector<char> pattern;
    AppendInt(pattern, 1);
    AppendInt(pattern, 1);
    AppendInt(pattern, 2);
    auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    ASSERT_NE(at, bytes.end());
    // The first 12 bytes are the matched pattern of three words, the second 12 lie between the end
    // node and the count, which puts the count 24 bytes from the start of the tag.
    const std::size_t countAt = std::size_t(at - bytes.begin()) + 12 + 12;
    std::int32_t count = 0;
    std::memcpy(&count, &bytes[countAt], 4);
    // One leg makes two sections, so finding 2 here proves the offset before anything is
    // overwritten. A layout change in the run record fails at this line.
    ASSERT_EQ(count, 2);
    // A negative count and one close to the 32-bit maximum, 2147483632, cover both ends. The
    // expected type is CTextError, so a std::bad_alloc from trying to reserve that much would fail
    // the test.
    for (std::int32_t bad : {-1, 0x7FFFFFF0}) {
        std::memcpy(&bytes[countAt], &bad, 4);
        WriteBytes(path, bytes);
        TPipeline target;
        EXPECT_THROW(target.LoadFromFile(path.c_str()), CTextError);
        EXPECT_EQ(target.GetRuns().GetCount(), 0);
    }
}

TEST_F(ProjectFileTest, RunOf401SectionsNeedsRelease202211OrLater)
{
    TPipeline p;
    CurrentPipeline = &p;
    // 400 legs make 401 sections, since the starting section counts too.
    AddRun(p, 1, 1, 2, 400);
    const std::string path = PathOf("big.kep");
    ASSERT_TRUE(p.SaveToFile(path.c_str(), 202211));
    const std::vector<char> before = ReadBytes(path);
    // 202111 is the last published release up to 202210.
    EXPECT_THROW_TEXT(p.SaveToFile(path.c_str(), 202111), "Нарушение ограничений модели");
    // The failed save left the previous file as it was, and no stray file.
    EXPECT_EQ(ReadBytes(path), before);
    // The single entry is the file saved at first. A temporary file left behind by the failed save
    // would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

TEST_F(ProjectFileTest, SaveRefusesReleasesItCannotWrite)
{
    TPipeline p;
    CurrentPipeline = &p;
    const std::string path = PathOf("no.kep");
    // An unsupported release is answered with false, whereas a model that breaks the limits of a
    // release throws, as in the test above. Callers have to handle both.
    for (std::int32_t release : {202412, 202506, 200204, 200408})
        EXPECT_FALSE(p.SaveToFile(path.c_str(), release)) << release;
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(p.SaveToFile(PathOf("missing-dir/x.kep").c_str(), ProgramRelease));
}

TEST_F(ProjectFileTest, EmptyAndRepeatedNodesAreDropped)
{
    TPipeline p;
    CurrentPipeline = &p;
    AddRun(p, 1, 1, 2, 1);
    p.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    auto* twin = new TNode(&p);
    twin->SetNumber(1);
    // The twin has an element of its own, so it can be dropped just for repeating number 1, while
    // node 5 has a free number and is dropped for being empty.
    twin->GetOrCreateMertvOpor();
    p.AppendNode(twin);
    auto* empty = new TNode(&p);
    empty->SetNumber(5);
    p.AppendNode(empty);
    const std::string path = PathOf("n.kep");
    ASSERT_TRUE(p.SaveToFile(path.c_str(), ProgramRelease));
    TPipeline loaded;
    loaded.LoadFromFile(path.c_str());
    EXPECT_EQ(loaded.GetNodes().GetCount(), 1);
    EXPECT_EQ(loaded.FindNode(5), nullptr);
}

TEST_F(ProjectFileTest, FileWithoutVariantRecordsHasTheMainLoad)
{
    TPipeline p;
    CurrentPipeline = &p;
    p.LoadVariants.DeleteAll();
    // An index with no variant behind it. The reader supplies one variant and must bring the index
    // back to 0 so that it points at it.
    p.CurrentVariant = 3;
    const std::string path = PathOf("v.kep");
    // Release 202111 does store variants, so their absence comes from the emptied list and not
    // from the layout.
    ASSERT_TRUE(p.SaveToFile(path.c_str(), 202111));
    TPipeline loaded;
    loaded.LoadFromFile(path.c_str());
    ASSERT_EQ(loaded.LoadVariants.GetCount(), 1);
    EXPECT_EQ(loaded.CurrentVariant, 0);
    EXPECT_EQ(loaded.LoadVariants.First()->GetPipeline(), &loaded);
}

TEST_F(ProjectFileTest, FlushFailureIsReported)
{
    TPipeline p;
    CurrentPipeline = &p;
    // A device that takes no bytes: writing the stream fails.
    std::FILE* full = std::fopen("/dev/full", "wb");
    if (full == nullptr)
        GTEST_SKIP() << "no /dev/full";
    // Without a buffer the bytes go to the device at once, so the failure appears while
    // WriteToStream is running. This call has to come before any other operation on the stream.
    std::setvbuf(full, nullptr, _IONBF, 0);
    EXPECT_THROW_TEXT(p.WriteToStream(full, ProgramRelease), "Ошибка при записи в файл");
    std::fclose(full);
}
} // namespace

namespace {
// Files up to 201811 carry no material list, and from 201705 each segment
// stores the catalogue number of its grade where it later stores the list
// position: the reader must turn that number into a list entry of that grade.
TEST_F(ProjectFileTest, ACatalogueNumberOfAnOldFileNamesItsGrade)
{
    TPipeline original;
    BuildModel(original);
    auto* pipe = new TPipe();
    pipe->SetPipeline(&original);
    pipe->SetVariantCount(1);
    pipe->MatDB = 0;
    TSection* first = original.FindRun(2)->GetSection(0);
    first->Segment = pipe;
    // The segment was assigned directly to the field, so the links are renewed before the model is
    // saved.
    first->RelinkElements();
    const std::int32_t release = 201811;
    const std::string path = PathOf("catalogue.kep");
    ASSERT_TRUE(original.SaveToFile(path.c_str(), release));

    // The segment's common record, found in the file, gets the number 77 by
    // hand in its material field (after the visibility byte).
    std::FILE* alone = std::tmpfile();
    // The qualified name bypasses the override in the derived class and writes just the common
    // part of the segment, which serves as the search pattern.
    pipe->TSegment::WriteToStream(alone, release);
    std::vector<char> record(static_cast<std::size_t>(std::ftell(alone)));
    // A stream open for update must be repositioned between writing and reading; the size was
    // taken with ftell before that moved the position.
    std::rewind(alone);
    ASSERT_EQ(record.size(), std::fread(record.data(), 1, record.size(), alone));
    std::fclose(alone);
    std::vector<char> bytes = ReadBytes(path);
    const auto at = std::search(bytes.begin(), bytes.end(), record.begin(), record.end());
    ASSERT_NE(at, bytes.end());
    // The pattern must occur once. With a second match the number could land in another record and
    // the test would prove nothing.
    ASSERT_EQ(std::search(at + 1, bytes.end(), record.begin(), record.end()), bytes.end());
    const std::int32_t catalogue = 77;
    // One byte past the start of the record is the material field. It need not be aligned there,
    // so the value is copied with memcpy.
    std::memcpy(&*(at + 1), &catalogue, 4);
    WriteBytes(path, bytes);

    TPipeline loaded;
    ASSERT_NO_THROW(loaded.LoadFromFile(path.c_str()));
    const auto* back = dynamic_cast<const TPipe*>(loaded.FindRun(2)->GetSection(0)->Segment);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(loaded.Materials.GetCount(), 1);
    // The stored position counts from one: the number 77 becomes an entry at index 0 whose code is
    // 77, and the segment refers to it as 1.
    EXPECT_EQ(back->MatDB, 1);
    EXPECT_EQ(loaded.Materials.At(0)->Code, catalogue);
}
} // namespace
