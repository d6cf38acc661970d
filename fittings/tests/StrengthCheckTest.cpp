// The allowable values of every norm, and the static, cyclic and seismic
// checks of a solved fitting shown in a view's show, on the unit-case results
// of a full model of two hexahedra.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "Cp1251Assert.h"
#include "GridDoc.h"
#include "OrvElbow.h"
#include "OrvFittings.h"
#include "ProgressCallback.h"
#include "Show.h"
#include "ShowFixtures.h"
#include "SignPattern.h"
#include "StrengthFile.h"

namespace {

// ---------------------------------------------------------------- allowables

struct TAllowableCase {
    const char* what;
    std::int32_t norm;
    std::int32_t kind;
    // Runs on a newly built elbow after its NormCode is assigned, so a case may overwrite whatever
    // the constructor or the shared steel data left.
    std::function<void(TOrvElbow&)> set;
    float expected;
    // Absolute, in the unit of the result. A tolerance of 0 asks for the exact value: a number
    // handed through (77), an exact binary result (1.0, 0.25) or the 0 that stands for "not
    // assessed".
    float tolerance;
};

TEST(TAllowables, EachNormGroupGivesItsTableValue)
{
    // These values make the basic allowable of norm 0 a round 100. The yield value governs it: the
    // case with ny 2 gets 150 / 2 = 75, and 150 / 1.5 is 100.
    const auto steel = [](TOrvElbow& e) {
        e.Xi = 260.0f;   // RmT
        e.Rpt = 150.0f;  // RpT
        e.Rmt = 390.0f;  // at the test temperature
        e.Rmtt = 240.0f;
        e.Beta = 400.0f; // at 20 C
        e.Delm = 250.0f;
    };
    // Builds a setter that applies the steel data first and then the case's own changes, so the
    // latter win. Both functions are captured by copy because the returned lambda outlives the
    // parameter it was made from.
    const auto with = [steel](std::function<void(TOrvElbow&)> more) {
        return [steel, more](TOrvElbow& e) {
            steel(e);
            more(e);
        };
    };
    // Most expected values are written as the arithmetic that leads to them. The range of norm 0,
    // for instance, is min((2.5 - 150 / 260) * 150, 300) = min(288.5, 300), so the first term
    // governs. Cases that expect 0 although the steel data is filled in show that the norm or the
    // kind gives the zero, not missing input.
    const TAllowableCase cases[] = {
        {"norm 0 [s]", 0, 1, steel, 100.0f, 1e-4f},
        {"norm 0 1.3 [s]", 0, 2, steel, 130.0f, 1e-4f},
        {"norm 8 as norm 0", 8, 2, steel, 130.0f, 1e-4f},
        {"norm 0 negative model pressure: ny 2", 0, 1, with([](TOrvElbow& e) {
             // The model's own case, not a listed one.
             e.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
             // The sign of this pressure alone moves the expected value from 100 to 75.
             e.CurrentLoad.Pressure = -1.0f;
         }), 75.0f,
         1e-4f},
        {"norm 0 long-term strength under variant 1", 0, 1,
         with([](TOrvElbow& e) { e.NormOption = 1, e.XIP = 120.0f; }), 80.0f, 1e-4f},
        {"norm 0 long-term strength ignored under variant 0", 0, 1, with([](TOrvElbow& e) { e.XIP = 120.0f; }), 100.0f,
         1e-4f},
        {"norm 0 range", 0, 3, steel, std::min((2.5f - 150.0f / 260.0f) * 150.0f, 300.0f), 1e-3f},
        {"norm 0 tests", 0, 5, steel, 150.0f, 1e-4f},
        {"norm 0 tests 1.7", 0, 6, steel, 255.0f, 1e-3f},
        {"norm 0 amplitude from the fatigue data", 0, 11, with([](TOrvElbow& e) { e.Ar = 77.0f; }), 77.0f, 0.0f},
        {"norm 0 unknown kind", 0, 14, steel, 0.0f, 0.0f},
        {"norm 1 kind 5", 1, 5, [](TOrvElbow& e) { e.SigD = 100.0f; }, 300.0f, 1e-4f},
        {"norm 1 cold", 1, 7, [](TOrvElbow& e) { e.Sigx = 100.0f; }, 150.0f, 1e-4f},
        {"norm 1 tests", 1, 9, [](TOrvElbow& e) { e.GG = 100.0f; }, 170.0f, 1e-4f},
        {"norm 2 class 0, 1e6 cycles", 2, 5, [](TOrvElbow& e) { e.MatType = 0, e.NC = 1e6f; }, 113.9f, 0.05f},
        {"norm 2 class 1, 1e6 cycles", 2, 5, [](TOrvElbow& e) { e.MatType = 1, e.NC = 1e6f; }, 149.5f, 0.05f},
        {"norm 2 no design cycles: not assessed", 2, 9, [](TOrvElbow& e) { e.NC = 0.0f; }, 0.0f, 0.0f},
        {"norm 2 damage", 2, 6, steel, 1.0f, 0.0f},
        {"norm 2 variant 1", 2, 3, [](TOrvElbow& e) { e.PD2 = 100.0f, e.NormOption = 1; }, 120.0f, 1e-4f},
        {"norm 2 variant 0", 2, 4, [](TOrvElbow& e) { e.PD2 = 100.0f; }, 150.0f, 1e-4f},
        {"norm 3 damage", 3, 12, steel, 1.0f, 0.0f},
        {"norm 3 cycle count is not assessed", 3, 4, steel, 0.0f, 0.0f},
        {"norm 4", 4, 2,
         with([](TOrvElbow& e) { e.Mmag = 0.9f, e.K1mag = 1.55f, e.K2mag = 1.1f, e.Knmag = 1.0f; }),
         std::min(0.9f * 150.0f / 1.1f, 0.9f * 260.0f / 1.55f), 1e-3f},
        {"norm 402 at 20 C", 402, 8, with([](TOrvElbow& e) { e.Mmag = 0.9f, e.K1mag = 1.5f, e.Knmag = 1.2f; }),
         0.9f * 400.0f / 1.8f, 1e-3f},
        {"norm 7 kind 1", 7, 1, steel, 1.5f * 100.0f, 1e-3f},
        {"norm 7 no design cycles: not assessed", 7, 2, with([](TOrvElbow& e) { e.NC = 0.0f; }), 0.0f, 0.0f},
        {"norm 302", 302, 1, steel, 1.1f * 100.0f, 1e-3f},
        {"norm 302 test", 302, 4, steel, 240.0f / 1.1f, 1e-3f},
        {"norm 403 no switch", 403, 8, steel, 0.9f * 150.0f, 1e-3f},
        {"norm 404 switch b", 404, 8, with([](TOrvElbow& e) { e.TRANSP = 1; }), 0.65f * 150.0f, 1e-3f},
        {"norm 404 switch a wins", 404, 8, with([](TOrvElbow& e) { e.TRANSP = 1, e.STEX = 1; }), 0.96f * 150.0f,
         1e-3f},
        {"norm 403 kind 19 takes 1.0", 403, 19, with([](TOrvElbow& e) { e.STEX = 1; }), 240.0f, 1e-3f},
        {"norm 702 additional loads", 702, 3, [](TOrvElbow& e) { e.Eb20 = 2.0f; }, 0.25f, 0.0f},
        {"norm 702 tests", 702, 7, steel, 0.9f * 240.0f, 1e-3f},
        {"norm 5 has no rules", 5, 1, steel, 0.0f, 0.0f},
    };
    for (const TAllowableCase& c : cases) {
        // A new fitting for each row keeps NormOption, MatType and the strengths of one case from
        // leaking into the next. It has no document, model or result file: an allowable needs just
        // the fitting's data and the item.
        TOrvElbow elbow;
        elbow.NormCode = c.norm;
        c.set(elbow);
        TResultItem item;
        item.Kind = c.kind;
        EXPECT_NEAR(c.expected, elbow.GetAllowable(item), c.tolerance) << c.what;
    }
}

// One elbow and one item go through the whole sequence, so Kind, LoadIndex, MatType and NormCode
// carry over from check to check. Reordering the blocks changes what they test.
TEST(TAllowables, LoadCaseRulesOfNorms202And702)
{
    TOrvElbow elbow;
    elbow.NormCode = 202;
    elbow.SigD = 100.0f; // the given allowables at the design temperature and 20 C
    elbow.Sigx = 140.0f;
    // The stage 2 case gets index 0 and the stage 11 case index 1. The checks below select them
    // through LoadIndex, so the order of this list matters.
    for (std::int32_t stage : {2, 11}) {
        elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
        elbow.StaticLoads.back()->StageCode = stage;
        elbow.StaticLoads.back()->TempT = 50.0f;
    }
    TResultItem item;
    item.Kind = 3;
    // No cycles: the cap alone, by class.
    EXPECT_NEAR(1.5f * 240.0f, elbow.GetAllowable(item), 1e-3f);
    // The cap is a class factor times SigD + Sigx = 240: 360 for the default class, 300 for class
    // 4. Class 4 then stays set until the switch to norm 702.
    elbow.MatType = 4;
    EXPECT_NEAR(1.25f * 240.0f, elbow.GetAllowable(item), 1e-3f);
    // A straight pipe takes sT under variant 0, any other fitting 2.5 sT.
    item.Kind = 2;
    EXPECT_NEAR(250.0f, elbow.GetAllowable(item), 1e-3f);
    // Given the same norm and the same two allowables as the elbow, the pipe gets 100 where the
    // elbow gets 2.5 * 100 = 250. It has no load cases, so this kind does not need one.
    TOrvPipe pipe;
    pipe.NormCode = 202;
    pipe.SigD = 100.0f;
    pipe.Sigx = 140.0f;
    EXPECT_NEAR(100.0f, pipe.GetAllowable(item), 1e-3f);
    // Cycle counts are not assessed against an allowable.
    item.Kind = 5;
    EXPECT_EQ(0.0f, elbow.GetAllowable(item));
    // The test allowable needs a test load case.
    item.Kind = 7;
    item.LoadIndex = 1;
    // Neither GG nor Rmtt is set in this test, so the expectation follows the rule on whatever
    // defaults the constructor leaves: a nonzero GG is taken as it is, otherwise Rmtt / 1.1.
    EXPECT_NEAR(elbow.GG != 0.0f ? elbow.GG : elbow.Rmtt / 1.1f, elbow.GetAllowable(item), 1e-4f);
    // Index 0 is the stage 2 case. A test allowable asked for a case that is no test is a broken
    // input and throws, rather than giving 0.
    item.LoadIndex = 0;
    EXPECT_THROW_TEXT(elbow.GetAllowable(item), "Не может такого быть");
    // An amplitude item without its reference case of stage 2 is not assessed.
    item.Kind = 3;
    // Index 5 lies past the two cases. For an amplitude item that yields 0, "not assessed", unlike
    // the throw above.
    item.LoadIndex = 5;
    EXPECT_EQ(0.0f, elbow.GetAllowable(item));

    elbow.NormCode = 702;
    elbow.MatType = 3;
    item.Kind = 4;
    // Must return to an existing case: the index 5 left by the previous check names none, and the
    // formula further down takes its temperature of 50 from case 0.
    item.LoadIndex = 0;
    EXPECT_THROW_TEXT(elbow.GetAllowable(item), "GetDopVD: Ошибка, материал не опознан. Обратитесь к разработчикам.");
    // Class 3 is refused under norm 702 with an exception; class 2 is accepted and lets the
    // formula be reached.
    elbow.MatType = 2;
    elbow.Xi = 500.0f;
    elbow.Rpt = 300.0f;
    elbow.NC = 1e4f;
    // s = min(0.4 R', 270000) = 200000; B = 6e7; T 50.
    const float expected =
        (200000.0f / elbow.Nsig + 6e7f * (2300.0f - 50.0f) / 2300.0f / std::sqrt(elbow.Nn * 1e4f)) / 1000.0f;
    // The formula works in thousandths of the unit of Xi, so 0.4 * 500 becomes 200000, below the
    // cap of 270000, and the last division by 1000 brings the result back. Nsig and Nn keep their
    // defaults and enter the expectation from the elbow itself.
    EXPECT_NEAR(expected, elbow.GetAllowable(item), 1e-3f * expected);
    // NC stands under a root in the divisor, so 0 has to be caught before the division; the exact
    // comparison would fail on an infinity.
    elbow.NC = 0.0f;
    EXPECT_EQ(0.0f, elbow.GetAllowable(item));
}

// The fatigue allowable of norm 7 at R up to 700, worked in double.
double Norm7Fatigue(double rmT, double rpT, double zr, double r, double e, double n, double ns, double nn)
{
    // Stresses are scaled by 1 / 1000 and zr from percent to a fraction. With the test's 500, 300
    // and 50 this gives R = 0.5, P = 0.3, z = 0.5, D = 1.7, and S = 0.85 on the next line.
    const double R = rmT / 1000, P = rpT / 1000, z = zr / 100, D = 1.4 * z + 1.0;
    const double a = 0.5, m = 0.132 * std::log10(D / 0.4), S = D * R;
    // The strain term caps z at 0.5, which also keeps the logarithm finite as z nears 1. Q needs r
    // below 1; r = -0.2 gives 0.8 / 1.2 = 0.667.
    const double ee = 1.15 * std::log10(1 / (1 - std::min(z, 0.5))), Q = (1 + r) / (1 - r);
    // The first bound puts the margin ns on the stress, the second puts nn on the number of
    // cycles. The lesser of the two holds, so neither can be dropped for arbitrary margins.
    const double A = S / ((Q + std::pow(4 * n, m)) * ns) + ee * ee / (std::pow(4 * n, a) * ns);
    const double B = S / (Q + std::pow(4 * nn * n, m)) + ee * ee / std::pow(4 * nn * n, a);
    if (P / R > 0.7)
        return 1000 * std::min(A, B);
    // Reached for P / R up to 0.7, so q is at least 0.3 and can be divided by. At P / R = 0.6: q =
    // 0.4, h = 3.5 * 0.16 = 0.56, k = 1.2 * 0.37 * 0.5 = 0.222. The argument e matters in this
    // third bound alone.
    const double q = 1 - P / R, h = (1 / q + 1) * 0.16, k = (1 - r) * (1.2 * P / R - 0.35) * 0.5;
    const double u = 1.15 * std::log10(1 / (1 - z * q / (D - P / R)));
    const double C = S / (Q + std::pow(4 * nn * n, m)) + e * e * (1 - r) * u * u * h * 0.5 / std::pow(nn * n, k);
    return 1000 * std::min({A, B, C});
}

TEST(TAllowables, Norm7FatigueNorm302SpectrumAndTheTestsOfNorm202)
{
    {
        TOrvElbow elbow;
        elbow.NormCode = 7;
        elbow.Zr = 50.0f;
        elbow.Er = 0.1f;
        elbow.Rcy = -0.2f;
        elbow.NC = 1e4f;
        elbow.Nsig = 1.0f; // the second bound below the first, the third below both at 0.6
        TResultItem item;
        item.Kind = 2;
        // P / R = 0.6 takes the third bound into the least; 0.8 leaves it out.
        for (float rpT : {300.0f, 400.0f}) {
            // Xi stays 500 while Rpt takes 300 and 400, which puts the ratio at 0.6 and 0.8, on
            // either side of the 0.7 where the third bound drops out.
            elbow.Xi = 500.0f;
            elbow.Rpt = rpT;
            // The literal 1.0 is the Nsig assigned above and must change with it; Nn is passed
            // from the elbow because the test leaves it at its default.
            const double expected = Norm7Fatigue(500, rpT, 50, -0.2, 0.1, 1e4, 1.0, elbow.Nn);
            EXPECT_NEAR(expected, elbow.GetAllowable(item), 1e-4 * expected) << rpT;
        }
        // The ratio P / R has no value at Xi 0. The exact comparison with 0 would also fail on a
        // NaN.
        elbow.Xi = 0.0f;
        EXPECT_EQ(0.0f, elbow.GetAllowable(item));
    }
    {
        // Norm 302: with no cycles given every point has 10^6, so Ne is the
        // history's count of cycles, 3000 + 200.
        TOrvElbow elbow;
        elbow.NormCode = 302;
        elbow.Xi = 260.0f;
        elbow.Rpt = 150.0f;
        elbow.Beta = 400.0f;
        elbow.Delm = 250.0f;
        TResultItem item;
        item.Kind = 9;
        // 250 / 1.5 = 166.7, and 1.5 * (100 + 166.7) = 400. This cap holds while the history is
        // empty.
        EXPECT_NEAR(1.5f * (100.0f + 250.0f / 1.5f), elbow.GetAllowable(item), 1e-3f); // no history: the cap
        elbow.THistory.AppendPoint({50.0f, 300, 1});
        elbow.THistory.AppendPoint({100.0f, 20, 1});
        // The number of years multiplies the yearly counts of both points: 300 * 10 + 20 * 10 =
        // 3200 cycles.
        elbow.THistory.SROK = 10;
        // The first term is about 0.0018 beside 129, so the tolerance of 1e-4 is tight enough to
        // notice a wrong cycle count. A looser one would check the constant alone.
        EXPECT_NEAR(18720.0 / (3200.0 * 3200.0) + 129.0, elbow.GetAllowable(item), 1e-4f);
    }
    TOrvElbow elbow;
    elbow.NormCode = 202;
    elbow.SigD = 100.0f;
    elbow.Sigx = 140.0f;
    elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
    elbow.StaticLoads.back()->StageCode = 11;
    elbow.StaticLoads.back()->TempT = 27.0f; // Tk 300
    TResultItem item;
    // Kind 4 is assessed under variant 2 alone, at 1.5 * 140 = 210; the other two variants give 0.
    const std::pair<std::int32_t, float> byVariant[] = {{0, 0.0f}, {1, 0.0f}, {2, 210.0f}};
    item.Kind = 4;
    for (const auto& [v, expected] : byVariant) {
        elbow.NormOption = v;
        EXPECT_NEAR(expected, elbow.GetAllowable(item), 1e-3f) << v;
    }
    item.Kind = 6;
    // Here variant 0 gives 2.5 * 100 and variant 2 gives 1.5 * 100, while variant 1 does not
    // assess the kind.
    const std::pair<std::int32_t, float> range[] = {{0, 250.0f}, {1, 0.0f}, {2, 150.0f}};
    for (const auto& [v, expected] : range) {
        elbow.NormOption = v;
        EXPECT_NEAR(expected, elbow.GetAllowable(item), 1e-3f) << v;
    }
    // Both loops leave the variant at 2, so it has to be put back before the remaining kinds are
    // checked. Kind 1 then gives 1.1 * 100.
    elbow.NormOption = 0;
    item.Kind = 1;
    EXPECT_NEAR(110.0f, elbow.GetAllowable(item), 1e-3f);
    // The test allowable by class.
    item.Kind = 7;
    elbow.Rmtt = 220.0f;
    elbow.Rmt = 360.0f;
    elbow.MatType = 4;
    // 220 / 1.1 = 200 for class 4.
    EXPECT_NEAR(200.0f, elbow.GetAllowable(item), 1e-3f);
    elbow.MatType = 5;
    EXPECT_NEAR(200.0f, elbow.GetAllowable(item), 1e-3f);
    // A nonzero GG replaces the computed 200. It stays at 90 for the rest of the test, yet classes
    // 6 and 7 below still follow their strength lines.
    elbow.GG = 90.0f;
    EXPECT_NEAR(90.0f, elbow.GetAllowable(item), 1e-4f);
    // Plastics: log t = c1 + c3 / Tk + (c2 / Tk + c4) log s met at 24 h.
    elbow.A1 = 10.0f, elbow.B1 = 0.0f, elbow.G1 = 300.0f, elbow.J1 = -5.0f;
    elbow.Nt = 2.0f;
    elbow.MatType = 6;
    const double log24 = std::log10(24.0);
    EXPECT_NEAR(std::pow(10.0, (log24 - 11.0) / -5.0) / 2.0, elbow.GetAllowable(item), 1e-3);
    // Class 7: the lines cross at log t = (A1 B2 - A2 B1) / (B2 - B1); at or
    // below 24 h the second line holds.
    elbow.MatType = 7;
    // Class 7 multiplies by Kp and does not divide by Nt, which is still 2 from the class 6 check.
    elbow.Kp = 0.8f;
    elbow.B2 = 0.0f, elbow.G2 = 0.0f, elbow.J2 = -6.0f;
    // A crossing at log t = 1 is 10 h, before the 24 h of the test, so the second line holds: 0.8
    // * 86.4, about 69.
    elbow.A2 = 13.0f; // crossing at (11 (-6) + 13 x 5) / -1 = 1
    EXPECT_NEAR(0.8 * std::pow(10.0, (log24 - 13.0) / -6.0), elbow.GetAllowable(item), 1e-3);
    // Now the lines cross far beyond 24 h and the first one holds, giving about 67. The second
    // line would give about 10, so a wrong choice cannot pass.
    elbow.A2 = 8.0f; // crossing at 26
    EXPECT_NEAR(0.8 * std::pow(10.0, (log24 - 11.0) / -5.0), elbow.GetAllowable(item), 1e-3);
}

TEST(TAllowables, SeismicAllowableTakesTheActionsFactor)
{
    TOrvElbow elbow;
    elbow.Xi = 260.0f;
    elbow.Rpt = 150.0f;
    // Factors are matched to actions by position: 1.2 belongs to action 0 and 0.5 to action 1.
    // Index 2 has none, and the allowable is then 0.
    elbow.AppendSeismValue(1.2f);
    elbow.AppendSeismValue(0.5f);
    EXPECT_NEAR(120.0f, elbow.GetSeismicAllowable(0), 1e-3f);
    EXPECT_NEAR(50.0f, elbow.GetSeismicAllowable(1), 1e-3f);
    EXPECT_EQ(0.0f, elbow.GetSeismicAllowable(2));
    elbow.NormCode = 403;
    elbow.Mmag = 0.8f;
    elbow.K2mag = 1.2f;
    elbow.Knmag = 1.0f;
    // The two 1.2 are different things that happen to cancel: the leading one is the factor of
    // action 0, the divisor is K2mag.
    EXPECT_NEAR(1.2f * 0.8f * 150.0f / 1.2f, elbow.GetSeismicAllowable(0), 1e-3f);
    // Norm 702 ignores the factor.
    elbow.NormCode = 702;
    elbow.Eb20 = 2.0f;
    EXPECT_FLOAT_EQ(250.0f, elbow.GetSeismicAllowable(0));
    EXPECT_FLOAT_EQ(250.0f, elbow.GetSeismicAllowable(1));
    elbow.NormCode = 6;
    EXPECT_EQ(0.0f, elbow.GetSeismicAllowable(0));
}

// ------------------------------------------------------------- the checks

std::vector<std::int32_t> Positions;
// Position at which the callback asks for a stop; -1 stops nothing. It outlives a single test, so
// whoever sets it must put it back.
std::int32_t StopAt = -1;
std::vector<std::string> Texts;

// Sorts the progress calls: a caption together with a text is a message and goes to Texts,
// otherwise a positive position goes to Positions. Calls with position 0 and no message are not
// recorded. Returning 0 requests the stop.
std::int32_t Record(const char* caption, const char* text, std::int32_t, std::int32_t position)
{
    if (caption != nullptr && text != nullptr)
        Texts.push_back(text);
    else if (position > 0)
        Positions.push_back(position);
    return position == StopAt ? 0 : 1;
}

// Unit case k of the full model's six: its tensor, the same at every point.
constexpr float Unit[6][6] = {
    {1, 0, 0, 0, 0, 0},   {2, 0, 0, 0, 0, 0},       {3, 1, 0, -2, 0, 0.5f},
    {0, 0, 4, 0, 0, 0},   {0, 0, 0, 0, 0, 0},       {0, 0, 0, 0, 0, 0},
};

float Mises(const float* s)
{
    // Components 0 to 2 are the normal stresses, 3 to 5 the shears. The sum is formed in double so
    // that the reference is more exact than the float results compared with it.
    const double a = s[0] - s[1], b = s[1] - s[2], c = s[2] - s[0];
    return static_cast<float>(
        std::sqrt(0.5 * (a * a + b * b + c * c) + 3.0 * (s[3] * s[3] + s[4] * s[4] + s[5] * s[5])));
}

// The three principal values, by the trigonometric roots.
void Principals(const float* s, double* out)
{
    // Splits off the mean and solves for the deviator d. In the determinant below s[3] couples
    // axes 0 and 1, s[4] axes 0 and 2, s[5] axes 1 and 2; another order of the shears would give
    // wrong roots.
    const double m = (s[0] + s[1] + s[2]) / 3.0;
    const double d[3] = {s[0] - m, s[1] - m, s[2] - m};
    const double j2 = 0.5 * (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) + s[3] * s[3] + s[4] * s[4] + s[5] * s[5];
    const double j3 =
        d[0] * (d[1] * d[2] - s[5] * s[5]) - s[3] * (s[3] * d[2] - s[5] * s[4]) + s[4] * (s[3] * s[5] - d[1] * s[4]);
    const double r = std::sqrt(j2 / 3.0);
    // Rounding can push the quotient slightly past 1, where acos gives NaN, hence the clamp. With
    // r = 0 all three values equal the mean and the division is skipped. A plain tension of 5
    // gives m = 5/3, r = 5/3, c = 1 and the roots 5, 0, 0.
    const double c = r > 0.0 ? std::clamp(j3 / (2.0 * r * r * r), -1.0, 1.0) : 0.0;
    const double t = std::acos(c) / 3.0;
    for (int k = 0; k < 3; ++k)
        out[k] = m + 2.0 * r * std::cos(t + 2.0 * M_PI * k / 3.0);
}

// Takes magnitudes, so a compression counts as much as a tension of the same size.
float LargestPrincipal(const float* s)
{
    double p[3];
    Principals(s, p);
    return static_cast<float>(std::max({std::fabs(p[0]), std::fabs(p[1]), std::fabs(p[2])}));
}

// The largest difference of two principal values.
float Tresca(const float* s)
{
    double p[3];
    Principals(s, p);
    return static_cast<float>(std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}));
}

// Gives every point of both elements the same unit stresses. A result is therefore uniform over
// the show, and its largest and smallest value can both be compared with one measure worked out by
// hand from Sum.
struct TStrengthCheck : testing::Test {
    TStrengthCheck()
    {
        EXPECT_TRUE(doc.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
        doc.PathStem = TempStem("check");
        EXPECT_TRUE(source.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
        auto* model = new CGridModel(&doc);
        model->TakeContents(*source.GetFirstModel());
        elbow.AddModel(model);
        elbow.Document = &doc;
        elbow.FullLoading = 1;
        show.Attach(&doc);
        // The element lists may have empty slots, hence the null check. Every element is shown at
        // the start, so that none drops out of the results by its display state.
        for (CShowSE* se : show.GetList())
            for (CShowFE* fe : se->elements)
                if (fe != nullptr)
                    fe->SetShown(true, false);
        CShowSE& part = *show.GetAt(0);
        const int points = part.GetElement(0)->pointCount + part.GetElement(1)->pointCount;
        // The file holds the six unit cases one after another, each with one record for every
        // point of both elements. Looping over points outside and cases inside would assign the
        // tensors to the wrong cases.
        ResultBytes stress;
        for (const auto& unit : Unit)
            for (int p = 0; p < points; ++p) {
                const float local[3] = {0.0f, 0.0f, 0.0f};
                stress.Point(local, unit);
            }
        stress.Save(doc.PathStem + "_STRESS.001");
        // Pressure 2 (case 0), temperature 10 (case 1), end 1 (case 2).
        for (std::int32_t stage : {1, 2, 4}) {
            // The three cases at indexes 0, 1 and 2 carry equal loads and differ by stage code
            // alone, so different results for them come from the stage rules. End(0)[2] weighs
            // unit case 2; pressure and temperature weigh cases 0 and 1.
            elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
            STAC_LOAD1& load = *elbow.StaticLoads.back();
            load.StageCode = stage;
            load.Pressure = 2.0f;
            load.Temperature = 10.0f;
            load.End(0)[2] = 1.0f;
        }
    }
    ~TStrengthCheck() override
    {
        // The callback is a global that tests of this fixture set; left in place it would go on
        // recording in later tests.
        ProgressCallback = nullptr;
        std::filesystem::remove(doc.PathStem + "_STRESS.001");
    }
    // The tensor of a case: pressure, temperature and end weights.
    static void Sum(float p, float t, float e, float* out)
    {
        // For pressure 2, temperature 10 and end 1 the first component is 2 * 1 + 10 * 2 + 1 * 3 =
        // 25, the second 1, and the shears are those of unit case 2.
        for (int k = 0; k < 6; ++k)
            out[k] = p * Unit[0][k] + t * Unit[1][k] + e * Unit[2][k];
    }
    int AddItem(std::int32_t kind, int load)
    {
        elbow.ResultItems.emplace_back();
        elbow.ResultItems.back().Kind = kind;
        elbow.ResultItems.back().LoadIndex = load;
        // Items from index P608 on count as coming from the pipeline and use their PipeAllowable.
        // Setting it to the new size makes every item so far the fitting's own; a test that wants
        // a pipeline item lowers it afterwards.
        elbow.P608 = static_cast<std::int32_t>(elbow.ResultItems.size());
        return elbow.P608 - 1;
    }
    float Max()
    {
        // Start values at the opposite ends let the first real value replace them. If no point has
        // a value, -FLT_MAX comes back and the comparison fails visibly.
        float max = -FLT_MAX, min = FLT_MAX;
        for (CShowSE* se : show.GetList())
            se->PointValueRange(min, max);
        return max;
    }
    float Min()
    {
        float max = -FLT_MAX, min = FLT_MAX;
        for (CShowSE* se : show.GetList())
            se->PointValueRange(min, max);
        return min;
    }
    // Step i carries the end weight i + 1 and nothing else, so the steps are multiples of unit
    // case 2.
    SEISM_LOAD1& AddAction(std::int32_t kind, int n)
    {
        elbow.SeismicLoads.push_back(std::make_unique<SEISM_LOAD1>(n));
        SEISM_LOAD1& set = *elbow.SeismicLoads.back();
        set.ActionKind = kind;
        for (int i = 0; i < n; ++i)
            set.Items[static_cast<std::size_t>(i)].End(0)[2] = static_cast<float>(i + 1);
        // One factor for each action keeps the factor list parallel to SeismicLoads; without it
        // the action would have no seismic allowable and no relative result.
        elbow.AppendSeismValue(1.0f);
        return set;
    }

    // Members are destroyed in reverse order, so the show and the elbow, which refer to doc, go
    // before it.
    TGridDoc doc;
    TGridDoc source;
    TOrvElbow elbow;
    CShow show;
};

TEST_F(TStrengthCheck, TheFactorsOfTheItemsStageAndNorm)
{
    float s[6];
    struct TCase {
        const char* what;
        std::int32_t norm;
        float weld;
        std::int32_t kind;
        int load;
        float p, t, e; // the weights expected
    };
    // Weights expected after the stage and norm rules. Under norm 2 they are the loads over the
    // weld factor: 2 / 0.8 = 2.5, 10 / 0.8 = 12.5, 1 / 0.8 = 1.25.
    const TCase cases[] = {
        {"stage 1: no temperature", 1, 1.0f, 1, 0, 2.0f, 0.0f, 1.0f},
        {"stage 2: everything", 1, 1.0f, 1, 1, 2.0f, 10.0f, 1.0f},
        {"stage 4: neither pressure nor temperature", 1, 1.0f, 1, 2, 0.0f, 0.0f, 1.0f},
        {"an amplitude is halved", 1, 1.0f, 6, 1, 1.0f, 5.0f, 0.5f},
        {"norm 2 divides by the weld factor", 2, 0.8f, 1, 1, 2.5f, 12.5f, 1.25f},
    };
    for (const TCase& c : cases) {
        elbow.NormCode = c.norm;
        elbow.TD2 = c.weld;
        const int item = AddItem(c.kind, c.load);
        // The first flag asks for the value relative to the allowable, the last one for the
        // mid-surface mask.
        ASSERT_TRUE(elbow.ShowStrengthResult(show, item, false, false, false)) << c.what;
        Sum(c.p, c.t, c.e, s);
        EXPECT_NEAR(Mises(s), Max(), 1e-4f * Mises(s)) << c.what;
        EXPECT_NEAR(Mises(s), Min(), 1e-4f * Mises(s)) << c.what;
    }
    // Norm 0 assesses Tresca's measure: a plain tension of 5 is 5.
    elbow.NormCode = 0;
    // Stage 1 drops the temperature and the end load is now 0, so unit case 0 times 5 is all that
    // remains. TD2 is still 0.8 from the last row, and norm 0 must not divide by it.
    elbow.StaticLoads[0]->End(0)[2] = 0.0f;
    elbow.StaticLoads[0]->Pressure = 5.0f;
    const int item = AddItem(1, 0);
    ASSERT_TRUE(elbow.ShowStrengthResult(show, item, false, false, false));
    EXPECT_NEAR(5.0f, Max(), 1e-5f);
    // A weld factor of 0 cannot be divided by.
    elbow.NormCode = 2;
    elbow.TD2 = 0.0f;
    EXPECT_FALSE(elbow.ShowStrengthResult(show, item, false, false, false));
}

TEST_F(TStrengthCheck, NeutralAxisItemsKeepThePressureAndTheFirstEndComponent)
{
    // Norm 4 measures by Tresca; its kinds 1, 4, 5 and 8 drop the thermal
    // part and every end component but the first.
    elbow.NormCode = 4;
    // Adds unit case 3, a stress of 4 in the third direction, to the stage 2 case. Without it the
    // kinds that drop the later end components could not be told from those that keep them.
    elbow.StaticLoads[1]->End(0)[3] = 1.0f;
    float s[6];
    struct TCase {
        std::int32_t kind;
        float p, t, e2, e3;
    };
    const TCase cases[] = {{1, 2, 0, 1, 0}, {4, 2, 0, 1, 0}, {2, 2, 10, 1, 1}, {6, 2, 10, 1, 1}};
    for (const TCase& c : cases) {
        const int item = AddItem(c.kind, 1);
        ASSERT_TRUE(elbow.ShowStrengthResult(show, item, false, false, false)) << c.kind;
        for (int k = 0; k < 6; ++k)
            s[k] = c.p * Unit[0][k] + c.t * Unit[1][k] + c.e2 * Unit[2][k] + c.e3 * Unit[3][k];
        EXPECT_NEAR(Tresca(s), Max(), 1e-4f * Tresca(s)) << c.kind;
    }
}

TEST_F(TStrengthCheck, TheMidSurfaceMaskAppliesToLayeredModelsAndNotToRanges)
{
    // The second element carries twice the stresses of the first.
    CShowSE& part = *show.GetAt(0);
    // The file lists the points of element 0 before those of element 1, so the index of a point
    // tells its element.
    const int first = part.GetElement(0)->pointCount;
    const int points = first + part.GetElement(1)->pointCount;
    ResultBytes stress;
    for (const auto& unit : Unit)
        for (int p = 0; p < points; ++p) {
            const float local[3] = {0.0f, 0.0f, 0.0f};
            float scaled[6];
            for (int k = 0; k < 6; ++k)
                scaled[k] = (p < first ? 1.0f : 2.0f) * unit[k];
            stress.Point(local, scaled);
        }
    // Replaces the file the fixture wrote; the stresses are read again for each request, so the
    // show needs no other notice.
    stress.Save(doc.PathStem + "_STRESS.001");
    part.GetElement(0)->GetElement()->SetFlags(4); // near the mid-surface
    part.GetElement(1)->GetElement()->SetFlags(1); // result zone only
    elbow.NormCode = 0;
    float s[6];
    Sum(0.0f, 0.0f, 1.0f, s); // stage 4: the end load alone
    // The measure grows in proportion to the stresses. A maximum of one means that just the first
    // element was counted, 2 * one that the second was counted too.
    const float one = Tresca(s);
    struct TCase {
        const char* what;
        std::int32_t modelForm, kind;
        bool masked;
        float expected;
    };
    const TCase cases[] = {
        {"masked solid: the mid-surface element", 1, 1, true, one},
        {"not masked", 1, 1, false, 2 * one},
        {"a shell model has no layers", 0, 1, true, 2 * one},
        {"a range takes every point", 1, 3, true, 2 * one},
    };
    // Stays at 3 for all the rows, so in the shell row it is ModelForm that switches the mask off,
    // not a missing layer count.
    elbow.LayerCount = 3;
    for (const TCase& c : cases) {
        elbow.ModelForm = c.modelForm;
        const int item = AddItem(c.kind, 2);
        ASSERT_TRUE(elbow.ShowStrengthResult(show, item, false, false, c.masked)) << c.what;
        EXPECT_NEAR(c.expected, Max(), 1e-4f * one) << c.what;
    }
}

TEST_F(TStrengthCheck, Norm202Variant2ShowsTheCombinedCriterion)
{
    elbow.NormCode = 202;
    elbow.NormOption = 2;
    elbow.MatType = 3;
    const int item = AddItem(1, 2); // stage 4: the end load alone
    float s[6];
    Sum(0.0f, 0.0f, 1.0f, s);
    // Given allowables: the fitting's weight.
    elbow.SigD = 100.0f;
    elbow.Sigx = 120.0f;
    // The weight of the von Mises part; the largest principal value gets the remaining 0.75.
    elbow.P112 = 0.25f;
    ASSERT_TRUE(elbow.ShowStrengthResult(show, item, false, false, false));
    EXPECT_NEAR(0.75f * LargestPrincipal(s) + 0.25f * Mises(s), Max(), 1e-4f);
    // Otherwise the least of the quotients whose divisor is given; none: 0.
    elbow.SigD = 0.0f;
    elbow.Xi = 300.0f;
    elbow.Tau1 = 600.0f; // a / d1 = 0.5
    elbow.Tau2 = 0.0f;
    ASSERT_TRUE(elbow.ShowStrengthResult(show, item, false, false, false));
    EXPECT_NEAR(0.5f * LargestPrincipal(s) + 0.5f * Mises(s), Max(), 1e-4f);
    // With no divisor left the weight is 0 and the principal value stands alone.
    elbow.Tau1 = 0.0f;
    ASSERT_TRUE(elbow.ShowStrengthResult(show, item, false, false, false));
    EXPECT_NEAR(LargestPrincipal(s), Max(), 1e-4f);
}

TEST_F(TStrengthCheck, RelativeValuesCyclesAndDamage)
{
    elbow.NormCode = 1;
    elbow.SigD = 50.0f;
    float s[6];
    Sum(2.0f, 10.0f, 1.0f, s);
    const int own = AddItem(1, 1);
    ASSERT_TRUE(elbow.ShowStrengthResult(show, own, true, false, false));
    EXPECT_NEAR(Mises(s) / 50.0f, Max(), 1e-4f);
    // An item from the pipeline is divided by its own allowable, and cannot
    // be shown relative without one.
    const int pipeline = AddItem(1, 1);
    // Lowers the limit to the index of the new item, which turns it into a pipeline item. Its
    // divisor changes from SigD = 50 to its own 25.
    elbow.P608 = pipeline;
    elbow.ResultItems[static_cast<std::size_t>(pipeline)].PipeAllowable = 25.0f;
    ASSERT_TRUE(elbow.ShowStrengthResult(show, pipeline, true, false, false));
    EXPECT_NEAR(Mises(s) / 25.0f, Max(), 1e-4f);
    // A missing allowable refuses the relative display, but the absolute one still works.
    elbow.ResultItems[static_cast<std::size_t>(pipeline)].PipeAllowable = 0.0f;
    EXPECT_FALSE(elbow.ShowStrengthResult(show, pipeline, true, false, false));
    EXPECT_TRUE(elbow.ShowStrengthResult(show, pipeline, false, false, false));
    EXPECT_NEAR(Mises(s), Max(), 1e-4f);

    // Norm 3: cycles are shown absolute whatever the request (their
    // allowable is 0, which would refuse a relative value); damage is always
    // divided (by 1.0).
    elbow.NormCode = 3;
    elbow.THistory.AppendPoint({1.0f, 2, 2}); // twice a month
    const int cycles = AddItem(4, 1);
    ASSERT_TRUE(elbow.ShowStrengthResult(show, cycles, true, false, false));
    // Two a month over the default 25 years: 2 * 12 * 25 = 600. Min is read because the point with
    // the fewest cycles governs.
    EXPECT_NEAR(25.0f * 12.0f * 2.0f, Min(), 1e-3f);
    const int damage = AddItem(3, 1);
    ASSERT_TRUE(elbow.ShowStrengthResult(show, damage, false, false, false));
    // The show holds one result at a time. The stress item is shown in between to read the measure
    // the damage is computed from, then the damage is shown again for the comparison.
    ASSERT_TRUE(elbow.ShowStrengthResult(show, own, false, false, false));
    const float tresca = Max();
    ASSERT_TRUE(elbow.ShowStrengthResult(show, damage, false, false, false));
    EXPECT_NEAR(elbow.GetFatigueDamage(3, tresca), Max(), 1e-6f + 1e-4f * Max());
    // Rules out that both sides of the comparison above agree by being zero.
    EXPECT_GT(Max(), 0.0f);
}

TEST_F(TStrengthCheck, Norm2PairsFatigueAndCreepWithTheLastAmplitudeItem)
{
    elbow.NormCode = 2;
    elbow.PD2 = 20.0f; // [s]2
    elbow.NC = 1e4f;
    const int creep = AddItem(6, 1);
    // No amplitude item before it: nothing to pair with.
    EXPECT_FALSE(elbow.ShowStrengthResult(show, creep, false, false, false));
    // Stage 3 gives the amplitude item a case apart from the creep item's stage 2 case. The new
    // creep item has to be added after the amplitude item, since the pairing looks back along the
    // item list.
    elbow.StaticLoads[0]->StageCode = 3;
    AddItem(5, 0);
    const int paired = AddItem(6, 1);
    ASSERT_TRUE(elbow.ShowStrengthResult(show, paired, false, false, false));
    // The creep stress of stage 2 and the amplitude of the stage-3 case at
    // half weights; damage is shown divided by its allowable, 1.0.
    float s[6], a[6];
    Sum(2.0f, 10.0f, 1.0f, s);
    Sum(1.0f, 5.0f, 0.5f, a);
    // The creep stress comes first and the amplitude second; exchanging them would describe
    // another state.
    const float expected = elbow.GetCyclicUtilization(Mises(s), Mises(a));
    EXPECT_GT(expected, 0.0f);
    EXPECT_NEAR(expected, Max(), 1e-4f * expected);
}

TEST_F(TStrengthCheck, TheReportWritesWhatTheCheckFinds)
{
    elbow.NormCode = 3;
    elbow.SigD = 100.0f;
    elbow.THistory.AppendPoint({1.0f, 2, 2});
    const int stress = AddItem(1, 1), cycles = AddItem(4, 1), damage = AddItem(3, 2);
    doc.FileVersion = 202505;
    elbow.ReportSettings.EndZonesExcluded = 0;
    elbow.ReportSettings.SeismicAssessed = 0;
    const std::string path = doc.PathStem + ".report";
    ASSERT_TRUE(elbow.WriteReport(path, nullptr));
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, stream);
    TStrengthFileData data;
    // The layout is an argument, so it is read from the stream before the body of ReadStrengthFile
    // runs and continues from there.
    ReadStrengthFile(stream, ReadStrengthFileLayout(stream, elbow.ReportSettings), data);
    std::fclose(stream);
    std::filesystem::remove(path);
    ASSERT_EQ(3u, data.Rows.size());
    // The stress against 1.1 [s]; the cycles (600, as the history gives)
    // without an allowable; the damage against 1.0.
    const int items[3] = {stress, cycles, damage};
    const float allowables[3] = {110.0f, 0.0f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(elbow.ShowStrengthResult(show, items[i], false, false, false)) << i;
        // The report holds the smallest cycle count but the largest stress and damage, so the
        // value compared has to be chosen to match.
        const float value = i == 1 ? Min() : Max();
        EXPECT_NEAR(value, data.Rows[static_cast<std::size_t>(i)].Computed, 1e-6f + 1e-5f * value) << i;
        EXPECT_FLOAT_EQ(allowables[i], data.Rows[static_cast<std::size_t>(i)].Allowable) << i;
    }
    EXPECT_FLOAT_EQ(600.0f, data.Rows[1].Computed);
    EXPECT_GT(data.Rows[0].Computed, 0.0f);
}

TEST_F(TStrengthCheck, WithoutResultsTheShowIsKept)
{
    elbow.NormCode = 1;
    const int item = AddItem(1, 1);
    ASSERT_TRUE(elbow.ShowStrengthResult(show, item, false, false, false));
    const float before = Max();
    std::filesystem::remove(doc.PathStem + "_STRESS.001");
    EXPECT_FALSE(elbow.ShowStrengthResult(show, item, false, false, false));
    // The earlier values must survive the failed request, so the result file has to be read before
    // the show is changed.
    EXPECT_FLOAT_EQ(before, Max());
    EXPECT_FALSE(elbow.ShowSeismicStrength(show, 0, false, 130, false, false, false, 0));
    EXPECT_FALSE(elbow.ShowStrengthResult(show, 99, false, false, false));
}

TEST_F(TStrengthCheck, AnAccelerogramAsksForProgressEveryHundredth)
{
    elbow.NormCode = 1;
    ProgressCallback = Record;
    // 99 steps stay just below the 100 at which positions are reported; the 250 steps of the next
    // action report every second one.
    AddAction(21, 99);
    AddAction(22, 250);
    Positions.clear();
    Texts.clear();
    // Mode 130 shows the seismic part alone, 131 adds it to the static state and 132 subtracts it.
    // The flag before the last argument selects the operating state, the last argument the sign
    // mode of a spectrum.
    ASSERT_TRUE(elbow.ShowSeismicStrength(show, 0, false, 130, false, false, false, 0));
    EXPECT_TRUE(Positions.empty());
    ASSERT_EQ(1u, Texts.size());
    EXPECT_TEXT_EQ("Воздействие №1 (акселерограмма)", Texts[0]);
    // The envelope of the steps: the largest end weight, 99.
    float s[6];
    Sum(0.0f, 0.0f, 99.0f, s);
    EXPECT_NEAR(Mises(s), Max(), 1e-4f * Mises(s));

    ASSERT_TRUE(elbow.ShowSeismicStrength(show, 1, false, 130, false, false, false, 0));
    // 250 / 100 = 2 in whole numbers, so positions 2, 4, ... 250 are reported: 125 calls.
    ASSERT_EQ(125u, Positions.size());
    for (std::size_t i = 0; i < Positions.size(); ++i)
        EXPECT_EQ(static_cast<std::int32_t>(2 * (i + 1)), Positions[i]);
    // With the static state of stage 1: static plus or minus each step.
    ASSERT_TRUE(elbow.ShowSeismicStrength(show, 0, false, 132, false, false, false, 0));
    float best = 0.0f;
    for (int j = 1; j <= 99; ++j) {
        // The static state keeps its temperature weight of 10, although a result item of the same
        // stage 1 case drops it. Each step j takes j from the static end weight of 1.
        Sum(2.0f, 10.0f, 1.0f - static_cast<float>(j), s);
        best = std::max(best, Mises(s));
    }
    EXPECT_NEAR(best, Max(), 1e-4f * best);

    // Stopped at step 100: false, the envelope of the steps done kept.
    StopAt = 100;
    Positions.clear();
    EXPECT_FALSE(elbow.ShowSeismicStrength(show, 1, false, 130, false, false, false, 0));
    // Put back before the checks, so that a failing one cannot leave the stop active for later
    // tests.
    StopAt = -1;
    EXPECT_EQ(100, Positions.back());
    // The stop is answered before step 100 is added, so the envelope ends with weight 99.
    Sum(0.0f, 0.0f, 99.0f, s);
    EXPECT_NEAR(Mises(s), Max(), 1e-4f * Mises(s));
}

TEST_F(TStrengthCheck, ASpectrumSumsItsModesAndTriesTheSixtyFourSigns)
{
    elbow.NormCode = 1;
    elbow.SigD = 100.0f;
    // An action without modes must give zeros, not the start value of a maximum search.
    AddAction(11, 0);
    AddAction(12, 3);
    // No modes and no static state: zero stresses.
    ASSERT_TRUE(elbow.ShowSeismicStrength(show, 0, false, 130, false, false, false, 0));
    EXPECT_EQ(0.0f, Max());
    EXPECT_EQ(0.0f, Min());
    // Modes 1, 2, 3 times case 2: magnitudes sqrt(14) times its components.
    const float root = std::sqrt(14.0f);
    // Modes 1, 2 and 3 combine by the root of the sum of squares, sqrt(1 + 4 + 9) = 3.742. The
    // signs are lost in squaring: the shear of -2 becomes +7.48.
    float m[6], s[6];
    for (int k = 0; k < 6; ++k)
        m[k] = std::fabs(Unit[2][k]) * root;
    ASSERT_TRUE(elbow.ShowSeismicStrength(show, 1, false, 130, false, false, false, 0));
    EXPECT_NEAR(Mises(m), Max(), 1e-4f * Mises(m));
    // Relative: divided by the seismic allowable, 1.0 [s].
    ASSERT_TRUE(elbow.ShowSeismicStrength(show, 1, true, 130, false, false, false, 0));
    // The factor 1.0 appended with the action times SigD = 100 is the divisor.
    EXPECT_NEAR(Mises(m) / 100.0f, Max(), 1e-4f);
    // The operating state has no allowable.
    EXPECT_FALSE(elbow.ShowSeismicStrength(show, 1, true, 131, false, false, true, 0));

    // All 64 sign patterns over the static state of stage 1.
    float st[6];
    Sum(2.0f, 10.0f, 1.0f, st);
    float best = 0.0f;
    for (int pattern = 0; pattern < 64; ++pattern) {
        // Six signs and the terminating zero fill the seven characters.
        char signs[7];
        FormatSignPattern(pattern, signs);
        for (int k = 0; k < 6; ++k)
            s[k] = st[k] + (signs[k] == '-' ? -m[k] : m[k]);
        best = std::max(best, Mises(s));
    }
    // Sign mode 2 has to find the same worst pattern as the loop above, which tries all of them on
    // the combined stresses.
    ASSERT_TRUE(elbow.ShowSeismicStrength(show, 1, false, 131, false, false, false, 2));
    EXPECT_NEAR(best, Max(), 1e-4f * best);
    // Sign mode 1: the signs of the largest mode (all modes share them).
    for (int k = 0; k < 6; ++k)
        s[k] = st[k] - (Unit[2][k] < 0.0f ? -m[k] : m[k]);
    // Mode 132 subtracts the signed magnitudes. A component that is negative in the modes
    // therefore raises the static value, as the shear does here.
    ASSERT_TRUE(elbow.ShowSeismicStrength(show, 1, false, 132, false, false, false, 1));
    EXPECT_NEAR(Mises(s), Max(), 1e-4f * Mises(s));
    // Two actions exist, so 2 is the first index past the end; a negative index is refused as
    // well.
    EXPECT_FALSE(elbow.ShowSeismicStrength(show, 2, false, 130, false, false, false, 0));
    EXPECT_FALSE(elbow.ShowSeismicStrength(show, -1, false, 130, false, false, false, 0));
}

TEST_F(TStrengthCheck, TheOperatingStateIsTheFirstCaseOfStage2Or21)
{
    elbow.NormCode = 1;
    AddAction(21, 1); // one step of end weight 1
    // The pressure of 5 tells the stage 2 case from the stage 1 case, which otherwise carries the
    // same loads.
    elbow.StaticLoads[1]->Pressure = 5.0f; // stage 2 apart from stage 1
    float s[6];
    struct TCase {
        const char* what;
        std::int32_t norm, option;
        float weld;
        bool operating;
        float p, t, e; // static weights, then the step's end weight added
    };
    // The end weight counts the static 1 and the step's 1. Under norm 2 both are divided: 2 / 0.8
    // = 2.5, with 5 / 0.8 = 6.25 and 10 / 0.8 = 12.5. Variant 2 finds no stage 21 case, so the
    // step's 1 is all that is left.
    const TCase cases[] = {
        {"design state: the stage-1 case", 1, 0, 1.0f, false, 2, 10, 2},
        {"operating state: the stage-2 case", 1, 0, 1.0f, true, 5, 10, 2},
        {"variant 2 wants stage 21: no static state", 1, 2, 1.0f, true, 0, 0, 1},
        {"norm 2: everything over the weld factor", 2, 0, 0.8f, true, 6.25f, 12.5f, 2.5f},
    };
    for (const TCase& c : cases) {
        elbow.NormCode = c.norm;
        elbow.NormOption = c.option;
        elbow.TD2 = c.weld;
        ASSERT_TRUE(elbow.ShowSeismicStrength(show, 0, false, 131, false, false, c.operating, 0)) << c.what;
        Sum(c.p, c.t, c.e, s);
        EXPECT_NEAR(Mises(s), Max(), 1e-4f * Mises(s)) << c.what;
    }
}

TEST(TSignPattern, BitsSetArePositive)
{
    char s[7];
    FormatSignPattern(0, s);
    EXPECT_STREQ("------", s);
    FormatSignPattern(63, s);
    EXPECT_STREQ("++++++", s);
    // 5 is binary 101: bits 0 and 2 are set, and bit 0 is the leftmost character, the sign of
    // component 0. The uneven pattern fixes the order, which 0 and 63 cannot do.
    FormatSignPattern(5, s);
    EXPECT_STREQ("+-+---", s);
}

} // namespace
