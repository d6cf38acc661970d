// The program's whole chain: a pipeline written as a data file, solved by
// Tesvik, its files read back and held against closed forms with the shear
// term of a thin tube.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

#include "CommonOpor.h"
#include "LinksOpor.h"
#include "NaprOpor.h"
#include "LoadVariant.h"
#include "StageTables.h"
#include "StaticResults.h"
#include "SupportLink.h"
#include "Power.h"
#include "Prug.h"
#include "Rastag.h"
#include "SlideOpor.h"
#include "TesvikChain.h"

namespace {
constexpr int ExitNormal = 1000 & 0xFF;
constexpr int ExitStopped = 999 & 0xFF;

struct TTube {
    double EI, GAs, EA;
};

TTube TubeOf(const TPipeSize& s)
{
    const double ro = s.D / 2000.0, ri = ro - s.S / 1000.0;
    const double A = std::numbers::pi * (ro * ro - ri * ri);
    const double I = std::numbers::pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4));
    const double E = s.E * 1000.0;
    return {E * I, E / (2 * (1 + s.Nu)) * A / 2, E * A};
}

void ExpectWithin(double expected, double actual, double share, const char* what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * share) << what;
}
} // namespace

TEST_F(TesvikChain, CantileverUnderEndLoadAndOwnWeight)
{
    TPipeSize size;
    size.Qmat = 0.42f;
    const double L = 3.0, P = 10.0;
    AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}}, size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    Pipeline.GetOrCreateNode(2)->GetOrCreatePower()->Values.At(0).Values[2] = static_cast<float>(-P);
    ASSERT_EQ(Run(), ExitNormal) << Output;
    EXPECT_NE(Output.find(" <SMPB> 4"), std::string::npos) << Output;
    EXPECT_NE(Output.find(" <PPB> 1 "), std::string::npos) << Output;

    {
        // Codes 1, 2, 3, 4 first (7 follows where the norm's stresses use it).
        const auto r = Results();
        ASSERT_GE(r->DisplacementStages.size(), 4u);
        EXPECT_EQ(r->DisplacementStages, r->ForceStages);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(r->DisplacementStages[static_cast<std::size_t>(c)], c + 1);
        EXPECT_EQ((std::vector<std::int32_t>{1, 2}), r->SupportLoadStages);
        EXPECT_FALSE(r->StressStages.empty());
    }
    const TTube t = TubeOf(size);
    const double q = size.Qmat;
    const double weightSag = q * std::pow(L, 4) / (8 * t.EI) + q * L * L / (2 * t.GAs);
    const double loadSag = P * L * L * L / (3 * t.EI) + P * L / t.GAs;
    // Stage positions: codes 1, 2, 3, 4.
    ExpectWithin(-1000 * weightSag, Displacements(0)[6 * 3 + 2], 1e-4, "state 1: weight");
    ExpectWithin(-1000 * (weightSag + loadSag), Displacements(1)[6 * 3 + 2], 1e-4, "state 2: all");
    ExpectWithin(-1000 * loadSag, Displacements(2)[6 * 3 + 2], 1e-3, "state 3: 2 - 4");

    // The support takes the weight and the load; the file holds what the
    // pipe puts on it.
    const std::vector<float> working = SupportLoads(0);
    ExpectWithin(-(q * L + P), working[2], 1e-5, "vertical load");
    ExpectWithin(P * L + q * L * L / 2, working[4], 1e-5, "moment");
    // The start forces of the first element give the same load (reaction =
    // start forces of the element after the point).
    const std::vector<float> f = Forces(1);
    EXPECT_NEAR(f[2], working[2], 1e-4);
    EXPECT_NEAR(f[4], working[4], 1e-4);
    // Inner points: the end forces of one element are the start forces of
    // the next where nothing acts between them.
    for (int e = 0; e < 2; ++e)
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(f[12 * e + 6 + i], f[12 * (e + 1) + i], 1e-4) << e << " " << i;
}

TEST_F(TesvikChain, SimplySupportedSpanUnderOwnWeight)
{
    TPipeSize size;
    size.Qmat = 1.5f;
    const double L = 6.0;
    AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {3000, 0, 0}, {6000, 0, 0}}, size);
    TCommonOpor* pin = Pipeline.GetOrCreateNode(1)->GetOrCreateCommonOpor();
    TCommonOpor* roller = Pipeline.GetOrCreateNode(2)->GetOrCreateCommonOpor();
    for (int d : {0, 1, 2, 3})
        pin->Stiffness.At(0).Values[d] = 1.0f;
    for (int d : {1, 2})
        roller->Stiffness.At(0).Values[d] = 1.0f;
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const TTube t = TubeOf(size);
    const double q = size.Qmat;
    const double mid = 5 * q * std::pow(L, 4) / (384 * t.EI) + q * L * L / (8 * t.GAs);
    ExpectWithin(-1000 * mid, Displacements(0)[6 + 2], 1e-4, "midspan");
    const std::vector<float> loads = SupportLoads(0);
    ExpectWithin(-q * L / 2, loads[2], 1e-5, "left");
    ExpectWithin(-q * L / 2, loads[6 + 2], 1e-5, "right");
}

TEST_F(TesvikChain, LBendAgainstStiffLegIsAGuidedCantilever)
{
    // The stiff leg grows by beta dT L2 and pushes the corner across the
    // slender leg, whose ends it holds square.
    TPipeSize slender{57.0f, 3.0f, 2.0e5f, 0.3f, 0.0f};
    TPipeSize stiff{1020.0f, 20.0f, 2.0e5f, 0.3f, 0.0f};
    const double L = 4.0, L2 = 2.0, beta = 1.2e-5, dT = 100.0;
    AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {4000, 0, 0}}, slender);
    TSuperElement* hot = AddRun(Pipeline, 2, 2, 3, {{4000, 0, 0}, {4000, 2000, 0}}, stiff);
    TSegment* leg = hot->GetSection(0)->Segment;
    leg->Beta = static_cast<float>(beta);
    leg->Loads[0].Tr = static_cast<float>(dT);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    Pipeline.GetOrCreateNode(3)->GetOrCreateMertvOpor();
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const TTube t = TubeOf(slender);
    const double delta = beta * dT * L2;
    const double F = delta / (L * L * L / (12 * t.EI) + L / t.GAs);
    const std::vector<float> loads = SupportLoads(0);
    ExpectWithin(F, std::fabs(loads[1]), 5e-3, "lateral force at the slender leg's anchor");
    ExpectWithin(F, std::fabs(loads[6 + 1]), 5e-3, "and at the stiff leg's");
    ExpectWithin(-1000 * delta, Displacements(1)[6 * 1 + 1], 5e-3, "corner moves by the growth");
}

TEST_F(TesvikChain, ElbowUnderEndMomentRotatesByItsFlexibility)
{
    TPipeSize size;
    const double R = 0.305, Lleg = 1.0, M = 2.0;
    // Legs of 1 m along x and y meeting at (1, 0, 0); the arc from T1 to T2.
    const float r_mm = static_cast<float>(R * 1000);
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {1000 - r_mm, 0, 0}, {1000, r_mm, 0}, {1000, 1000, 0}}, size);
    auto* elbow = new TElbow();
    SetPipeData(*elbow, size);
    elbow->R = r_mm;
    elbow->MiddleSection.Increment = CVector3D(r_mm, 0, 0);
    delete run->GetSection(1)->Segment;
    run->GetSection(1)->Segment = elbow;
    run->GetSection(1)->RelinkElements();
    run->GetSection(2)->Increment = CVector3D(0, r_mm, 0);
    run->RebuildSegmentList();
    run->UpdateGeometry();
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    Pipeline.GetOrCreateNode(2)->GetOrCreatePower()->Values.At(0).Values[5] = static_cast<float>(M);
    ASSERT_EQ(Run(), ExitNormal) << Output;
    // Result points: start, elbow start, three arc points, elbow end, end.
    const TTube t = TubeOf(size);
    const double s = size.S / 1000.0, r = (size.D / 1000.0 - s) / 2;
    const double k = 1.65 / (s * R / (r * r));
    ASSERT_GT(k, 1.0);
    const double straight = 2 * (Lleg - R);
    const double rotation = M / t.EI * (straight + k * R * std::numbers::pi / 2);
    const std::vector<float> u = Displacements(1);
    ExpectWithin(rotation, u[6 * 6 + 5], 2e-3, "end rotation");
    ExpectWithin(M / t.EI * straight / 2, u[6 * 1 + 5], 2e-3, "rotation at the elbow start");
}

TEST_F(TesvikChain, SpringCarriesItsLoadInTheWorkingState)
{
    TPipeSize size;
    size.Qmat = 2.0f;
    const double L = 4.0, load = 3.0;
    AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {4000, 0, 0}}, size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    TPrug* spring = Pipeline.GetOrCreateNode(2)->GetOrCreatePrug();
    spring->ChainStiffness = 500.0f;
    spring->WorkingLoad = static_cast<float>(load);
    spring->RodCount = 1;
    // A selection kind, but this spring is not to be selected: it keeps its
    // values.
    spring->SelectionFlag = 0;
    Pipeline.NRSta = 1;
    ASSERT_EQ(Run(), ExitNormal) << Output;
    // Records: the anchor, the spring (node order). Working state: code 1.
    // The reader turns the spring's vertical load: it reads positive.
    const std::vector<float> working = SupportLoads(0);
    EXPECT_NEAR(working[6 + 2], load, 1e-5);
    ExpectWithin(-(size.Qmat * L - load), working[2], 1e-5, "the anchor takes the rest");
    // Cold state: the spring acts with its stiffness from the working point;
    // the weight is the same, so the spring keeps its load.
    const std::vector<float> cold = SupportLoads(1);
    EXPECT_NEAR(cold[6 + 2], load, 1e-3);
    EXPECT_TRUE(Exists(".apu"));
}

TEST_F(TesvikChain, ExitRequestEndsWithoutFiles)
{
    AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {1000, 0, 0}}, TPipeSize());
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    EXPECT_EQ(Run("exit"), ExitStopped) << Output;
    EXPECT_FALSE(Exists(".rsta"));
    EXPECT_FALSE(Exists(".lsta"));
}

TEST_F(TesvikChain, MechanismAndBadFileEndAbnormally)
{
    AddRun(Pipeline, 7, 1, 2, {{0, 0, 0}, {1000, 0, 0}}, TPipeSize());
    const int code = Run();
    EXPECT_NE(code, ExitNormal);
    EXPECT_NE(code, ExitStopped);
    EXPECT_NE(Output.find("участок 7"), std::string::npos) << Output;
    EXPECT_FALSE(Exists(".rsta"));

    // A pipe without a wall.
    dynamic_cast<TPipe*>(Pipeline.FindRun(7)->GetSection(0)->Segment)->S = 0.0f;
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    EXPECT_NE(Run(), ExitNormal);
    EXPECT_NE(Output.find("участок 7"), std::string::npos) << Output;
    EXPECT_FALSE(Exists(".rsta"));

    const std::string dat = Base() + ".dat";
    std::ofstream(dat, std::ios::binary | std::ios::trunc) << "DATA\nNUMOFF_SE,x\n";
    const std::string command = std::string("'") + TESVIK_PROGRAM + "' '" + dat + "' 0 < /dev/null > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), ExitNormal);
    EXPECT_FALSE(Exists(".rsta"));
}

TEST_F(TesvikChain, VariantsAndCombinationsFollowTheBaseBlock)
{
    // Two variants (the second with twice the tip load) and the combination
    // 1.0 x first - 0.5 x second: its loads vanish, leaving nothing but the
    // weight's half share.
    TPipeSize size;
    size.Qmat = 1.0f;
    const double L = 2.0, P = 4.0;
    auto* second = new TLoadVariant(&Document);
    second->SetName("Второй");
    Document.LoadVariants.Append(second);
    auto* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {2000, 0, 0}}, size);
    run->GetSection(0)->Segment->SetVariantCount(2);
    SetPipeData(*dynamic_cast<TPipe*>(run->GetSection(0)->Segment), size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    TPower* power = Pipeline.GetOrCreateNode(2)->GetOrCreatePower();
    power->SetVariantCount(2);
    power->Values.At(0).Values[2] = static_cast<float>(-P);
    power->Values.At(1).Values[2] = static_cast<float>(-2 * P);
    auto* combination = new TLoadCombination(&Document);
    combination->SetName("Сочетание");
    combination->SetVariantCount(2);
    combination->SetFactor(0, 1.0f);
    combination->SetFactor(1, -0.5f);
    Document.LoadCombinations.Append(combination);
    ASSERT_EQ(Run(), ExitNormal) << Output;

    const auto r = Results();
    const int D = static_cast<int>(r->DisplacementStages.size());
    ASSERT_EQ(r->DisplacementItemCount(), 3 * D); // every displacement stage is per variant
    const double q = size.Qmat;
    const std::vector<float> first = SupportLoads(0);
    const int ls = static_cast<int>(r->SupportLoadStages.size());
    const std::vector<float> other = SupportLoads(ls);      // group 1, working state
    const std::vector<float> combined = SupportLoads(2 * ls); // group 2
    ExpectWithin(-(q * L + P), first[2], 1e-5, "first variant");
    ExpectWithin(-(q * L + 2 * P), other[2], 1e-5, "second variant");
    ExpectWithin(-(0.5 * q * L), combined[2], 1e-4, "combination");
    // State 2 of the second variant: the tip under both loads.
    const TTube t = TubeOf(size);
    const double tip = q * std::pow(L, 4) / (8 * t.EI) + q * L * L / (2 * t.GAs) + 2 * P * L * L * L / (3 * t.EI) +
                       2 * P * L / t.GAs;
    ExpectWithin(-1000 * tip, Displacements(D + 1)[6 + 2], 1e-4, "second variant, state 2");
}

TEST_F(TesvikChain, StressOfTheWeightStateIsTheBendingStressAtTheAnchor)
{
    TPipeSize size;
    size.Qmat = 3.0f;
    const double L = 3.0;
    AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {3000, 0, 0}}, size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const auto r = Results();
    const TStageRecord* table = FindStressStageTable(Pipeline.NormCode);
    int item = -1;
    for (std::size_t i = 0; i < r->StressStages.size() && item < 0; ++i) {
        const TStageRecord* row = FindStageRecord(table, r->StressStages[i]);
        if (row != nullptr && row->StaticStage == 1 && row->UnitGroup == 6 &&
            TStaticAnalysis::StressKindOf(row->FullName) == TStaticAnalysis::EStressKind::Equivalent)
            item = static_cast<int>(i);
    }
    ASSERT_GE(item, 0);
    const double ro = size.D / 2000.0, ri = ro - size.S / 1000.0;
    const double W = std::numbers::pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4)) / ro;
    const double M = size.Qmat * L * L / 2;
    const std::vector<float> s = Stresses(item);
    ExpectWithin(M / W / 1000, s[0], 1e-4, "root of the cantilever, MPa");
    EXPECT_NEAR(s[1], 0.0, 1e-3); // free end
}

// The protocol beside the results says what the run computed: the scheme,
// and per state the largest travel and stress, which a weighted cantilever
// has at its tip and its anchor.
TEST_F(TesvikChain, ProtocolTellsTheLargestTravelAndStressOfEachState)
{
    TPipeSize size;
    size.Qmat = 3.0f;
    const double L = 3.0;
    AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {1500, 0, 0}, {3000, 0, 0}}, size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    ASSERT_EQ(Run(), ExitNormal) << Output;
    ASSERT_TRUE(Exists(".prtc"));
    EXPECT_FALSE(Exists(".prtc.tmp"));
    std::ifstream file(Base() + ".prtc", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Вариантов нагружения: 1, сочетаний: 0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Точек результатов: 3, элементов результатов: 2"), std::string::npos) << text;
    const std::string weight = "собственный вес: наибольшее перемещение ";
    const std::size_t at = text.find(weight);
    ASSERT_NE(at, std::string::npos) << text;
    char* end = nullptr;
    const double travel = std::strtod(text.c_str() + at + weight.size(), &end);
    const TTube t = TubeOf(size);
    const double q = size.Qmat;
    ExpectWithin(1000 * (q * std::pow(L, 4) / (8 * t.EI) + q * L * L / (2 * t.GAs)), travel, 1e-4, "tip sag, mm");
    const std::string stress = "наибольшее эквивалентное напряжение ";
    const std::size_t from = text.find(stress, at);
    ASSERT_NE(from, std::string::npos) << text;
    const double largest = std::strtod(text.c_str() + from + stress.size(), &end);
    const double ro = size.D / 2000.0, ri = ro - size.S / 1000.0;
    const double W = std::numbers::pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4)) / ro;
    ExpectWithin(q * L * L / 2 / W / 1000, largest, 1e-4, "bending stress at the anchor, MPa");
    EXPECT_EQ(0u, std::string(end).rfind(" МПа (элемент 1)", 0)) << end;
    // A run over results that were there takes the protocol with them.
    Pipeline.GetOrCreateNode(2)->GetOrCreateMertvOpor();
    ASSERT_EQ(Run(), ExitNormal) << Output;
    std::ifstream again(Base() + ".prtc", std::ios::binary);
    const std::string second((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_NE(second, text);
}

TEST_F(TesvikChain, HeldSpringsTakeTheirLoadsFromTheWeight)
{
    // NRSta 8: the weight with the spring held gives its working load, the
    // prop force of a propped cantilever; working, the tip then stays put.
    TPipeSize size;
    size.Qmat = 2.0f;
    const double L = 4.0;
    AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {2000, 0, 0}, {4000, 0, 0}}, size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    TPrug* spring = Pipeline.GetOrCreateNode(2)->GetOrCreatePrug();
    spring->ChainStiffness = 800.0f;
    spring->WorkingLoad = 1.0f; // replaced
    Pipeline.NRSta = 8;
    ASSERT_EQ(Run(), ExitNormal) << Output;
    EXPECT_NE(Output.find(" <SMPB> 5"), std::string::npos) << Output;
    const TTube t = TubeOf(size);
    const double q = size.Qmat;
    const double prop = (q * std::pow(L, 4) / (8 * t.EI) + q * L * L / (2 * t.GAs)) / (L * L * L / (3 * t.EI) + L / t.GAs);
    const std::vector<float> working = SupportLoads(0);
    ExpectWithin(prop, working[6 + 2], 1e-4, "spring's working load");
    EXPECT_NEAR(Displacements(1)[6 * 2 + 2], 0.0, 1e-4);
}

TEST_F(TesvikChain, RunSupportsComeBeforeNodeSupportsAndAKeptSpringStaysOutOfTheSpringFile)
{
    TPipeSize size;
    size.Qmat = 1.0f;
    TSuperElement* run = AddRun(Pipeline, 4, 1, 2, {{0, 0, 0}, {2000, 0, 0}, {4000, 0, 0}}, size);
    TPrug* spring = run->GetSection(1)->GetOrCreatePrug();
    spring->ChainStiffness = 300.0f;
    spring->WorkingLoad = 1.5f;
    spring->SpringType = 17;
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    TCommonOpor* roller = Pipeline.GetOrCreateNode(2)->GetOrCreateCommonOpor();
    roller->Stiffness.At(0).Values[2] = 1.0f;
    Pipeline.NRSta = 10;
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const std::vector<float> loads = SupportLoads(0);
    ASSERT_EQ(loads.size(), 18u);
    EXPECT_NEAR(loads[2], 1.5, 1e-5); // the run's spring, turned by the reader
    // Equilibrium: the weight goes to the three.
    EXPECT_NEAR(-loads[6 + 2] - loads[12 + 2] + loads[2], 4.0, 1e-4);
    // The support load is the jump of the end forces at its point: start
    // forces of the element after it minus end forces of the one before.
    const std::vector<float> f = Forces(1);
    for (int d = 0; d < 6; ++d)
        EXPECT_NEAR(f[12 + d] - f[6 + d], d == 2 ? -loads[2] : loads[static_cast<std::size_t>(d)], 1e-4) << d;

    // A spring of a type without a table takes no part in the selection:
    // the spring file has the release and no run.
    std::ifstream in(Base() + ".apu", std::ios::binary);
    const std::string apu((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(apu.size(), 8u);
    std::int32_t runs = -1;
    std::memcpy(&runs, apu.data() + 4, sizeof runs);
    EXPECT_EQ(runs, 0);
}

TEST_F(TesvikChain, ColdSpringPullsTheAnchorsInTheWorkingAndColdStates)
{
    // A pipe 5 mm short between two anchors: EA delta / L in states 2 and
    // 4, nothing in their difference.
    TPipeSize size;
    const double L = 6.0, delta = 0.005;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {3000, 0, 0}, {6000, 0, 0}}, size);
    run->GetSection(1)->GetOrCreateRastag()->RastagRM1 = static_cast<float>(delta * 1000);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    Pipeline.GetOrCreateNode(2)->GetOrCreateMertvOpor();
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const double F = TubeOf(size).EA * delta / L;
    for (const int item : {0, 1}) {
        const std::vector<float> loads = SupportLoads(item);
        ExpectWithin(F, loads[0], 1e-4, "the start anchor is pulled along the pipe");
        ExpectWithin(-F, loads[6], 1e-4, "and the end anchor back");
    }
    const std::vector<float> f = Forces(2);
    EXPECT_NEAR(f[0], 0.0, 1e-3 * F);
    // The cut opens by the pipe's stretch: the section moves by half of it.
    EXPECT_NEAR(Displacements(1)[6 + 0], 1000 * delta / 2, 1e-3);
}

TEST_F(TesvikChain, AdditionalModeTakesItsOwnTemperature)
{
    // cDopRe 1: a mode at TD1 beside the variant's T; between anchors the
    // thrust is EA beta (T - TX) in each.
    TPipeSize size;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {5000, 0, 0}}, size);
    TSegment* pipe = run->GetSection(0)->Segment;
    pipe->Beta = 1.2e-5f;
    pipe->Loads[0].Tr = 100.0f;
    pipe->TD1 = 250.0f;
    Pipeline.cDopRe = 1;
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    Pipeline.GetOrCreateNode(2)->GetOrCreateMertvOpor();
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const auto r = Results();
    const auto& codes = r->ForceStages;
    const auto at = std::find(codes.begin(), codes.end(), 8);
    ASSERT_NE(at, codes.end());
    const double EA = TubeOf(size).EA;
    // What the element puts on its start point: pushed back by the thrust.
    ExpectWithin(-EA * 1.2e-5 * 100, Forces(1)[0], 1e-4, "state 2");
    ExpectWithin(-EA * 1.2e-5 * 250, Forces(static_cast<int>(at - codes.begin()))[0], 1e-4, "additional mode 1");
}

TEST_F(TesvikChain, StagesNamingHoopOrAxialStressHoldThatStressAlone)
{
    // Norm 403: "Кольцевые" and "Продольные" stages of state 1 on a
    // pressurised pipe on two rests (pin and roller), no end-cap thrust.
    Pipeline.NormCode = 403;
    TPipeSize size;
    size.Qmat = 2.0f;
    const double P = 5.0;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {4000, 0, 0}}, size);
    run->GetSection(0)->Segment->Loads[0].P = static_cast<float>(P);
    TCommonOpor* pin = Pipeline.GetOrCreateNode(1)->GetOrCreateCommonOpor();
    TCommonOpor* roller = Pipeline.GetOrCreateNode(2)->GetOrCreateCommonOpor();
    for (int d : {0, 1, 2, 3})
        pin->Stiffness.At(0).Values[d] = 1.0f;
    for (int d : {1, 2})
        roller->Stiffness.At(0).Values[d] = 1.0f;
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const auto r = Results();
    const double D = size.D / 1000.0, s = size.S / 1000.0, d = D - 2 * s;
    const double hoop = P * (D - s) / (2 * s);
    const double axial = P * d * d / (D * D - d * d);
    int checked = 0;
    for (std::size_t i = 0; i < r->StressStages.size(); ++i) {
        const TStageRecord* row = FindStageRecord(FindStressStageTable(403), r->StressStages[i]);
        ASSERT_NE(row, nullptr);
        if (row->StaticStage != 1)
            continue;
        const std::vector<float> values = Stresses(static_cast<int>(i));
        if (std::strstr(row->FullName, "Кольцевые") != nullptr) {
            ExpectWithin(hoop, values[0], 1e-5, "hoop");
            ++checked;
        } else if (std::strstr(row->FullName, "Продольные") != nullptr) {
            // No moment at the pin: the axial stress of the pressure.
            ExpectWithin(axial, values[0], 1e-4, "axial");
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2);
}

TEST_F(TesvikChain, CoincidentSectionsAreRefusedByPlace)
{
    AddRun(Pipeline, 3, 1, 2, {{0, 0, 0}, {1000, 0, 0}, {1000, 0, 0}}, TPipeSize());
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    EXPECT_NE(Run(), ExitNormal);
    EXPECT_NE(Output.find("участок 3, сечение 1"), std::string::npos) << Output;
    EXPECT_FALSE(Exists(".rsta"));
}

TEST_F(TesvikChain, ElasticLinkWithAGapTakesTheRestOfTheDeflection)
{
    // A cantilever's tip over an elastic link 1 mm below it.
    TPipeSize size;
    const double L = 3.0, P = 20.0, k = 5000.0, gap = 0.001;
    AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {3000, 0, 0}}, size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    TLinksOpor* link = Pipeline.GetOrCreateNode(2)->GetOrCreateLinksOpor();
    TSupportLink& z = link->Links[2];
    z.Type = LinkTypeElastic;
    ASSERT_GT(z.Pairs().GetCount(), 0);
    z.Pairs().GetData()[0].Stiff = static_cast<float>(k);
    z.Gap2 = static_cast<float>(gap * 1000);
    Pipeline.GetOrCreateNode(2)->GetOrCreatePower()->Values.At(0).Values[2] = static_cast<float>(-P);
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const TTube t = TubeOf(size);
    const double f = L * L * L / (3 * t.EI) + L / t.GAs;
    ASSERT_GT(P * f, gap);
    const double R = k * (P * f - gap) / (1 + k * f);
    const std::vector<float> loads = SupportLoads(0);
    ExpectWithin(-R, loads[6 + 2], 1e-4, "the link's load");
    ExpectWithin(-1000 * (gap + R / k), Displacements(1)[6 + 2], 1e-4, "the tip");
}

TEST_F(TesvikChain, PressureTestCarriesTheTestMedium)
{
    // NRSta 12: state 5 with the medium heavier by DGIDR (t/m^3) over the
    // bore; its support loads are code 3, and the spring stays blocked. The
    // spring is the span's only rest at its end, so its working load must be
    // the weight's share: the held weight case gives it.
    TPipeSize size;
    size.Qmat = 0.5f;
    const double L = 6.0;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {3000, 0, 0}, {6000, 0, 0}}, size);
    for (int i : {0, 1}) {
        run->GetSection(i)->Segment->DGIDR = 1.0f;
        run->GetSection(i)->Segment->PGIDR = 3.0f;
    }
    TCommonOpor* pin = Pipeline.GetOrCreateNode(1)->GetOrCreateCommonOpor();
    for (int d : {0, 1, 2, 3, 5})
        pin->Stiffness.At(0).Values[d] = 1.0f;
    TPrug* spring = Pipeline.GetOrCreateNode(2)->GetOrCreatePrug();
    spring->ChainStiffness = 10.0f;
    spring->TestState = 0;
    Pipeline.NRSta = 12;
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const auto r = Results();
    ASSERT_EQ((std::vector<std::int32_t>{1, 2, 3}), r->SupportLoadStages);
    ASSERT_NE(std::find(r->DisplacementStages.begin(), r->DisplacementStages.end(), 5), r->DisplacementStages.end());
    const double bore = (size.D - 2 * size.S) / 1000.0;
    const double q = size.Qmat + 9.81 * std::numbers::pi / 4 * bore * bore;
    const std::vector<float> test = SupportLoads(2);
    ExpectWithin(-q * L / 2, test[2], 1e-4, "the pin");
    ExpectWithin(q * L / 2, test[6 + 2], 1e-4, "the blocked spring, turned by the reader");
    const std::vector<float> working = SupportLoads(0);
    ExpectWithin(size.Qmat * L / 2, working[6 + 2], 1e-4, "the spring's working load");
}

TEST_F(TesvikChain, SpringThatCannotCarryItsLoadIsAMechanism)
{
    // The span's only rest at its end is a spring set for another load.
    TPipeSize size;
    size.Qmat = 0.5f;
    AddRun(Pipeline, 5, 1, 2, {{0, 0, 0}, {6000, 0, 0}}, size);
    TCommonOpor* pin = Pipeline.GetOrCreateNode(1)->GetOrCreateCommonOpor();
    for (int d : {0, 1, 2, 3, 5})
        pin->Stiffness.At(0).Values[d] = 1.0f;
    TPrug* spring = Pipeline.GetOrCreateNode(2)->GetOrCreatePrug();
    spring->ChainStiffness = 10.0f;
    spring->WorkingLoad = 5.0f;
    Pipeline.NRSta = 2; // the given stiffness and load
    EXPECT_NE(Run(), ExitNormal);
    EXPECT_NE(Output.find("участок 5, сечение 1"), std::string::npos) << Output;
}

// The rests' cases run one pipeline each.
class TesvikRestChain : public TesvikChain, public testing::WithParamInterface<int> {};
class TesvikSlidingDirections : public TesvikRestChain {};
class TesvikSlidingLiftOff : public TesvikRestChain {};
class TesvikGuideDirections : public TesvikRestChain {};

// A hot pipe from an anchor over two sliding supports (one on the run, one at
// the far node), laid along X, along Y and diagonally: it grows by beta dT
// along its own axis, stays on its rests and leaves the anchor without axial
// force.
TEST_P(TesvikSlidingDirections, LetAHotPipeGrowAlongItself)
{
    const double L = 4.0, beta = 1.2e-5, dT = 150.0;
    const float root = std::sqrt(0.5f);
    const CVector3D directions[] = {{1, 0, 0}, {0, 1, 0}, {root, root, 0}};
    const CVector3D along = directions[GetParam()];
    TPipeSize size;
    size.Qmat = 0.8f;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, along * 2000.0f, along * 4000.0f}, size);
    for (int i = 0; i < 2; ++i) {
        TSegment* pipe = run->GetSection(i)->Segment;
        pipe->Beta = static_cast<float>(beta);
        pipe->Loads[0].Tr = static_cast<float>(dT);
    }
    run->GetSection(1)->GetOrCreateSlideOpor();
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    Pipeline.GetOrCreateNode(2)->GetOrCreateSlideOpor();
    // Free sliding: friction has its own checks.
    Pipeline.TypTre = 0;
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const std::vector<float> u = Displacements(1);
    for (int point = 1; point <= 2; ++point) {
        const double grown = 1000 * beta * dT * L * point / 2;
        EXPECT_NEAR(u[6 * point + 0], grown * along.x, 1e-3 * grown) << point;
        EXPECT_NEAR(u[6 * point + 1], grown * along.y, 1e-3 * grown) << point;
        EXPECT_NEAR(u[6 * point + 2], 0.0, 1e-6) << point;
    }
    // Records: the run's sliding support, then nodes 1 and 2; nothing in
    // the plane, the weight on the three.
    const std::vector<float> loads = SupportLoads(0);
    ASSERT_EQ(loads.size(), 18u);
    for (int r = 0; r < 3; ++r)
        for (int d = 0; d < 2; ++d)
            EXPECT_NEAR(loads[static_cast<std::size_t>(6 * r + d)], 0.0, 1e-4) << r << " " << d;
    EXPECT_NEAR(loads[2] + loads[6 + 2] + loads[12 + 2], -size.Qmat * L, 1e-4);
    EXPECT_LT(loads[2], 0.0f);
    EXPECT_LT(loads[12 + 2], 0.0f);
}

// A tip pulled up at a sliding support: a one-sided rest lets go and the
// tip rises as the cantilever's; a two-sided one holds it and is pulled up.
TEST_P(TesvikSlidingLiftOff, OneSidedLetsGoTwoSidedIsPulledUp)
{
    const int oneSided = GetParam() == 0 ? 1 : 0;
    const double L = 3.0, P = 5.0;
    TPipeSize size;
    AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {0, 1500, 0}, {0, 3000, 0}}, size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    Pipeline.GetOrCreateNode(2)->GetOrCreateSlideOpor()->Oneway = oneSided;
    Pipeline.GetOrCreateNode(2)->GetOrCreatePower()->Values.At(0).Values[2] = static_cast<float>(P);
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const TTube t = TubeOf(size);
    const double rise = 1000 * (P * L * L * L / (3 * t.EI) + P * L / t.GAs);
    const std::vector<float> loads = SupportLoads(0);
    if (oneSided != 0) {
        ExpectWithin(rise, Displacements(1)[6 * 2 + 2], 1e-4, "the free tip rises");
        EXPECT_NEAR(loads[6 + 2], 0.0, 1e-6);
    } else {
        EXPECT_NEAR(Displacements(1)[6 * 2 + 2], 0.0, 1e-6);
        ExpectWithin(P, loads[6 + 2], 1e-5, "the pipe pulls the rest up");
    }
}

// A guide on the run holds the pipe across its axis and lets it grow along
// it; its loads come in its own axes (the run's frame there), which turn
// with the pipe: on a straight pipe the first is lateral, the second
// vertical (up along X, down along Y).
TEST_P(TesvikGuideDirections, HoldsThePipeAcrossItsAxisInItsOwnAxes)
{
    const double L = 4.0, beta = 1.2e-5, dT = 100.0, P = 3.0, q = 0.5;
    struct TCase {
        CVector3D Along, First, Second;
    };
    const TCase cases[] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}};
    const TCase& c = cases[GetParam()];
    TPipeSize size;
    size.Qmat = static_cast<float>(q);
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, c.Along * 2000.0f, c.Along * 4000.0f}, size);
    for (int i = 0; i < 2; ++i) {
        TSegment* pipe = run->GetSection(i)->Segment;
        pipe->Beta = static_cast<float>(beta);
        pipe->Loads[0].Tr = static_cast<float>(dT);
    }
    run->GetSection(1)->GetOrCreateNaprOpor();
    // A lateral force at the guide: the guide takes all of it.
    TPower* push = run->GetSection(1)->GetOrCreatePower();
    push->Values.At(0).Values[0] = static_cast<float>(P * c.First.x);
    push->Values.At(0).Values[1] = static_cast<float>(P * c.First.y);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    // Free along the pipe: friction has its own checks.
    Pipeline.TypTre = 0;
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const std::vector<float> u = Displacements(1);
    const double grown = 1000 * beta * dT * L;
    EXPECT_NEAR(u[6 * 2 + 0], grown * c.Along.x, 1e-3 * grown);
    EXPECT_NEAR(u[6 * 2 + 1], grown * c.Along.y, 1e-3 * grown);
    EXPECT_NEAR(u[6 + 0] * c.First.x + u[6 + 1] * c.First.y, 0.0, 1e-6) << "held laterally";
    EXPECT_NEAR(u[6 + 2], 0.0, 1e-6) << "held vertically";
    const std::vector<float> loads = SupportLoads(0);
    ASSERT_EQ(loads.size(), 12u);
    EXPECT_NEAR(loads[0], P, 1e-4) << "lateral, along the first axis";
    const double vertical = loads[1] * c.Second.z;
    EXPECT_LT(vertical, 0.0) << "the pipe presses down";
    EXPECT_NEAR(loads[2], 0.0, 1e-4) << "free along the pipe";
    // The anchor shares the weight and holds no lateral and no axial force.
    EXPECT_NEAR(vertical + loads[6 + 2], -q * L, 1e-4);
    EXPECT_NEAR(loads[6 + 0], 0.0, 1e-4);
    EXPECT_NEAR(loads[6 + 1], 0.0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(AlongXYAndDiagonal, TesvikSlidingDirections, testing::Values(0, 1, 2));
INSTANTIATE_TEST_SUITE_P(OneAndTwoSided, TesvikSlidingLiftOff, testing::Values(0, 1));
INSTANTIATE_TEST_SUITE_P(AlongXAndY, TesvikGuideDirections, testing::Values(0, 1));

// A one-sided guide pulled up lets go vertically and still holds laterally.
TEST_F(TesvikChain, OneSidedGuideLetsGoUpwardsOnly)
{
    TPipeSize size;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {2000, 0, 0}, {4000, 0, 0}}, size);
    run->GetSection(1)->GetOrCreateNaprOpor()->Oneway = 1;
    TPower* pull = run->GetSection(1)->GetOrCreatePower();
    pull->Values.At(0).Values[1] = 2.0f;
    pull->Values.At(0).Values[2] = 4.0f;
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const TTube t = TubeOf(size);
    const double a = 2.0, rise = 1000 * (4.0 * a * a * a / (3 * t.EI) + 4.0 * a / t.GAs);
    const std::vector<float> u = Displacements(1);
    ExpectWithin(rise, u[6 + 2], 1e-4, "lifted off as a cantilever");
    EXPECT_NEAR(u[6 + 1], 0.0, 1e-6);
    const std::vector<float> loads = SupportLoads(0);
    EXPECT_NEAR(loads[0], 2.0, 1e-4);
    EXPECT_NEAR(loads[1], 0.0, 1e-6);
}

TEST_F(TesvikChain, IntermediatePointsAreNodesOfTheLegsPipe)
{
    // Weight, heat between two anchors, a force at one inner section and a
    // sliding support at the other: first with a pipe per section, then
    // with the inner sections as points on one pipe.
    TPipeSize size;
    size.Qmat = 0.42f;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {1500, 0, 0}, {3500, 0, 0}, {6000, 0, 0}}, size);
    for (int i = 0; i < 3; ++i) {
        run->GetSection(i)->Segment->Beta = 1.2e-5f;
        run->GetSection(i)->Segment->Loads[0].Tr = 80.0f;
    }
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    Pipeline.GetOrCreateNode(2)->GetOrCreateMertvOpor();
    TPower* force = run->GetSection(1)->GetOrCreatePower();
    force->Values.At(0).Values[1] = 4.0f;
    force->Values.At(0).Values[2] = -6.0f;
    run->GetSection(2)->GetOrCreateSlideOpor();
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const std::vector<float> apart = ResultValues(*Results(), {DisplacementItems, 1, -1, 0}, {ForceItems, 1, -1, 0}, {LoadItems, 0, -1, 0});

    MergeIntoOneLeg(*run);
    ASSERT_EQ(nullptr, run->GetSection(1)->Segment);
    ASSERT_EQ(nullptr, run->GetSection(2)->Segment);
    ASSERT_TRUE(run->IsIntermediateAt(1) && run->IsIntermediateAt(2));
    ASSERT_EQ(Run(), ExitNormal) << Output;
    ExpectSameValues(apart, ResultValues(*Results(), {DisplacementItems, 1, -1, 0}, {ForceItems, 1, -1, 0}, {LoadItems, 0, -1, 0}),
                     "working state");
    // The data file holds one pipe from section 0 to section 3.
    std::ifstream dat(Base() + ".dat");
    const std::string text((std::istreambuf_iterator<char>(dat)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("PIPE,0,3\n")) << text;
    EXPECT_EQ(std::string::npos, text.find("PIPE,1,")) << text;
}
