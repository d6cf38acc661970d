// The reducer's axial grading.
#include "ReducerZones.h"

#include <algorithm>
#include <cmath>

#include "NumberFields.h"
#include "OrvReducer.h"

namespace {
// The row count of a graded run from the finest row e over the length B; a
// ratio of 1 takes the rule's limit, B / e, at least 1.
int GradedCount(double e, double g, double B)
{
    if (g == 1.0)
        return std::max(1, static_cast<int>(B / e));
    const double x = std::log((e + (g - 1.0) * B) / (g * e)) / std::log(g) + 1.0;
    if (!std::isfinite(x) || x < 1.0)
        return 0;
    return static_cast<int>(std::min(x, 1.0e6));
}

// n rows from e growing by the ratio that sums them to S; false when no
// ratio is found.
bool GradedSteps(int n, double e, double S, bool largestFirst, std::vector<double>& steps)
{
    steps.clear();
    if (n < 1)
        return true;
    const float ratio = SolveGeometricRatio(n, static_cast<float>(e), static_cast<float>(S));
    if (!(ratio > 0.0f))
        return false;
    double step = e;
    for (int k = 0; k < n; ++k) {
        steps.push_back(step);
        step *= ratio;
    }
    if (largestFirst)
        std::reverse(steps.begin(), steps.end());
    return true;
}
} // namespace

TReducerZones GradeReducer(const TOrvReducer& r, double g, double f)
{
    TReducerZones zones;
    const double R1 = 0.5 * r.OuterDiameter1, s1 = r.WallThickness1;
    const double R2 = 0.5 * r.OuterDiameter2, s2 = r.WallThickness2;
    const double L = r.ReducerLength;
    if (!(g > 0.0) || !(f > 0.0) || !(s1 > 0.0) || !(s2 > 0.0) || !(R1 > s1) || !(R2 > s2) || !(L > 0.0) ||
        !std::isfinite(g) || !std::isfinite(f)) {
        zones.failed = true;
        return zones;
    }
    const double alpha = std::atan((R1 - R2) / L);
    const double t = std::tan(alpha / 2.0);
    const double e = f * std::sqrt(R1 * s1);
    const double e1 = std::cos(alpha) * (s1 * t + f * std::sqrt(R1 * s1));
    const double e2 = std::cos(alpha) * (s2 * t + f * std::sqrt(R2 * s2));
    const double e3 = f * std::sqrt(R2 * s2);
    std::vector<double> half1, half2;
    const bool ok = GradedSteps(GradedCount(e, g, 4.0 * R1 - s1 * t), e, 4.0 * R1 - s1 * t, true, zones.zone1) &&
                    GradedSteps(GradedCount(e1, g, L / 2.0), e1, L / 2.0, false, half1) &&
                    GradedSteps(GradedCount(e2, g, L / 2.0), e2, L / 2.0, true, half2) &&
                    GradedSteps(GradedCount(e3, g, 4.0 * R2 - s2 * t), e3, 4.0 * R2, false, zones.zone3);
    zones.failed = !ok;
    zones.cone = half1;
    zones.cone.insert(zones.cone.end(), half2.begin(), half2.end());
    return zones;
}
