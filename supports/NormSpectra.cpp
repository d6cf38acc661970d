/*
 * Builds seismic response spectra from design-norm formulas and merges several spectra into one
 * envelope. Both builders get the ground acceleration from SeismicCoefficient, append points by
 * rising frequency with equal values in the three directions, and write their input values into
 * the spectrum's name. The envelope brings its inputs to Hz and g on a common set of abscissas,
 * takes the largest value per direction, and converts back to the units of the first input.
 */
#include "NormSpectra.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "NumberFields.h"
#include "TextTools.h"

namespace {
constexpr double TwoPi = 6.283185307179586;

// Periods in seconds, ascending. The builders walk them backwards so that the abscissas 1/T
// ascend, here from 0.1 Hz to about 33 Hz.
const float SnipPeriods[] = {0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f, 0.09f, 0.1f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f,
                             1.4f,  1.8f,  2.0f,  2.2f,  2.4f,  2.6f,  2.8f,  3.0f, 3.2f, 3.4f, 3.6f, 3.8f, 10.0f};
const float NpPeriods[] = {0.03f, 1.0f / 30.0f, 0.04f, 0.05f, 1.0f / 15.0f, 0.1f, 0.4f, 0.6f,
                           0.8f,  1.0f,         1.2f,  1.4f,  1.8f,         2.0f, 2.2f, 2.4f,
                           2.6f,  2.8f,         3.0f,  3.2f,  3.4f,         3.6f, 3.8f, 10.0f};

struct TNpRow {
    float Decrement, B, C, D;
};
// Rows must stay in ascending order of decrement, since InterpolateNpRow searches and clamps by
// it.
const TNpRow NpRows[] = {
    {0.03f, 1.0f, 5.86f, 1.45f}, {0.12f, 1.0f, 4.48f, 1.1f},  {0.25f, 1.0f, 3.52f, 0.87f},
    {0.31f, 1.0f, 3.2f, 0.79f},  {0.44f, 1.0f, 2.82f, 0.68f}, {0.63f, 1.0f, 2.35f, 0.58f},
    {1.26f, 1.0f, 1.75f, 0.43f},
};

// A category outside 1..3 gives an empty name, not a read past the array.
const char* CategoryName(int category)
{
    static const char* const names[] = {"I", "II", "III"};
    return category >= 1 && category <= 3 ? names[category - 1] : "";
}

void AppendEqual(TSeismAffect& action, float x, double value)
{
    const float v = static_cast<float>(value);
    action.AppendPoint(x, v, v, v);
}

// Linear between neighbouring rows and held at the end rows; the negated test also sends a NaN to
// the first row. Decrement 0.185 lies halfway between 0.12 and 0.25, giving C = 4.0 and D = 0.985.
TNpRow InterpolateNpRow(float decrement)
{
    const std::size_t last = std::size(NpRows) - 1;
    if (!(decrement > NpRows[0].Decrement))
        return NpRows[0];
    if (decrement >= NpRows[last].Decrement)
        return NpRows[last];
    std::size_t i = 1;
    // Ends inside the table because the last row's decrement is already known to be larger.
    while (NpRows[i].Decrement < decrement)
        ++i;
    const TNpRow& lo = NpRows[i - 1];
    const TNpRow& hi = NpRows[i];
    const float r = (decrement - lo.Decrement) / (hi.Decrement - lo.Decrement);
    return {decrement, lo.B + r * (hi.B - lo.B), lo.C + r * (hi.C - lo.C), lo.D + r * (hi.D - lo.D)};
}

// Multiplier that brings an action's abscissas to Hz: 6.283 rad/s becomes 1 Hz.
double HzFactor(const TSeismAffect& action) { return action.FrequencyUnit == SeismFrequencyRadPerS ? 1.0 / TwoPi : 1.0; }
double GFactor(const TSeismAffect& action) { return SeismAccelerationToMPerS2(action.AccelerationUnit) / 9.81; }
} // namespace

float SeismicCoefficient(float seismicity, int category)
{
    // Category 2 keeps the seismicity, 1 lowers it by one and 3 raises it by one. The fraction is
    // then dropped, and each step doubles the result: seismicity 8 gives 0.1, 0.2 and 0.4 for
    // categories 1, 2 and 3.
    const double k = std::trunc(double(category - 2) + double(seismicity)) - 7.0;
    return static_cast<float>(0.1 * std::pow(2.0, k));
}

// The code chooses only the wording of the name, not the curve. K2 of 0 means the coefficient is
// not used, which also changes the lower bound and the text. Points are appended, so the action
// should arrive without any.
void MakeSnipSpectrum(TSeismAffect& action, int code, float seismicity, int category, float K1, float K2,
                      float Kpsi, float Ka)
{
    const float A = SeismicCoefficient(seismicity, category);
    const double S = 9.81 * double(Ka) * double(K1) * double(A) * double(Kpsi);
    AppendEqual(action, 0.0f, double(K1) * 9.81 * double(A) * double(Kpsi) * 0.8);
    const float corner = category == 3 ? 0.8f : 0.4f;
    for (std::size_t i = std::size(SnipPeriods); i-- > 0;) {
        const float T = SnipPeriods[i];
        // Rises to 2.5 at 0.1 s, stays level up to the corner, then falls with the root of the
        // period. With the corner at 0.4, T = 3.6 gives 0.83, while T = 10 gives 0.5 and is lifted
        // to 0.8.
        double beta;
        if (T <= 0.1f)
            beta = 1.0 + 15.0 * double(T);
        else if (T < corner)
            beta = 2.5;
        else
            beta = 2.5 * std::sqrt(double(corner) / double(T));
        // S already contains Kpsi, so dividing by it here makes the lower bound of the product
        // independent of Kpsi. Kpsi must not be 0 when K2 is given.
        const double floor = K2 != 0.0f ? 0.8 / double(Kpsi) : 0.8;
        if (beta < floor)
            beta = floor;
        double value = beta * S;
        if (K2 != 0.0f)
            value *= double(K2);
        AppendEqual(action, 1.0f / T, value);
    }
    std::string first;
    if (code == 0)
        FormatToString(first, "СНиП II-7-81* (%s)", K2 == 0.0f ? "главы 2-4" : "глава 5");
    else
        FormatToString(first, "СП 14.13330.2011 (%s)", K2 == 0.0f ? "главы 5-7" : "глава 8");
    std::string text;
    FormatToString(text,
                   "%s\r\nСейсмичность площадки (баллы): %G\r\nКатегория грунта: %s\r\nКоэффициент K1: %G\r\n"
                   "Коэффициент Kpsi: %G",
                   first.c_str(), double(seismicity), CategoryName(category), double(K1), double(Kpsi));
    if (K2 != 0.0f)
        AppendFormat(text, "\r\nКоэффициент K2: %G", double(K2));
    if (code == 1)
        AppendFormat(text, "\r\nКоэффициент Ka: %G", double(Ka));
    action.SetName(text.c_str());
}

void MakeNpSpectrum(TSeismAffect& action, float seismicity, int category, float Ke, float decrement)
{
    const TNpRow row = InterpolateNpRow(decrement);
    const float A = SeismicCoefficient(seismicity, category);
    const double S = double(A) * 9.81 * double(Ke);
    const double B = row.B, C = row.C, D = row.D;
    AppendEqual(action, 0.0f, D * S);
    for (std::size_t i = std::size(NpPeriods); i-- > 0;) {
        const float T = NpPeriods[i];
        const double lg = std::log10(double(T));
        // Interpolated over the logarithm of the period. The constants are the negated logarithms
        // of 0.03 and 0.6, and the divisors the spans to 0.1 and to 10. The branches therefore
        // meet: k is B at 0.03 s, C from 0.1 to 0.6 s, and D at 10 s, which equals the factor of
        // the zero-frequency point.
        double k;
        if (T <= 0.1f)
            k = B + (C - B) * (lg + 1.5228787452803376) / 0.5228787452803376;
        else if (T < 0.6f)
            k = C;
        else
            k = C + (D - C) * (lg + 0.2218487496163564) / 1.2218487496163564;
        AppendEqual(action, 1.0f / T, k * S);
    }
    std::string text;
    FormatToString(text,
                   "НП 031-01\r\nСейсмичность площадки (баллы): %G\r\nКатегория грунта: %s\r\nКоэффициент Ke: "
                   "%G\r\nЛогарифмический декремент: %G",
                   double(seismicity), CategoryName(category), double(Ke), double(decrement));
    action.SetName(text.c_str());
}

// Returns a new spectrum owned by the caller, or null for an empty list, a null entry, a first
// action that is not a spectrum, or mixed kinds. Each action's points must be in ascending order
// of abscissa.
std::unique_ptr<TSeismAffect> MakeSpectrumEnvelope(const std::vector<const TSeismAffect*>& actions)
{
    if (actions.empty() || actions.front() == nullptr)
        return nullptr;
    const TSeismAffect& first = *actions.front();
    if (!first.IsSpectrum())
        return nullptr;
    for (const TSeismAffect* action : actions)
        if (action == nullptr || action->Kind != first.Kind)
            return nullptr;

    // The common abscissas in Hz.
    std::vector<float> X;
    for (const TSeismPoint& p : first.Points)
        X.push_back(static_cast<float>(p.X * HzFactor(first)));
    for (std::size_t a = 1; a < actions.size(); ++a) {
        for (const TSeismPoint& p : actions[a]->Points) {
            const float x = static_cast<float>(p.X * HzFactor(*actions[a]));
            // X.size() stands for "no larger abscissa found", so such a point goes to the end.
            // Nearly equal abscissas are merged into the one already present.
            std::size_t at = X.size();
            bool present = false;
            for (std::size_t j = 0; j < X.size(); ++j) {
                if (IsNearlyEqual(X[j], x)) {
                    present = true;
                    break;
                }
                if (at == X.size() && X[j] > x)
                    at = j;
            }
            if (!present)
                X.insert(X.begin() + static_cast<std::ptrdiff_t>(at), x);
        }
    }

    // Starting from the lowest float lets the first known value win even when it is negative.
    const float lowest = std::numeric_limits<float>::lowest();
    std::vector<TSeismPoint> R(X.size(), TSeismPoint{0.0f, lowest, lowest, lowest});
    for (std::size_t j = 0; j < X.size(); ++j)
        R[j].X = X[j];

    for (const TSeismAffect* action : actions) {
        if (action->Points.empty())
            continue;
        const double hz = HzFactor(*action);
        const double g = GFactor(*action);
        std::vector<TSeismPoint> values(X.size());
        std::vector<bool> known(X.size(), false);
        // The position only moves forward, matching each point to its merged abscissa in a single
        // pass over both ascending lists.
        std::size_t j = 0;
        for (const TSeismPoint& p : action->Points) {
            const float x = static_cast<float>(p.X * hz);
            while (j < X.size() && !IsNearlyEqual(X[j], x))
                ++j;
            if (j == X.size())
                break;
            // The action's own direction scales are applied here, so the envelope holds values
            // already scaled.
            values[j] = {X[j], static_cast<float>(action->ScaleX * p.Ax * g),
                         static_cast<float>(action->ScaleY * p.Ay * g), static_cast<float>(action->ScaleZ * p.Az * g)};
            known[j] = true;
            ++j;
        }
        // Past the last point the last values hold.
        std::size_t lastKnown = X.size();
        for (std::size_t k = 0; k < X.size(); ++k)
            if (known[k])
                lastKnown = k;
        if (lastKnown == X.size())
            continue;
        for (std::size_t k = lastKnown + 1; k < X.size(); ++k) {
            values[k] = values[lastKnown];
            values[k].X = X[k];
            known[k] = true;
        }
        // Gaps between known entries are interpolated; before the first there is nothing.
        std::size_t previous = X.size();
        for (std::size_t k = 0; k < X.size(); ++k) {
            if (!known[k])
                continue;
            if (previous != X.size() && k > previous + 1) {
                const double x0 = X[previous], x1 = X[k];
                for (std::size_t m = previous + 1; m < k; ++m) {
                    // Linear in frequency: with 1.0 at 2 Hz and 3.0 at 4 Hz, 3 Hz gets r = 0.5 and
                    // the value 2.0.
                    const double r = x1 != x0 ? (double(X[m]) - x0) / (x1 - x0) : 0.0;
                    auto mix = [&](float TSeismPoint::*c) {
                        return static_cast<float>(values[previous].*c + r * (values[k].*c - values[previous].*c));
                    };
                    values[m] = {X[m], mix(&TSeismPoint::Ax), mix(&TSeismPoint::Ay), mix(&TSeismPoint::Az)};
                    known[m] = true;
                }
            }
            previous = k;
        }
        for (std::size_t k = 0; k < X.size(); ++k) {
            // An action has no say below its first point, so its zero placeholders must not enter
            // the maximum.
            if (!known[k])
                continue;
            R[k].Ax = std::max(R[k].Ax, values[k].Ax);
            R[k].Ay = std::max(R[k].Ay, values[k].Ay);
            R[k].Az = std::max(R[k].Az, values[k].Az);
        }
    }

    auto result = std::make_unique<TSeismAffect>(first.Kind);
    result->SetName("Огибающая");
    result->AccelerationUnit = first.AccelerationUnit;
    result->FrequencyUnit = first.FrequencyUnit;
    // Inverse factors of the first action, since the result carries its units.
    const double back = 1.0 / GFactor(first);
    const double abscissa = 1.0 / HzFactor(first);
    for (TSeismPoint& p : R) {
        p.X = static_cast<float>(p.X * abscissa);
        p.Ax = static_cast<float>(p.Ax * back);
        p.Ay = static_cast<float>(p.Ay * back);
        p.Az = static_cast<float>(p.Az * back);
    }
    result->Points = std::move(R);
    return result;
}
