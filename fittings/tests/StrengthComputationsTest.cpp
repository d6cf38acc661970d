// What the strength assessment computes on a fitting, on hand-set places:
// the case look-ups, the allowables, the polymer strength and the fatigue of
// the temperature history, against the formulas worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>

#include "OrvElbow.h"

namespace {

struct TStrengthComputations : testing::Test {
    // A float place of the record by its offset.
    void Set(int offset, float value)
    {
        int size = 0;
        void* place = elbow.PlaceOf(offset, size);
        ASSERT_NE(place, nullptr);
        ASSERT_EQ(size, 4);
        std::memcpy(place, &value, sizeof value);
    }
    void Set(std::initializer_list<std::pair<int, float>> places)
    {
        for (const auto& [offset, value] : places)
            Set(offset, value);
    }
    void AddCase(std::int32_t stage, float temperature)
    {
        auto load = std::make_unique<STAC_LOAD1>();
        load->StageCode = stage;
        load->TempT = temperature;
        elbow.StaticLoads.push_back(std::move(load));
    }
    void SetHistory(std::int32_t life, std::initializer_list<TOrvTHistoryPoint> points)
    {
        elbow.THistory.Init();
        elbow.THistory.SROK = life;
        for (const TOrvTHistoryPoint& point : points)
            elbow.THistory.AppendPoint(point);
    }
    // The places of the creep rule, worked by hand for each class.
    void SetCreepPlaces()
    {
        Set({{68, 1000}, {72, 2000}, {192, 3}, {196, 2}, {140, 250}, {148, 200}, {176, 190}, {184, 240},
             {364, 1.5f}, {368, 1.5f}, {380, 0.9f}, {172, 230}, {180, 220}});
    }

    TOrvElbow elbow;
};

TEST_F(TStrengthComputations, CasesAreFoundByPositionAndStage)
{
    for (const auto& [stage, t] : {std::pair{1, 10.0f}, {2, -16.0f}, {1, 30.0f}, {2, -200.0f}, {21, 25.0f}})
        AddCase(stage, t);

    EXPECT_EQ(elbow.GetStaticLoad(-1), nullptr);
    EXPECT_EQ(elbow.GetStaticLoad(5), nullptr);
    ASSERT_NE(elbow.GetStaticLoad(3), nullptr);
    EXPECT_FLOAT_EQ(elbow.GetStaticLoad(3)->TempT, -200.0f);

    const std::pair<int, int> earlier[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 0}, {5, 0}};
    for (const auto& [position, count] : earlier)
        EXPECT_EQ(elbow.CountEarlierSameStage(position), count) << position;

    EXPECT_EQ(elbow.FindStaticLoadByStage(2, 0), elbow.GetStaticLoad(1));
    EXPECT_EQ(elbow.FindStaticLoadByStage(2, 1), elbow.GetStaticLoad(3));
    EXPECT_EQ(elbow.FindStaticLoadByStage(21, 1), nullptr);
    EXPECT_EQ(elbow.FindStaticLoadByStage(1, 2), nullptr);
    EXPECT_EQ(elbow.FindStaticLoadByStage(1, -1), nullptr);
    EXPECT_EQ(elbow.FindStaticLoadByStage(7, 0), nullptr);
}

TEST_F(TStrengthComputations, PipelineItemsLieBelowTheStoredCount)
{
    elbow.ResultItems.resize(3);
    elbow.P608 = 2;
    EXPECT_TRUE(elbow.IsPipelineResultItem(elbow.ResultItems[0]));
    EXPECT_TRUE(elbow.IsPipelineResultItem(elbow.ResultItems[1]));
    EXPECT_FALSE(elbow.IsPipelineResultItem(elbow.ResultItems[2]));
    // An equal item that is not in the list counts as position -1.
    const TResultItem stranger = elbow.ResultItems[2];
    EXPECT_TRUE(elbow.IsPipelineResultItem(stranger));
    elbow.P608 = -1;
    EXPECT_FALSE(elbow.IsPipelineResultItem(stranger));
}

TEST_F(TStrengthComputations, StoredAllowablesWinOverTheMaterialData)
{
    SetCreepPlaces();
    Set({{104, 120}, {108, 150}});
    elbow.MatType = 1;
    for (int option : {-1, 0, 1, 2, 3})
        EXPECT_FLOAT_EQ(elbow.GetAllowableStress(option), 120.0f) << option;
    EXPECT_FLOAT_EQ(elbow.GetAllowableStress20(), 150.0f);
    // Only one of the two stored: the material data decide.
    Set({{104, 0.0f}, {144, 230}});
    EXPECT_NEAR(elbow.GetAllowableStress20(), 230 / 1.5f, 1e-4f);
}

TEST_F(TStrengthComputations, AllowablesByOptionAndClass)
{
    // Yield 300, tensile 330 and 270, long-term 240 and 350 over safety 1.5 and 2.
    Set({{148, 300}, {152, 330}, {176, 270}, {172, 240}, {84, 340}, {188, 350}, {364, 1.5f}, {368, 1.5f},
         {372, 2}, {376, 2}, {140, 280}, {144, 285}, {180, 255}, {184, 300}});
    struct TCase {
        std::int32_t c, option;
        float expected;
    };
    const TCase cases[] = {
        {1, 1, 180}, {0, 1, 180}, {2, 1, 160}, {4, 1, 160}, {5, 1, 200},
        {1, 2, 170}, {2, 2, 160}, {5, 2, 200},
    };
    for (const TCase& each : cases) {
        elbow.MatType = each.c;
        EXPECT_NEAR(elbow.GetAllowableStress(each.option), each.expected, 1e-3) << each.c << " " << each.option;
    }
    const std::pair<std::int32_t, float> cold[] = {{0, 280 / 1.5f}, {1, 280 / 1.5f}, {2, 170}, {3, 170}, {5, 280 / 1.5f}};
    for (const auto& [c, expected] : cold) {
        elbow.MatType = c;
        EXPECT_NEAR(elbow.GetAllowableStress20(), expected, 1e-3) << c;
    }
    elbow.MatType = 6;
    Set(108, 42.0f);
    EXPECT_FLOAT_EQ(elbow.GetAllowableStress20(), 42.0f);
}

TEST_F(TStrengthComputations, CreepRuleWorkedByHand)
{
    SetCreepPlaces();
    // t = 3.0612, u = 4.8837, t' = 4.7832; F = 135.3, G = 20.07; the answer
    // is P380 times the least of G, I, and the three with t' and u.
    const std::pair<std::int32_t, float> cases[] = {{0, 15.69782f}, {1, 15.69782f}, {2, 15.69782f},
                                                    {3, 18.06656f}, {4, 18.06656f}, {5, 23.07398f}};
    for (const auto& [c, expected] : cases) {
        elbow.MatType = c;
        EXPECT_NEAR(elbow.GetAllowableStress(0), expected, 2e-4f * expected) << c;
        EXPECT_NEAR(elbow.GetAllowableStress(3), expected, 2e-4f * expected) << c;
    }
}

// log t = 10 - 5 log s (second set 12 - 6 log s) at one point under load
// 1 h of a 100,000 h life: the life is met where t = 100,000 h.
struct TPolymer : TStrengthComputations {
    TPolymer()
    {
        Set({{220, 10}, {244, -5}, {224, 12}, {248, -6}, {228, 0}, {232, 0}, {236, 0}, {240, 0},
             {252, 2}, {256, 1}, {260, 4}, {264, 8}});
        elbow.MatType = 6;
    }
};

TEST_F(TPolymer, StrengthMeetsTheServiceLife)
{
    struct TCase {
        std::int32_t c;
        TOrvTHistoryPoint point;
        double expected;
    };
    const TCase cases[] = {
        {6, {20.0f, 1, 0}, 10.0},                      // 10^((5 - 10) / -5)
        {6, {60.0f, 1, 1}, 10.0 / 4},                  // K3 = 4
        {6, {60.0f, 1, 9}, 10.0 / 8},                  // any other kind: K4
        {6, {10.0f, 1, 0}, 10.0 / 2},                  // below 20 C: K1 = 2
        {7, {20.0f, 1, 0}, std::pow(10.0, 7.0 / 6.0)}, // below the knee of 100: the second set
    };
    for (const TCase& each : cases) {
        elbow.MatType = each.c;
        SetHistory(100000, {each.point});
        EXPECT_NEAR(elbow.GetPolymerStrength(), each.expected, 1e-3 * each.expected) << each.c << " " << each.point.Code;
    }
    // The allowable takes the strength times the four factors.
    elbow.MatType = 6;
    SetHistory(100000, {{20.0f, 1, 0}});
    Set({{384, 0.5f}, {388, 1}, {392, 1}, {396, 0.8f}});
    EXPECT_NEAR(elbow.GetAllowableStress(1), 4.0f, 4e-3f);
}

TEST_F(TPolymer, TheAllowableAmplitudeIsTheTemperatureFactorCappedByTheAllowable)
{
    // Strength 10 at 20 C; no reference case, so the factor is 1.
    SetHistory(100000, {{20.0f, 1, 0}});
    TResultItem item;
    item.LoadIndex = -1;
    Set({{384, 0.5f}, {388, 1}, {392, 1}, {396, 0.8f}});
    EXPECT_NEAR(elbow.GetAllowableAmplitude(item, 202, 1, 1000.0f), 1.0f, 1e-6f);
    Set(384, 0.05f); // 0.05 x 0.8 x 10 = 0.4
    EXPECT_NEAR(elbow.GetAllowableAmplitude(item, 202, 1, 1000.0f), 0.4f, 4e-4f);
    EXPECT_FLOAT_EQ(elbow.GetAllowableAmplitude(item, 403, 1, 1000.0f), 1.0f);
}

TEST_F(TPolymer, NothingUnderLoadKeepsTheShortTimeStrength)
{
    // 10^((log(1/3600) - 10) / -5): the largest short-time strength.
    const double shortTime = std::pow(10.0, (std::log10(1.0 / 3600.0) - 10.0) / -5.0);
    SetHistory(100000, {{20.0f, 0, 0}, {30.0f, 0, 0}});
    EXPECT_NEAR(elbow.GetPolymerStrength(), shortTime, 1e-3 * shortTime);
    SetHistory(0, {{20.0f, 1, 0}});
    EXPECT_NEAR(elbow.GetPolymerStrength(), shortTime, 1e-3 * shortTime);
    SetHistory(100000, {});
    EXPECT_FLOAT_EQ(elbow.GetPolymerStrength(), 0.0f);
    // A factor of 0 leaves every time to failure at its bound: the search
    // never meets the life and ends at its cap, below the short-time value.
    Set(256, 0.0f);
    SetHistory(100000, {{20.0f, 1, 0}});
    const float capped = elbow.GetPolymerStrength();
    EXPECT_GT(capped, 0.0f);
    EXPECT_LE(capped, shortTime * (1 + 1e-6));
}

TEST_F(TStrengthComputations, CyclesOfAPointAreCountedIn64Bits)
{
    const std::pair<std::int32_t, std::int64_t> periods[] = {{1, 1}, {2, 12}, {3, 52}, {4, 365}, {0, 0}, {5, 0}};
    for (const auto& [code, perYear] : periods) {
        SetHistory(25, {{100.0f, 1000000, code}});
        EXPECT_EQ(elbow.GetPointCycles(0), 25 * perYear * 1000000) << code;
    }
    // 25 years of 235,341 daily cycles pass 2^31.
    SetHistory(25, {{100.0f, 235341, 4}});
    EXPECT_EQ(elbow.GetPointCycles(0), std::int64_t{2147486625});
}

TEST_F(TStrengthComputations, DamageAndEquivalentCyclesByNorm)
{
    // 10 years: 1000 yearly cycles at the full range, 12 x 500 at half of it.
    SetHistory(10, {{80.0f, 1000, 1}, {40.0f, 500, 2}});
    elbow.MatType = 1;
    // [N](150) = (13000 / 100)^2 = 16900, [N](75) = (13000 / 25)^2 = 270400.
    const double damage = 10000.0 / 16900.0 + 60000.0 / 270400.0;
    const double cycles = 10000.0 + 60000.0 * 16900.0 / 270400.0;
    for (std::int32_t norm : {402, 403, 3, 4}) {
        EXPECT_NEAR(elbow.GetFatigueDamage(norm, 150.0f), damage, 1e-5 * damage) << norm;
        EXPECT_NEAR(elbow.GetEquivalentCycles(norm, 150.0f), cycles, 1e-5 * cycles) << norm;
    }
    EXPECT_NEAR(elbow.GetFatigueDamage(404, 150.0f), damage, 1e-5 * damage);
    EXPECT_FLOAT_EQ(elbow.GetEquivalentCycles(404, 150.0f), 0.0f);
    for (std::int32_t norm : {0, 202, 302, 7}) {
        EXPECT_FLOAT_EQ(elbow.GetFatigueDamage(norm, 150.0f), 0.0f) << norm;
        EXPECT_FLOAT_EQ(elbow.GetEquivalentCycles(norm, 150.0f), 0.0f) << norm;
    }
    // Carbon steel: (9360 / 135.5)^2 below (5920 / 71)^2 at 200; at 64.5 and
    // less every point is allowed 10^6 cycles.
    elbow.MatType = 0;
    EXPECT_NEAR(elbow.GetFatigueDamage(4, 200.0f), 10000.0 / 4771.6997 + 60000.0 / 69517.635, 1e-4);
    EXPECT_NEAR(elbow.GetFatigueDamage(4, 64.5f), 70000.0 / 1e6, 1e-9);
    EXPECT_NEAR(elbow.GetEquivalentCycles(4, 64.5f), 70000.0, 1e-2);
    SetHistory(10, {});
    EXPECT_FLOAT_EQ(elbow.GetFatigueDamage(4, 200.0f), 0.0f);
}

TEST_F(TStrengthComputations, EquivalentCyclesOfTheStateStandard)
{
    SetHistory(10, {{50.0f, 300, 1}});
    EXPECT_FLOAT_EQ(elbow.GetEquivalentCycles302(258.0f), 3000.0f);
    // At 258 the first point has (18720 / 129)^2; twice the range has
    // min((18720 / 387)^2, (11840 / 258)^2).
    SetHistory(10, {{50.0f, 300, 1}, {100.0f, 20, 1}});
    const double expected = 3000.0 + 200.0 * 21058.734 / 2106.0273;
    EXPECT_NEAR(elbow.GetEquivalentCycles302(258.0f), expected, 1e-5 * expected);
    // Below 129 every point has 10^6.
    EXPECT_NEAR(elbow.GetEquivalentCycles302(60.0f), 3200.0, 1e-3);
    SetHistory(10, {});
    EXPECT_FLOAT_EQ(elbow.GetEquivalentCycles302(258.0f), 0.0f);
}

TEST_F(TStrengthComputations, TemperatureFactorOfTheReferenceCase)
{
    for (const auto& [stage, t] :
         {std::pair{1, 10.0f}, {2, -16.0f}, {1, 30.0f}, {2, -200.0f}, {21, 25.0f}, {2, 40.0f}})
        AddCase(stage, t);
    Set({{148, 300}, {152, 330}, {176, 270}, {364, 1.5f}, {368, 1.5f}, {140, 280}, {144, 285}, {184, 300},
         {84, 340}, {188, 350}, {372, 2}, {376, 2}});
    elbow.MatType = 1;
    TResultItem item;
    struct TCase {
        std::int32_t load, option;
        float expected;
    };
    const TCase cases[] = {
        {0, 0, 3636.0f / 3600.0f}, // the first stage-2 case, -16 C
        {2, 0, 1.06f},             // the second stage-1 case takes the second stage-2 case, -200 C
        {4, 0, 3636.0f / 3600.0f}, // the first stage-21 case takes the first stage-2 case
        {0, 2, 170.0f / (280.0f / 1.5f)}, // stage 21 at 25 C: the allowables' ratio
        {2, 2, 1.0f},              // no second stage-21 case
        {0, 1, 1.0f},              // -16 C is not above 20
        {-1, 0, 3636.0f / 3600.0f}, // no case of its own: the first of stage 2
        {5, 0, 1.0f},              // the third stage-2 case, 40 C: warm enough
        {5, 1, 180.0f / (280.0f / 1.5f)}, // above 20 C: the option-1 allowable over the cold one
    };
    for (const TCase& each : cases) {
        item.LoadIndex = each.load;
        EXPECT_NEAR(elbow.GetTemperatureFactor(item, each.option), each.expected, 1e-5f) << each.load << " "
                                                                                         << each.option;
    }
}

TEST_F(TStrengthComputations, EquivalentCyclesOfTheLatestStandard)
{
    TResultItem item;
    item.LoadIndex = -1; // no reference case: the factor is 1
    // 160 at the first point; 120 and 40 at the others.
    SetHistory(1, {{80.0f, 100, 1}, {60.0f, 200, 1}, {20.0f, 400, 1}});
    const double w = std::pow((std::pow(1.5, 1.6) - 1) / (std::pow(2.0, 1.6) - 1), 1.875);
    for (std::int32_t c : {0, 1}) {
        elbow.MatType = c;
        EXPECT_NEAR(elbow.GetEquivalentCycles202(item, 0, 160.0f), 100 + 200 * w, 1e-3) << c;
    }
    // Above 110 only.
    elbow.MatType = 2;
    const double w2 = std::pow((std::pow(120.0 / 110, 1.6) - 1) / (std::pow(160.0 / 110, 1.6) - 1), 1.875);
    EXPECT_NEAR(elbow.GetEquivalentCycles202(item, 0, 160.0f), 100 + 200 * w2, 1e-3);
    // The endurance limit 100 / 2 = 50: ((120 - 50) / (160 - 50))^2.
    Set({{284, 100}, {320, 2}});
    for (std::int32_t c : {3, 4, 5}) {
        elbow.MatType = c;
        EXPECT_NEAR(elbow.GetEquivalentCycles202(item, 0, 160.0f), 100 + 200 * std::pow(70.0 / 110, 2), 1e-3) << c;
    }
    elbow.MatType = 6;
    EXPECT_FLOAT_EQ(elbow.GetEquivalentCycles202(item, 0, 160.0f), 0.0f);
    elbow.MatType = 1;
    SetHistory(1, {{80.0f, 100, 2}});
    EXPECT_FLOAT_EQ(elbow.GetEquivalentCycles202(item, 0, 160.0f), 1200.0f);
}

TEST_F(TStrengthComputations, AllowableAmplitudeByClass)
{
    Set({{104, 200}, {108, 250}, {284, 100}, {320, 2}, {280, 3}, {288, 40}, {324, 10}});
    TResultItem item;
    item.LoadIndex = -1;
    elbow.MatType = 3;
    EXPECT_FLOAT_EQ(elbow.GetAllowableAmplitude(item, 402, 0, 1000.0f), 1.0f);
    // 50 + 120 / sqrt(1000 * 10) = 51.2, below 1.25 (200 + 250).
    EXPECT_NEAR(elbow.GetAllowableAmplitude(item, 202, 0, 1000.0f), 51.2f, 1e-4f);
    EXPECT_NEAR(elbow.GetAllowableAmplitude(item, 202, 0, 1e-4f), 562.5f, 1e-3f);
    // Steels: 1.5 (200 + 250) below 0.625 x 80000.
    elbow.MatType = 1;
    EXPECT_NEAR(elbow.GetAllowableAmplitude(item, 202, 0, 1000.0f), 675.0f, 1e-3f);
    Set({{104, 50000}, {108, 50000}});
    EXPECT_NEAR(elbow.GetAllowableAmplitude(item, 202, 0, 1000.0f), 50000.0f, 1e-1f);
    elbow.MatType = 2;
    EXPECT_NEAR(elbow.GetAllowableAmplitude(item, 202, 0, 1000.0f), 68750.0f, 1e-1f);
}

TEST_F(TStrengthComputations, CyclicUtilizationAddsTheStaticShareAboveHalf)
{
    Set({{268, 1000}, {116, 100}});
    // l = 80 (1000^-0.533 x 1200 + 1)^0.625 = 687.135 for carbon steel.
    const double t = std::pow(100.0 / 687.13498, 3.0);
    elbow.MatType = 0;
    EXPECT_NEAR(elbow.GetCyclicUtilization(60.0f, 100.0f), t, 1e-6);
    EXPECT_NEAR(elbow.GetCyclicUtilization(120.0f, 100.0f), 1.0 + t, 1e-5);
    elbow.MatType = 2;
    const double l = 110 * std::pow(std::pow(1000.0, -0.533) * 1000 + 1, 0.625);
    EXPECT_NEAR(elbow.GetCyclicUtilization(0.0f, 100.0f), std::pow(100.0 / l, 3.0), 1e-6);
}

} // namespace
