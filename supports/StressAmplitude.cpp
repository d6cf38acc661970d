/*
 * Finds allowable stress amplitudes in two independent ways. AllowableAmplitudeByTable picks one
 * of four fixed curves by material class and segment shape and hands it to InterpolateLogTable,
 * while TMaterial::AllowableAmplitude evaluates formulas on the material's own values and keeps
 * the smallest result. In both, 0 stands for no value and is not a real amplitude.
 */
#include "StressAmplitude.h"

#include <algorithm>
#include <cmath>

#include "Material.h"

namespace {
const TLogTablePoint PipeCarbonCurve[8] = {{75, 1000},   {100, 900},   {160, 800},    {500, 500},
                                           {1000, 380},  {7000, 220},  {20000, 150},  {100000, 100}};
const TLogTablePoint PipeAusteniticCurve[8] = {{100, 1000},  {150, 900},    {210, 800},     {750, 500},
                                               {1000, 450},  {16000, 200},  {100000, 130},  {350000, 100}};
const TLogTablePoint ElbowCarbonCurve[8] = {{250, 1000},  {310, 900},    {500, 800},     {1000, 590},
                                            {1800, 500},  {10000, 280},  {100000, 150},  {750000, 100}};
const TLogTablePoint ElbowAusteniticCurve[8] = {{350, 1000},  {500, 900},    {750, 800},      {1000, 690},
                                                {3000, 500},  {10000, 360},  {100000, 220},   {1000000, 150}};
} // namespace

int InterpolateLogTable(const TLogTablePoint* points, int count, double x)
{
    // The negated comparisons also turn away a NaN x. Past them x lies within the table, so the
    // search below ends at a valid point.
    if (points == nullptr || count < 1 || !(x >= points[0].X) || !(x <= points[count - 1].X))
        return 0;
    int b = 0;
    while (b < count && points[b].X < x)
        ++b;
    // b is 0 only when x equals the first point, which has no lower neighbour to interpolate from.
    if (points[b].X == x || b == 0)
        return static_cast<int>(points[b].Y);
    const TLogTablePoint& upper = points[b];
    const TLogTablePoint& lower = points[b - 1];
    // On PipeCarbonCurve x = 750 lies between (500, 500) and (1000, 380): 380 + 0.1249 * 120 /
    // 0.3010 = 429.8, returned as 429.
    const double y = upper.Y - (std::log10(upper.X) - std::log10(x)) * (upper.Y - lower.Y) /
                                   (std::log10(upper.X) - std::log10(lower.X));
    return static_cast<int>(y);
}

double AllowableAmplitudeByTable(int materialClass, int cycles, bool elbow)
{
    const TLogTablePoint* curve = materialClass == 0 ? (elbow ? ElbowCarbonCurve : PipeCarbonCurve)
                                                     : (elbow ? ElbowAusteniticCurve : PipeAusteniticCurve);
    // The 8 must match the length of all four arrays.
    return InterpolateLogTable(curve, 8, cycles);
}

float TMaterial::AllowableAmplitude(int cycles, float r, float z, float nSigma, float nCycles, float kSigma) const
{
    const float rm = Rmt;
    const float rp = Rpt;
    const float e = Er;
    if (rm == 0.0f || rm > 1200.0f)
        return 0.0f;
    // No curve exists without a cycle, nor for a stress ratio of 1 (q has no value).
    if (cycles <= 0 || r == 1.0f)
        return 0.0f;
    float k = 0.4f;
    float m = 0.5f;
    // The two branches meet at 700, where both give 0.4 and 0.5; at 1000 k is 0.34 and m is 0.56.
    if (rm > 700.0f) {
        k = static_cast<float>(0.54 - 0.0002 * rm);
        m = static_cast<float>(0.36 + 0.0002 * rm);
    }
    const float me = static_cast<float>(0.132 * std::log10((1 + 0.014 * z) * rm / (k * rm)));
    const float rc = static_cast<float>(rm * (1 + 0.014 * z));
    const float et = static_cast<float>(1.15 * std::log10(100.0f / (100.0f - std::min(z, 50.0f))));
    // A symmetric cycle, r = -1, gives q = 0; r = 0 gives 1.
    const float q = (1 + r) / (1 - r);
    const float n = static_cast<float>(cycles);
    // s1 puts the margin on stress through nSigma, s2 on the cycle number through nCycles; the
    // smaller one governs.
    const float s1 = static_cast<float>(e * et / (nSigma * std::pow(4 * n, m)) +
                                        rc / (nSigma * (std::pow(4 * n, me) + q)));
    const float s2 = static_cast<float>(e * et / std::pow(4 * nCycles * n, m) +
                                        rc / (std::pow(4 * nCycles * n, me) + q));
    float result = std::min(s1, s2);
    const float p = rp / rm;
    // The bound also keeps 1 - p away from zero in s3. With p = 0.5 and r = -1 the exponent mc is
    // 0.5 * 2 * 0.25 = 0.25.
    if (!(p > 0.7)) {
        const float zc = z * (1 - p) / static_cast<float>(1 + 0.014 * z - p);
        const float ec = static_cast<float>(1.15 * std::log10(100.0f / (100.0f - zc)));
        const float mc = static_cast<float>(0.5 * (1 - r) * (1.2 * p - 0.35));
        const float s3 = static_cast<float>(0.5 * 0.16 * (1 + 1 / (1 - p)) * e * ec * (1 - r) * kSigma * kSigma /
                                                std::pow(nCycles * n, mc) +
                                            rc / (std::pow(4 * nCycles * n, me) + q));
        result = std::min(result, s3);
    }
    return std::isfinite(result) ? result : 0.0f;
}
