/*
 * Computes how strongly damped oscillators respond to a recorded ground motion, and widens the
 * peaks of such a spectrum. For each frequency the oscillator's state is carried from sample to
 * sample by a matrix that depends only on frequency, damping and time step, and the largest
 * acceleration is kept. Broadening works on a finished spectrum and reads it between its points by
 * interpolation. Nothing is kept between calls.
 */
#include "ResponseSpectrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// The step of one interval: state (u, v) at its start and the ground
// accelerations at both ends give the state at its end.
struct TStepMatrix {
    double a11, a12, a21, a22;
    double b11, b12, b21, b22;
};

// Gives the closed-form coefficients for one interval: the a terms carry the old state forward,
// the b terms add the ground acceleration at its start and end. It divides by w, dt and root, so
// it needs w > 0, dt > 0 and z < 1.
TStepMatrix MakeStep(double w, double z, double dt)
{
    const double root = std::sqrt(1.0 - z * z);
    const double wd = w * root;
    const double e = std::exp(-z * w * dt);
    const double s = std::sin(wd * dt);
    const double c = std::cos(wd * dt);
    const double zr = z / root;
    const double w2 = w * w;
    const double w3 = w2 * w;
    TStepMatrix m;
    m.a11 = e * (zr * s + c);
    m.a12 = e * s / wd;
    m.a21 = -w / root * e * s;
    m.a22 = e * (c - zr * s);
    const double p = (2.0 * z * z - 1.0) / (w2 * dt);
    const double q = 2.0 * z / (w3 * dt);
    m.b11 = e * ((p + z / w) * s / wd + (q + 1.0 / w2) * c) - q;
    m.b12 = -e * (p * s / wd + q * c) - 1.0 / w2 + q;
    m.b21 = e * ((p + z / w) * (c - zr * s) - (q + 1.0 / w2) * (wd * s + z * w * c)) + 1.0 / (w2 * dt);
    m.b22 = -e * (p * (c - zr * s) - q * (wd * s + z * w * c)) - 1.0 / (w2 * dt);
    return m;
}

double PeakAbsoluteAcceleration(const std::vector<double>& t, const std::vector<double>& a, double frequency,
                                double z)
{
    // Written as a negation so that a NaN frequency gives 0 as well.
    if (!(frequency > 0.0))
        return 0.0;
    const double w = 2.0 * std::numbers::pi * frequency;
    double u = 0.0;
    double v = 0.0;
    double peak = 0.0;
    // Times increase, so no real step equals -1 and the first interval always builds the matrix.
    // Later ones reuse it while the step stays exactly the same.
    double lastDt = -1.0;
    TStepMatrix m{};
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const double dt = t[i + 1] - t[i];
        if (dt != lastDt) {
            m = MakeStep(w, z, dt);
            lastDt = dt;
        }
        // Both new values need the old u and v, so neither may be overwritten before the other is
        // computed.
        const double un = m.a11 * u + m.a12 * v + m.b11 * a[i] + m.b12 * a[i + 1];
        const double vn = m.a21 * u + m.a22 * v + m.b21 * a[i] + m.b22 * a[i + 1];
        u = un;
        v = vn;
        // By the equation of motion this sum equals -(u'' + a), so its magnitude is the absolute
        // acceleration.
        peak = std::max(peak, std::fabs(2.0 * z * w * v + w * w * u));
    }
    return peak;
}

// The spectrum at f, linear between points and held at both ends.
double ValueAt(const std::vector<double>& f, const std::vector<double>& s, double x)
{
    if (x <= f.front())
        return s.front();
    if (x >= f.back())
        return s.back();
    // The end checks above leave x strictly inside, so j - 1 and j are both valid. With points (1,
    // 1) and (1.5, 5), x = 1.2 gives r = 0.4 and the value 2.6.
    const auto upper = std::upper_bound(f.begin(), f.end(), x);
    const std::size_t j = static_cast<std::size_t>(upper - f.begin());
    const double r = (x - f[j - 1]) / (f[j] - f[j - 1]);
    return s[j - 1] + r * (s[j] - s[j - 1]);
}
} // namespace

std::vector<double> ComputeResponseSpectrum(const std::vector<double>& times,
                                            const std::vector<double>& accelerations,
                                            const std::vector<double>& frequencies, double damping)
{
    std::vector<double> result;
    result.reserve(frequencies.size());
    for (double f : frequencies)
        result.push_back(PeakAbsoluteAcceleration(times, accelerations, f, damping));
    return result;
}

std::vector<double> BroadenSpectrum(const std::vector<double>& frequencies, const std::vector<double>& values,
                                    double percent)
{
    if (frequencies.empty() || percent <= 0.0)
        return values;
    const double r = percent / 100.0;
    std::vector<double> result;
    result.reserve(values.size());
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        const double low = frequencies[i] * (1.0 - r);
        const double high = frequencies[i] * (1.0 + r);
        // A piecewise linear curve peaks at a window end or at a point inside. For points (1, 1),
        // (1.5, 5), (3, 1) and 60 %, the window of 1 Hz is 0.4 to 1.6; its ends give 1 and about
        // 4.73, and the point at 1.5 raises the result to 5.
        double peak = std::max(ValueAt(frequencies, values, low), ValueAt(frequencies, values, high));
        for (std::size_t j = 0; j < frequencies.size(); ++j)
            if (frequencies[j] >= low && frequencies[j] <= high)
                peak = std::max(peak, values[j]);
        // Results go to a separate vector because later windows must still read the original
        // values; otherwise a peak would spread further with each step.
        result.push_back(peak);
    }
    return result;
}
