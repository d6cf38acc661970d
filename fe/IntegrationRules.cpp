/*
 * Turns integration codes into point counts, coordinates and weights by combining small Gauss and
 * triangle tables. The digits of a code select the tables, and for products and wedges the count
 * and point functions share the same lookups, so arrays sized by one fit what the other writes. A
 * code that names no rule gives 0 before anything is written. ResultPointCount sits on top: it
 * chooses by element type and falls back to an in-plane formula for shells and products whose IN1
 * stays below 100 in magnitude.
 */
#include "IntegrationRules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "FEElementFactory.h"

namespace {
// The short codes of the product rule.
constexpr std::int32_t kProductShortCodes[5] = {111, 222, 332, 332, 332};
// The smallest magnitude with a hundreds digit; anything below lacks the first of the three Gauss
// orders.
constexpr std::int32_t kProductCode = 100;

// One-dimensional Gauss-Legendre rules of orders 1-4 on [-1, 1].
struct CGaussRule {
    int count;
    float points[4];
    float weights[4];
};
// Row order - 1 holds the rule with that many points. Points run from the positive end to the
// negative one, and the weights of a row add up to 2, the length of the interval.
constexpr CGaussRule kGauss[4] = {
    {1, {0.0f}, {2.0f}},
    {2, {0.577350318f, -0.577350318f}, {1.0f, 1.0f}},
    {3, {0.774596691f, 0.0f, -0.774596691f}, {0.555555582f, 0.888888896f, 0.555555582f}},
    {4, {0.861136317f, 0.33998099f, -0.33998099f, -0.861136317f},
     {0.347854793f, 0.652145207f, 0.652145207f, 0.347854793f}},
};

const CGaussRule* GaussRule(std::int32_t order)
{
    return order >= 1 && order <= 4 ? &kGauss[order - 1] : nullptr;
}

// Triangle rules in (r, s); the weights sum to 1/2.
struct CTriangleRule {
    int count;
    float r[7];
    float s[7];
    float weights[7];
};
constexpr float kThird = 1.0f / 3.0f;
constexpr float kSixth = 1.0f / 6.0f;
// The weights already include the triangle's area, for example 0.225 + 3 x 0.0666667 + 3 x 0.025 =
// 0.5 in the third row.
constexpr CTriangleRule kTriangles[4] = {
    {1, {kThird}, {kThird}, {0.5f}},
    {3, {0.5f, 0.0f, 0.5f}, {0.5f, 0.5f, 0.0f}, {kSixth, kSixth, kSixth}},
    {7, {kThird, 0.5f, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f}, {kThird, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 0.0f},
     {0.225f, 0.0666667f, 0.0666667f, 0.0666667f, 0.025f, 0.025f, 0.025f}},
    {7, {kThird, 0.0597159006f, 0.470142096f, 0.470142096f, 0.797426999f, 0.101286501f, 0.101286501f},
     {kThird, 0.470142096f, 0.0597159006f, 0.470142096f, 0.101286501f, 0.797426999f, 0.101286501f},
     {0.1125f, 0.0661970973f, 0.0661970973f, 0.0661970973f, 0.0629696026f, 0.0629696026f, 0.0629696026f}},
};

const CTriangleRule* TriangleRule(std::int32_t code)
{
    // From 50 up the last rule applies whatever the digits, so 52 and 112 agree. Below that the
    // tens digit chooses: 32 gives the third row, and 0 to 9 give none.
    if (code >= 50)
        return &kTriangles[3];
    const std::int32_t tens = (code / 10) % 10;
    return tens >= 1 && tens <= 4 ? &kTriangles[tens - 1] : nullptr;
}

// The three Gauss rules of a product code, or false when it names none.
bool ProductRules(std::int32_t code, const CGaussRule* rules[3])
{
    // Expanding first lets 2 act as 222; a full code passes through unchanged, so a caller may
    // have expanded it already. INT32_MIN must be kept out by the caller, since its absolute value
    // does not fit the type.
    code = std::abs(ExpandProductCode(code));
    if (code < kProductCode)
        return false;
    rules[0] = GaussRule((code / 100) % 10);
    rules[1] = GaussRule((code / 10) % 10);
    rules[2] = GaussRule(code % 10);
    return rules[0] != nullptr && rules[1] != nullptr && rules[2] != nullptr;
}

// In-plane points of the triangle and quadrilateral formula.
int PlanePoints(int sides, std::int32_t in1)
{
    if (sides == 3) {
        if (in1 < 2)
            return 1;
        if (in1 == 2)
            return 3;
        return in1 <= 4 ? 7 : 4;
    }
    // The division drops the remainder: IN1 3 gives 2 x 2 = 4 points and IN1 5 gives 3 x 3 = 9.
    const std::int32_t half = (in1 + 1) / 2;
    return half * half;
}
} // namespace

std::int32_t ExpandProductCode(std::int32_t code)
{
    if (code >= 1 && code <= 5)
        return kProductShortCodes[code - 1];
    // The mirrored range keeps its sign: -3 reads index 2 and becomes -332.
    if (code >= -5 && code <= -1)
        return -kProductShortCodes[-code - 1];
    return code;
}

std::int32_t WedgeCode(std::int32_t in1)
{
    // Full codes keep their sign here because GetWedgeRuleCount drops it. Only a single digit is
    // rebuilt: 3 and -3 both become 32, which is 7 triangle points times 2 layers, or 14.
    if (in1 <= -10 || in1 >= 10)
        return in1;
    const std::int32_t order = std::abs(in1);
    if (order < 1)
        return 0;
    return 10 * std::min<std::int32_t>(order, 5) + 2;
}

int GetProductRuleCount(std::int32_t code)
{
    const CGaussRule* rules[3];
    // INT32_MIN is tested first because ProductRules takes the absolute value.
    if (code == INT32_MIN || !ProductRules(code, rules))
        return 0;
    return rules[0]->count * rules[1]->count * rules[2]->count;
}

int GetProductRulePoints(std::int32_t code, float* xi, float* eta, float* zeta, float* weight)
{
    const CGaussRule* r[3];
    if (code == INT32_MIN || !ProductRules(code, r))
        return 0;
    int n = 0;
    // Zeta varies fastest and xi slowest, so for code 222 point n is 4i + 2j + k. Anything stored
    // by point number depends on this nesting.
    for (int i = 0; i < r[0]->count; ++i)
        for (int j = 0; j < r[1]->count; ++j)
            for (int k = 0; k < r[2]->count; ++k, ++n) {
                xi[n] = r[0]->points[i];
                eta[n] = r[1]->points[j];
                zeta[n] = r[2]->points[k];
                weight[n] = r[0]->weights[i] * r[1]->weights[j] * r[2]->weights[k];
            }
    return n;
}

int GetWedgeRuleCount(std::int32_t code)
{
    if (code == INT32_MIN)
        return 0;
    // The sign has to go before the digits are read, as % on a negative code would give a negative
    // Gauss order.
    code = std::abs(code);
    const CTriangleRule* triangle = TriangleRule(code);
    const CGaussRule* gauss = GaussRule(code % 10);
    return triangle != nullptr && gauss != nullptr ? triangle->count * gauss->count : 0;
}

int GetWedgeRulePoints(std::int32_t code, float* xi, float* eta, float* zeta, float* weight)
{
    // A nonzero count proves that both lookups succeed and that the code is not INT32_MIN, so the
    // pointers below can be dereferenced unchecked.
    if (GetWedgeRuleCount(code) == 0)
        return 0;
    code = std::abs(code);
    const CTriangleRule& triangle = *TriangleRule(code);
    const CGaussRule& gauss = *GaussRule(code % 10);
    int n = 0;
    for (int i = 0; i < triangle.count; ++i)
        for (int k = 0; k < gauss.count; ++k, ++n) {
            xi[n] = triangle.r[i];
            eta[n] = triangle.s[i];
            zeta[n] = gauss.points[k];
            weight[n] = triangle.weights[i] * gauss.weights[k];
        }
    return n;
}

int GetTetraRulePoints(float* xi, float* eta, float* zeta, float* weight)
{
    // One central point with a negative weight and four around it; the weights add up to 1 (-0.8 +
    // 4 x 0.45).
    static constexpr float kPoints[5][4] = {
        {0.25f, 0.25f, 0.25f, -0.8f},       {0.5f, kSixth, kSixth, 0.45f}, {kSixth, 0.5f, kSixth, 0.45f},
        {kSixth, kSixth, 0.5f, 0.45f},      {kSixth, kSixth, kSixth, 0.45f},
    };
    for (int n = 0; n < 5; ++n) {
        xi[n] = kPoints[n][0];
        eta[n] = kPoints[n][1];
        zeta[n] = kPoints[n][2];
        weight[n] = kPoints[n][3];
    }
    return 5;
}

int GetTetraRuleCount()
{
    return 5;
}

int GetShellTriangleRuleCount(std::int32_t in1)
{
    // Twice the in-plane counts 1, 3, 7. These must match the points that the shells obtain
    // through their wedge code.
    static constexpr int kCounts[5] = {2, 6, 14, 14, 14};
    return in1 < 1 ? 0 : kCounts[in1 < 5 ? in1 - 1 : 4];
}

int GetShellQuadRuleCount(std::int32_t in1)
{
    // Twice the square of the in-plane order, which rises at IN1 2, 4 and 6; larger values stay at
    // 2 x 16 = 32.
    static constexpr int kCounts[7] = {2, 8, 8, 18, 18, 32, 32};
    return in1 < 1 ? 0 : kCounts[in1 < 7 ? in1 - 1 : 6];
}

std::int32_t ResultPointCount(std::int32_t code, std::int32_t in1, std::int32_t nSIG, std::int32_t stored)
{
    const TIntegrationRule rule = IntegrationRuleOfCode(code);
    switch (rule) {
    case TIntegrationRule::None:
        return stored;
    case TIntegrationRule::Surface:
        return 0;
    case TIntegrationRule::Tetra:
        return GetTetraRuleCount();
    case TIntegrationRule::Beam:
        return 2;
    case TIntegrationRule::Wedge:
        // No triangle rule has the formula's four points, nor its nSIG extra
        // ones: a count the rule lacks would be written at other places than
        // the element's own points.
        return GetWedgeRuleCount(WedgeCode(in1));
    case TIntegrationRule::Product:
        // A short order is the rule its element expands it to when first
        // asked: counted so from the start, the records made before and
        // after that agree with the solver's and the show's.
        in1 = ExpandProductCode(in1);
        break;
    default:
        break;
    }
    // Widened to 64 bits so that the magnitude of INT32_MIN can be formed.
    const std::int64_t magnitude = std::abs(static_cast<std::int64_t>(in1));
    if (magnitude >= kProductCode) {
        const std::int32_t a = static_cast<std::int32_t>(magnitude);
        switch (rule) {
        case TIntegrationRule::Product:
            return GetProductRuleCount(a);
        case TIntegrationRule::ShellTriangle:
            return GetShellTriangleRuleCount(a);
        default:
            return GetShellQuadRuleCount(a);
        }
    }
    // The tens digit of the element code gives the sides: 3 is a triangle, and any other digit
    // counts as a quadrilateral. With four sides, IN1 3 and nSIG 0 the result is 2 x (0 + 4) = 8.
    const int sides = ((code % 100) / 10) == 3 ? 3 : 4;
    const std::int64_t count = 2 * (static_cast<std::int64_t>(nSIG) + PlanePoints(sides, in1));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, INT32_MIN, INT32_MAX));
}
