// Stresses across the wall of straight pipes and elbows, and whether and how
// hard a pipe should be autofrettaged.
#include "WallStressChannels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Elbow.h"
#include "NumberFields.h"
#include "Pipe.h"
#include "TextError.h"

namespace {
const double Sqrt3 = std::sqrt(3.0);

bool Wants(int channel, int direction)
{
    // direction 1 radial, 2 hoop, 3 axial; the x4 channels want all three.
    const int unit = channel % 10;
    return unit == direction || unit == 4;
}

// Plastic front of the straight wall: f(rho) = s (2 ln(rho/a) - rho^2/b^2 + 1).
double CylinderFront(const TWallData& w, double rho)
{
    // At rho = a this is s (1 - a^2/b^2), the pressure at which the bore starts to yield; at rho =
    // b it is 2 s ln(b/a), the whole wall plastic. In between it only rises, so a pressure has at
    // most one front radius. For b/a = 2 the range is 0.75 s to 1.386 s.
    return w.s * (2.0 * std::log(rho / w.a) - rho * rho / (w.b * w.b) + 1.0);
}

// The torus bracket of the elbow's plastic front.
double TorusBracket(const TWallData& w, double R, double t, double rho)
{
    const double a = w.a;
    const double b = w.b;
    // Dimensionless, so callers multiply by s. With t = 0 the terms in R drop out and the bracket
    // of CylinderFront is left; a large R tends to the same.
    return std::log((t * rho + R) * rho * rho / ((R + t * a) * a * a)) + t * rho / R +
           (t * t * rho * rho / (R * R)) * std::log((t * b + R) * rho / ((R + t * rho) * b)) - t * rho * rho / (b * R) +
           1.0 - rho * rho / (b * b);
}

// Halves the wall until the interval is at most 0.0001, so a wall of 10 takes 17 halvings. f has
// to change sign between a and b: without that lo moves up at each step and the result ends close
// to b.
template <class F> double Bisect(const TWallData& w, F f)
{
    double lo = w.a;
    double hi = w.b;
    double flo = f(lo);
    double mid = lo;
    do {
        mid = 0.5 * (lo + hi);
        const double fmid = f(mid);
        if (fmid == 0.0)
            return mid;
        if (flo * fmid < 0.0) {
            hi = mid;
        } else {
            lo = mid;
            flo = fmid;
        }
    } while (std::fabs(lo - hi) > 0.0001);
    return mid;
}

// psi is a percentage. The logarithm is the true strain at fracture, of which a twentieth is
// allowed: psi = 50 gives 0.05 * 0.693 = 0.0347.
double AdmissibleBoreStrain(double psi)
{
    return 0.05 * std::log(1.0 / (1.0 - 0.01 * psi));
}

// The elbow's estimate of the front without a given autofrettage pressure.
double TorusFrontEstimate(const TWallData& w, double R)
{
    // The straight-wall estimate, which solves Pe = 2 s ln(rho0/a). The bend correction taken off
    // it is zero for Pe = 0, where rho0 = a, and fades as R grows.
    const double rho0 = w.a * std::exp(0.5 * Sqrt3 * w.Pe / w.sy);
    return rho0 - std::log((R + rho0) / (w.a + R)) * (R + rho0) * rho0 / (3.0 * rho0 + 2.0 * R);
}
} // namespace

// Reads the pipe afresh on each call and checks only that a load record exists. A wall of zero
// thickness gives k = 1, which the formulas dividing by k^2 - 1 or ln k cannot take.
TWallData ReadWallData(const TPipe& pipe)
{
    if (pipe.Loads.GetCount() < 1)
        ThrowText("Нарушение дипазона");
    const TSegmentLoad& load = pipe.Loads[0];
    TWallData w;
    w.b = 0.5 * pipe.Dh;
    w.a = w.b - pipe.S;
    w.k = w.b / w.a;
    w.P = load.P;
    w.dT = static_cast<double>(load.Tr) - load.Te;
    w.E = pipe.Er;
    w.Ex = pipe.Ex;
    w.alpha = pipe.Beta;
    w.nu = pipe.Puass;
    w.sy = pipe.R2x;
    w.Rm = pipe.R1n;
    w.Rp = pipe.R2n;
    w.psi = pipe.Zx;
    w.Pt = pipe.PGIDR;
    w.s = w.sy / Sqrt3;
    w.m = w.dT * w.E * w.alpha * 0.5 / (1.0 - w.nu);
    // A negative dT makes m negative, so it raises the effective pressure: P = 100 and m = -30
    // give 130.
    w.Pe = w.dT < 0.0 ? w.P - w.m : w.P;
    return w;
}

// The radial stress is zero at both faces, and the axial stress is the sum of the other two. For k
// = 2 and positive m the hoop stress is about -1.22 m at the bore and +0.78 m at the outer face.
double ThermalWallStress(const TWallData& w, int direction, double r)
{
    const double b2r2 = w.b * w.b / (r * r);
    const double kk = w.k * w.k - 1.0;
    const double lnk = std::log(w.k);
    const double lb = std::log(w.b / r);
    switch (direction) {
    case 1: return -w.m * ((1.0 - b2r2) / kk + lb / lnk);
    case 2: return -w.m * ((b2r2 + 1.0) / kk + (lb - 1.0) / lnk);
    case 3: return -w.m * (2.0 / kk + (2.0 * lb - 1.0) / lnk);
    default: return 0.0;
    }
}

double EquivalentStress(double radial, double hoop, double axial)
{
    return std::sqrt(0.5 * ((axial - radial) * (axial - radial) + (hoop - axial) * (hoop - axial) +
                            (radial - hoop) * (radial - hoop)));
}

// --- straight pipe ---

float TPipe::GetPlasticRadius(float x) const
{
    const TWallData w = ReadWallData(*this);
    const auto f = [&](double rho) { return CylinderFront(w, rho) - x; };
    // Equal signs at both faces mean that x is below first yield or above full plasticity. There
    // is no front then, and 0 says so.
    if (f(w.a) * f(w.b) > 0.0)
        return 0.0f;
    return static_cast<float>(Bisect(w, f));
}

// The tens digit picks the source (1 thermal, 2 pressure, 3 both) and the units digit the
// component, so 32 is the hoop stress of both together. The pipe is read before the channel is
// checked, so a pipe without load records throws even for an unknown channel.
float TPipe::GetWallStress(int channel, float radius, float) const
{
    const TWallData w = ReadWallData(*this);
    const double r = radius;
    const bool thermal = channel / 10 == 1 || channel / 10 == 3;
    const bool pressure = channel / 10 == 2 || channel / 10 == 3;
    if (channel < 11 || channel > 34 || channel % 10 == 0 || channel % 10 > 4)
        return 0.0f;
    double sum[4] = {};
    for (int d = 1; d <= 3; ++d)
        if (thermal && Wants(channel, d))
            sum[d] = ThermalWallStress(w, d, r);
    if (pressure) {
        const double kk = w.k * w.k - 1.0;
        const double b2r2 = w.b * w.b / (r * r);
        if (Afre == 0) {
            // Elastic thick-wall stresses: the radial one runs from -P at the bore to 0 outside.
            // With k = 2 the hoop stress at the bore is 5/3 P.
            const double p[4] = {0.0, (1.0 - b2r2) * w.P / kk, (b2r2 + 1.0) * w.P / kk, w.P / kk};
            for (int d = 1; d <= 3; ++d)
                if (Wants(channel, d))
                    sum[d] += p[d];
        } else {
            double rho = 0.0;
            double ps = 0.0;
            if (Pa != 0.0f) {
                rho = GetPlasticRadius(Pa);
                ps = Pa;
            } else {
                rho = w.a * std::exp(0.5 * Sqrt3 * w.Pe / w.sy);
                ps = CylinderFront(w, rho);
            }
            // The drop from the autofrettage pressure ps to the working pressure P is treated as
            // elastic, and q scales the stresses it takes off. With ps on the front curve for rho,
            // the radial stress at the bore comes out as -P.
            const double q = (ps - w.P) / kk;
            const double base = w.s * rho * rho / (w.b * w.b);
            double p[4] = {};
            // The yielded zone reaches from the bore to rho. Both sets of formulas agree at r =
            // rho, so the stresses have no jump there.
            if (r <= rho) {
                const double l = 2.0 * std::log(r / rho);
                p[1] = base + w.s * (l - 1.0) - (1.0 - b2r2) * q;
                p[2] = base + w.s * (l + 1.0) - (b2r2 + 1.0) * q;
                p[3] = base + w.s * l - q;
            } else {
                p[1] = (1.0 - b2r2) * (base - q);
                p[2] = (b2r2 + 1.0) * (base - q);
                p[3] = base - q;
            }
            for (int d = 1; d <= 3; ++d)
                if (Wants(channel, d))
                    sum[d] += p[d];
        }
    }
    if (channel % 10 != 4)
        return static_cast<float>(sum[channel % 10]);
    // Formed from the summed components, because the equivalent is not linear and separate thermal
    // and pressure equivalents could not be added.
    return static_cast<float>(EquivalentStress(sum[1], sum[2], sum[3]));
}

// Answers 1 when autofrettage is called for, 0 when it is not, -1 when data are missing or P is
// not below Pt, and -2 when Pt exceeds what the fully plastic wall carries.
int TPipe::NeedsAutofrettage() const
{
    const TWallData w = ReadWallData(*this);
    const double allowable = std::min(w.Rm / 2.2, w.Rp / 1.5);
    if (allowable == 0.0 || w.P >= w.Pt || w.a <= 0.0 || w.b <= 0.0 || w.P == 0.0 || w.Pt == 0.0)
        return -1;
    // Up to this pressure the bore stays elastic. With k = 2 and sy = 300 the limit is 173.2 *
    // 0.75 = 129.9, and the fully plastic limit in the next test is 240.1.
    if (w.Pt <= w.s * (1.0 - 1.0 / (w.k * w.k)))
        return 0;
    if (w.Pt > 2.0 / Sqrt3 * w.sy * std::log(w.k))
        return -2;
    const double rho = GetPlasticRadius(static_cast<float>(w.Pt));
    if (Sqrt3 * w.Pt * w.b * w.b / (w.b * w.b - w.a * w.a) >= w.sy)
        return 1;
    const double kk = w.k * w.k - 1.0;
    return w.sy - Sqrt3 * (w.Pt - w.P) * w.b * w.b / (kk * rho * rho) >= 1.5 * allowable ? 1 : 0;
}

float TPipe::GetAutofrettagePressure() const
{
    const int code = NeedsAutofrettage();
    // Codes of 0 and below are passed on as the result, so a caller must test the sign before
    // using it as a pressure.
    if (code <= 0)
        return static_cast<float>(code);
    const TWallData w = ReadWallData(*this);
    if (w.alpha == 0.0 || w.E == 0.0 || w.sy == 0.0)
        return -1.0f;
    double rho = w.a * std::exp(0.5 * Sqrt3 * w.Pe / w.sy);
    // Release from more than twice the first-yield pressure would make the bore yield again in
    // compression, hence the cap. At k = 3 it is 1.78 s against 2.20 s for a fully plastic wall;
    // at k = 2 it is 1.5 s against 1.39 s and has no effect.
    double ps = std::min(CylinderFront(w, rho), (1.0 - 1.0 / (w.k * w.k)) * 2.0 * w.sy / Sqrt3);
    if (w.psi <= 0.0 || w.psi > 100.0 || w.Ex == 0.0)
        return -1.0f;
    const double strain = AdmissibleBoreStrain(w.psi);
    // If the front would strain the bore beyond the admissible value, the same relation is solved
    // for rho and the pressure follows from that smaller front.
    if (w.sy * rho * rho / (w.Ex * w.a * w.a) > strain) {
        rho = std::sqrt(w.Ex * strain * w.a * w.a / w.sy);
        ps = CylinderFront(w, rho);
    }
    return RoundFloat(static_cast<float>(ps), 1);
}

// --- elbow ---

float TElbow::GetPlasticRadius(float phi, float x) const
{
    const TWallData w = ReadWallData(*this);
    const double t = std::sin(static_cast<double>(phi));
    const double radius = R;
    // No sign test: the search runs to whichever end of the wall it tends.
    return static_cast<float>(Bisect(w, [&](double rho) { return w.s * TorusBracket(w, radius, t, rho) - x; }));
}

float TElbow::GetAutofrettagePressure() const
{
    const int code = NeedsAutofrettage();
    if (code <= 0)
        return static_cast<float>(code);
    const TWallData w = ReadWallData(*this);
    if (w.alpha == 0.0 || w.E == 0.0 || w.sy == 0.0 || w.psi <= 0.0 || w.psi > 100.0 || w.Ex == 0.0)
        return -1.0f;
    const double radius = R;
    double rho = TorusFrontEstimate(w, radius);
    // Taken at t = 1, so one pressure comes out for the whole elbow and not one for each phi.
    double ps = w.s * TorusBracket(w, radius, 1.0, rho);
    const double t = std::sin(static_cast<float>(std::numbers::pi / 2));
    const double a = w.a;
    const double b = w.b;
    // The torus form of the pipe's cap on release. For a large R it tends to the same 2 s (1 -
    // a^2/b^2).
    const double limit = (1.0 / (a * a) - 1.0 / (b * b) + t / (radius * a) - t / (radius * b) -
                          (t * t / (radius * radius)) * std::log((t * a + radius) * b / ((t * b + radius) * a))) *
                         (2.0 * w.sy / Sqrt3) * a * a;
    ps = std::min(ps, limit);
    const double strain = AdmissibleBoreStrain(w.psi);
    if (w.sy * rho * rho / (w.Ex * a * a) > strain) {
        rho = std::sqrt(w.Ex * strain * a * a / w.sy);
        ps = w.s * TorusBracket(w, radius, 1.0, rho);
    }
    return RoundFloat(static_cast<float>(ps), 1);
}

float TElbow::GetWallStress(int channel, float radius, float phi) const
{
    const TWallData w = ReadWallData(*this);
    const double r = radius;
    const double t = std::sin(static_cast<double>(phi));
    const double Rb = R;
    const double a = w.a;
    const double b = w.b;

    // These three concern bending the pipe to radius R: 41 the stress under the moment, 42 the
    // springback, 43 their sum. They must come before the range test below, which answers 0 for
    // codes above 34.
    if (channel >= 41 && channel <= 43) {
        const double y = t * r;
        const double c = w.sy * Rb / w.Ex;
        const double pc = c / b;
        // c is the distance from the neutral axis at which yield is reached. With sy = 300, Ex =
        // 200000 and R = 1000 it is 1.5, so y = 0.75 gives 150 and y = 2 gives 300.
        const double bending = (-c < y && y < c) ? w.Ex * y / Rb : (y >= 0.0 ? w.sy : -w.sy);
        if (channel == 41)
            return static_cast<float>(bending);
        const double inertia = std::numbers::pi / 4.0 * (std::pow(b, 4) - std::pow(a, 4));
        const double root = std::sqrt(std::max(0.0, 1.0 - pc * pc));
        double moment = 0.0;
        // The cases differ in whether the elastic core ends inside the bore or reaches into the
        // wall, and they agree at c = a. As c falls towards zero the moment tends to the fully
        // plastic 4/3 sy (b^3 - a^3).
        if (c >= 0.0 && c <= a)
            moment = w.sy * (b * b * b * SafeAsin(static_cast<float>(pc)) / (2.0 * pc) -
                             std::pow(a, 4) * SafeAsin(static_cast<float>(b * pc / a)) / (2.0 * b * pc) +
                             (5.0 / 6.0 - pc * pc / 3.0) * b * b * b * root +
                             (a * b * b * pc * pc / 3.0 - 5.0 * a * a * a / 6.0) *
                                 std::sqrt(std::max(0.0, 1.0 - b * b * pc * pc / (a * a))));
        else
            moment = (w.sy / (2.0 * pc)) * (b * b * b * SafeAsin(static_cast<float>(pc)) -
                                            std::numbers::pi / 2.0 * std::pow(a, 4) / b) +
                     (5.0 / 6.0 - pc * pc / 3.0) * w.sy * b * b * b * root;
        const double springback = -y * moment / inertia;
        return static_cast<float>(channel == 42 ? springback : bending + springback);
    }
    if (channel < 11 || channel > 34 || channel % 10 == 0 || channel % 10 > 4)
        return 0.0f;

    const bool thermal = channel / 10 == 1 || channel / 10 == 3;
    const bool pressure = channel / 10 == 2 || channel / 10 == 3;
    double sum[4] = {};
    // The thermal part is that of a straight cylinder; neither R nor phi enters it.
    for (int d = 1; d <= 3; ++d)
        if (thermal && Wants(channel, d))
            sum[d] = ThermalWallStress(w, d, r);
    if (pressure) {
        const double tt = t * t / (Rb * Rb);
        const auto L = [&](double x) { return std::log((t * x + Rb) * b / ((t * b + Rb) * x)); };
        const double D1 = 1.0 / (a * a) - 1.0 / (b * b) + t / (Rb * a) - t / (Rb * b) - tt * L(a);
        const double D2 = 1.0 / (a * a) - 1.0 / (b * b) + t / ((Rb - t * a) * a) - t / ((Rb - t * b) * b);
        const double common = tt * L(r) + t / (b * Rb) + 1.0 / (b * b) - t / (Rb * r);
        // Elastic torus stresses before scaling by P / D1. H[1] is -D1 at the bore and 0 at the
        // outer face, so the radial stress runs from -P to 0.
        const double H[4] = {0.0, common - 1.0 / (r * r), common + 1.0 / (r * r), common};
        const double P = w.P;
        double p[4] = {};
        if (Afre == 0) {
            const double B = 2.0 * P * a * a * b / (Rb * (b * b - a * a) * (b - a));
            const double at = std::fabs(t);
            p[1] = H[1] * P / D1;
            p[2] = (t / ((Rb - t * b) * r) + 1.0 / (r * r) + 1.0 / (b * b) - t / ((Rb - t * a) * a)) * P / D2 +
                   B * (0.8 * r + at * (-1.4 * r + 0.4 * a + b) - 0.6 * b - 0.2 * a);
            p[3] = (t / ((Rb - t * a) * r) + 1.0 / (b * b) + t / (2.0 * (t * a + Rb) * a) - 2.0 * t / (b * (Rb - t * a))) *
                       P / D2 +
                   B * (0.385 * r - 0.35 * a - 0.035 * b + t * (0.065 * r + 0.535 * b - 0.6 * a) +
                        at * (-0.65 * r + 0.45 * a + 0.2 * b));
        } else {
            double rho = 0.0;
            double ps = 0.0;
            // A given Pa is solved for the front at the phi asked for; the estimate uses t = 1
            // whatever phi is.
            if (Pa != 0.0f) {
                rho = GetPlasticRadius(phi, Pa);
                ps = Pa;
            } else {
                rho = TorusFrontEstimate(w, Rb);
                ps = w.s * TorusBracket(w, Rb, 1.0, rho);
            }
            const double q = (ps - P) / D1;
            if (r <= rho) {
                const double g = rho * rho / (b * b) + std::log((t * r + Rb) * r * r / ((t * rho + Rb) * rho * rho)) +
                                 t * rho * rho / (b * Rb) +
                                 (t * t * rho * rho / (Rb * Rb)) * std::log((t * rho + Rb) * b / ((Rb + t * b) * rho)) -
                                 t * rho / Rb;
                const double G[4] = {0.0, g - 1.0, g + 1.0, g};
                for (int d = 1; d <= 3; ++d)
                    p[d] = w.s * G[d] - H[d] * q;
            } else {
                // Joins the plastic formulas without a jump, since g equals rho^2 * common at r =
                // rho.
                for (int d = 1; d <= 3; ++d)
                    p[d] = H[d] * (w.s * rho * rho - q);
            }
        }
        for (int d = 1; d <= 3; ++d)
            if (Wants(channel, d))
                sum[d] += p[d];
    }
    if (channel % 10 != 4)
        return static_cast<float>(sum[channel % 10]);
    return static_cast<float>(EquivalentStress(sum[1], sum[2], sum[3]));
}
