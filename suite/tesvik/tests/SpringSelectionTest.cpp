// Spring selection of the static run: the rule over a table made from the
// standard's loads, and a two-hanger pipeline whose chains the test finds
// from those loads and the closed forms of its spans, read back by the
// program's spring report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <locale>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "AnalysisDialogs.h"
#include "MertvOpor.h"
#include "Prug.h"
#include "SpringSelection.h"
#include "SpringTables.h"
#include "TesvikChain.h"

namespace {
constexpr int ExitNormal = 1000 & 0xFF;

// The permissible loads of the sizes, kN, as the standard prints them.
std::vector<double> StandardLoads()
{
    std::ifstream in(std::string(TESVIK_TEST_DATA) + "/ost-108-764-01-80-loads.txt");
    std::vector<double> loads;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream value(line);
        value.imbue(std::locale::classic());
        double load = 0.0;
        value >> load;
        loads.push_back(load);
    }
    return loads;
}

// A chain of Z units deflects Z x 70 mm at the size's load; the stiffness is
// kept with 3 decimals below 10 kN/m, 2 below 100 and 1 above.
double ChainStiffnessOf(double load, int units)
{
    const double k = load / (0.07 * units);
    const double scale = k < 10.0 ? 1000.0 : k < 100.0 ? 100.0 : 10.0;
    return std::round(k * scale) / scale;
}

TSpringTable TableOf(const std::vector<double>& loads)
{
    TSpringTable table;
    table.Columns = static_cast<int>(loads.size());
    for (int c = 0; c < table.Columns; ++c) {
        const double load = loads[static_cast<std::size_t>(c)];
        table.MaxLoad[c] = table.OperatingMaxLoad[c] = static_cast<float>(load);
        for (int r = 0; r < SpringTableRows; ++r)
            table.Stiffness[r][c] = static_cast<float>(ChainStiffnessOf(load, r + 1));
    }
    return table;
}

struct TChain {
    int Number = 0;
    double Stiffness = 0.0;
};

// The size holds the load per chain times the safety factor; the chain has
// the fewest units whose load change k |travel| is within the limit and whose
// cold load p + k travel is within the size's load.
TChain ExpectedChain(const std::vector<double>& loads, double perChain, double travel, double safety, double change)
{
    for (std::size_t c = 0; c < loads.size(); ++c) {
        if (safety * perChain > loads[c])
            continue;
        for (int r = 1; r <= 10; ++r) {
            const double k = ChainStiffnessOf(loads[c], r);
            if (k * std::fabs(travel) <= change / 100.0 * perChain && perChain + k * travel <= loads[c])
                return {static_cast<int>(100 * (c + 1)) + r, k};
        }
    }
    return {};
}

TEST(SpringChainRule, ChoosesTheSizeByTheLoadAndTheUnitsByTheTravel)
{
    const std::vector<double> loads = StandardLoads();
    ASSERT_EQ(loads.size(), 12u);
    const TSpringTable table = TableOf(loads);
    const struct {
        double Load;
        int Rods;
        double Travel; // m
        std::int32_t Number;
        float Stiffness; // sign: -1 above the table, 0 none chosen, 1 a chain
        const char* What;
    } cases[] = {
        {9.6, 2, 0.0, 401, 1, "no travel: the stiffest chain of the size that holds 1.3 x 4.8"},
        {6.15, 1, 0.0, 401, 1, "1.3 x 6.15 = 7.995 still within size 4 (8 kN)"},
        {6.16, 1, 0.0, 501, 1, "1.3 x 6.16 = 8.008 takes size 5"},
        {9.6, 2, 0.04, 403, 1, "38.1 x 0.04 = 1.52 within 35 % of 4.8; 57.14 x 0.04 is not"},
        {9.6, 2, -0.04, 403, 1, "the load change counts either way"},
        {6.1, 1, 0.035, 403, 1, "two units would hold the change (2.0 kN) but the cold load 8.1 kN is above size 4"},
        {6.1, 1, -0.035, 402, 1, "moving down when hot, the cold load is the smaller one"},
        {9.6, 2, 0.2, 0, 0, "ten units of size 4 change by 2.29 kN, more than 1.68"},
        {46.0, 1, 0.0, 0, -1, "1.3 x 46 is above the largest size"},
        {0.0, 2, 0.0, 0, 0, "no load"},
        {-3.0, 2, 0.0, 0, 0, "a spring that would have to pull"},
    };
    for (const auto& c : cases) {
        const TSpringChoice choice = ChooseSpringChain(table, {c.Load, c.Rods, c.Travel, 1.3, 35.0});
        EXPECT_EQ(choice.Number, c.Number) << c.What;
        EXPECT_FLOAT_EQ(choice.Load, static_cast<float>(c.Load)) << c.What;
        if (c.Stiffness > 0) {
            const TChain expected = ExpectedChain(loads, c.Load / c.Rods, c.Travel, 1.3, 35.0);
            EXPECT_EQ(expected.Number, c.Number) << c.What;
            EXPECT_FLOAT_EQ(choice.Stiffness, static_cast<float>(expected.Stiffness)) << c.What;
        } else {
            EXPECT_EQ(choice.Stiffness, c.Stiffness) << c.What;
        }
    }
    // The first approximation: ten units of the size that holds the load.
    EXPECT_FLOAT_EQ(static_cast<float>(SoftestChainStiffness(table, {9.6, 2, 0.0, 1.3, 35.0})),
                    static_cast<float>(ChainStiffnessOf(8.0, 10)));
    EXPECT_EQ(SoftestChainStiffness(table, {46.0, 1, 0.0, 1.3, 35.0}), 0.0);
}

class TReportWindow : public TTextEditWnd {
public:
    void SetCaption(const char* caption) override { Caption = caption; }
    void SetFontName(const char*) override {}
    void BeginUpdate() override {}
    void AddLine(const char* line) override { Lines.emplace_back(line); }
    void EndUpdate() override {}
    std::string Caption;
    std::vector<std::string> Lines;
};

class TReportDialogs : public TAnalysisDialogs {
public:
    TTextEditWnd* CreateTextEditWnd() override
    {
        Windows.push_back(std::make_unique<TReportWindow>());
        return Windows.back().get();
    }
    std::vector<std::unique_ptr<TReportWindow>> Windows;
};

// The number of approximations allowed (cItPoPr), and what the closed forms
// give for it: whether the chains settle within it; what moves by d in the
// working state: the anchors up, or the hangers' tops down (the same travel
// of the springs).
struct TSelectionCase {
    int Approximations;
    bool Settles;
    bool HangersMove;
};

class SpringSelectionRun : public TesvikChain, public testing::WithParamInterface<TSelectionCase> {};

// Two spans of 2a between three anchors, a hanger at the middle of each.
// Held, each hanger carries q a (each half of a span is clamped at both
// ends). Working, the anchors rise by d and the pipe with them; cold, each
// span's middle carries q a + K (d - z) against its flexibility f under a
// central load, so the travel is d / (1 + K f), K the chain stiffness times
// the rods. Hanger tops that sink by d instead leave the pipe where the
// weight puts it and give the springs the same travel. The chains start at ten units of the size that holds the load;
// their stiffness shortens the travel, which allows stiffer chains.
TEST_P(SpringSelectionRun, ChoosesTheCatalogueChainsThatHoldTheWorkingLoads)
{
    const TSelectionCase param = GetParam();
    TPipeSize size;
    size.Qmat = 1.2f;
    const double q = size.Qmat, a = 8.0, d = 0.05;
    TSuperElement* left = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {8000, 0, 0}, {16000, 0, 0}}, size);
    TSuperElement* right = AddRun(Pipeline, 2, 2, 3, {{16000, 0, 0}, {24000, 0, 0}, {32000, 0, 0}}, size);
    const double anchorsRise = param.HangersMove ? 0.0 : d, topsRise = param.HangersMove ? -d : 0.0;
    for (std::int32_t node : {1, 2, 3})
        Pipeline.GetOrCreateNode(node)->GetOrCreateMertvOpor()->Displacements.At(0).Values[2] =
            static_cast<float>(1000 * anchorsRise);
    TPrug* hangers[2] = {left->GetSection(1)->GetOrCreatePrug(), right->GetSection(1)->GetOrCreatePrug()};
    const int rods[2] = {2, 1};
    for (int h = 0; h < 2; ++h) {
        ASSERT_EQ(hangers[h]->SpringType, HangerTypeOst80);
        ASSERT_EQ(hangers[h]->SelectionFlag, 1);
        hangers[h]->RodCount = rods[h];
        ASSERT_EQ(hangers[h]->OwnDisplacements.GetCount(), 1);
        hangers[h]->OwnDisplacements.At(0).Values[2] = static_cast<float>(1000 * topsRise);
    }
    Pipeline.NRSta = 1;
    Pipeline.cItPoPr = param.Approximations;

    const std::vector<double> loads = StandardLoads();
    const double ro = size.D / 2000.0, ri = ro - size.S / 1000.0;
    const double E = size.E * 1000.0, A = std::numbers::pi * (ro * ro - ri * ri);
    const double EI = E * std::numbers::pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4));
    const double GAs = E / (2 * (1 + size.Nu)) * A / 2;
    const double L = 2 * a;
    const double f = L * L * L / (192 * EI) + L / (4 * GAs);
    const double Pw = q * a;
    TChain expected[2];
    bool settles = true;
    for (int h = 0; h < 2; ++h) {
        const double p = Pw / rods[h];
        std::size_t c = 0;
        while (c < loads.size() && 1.3 * p > loads[c])
            ++c;
        ASSERT_LT(c, loads.size());
        double used = ChainStiffnessOf(loads[c], 10);
        bool settled = false;
        for (int pass = 1; pass <= param.Approximations && !settled; ++pass) {
            expected[h] = ExpectedChain(loads, p, d / (1 + rods[h] * used * f), 1.3, 35.0);
            ASSERT_GT(expected[h].Stiffness, 0.0);
            settled = expected[h].Stiffness == used;
            used = expected[h].Stiffness;
        }
        settles = settles && settled;
    }
    ASSERT_EQ(settles, param.Settles);

    ASSERT_EQ(Run(), ExitNormal) << Output;
    for (int h = 0; h < 2; ++h) {
        const std::string place = "участок " + std::to_string(h + 1) + ", сечение 1;";
        EXPECT_EQ(Output.find(place) != std::string::npos, !param.Settles) << Output;
    }

    // Working: each hanger carries q a; cold: that plus K times its travel.
    const std::vector<float> working = SupportLoads(0), cold = SupportLoads(1);
    const std::vector<float> zw = Displacements(1), zc = Displacements(3);
    const int points[2] = {1, 4};
    for (int h = 0; h < 2; ++h) {
        const double K = rods[h] * expected[h].Stiffness;
        const double travel = d / (1 + K * f);
        const auto at = static_cast<std::size_t>(6 * points[h] + 2);
        EXPECT_NEAR(zw[at], 1000 * anchorsRise, 1e-3) << h;
        EXPECT_NEAR((zw[at] - zc[at]) / 1000 - topsRise, travel, 1e-3 * travel) << h;
        EXPECT_NEAR(working[static_cast<std::size_t>(6 * h + 2)], Pw, 1e-4 * Pw) << h;
        EXPECT_NEAR(cold[static_cast<std::size_t>(6 * h + 2)], Pw + K * travel, 1e-4 * Pw) << h;
    }

    // The program's report takes the chains over into the hangers.
    TReportDialogs dialogs;
    SetAnalysisDialogs(&dialogs);
    Document.SetPathName((Dir / "model.kep").string().c_str());
    Document.ReportSpringSelection(3);
    SetAnalysisDialogs(nullptr);
    ASSERT_EQ(dialogs.Windows.size(), 1u);
    const std::vector<std::string>& lines = dialogs.Windows[0]->Lines;
    for (int h = 0; h < 2; ++h) {
        const TPrug& hanger = *hangers[h];
        EXPECT_EQ(hanger.SelectedNumber, expected[h].Number) << h;
        EXPECT_EQ(hanger.ChainNumber, expected[h].Number) << h;
        EXPECT_FLOAT_EQ(hanger.SelectedStiffness, static_cast<float>(expected[h].Stiffness)) << h;
        EXPECT_FLOAT_EQ(hanger.ChainStiffness, static_cast<float>(expected[h].Stiffness)) << h;
        EXPECT_NEAR(hanger.SelectedLoad, Pw, 1e-4 * Pw) << h;
        EXPECT_NEAR(hanger.WorkingLoad, Pw, 1e-4 * Pw) << h;
        char line[128];
        std::snprintf(line, sizeof line, "Жесткость пружинной подвески %G кН/м.", static_cast<double>(hanger.ChainStiffness));
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    EXPECT_EQ(lines.size(), 2 + 2 * 5u); // title, blank; per run: head, spring, load, stiffness, dashes
}

// Determining the loads only, the hangers keep their chains: the spring file
// gives each its load of the held weight with its own stiffness and chain
// number; a user spring takes part, a spring not to be selected does not.
TEST_F(TesvikChain, LoadsOnlyKeepTheChainsAndGiveTheHeldLoads)
{
    TPipeSize size;
    size.Qmat = 1.2f;
    const double q = size.Qmat, a = 8.0;
    TSuperElement* left = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {8000, 0, 0}, {16000, 0, 0}}, size);
    TSuperElement* right = AddRun(Pipeline, 2, 2, 3, {{16000, 0, 0}, {24000, 0, 0}, {32000, 0, 0}}, size);
    TSuperElement* kept = AddRun(Pipeline, 3, 3, 4, {{32000, 0, 0}, {40000, 0, 0}, {48000, 0, 0}}, size);
    for (std::int32_t node : {1, 2, 3, 4})
        Pipeline.GetOrCreateNode(node)->GetOrCreateMertvOpor();
    TPrug* table = left->GetSection(1)->GetOrCreatePrug();
    table->ChainStiffness = 38.1f;
    table->ChainNumber = 403;
    table->RodCount = 2;
    TPrug* user = right->GetSection(1)->GetOrCreatePrug();
    user->SpringType = HangerTypeUser;
    user->ChainStiffness = 50.0f;
    user->WorkingLoad = 1.0f;
    user->RodCount = 1;
    TPrug* unselected = kept->GetSection(1)->GetOrCreatePrug();
    unselected->SelectionFlag = 0;
    unselected->ChainStiffness = 114.3f;
    unselected->ChainNumber = 401;
    unselected->WorkingLoad = 2.0f;
    Pipeline.NRSta = 8;
    ASSERT_EQ(Run(), ExitNormal) << Output;
    // The kept spring carries its own load; the held ones carry q a.
    const std::vector<float> working = SupportLoads(0);
    EXPECT_NEAR(working[6 * 2 + 2], 2.0, 1e-4);

    TReportDialogs dialogs;
    SetAnalysisDialogs(&dialogs);
    Document.SetPathName((Dir / "model.kep").string().c_str());
    Document.ReportSpringSelection(2);
    SetAnalysisDialogs(nullptr);
    ASSERT_EQ(dialogs.Windows.size(), 1u);
    const double Pw = q * a;
    const struct {
        const TPrug* Hanger;
        float Stiffness;
        std::int32_t Number;
    } cases[] = {{table, 38.1f, 403}, {user, 50.0f, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(c.Hanger->WorkingLoad, Pw, 1e-4 * Pw);
        EXPECT_NEAR(c.Hanger->SelectedLoad, Pw, 1e-4 * Pw);
        EXPECT_EQ(c.Hanger->SelectedStiffness, c.Stiffness);
        EXPECT_EQ(c.Hanger->ChainStiffness, c.Stiffness);
        EXPECT_EQ(c.Hanger->SelectedNumber, c.Number);
    }
    EXPECT_EQ(unselected->WorkingLoad, 2.0f);
    // Title, blank; two runs of head, spring, load, dashes; no third run.
    const std::vector<std::string>& lines = dialogs.Windows[0]->Lines;
    EXPECT_EQ(lines.size(), 2 + 2 * 4u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    Пружинная подвеска в сечении 1 (Пружины пользователя)."), lines.end());
}

// One approximation keeps the first choice, two the second; the chains
// repeat at the third.
INSTANTIATE_TEST_SUITE_P(Approximations, SpringSelectionRun,
                         testing::Values(TSelectionCase{1, false, false}, TSelectionCase{2, false, false},
                                         TSelectionCase{10, true, false}, TSelectionCase{10, true, true}));

} // namespace
