/*
 * Builds pipe models in memory, has the separate analysis program calculate them and hands its
 * results back as flat float vectors for tests to compare. The fixture gives each test a scratch
 * directory, which holds the model file, the program's input and its captured output, and which is
 * deleted afterwards. A test fills Pipeline first, then calls Run, then the readers, since these
 * take what the last run left on disk.
 */
#include "TesvikChain.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <sys/wait.h>
#include <unistd.h>

TSuperElement* AddRun(TPipeline& p, std::int32_t number, std::int32_t from, std::int32_t to,
                      const std::vector<CVector3D>& points, const TPipeSize& size)
{
    auto* run = new TSuperElement(&p);
    run->SetNumber(number);
    run->SetStartNode(from);
    run->SetEndNode(to);
    // The first section holds an absolute position and the later ones the step from the point
    // before: x = 0, 8000, 16000 is stored as 0, +8000, +8000.
    for (std::size_t i = 0; i < points.size(); ++i) {
        auto* s = new TSection(run);
        run->AddSection(s);
        if (i == 0)
            s->Coordinates = points[0];
        else
            s->Increment = points[i] - points[i - 1];
    }
    // A pipe belongs to the section it starts from, so three points give two pipes and the last
    // section gets none.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        auto* pipe = new TPipe();
        SetPipeData(*pipe, size);
        run->GetSection(static_cast<std::int32_t>(i))->Segment = pipe;
        run->GetSection(static_cast<std::int32_t>(i))->RelinkElements();
    }
    run->UpdateGeometry();
    p.AppendRun(run);
    return run;
}

void MergeIntoOneLeg(TSuperElement& run)
{
    // Both end sections are left out, so a run of two sections passes through with no section
    // changed.
    for (std::int32_t i = 1; i + 1 < run.GetSectionCount(); ++i)
        run.GetSection(i)->MakeIntermediate(nullptr);
    run.RebuildSegmentList();
    run.UpdateGeometry();
}

std::vector<float> ResultValues(TResAsStac& results, const TResultSelector& displacements, const TResultSelector& forces,
                                const TResultSelector& loads)
{
    std::vector<float> out;
    EXPECT_TRUE(results.ReadDisplacements(displacements));
    for (const TRunResult& run : results.RunResults)
        for (const TSixValues& p : run.Displacements)
            out.insert(out.end(), p.Values, p.Values + 6);
    EXPECT_TRUE(results.ReadForces(forces));
    for (const TRunResult& run : results.RunResults)
        for (const TElementResult& e : run.Elements) {
            out.insert(out.end(), e.StartForces, e.StartForces + 6);
            out.insert(out.end(), e.EndForces, e.EndForces + 6);
        }
    EXPECT_TRUE(results.ReadSupportLoads(loads));
    for (const TRunResult& run : results.RunResults)
        for (const TSupportResult& s : run.Supports)
            out.insert(out.end(), s.Loads, s.Loads + 6);
    for (const TSupportResult& s : results.NodeSupports)
        out.insert(out.end(), s.Loads, s.Loads + 6);
    return out;
}

void ExpectSameValues(const std::vector<float>& expected, const std::vector<float>& actual, const char* what)
{
    // The size check must end the function here, because the loop below indexes both vectors by
    // the length of the first.
    ASSERT_EQ(expected.size(), actual.size()) << what;
    float largest = 0.0f;
    for (const float v : expected)
        largest = std::max(largest, std::fabs(v));
    // Two results of nothing but zeros would agree, so at least one value must differ from zero.
    EXPECT_GT(largest, 0.0f) << what;
    // The second term keeps values near zero from needing an exact match: with a largest value of
    // 1000, an expected 0 may be off by 0.001 and an expected 1000 by 0.011.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(expected[i], actual[i], 1e-5f * std::fabs(expected[i]) + 1e-6f * largest) << what << ", value " << i;
}

// Weight per metre in kN from sizes in mm: D = 100 and S = 5 give radii of 0.05 and 0.045 m and
// about 0.115 kN/m.
double SteelWeight(const TPipeSize& size)
{
    const double ro = size.D / 2000.0, ri = ro - size.S / 1000.0;
    return std::numbers::pi * (ro * ro - ri * ri) * 7.85 * 9.81;
}

void TesvikChain::SetUp()
{
    // Parameterised names hold a slash.
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    // The process id keeps test processes that run at the same time out of each other's
    // directories.
    Dir = std::filesystem::temp_directory_path() / ("kestrune-tesvik-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::create_directories(Dir);
    SetCurrentDocument(&Document);
}

void TesvikChain::TearDown()
{
    // The current document is a member of this fixture, so the pointer is cleared before the
    // fixture is destroyed.
    SetCurrentDocument(nullptr);
    std::filesystem::remove_all(Dir);
}

int TesvikChain::Run(const char* input, const std::string& environment)
{
    const std::string dat = Base() + ".dat";
    EXPECT_TRUE(Pipeline.WriteDatFileByName(dat.c_str(), 1));
    const std::string in = (Dir / "stdin").string();
    // The temporary stream closes at the end of this statement, so the input is complete on disk
    // before the program starts. Null input gives an empty file, and the program then meets end of
    // file instead of waiting on a terminal.
    std::ofstream(in, std::ios::binary) << (input != nullptr ? input : "");
    const std::string command = environment + (environment.empty() ? "" : " ") + "'" + TESVIK_PROGRAM + "' '" + dat + "' 0 < '" + in + "' > '" +
                                (Dir / "stdout").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream out(Dir / "stdout", std::ios::binary);
    Output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
    // Only the low 8 bits of an exit code survive, so a program that ends with 1000 is seen here
    // as 232. A status that is not a normal exit gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::unique_ptr<TResStac> TesvikChain::Results()
{
    return std::make_unique<TResStac>(Base(), &Document);
}

// Component k of point n is at 6 * n + k, with points counted on through the runs: after a run of
// three points, the middle of the next is point 4 and its third component is at 26.
std::vector<float> TesvikChain::Displacements(int item)
{
    auto r = Results();
    EXPECT_TRUE(r->ReadDisplacements(TResultSelector{DisplacementItems, item, -1, 0}));
    std::vector<float> out;
    for (const TRunResult& run : r->RunResults)
        for (const TSixValues& p : run.Displacements)
            out.insert(out.end(), p.Values, p.Values + 6);
    return out;
}

// Each element gives twelve values, six at its start and then six at its end.
std::vector<float> TesvikChain::Forces(int item)
{
    auto r = Results();
    EXPECT_TRUE(r->ReadForces(TResultSelector{ForceItems, item, -1, 0}));
    std::vector<float> out;
    for (const TRunResult& run : r->RunResults)
        for (const TElementResult& e : run.Elements) {
            out.insert(out.end(), e.StartForces, e.StartForces + 6);
            out.insert(out.end(), e.EndForces, e.EndForces + 6);
        }
    return out;
}

std::vector<float> TesvikChain::Stresses(int item)
{
    auto r = Results();
    EXPECT_TRUE(r->ReadStresses(TResultSelector{StressItems, item, -1, 0}));
    std::vector<float> out;
    for (const TRunResult& run : r->RunResults)
        for (const TElementResult& e : run.Elements) {
            out.push_back(e.StartStress);
            out.push_back(e.EndStress);
        }
    return out;
}

// Supports within runs come first and node supports last, so tests can index hangers from the
// front whatever the number of anchors.
std::vector<float> TesvikChain::SupportLoads(int item)
{
    auto r = Results();
    EXPECT_TRUE(r->ReadSupportLoads(TResultSelector{LoadItems, item, -1, 0}));
    std::vector<float> out;
    for (const TRunResult& run : r->RunResults)
        for (const TSupportResult& s : run.Supports)
            out.insert(out.end(), s.Loads, s.Loads + 6);
    for (const TSupportResult& s : r->NodeSupports)
        out.insert(out.end(), s.Loads, s.Loads + 6);
    return out;
}
