// Points, lengths and the parameter by length of the rational quarter arc.
#include "RationalArc.h"

#include <cmath>

namespace {
constexpr float Root2 = 1.4142135f;
constexpr int ChordsPerUnit = 100;
constexpr float Precision = 0.00001f;
constexpr int MaxEvaluations = 10000;

float Distance(const CVector3D& a, const CVector3D& b) { return (a - b).Length(); }
} // namespace

// Dividing by g makes the three shares sum to 1. At t = 0.5 they are 0.293, 0.414 and 0.293, so
// the corner (1,1) between (1,0) and (0,1) gives (0.707, 0.707).
CVector3D EvalArcPoint(const CVector3D& p0, const CVector3D& p1, const CVector3D& p2, float t)
{
    const float s = 1.0f - t;
    const auto ss = static_cast<float>(static_cast<double>(s) * s);
    const auto tt = static_cast<float>(static_cast<double>(t) * t);
    const float g = s * Root2 * t + ss + tt;
    return p0 * (ss / g) + p1 * (t * Root2 * s / g) + p2 * (tt / g);
}

float ArcLength(const CVector3D& p0, const CVector3D& p1, const CVector3D& p2, float t, int steps)
{
    if (steps <= 0)
        return 0.0f;
    // The chord count is rounded up past t and the step then refitted, so the last chord ends at t
    // itself: t = 0.255 with 100 steps gives 26 chords of about 0.0098.
    const int n = static_cast<int>(t / (1.0f / static_cast<float>(steps))) + 1;
    if (n <= 0)
        return 0.0f;
    const float dt = t / static_cast<float>(n);
    CVector3D previous = p0;
    float length = 0.0f;
    for (int k = 1; k <= n; ++k) {
        const CVector3D point = EvalArcPoint(p0, p1, p2, static_cast<float>(k) * dt);
        length += Distance(point, previous);
        previous = point;
    }
    return length;
}

float ArcParamAtLength(const CVector3D& p0, const CVector3D& p1, const CVector3D& p2, float length)
{
    // Neither end is found by bisection: it would wander to t = 1 through
    // every evaluation.
    if (length <= 0.0f)
        return 0.0f;
    // The end test uses the same chord count as the search, so both measure the same polygon.
    if (length >= ArcLength(p0, p1, p2, 1.0f, ChordsPerUnit))
        return 1.0f;
    float lo = 0.0f;
    float hi = 1.0f;
    float mid = 0.5f;
    // The wanted point stays between lo and hi. Above a length of 128 neighbouring floats lie
    // further apart than Precision, so only an exact match stops early and the cap ends the
    // search.
    for (int count = 1; count <= MaxEvaluations; ++count) {
        mid = (lo + hi) * 0.5f;
        const float f = ArcLength(p0, p1, p2, mid, ChordsPerUnit) - length;
        if (std::fabs(f) <= Precision)
            break;
        if (f > 0.0f)
            hi = mid;
        else
            lo = mid;
    }
    return mid;
}
