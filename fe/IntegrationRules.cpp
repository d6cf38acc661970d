#include "IntegrationRules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "FEElementFactory.h"

namespace {
// The short codes of the product rule.
constexpr std::int32_t kProductShortCodes[5] = {111, 222, 332, 332, 332};
constexpr std::int32_t kProductCode = 100;

int TrianglePoints(std::int32_t code)
{
    if (code >= 50)
        return 7;
    switch ((code / 10) % 10) {
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
    case 4:
        return 7;
    default:
        return 0;
    }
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
    const std::int32_t half = (in1 + 1) / 2;
    return half * half;
}
} // namespace

int GetProductRuleCount(std::int32_t code)
{
    code = std::abs(code);
    if (code >= 1 && code <= 5)
        code = kProductShortCodes[code - 1];
    if (code < kProductCode)
        return 0;
    return ((code / 100) % 10) * ((code / 10) % 10) * (code % 10);
}

int GetWedgeRuleCount(std::int32_t code)
{
    code = std::abs(code);
    return TrianglePoints(code) * (code % 10);
}

int GetTetraRuleCount()
{
    return 5;
}

int GetShellTriangleRuleCount(std::int32_t in1)
{
    static constexpr int kCounts[5] = {2, 6, 14, 14, 14};
    return in1 < 1 ? 0 : kCounts[in1 < 5 ? in1 - 1 : 4];
}

int GetShellQuadRuleCount(std::int32_t in1)
{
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
    default:
        break;
    }
    const std::int64_t magnitude = std::abs(static_cast<std::int64_t>(in1));
    if (magnitude >= kProductCode) {
        const std::int32_t a = static_cast<std::int32_t>(magnitude);
        switch (rule) {
        case TIntegrationRule::Product:
            return GetProductRuleCount(a);
        case TIntegrationRule::Wedge:
            return GetWedgeRuleCount(a);
        case TIntegrationRule::ShellTriangle:
            return GetShellTriangleRuleCount(a);
        default:
            return GetShellQuadRuleCount(a);
        }
    }
    const int sides = ((code % 100) / 10) == 3 ? 3 : 4;
    const std::int64_t count = 2 * (static_cast<std::int64_t>(nSIG) + PlanePoints(sides, in1));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, INT32_MIN, INT32_MAX));
}
