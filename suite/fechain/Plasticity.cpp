/*
 * Computes the stress at one material point of an elastic-plastic body and, when asked, the matrix
 * of its change with strain. BilinearCurve or MultilinearCurve first turns a diagram into a
 * TYieldCurve, which RadialReturn then reads through Stress and Slope. RadialReturn starts from
 * the total strain and the last converged state and puts the new state into its result, so an
 * iteration can be repeated from the same start. Nothing is kept between calls.
 */
#include "Plasticity.h"

#include <algorithm>
#include <cmath>

// A curve of one point skips the search and follows the tail, so a bilinear curve gives its yield
// stress plus tailSlope times alpha.
double TYieldCurve::Stress(double alpha) const
{
    const std::size_t n = plasticStrain.size();
    if (n == 0)
        return 0.0;
    for (std::size_t i = 1; i < n; ++i)
        if (alpha <= plasticStrain[i]) {
            const double t = (alpha - plasticStrain[i - 1]) / (plasticStrain[i] - plasticStrain[i - 1]);
            return stress[i - 1] + t * (stress[i] - stress[i - 1]);
        }
    return stress[n - 1] + tailSlope * (alpha - plasticStrain[n - 1]);
}

double TYieldCurve::Slope(double alpha) const
{
    const std::size_t n = plasticStrain.size();
    // At a breakpoint the strict comparison picks the segment ahead, whose slope governs further
    // flow.
    for (std::size_t i = 1; i < n; ++i)
        if (alpha < plasticStrain[i])
            return (stress[i] - stress[i - 1]) / (plasticStrain[i] - plasticStrain[i - 1]);
    return tailSlope;
}

bool BilinearCurve(double E, double yield, double tangent, TYieldCurve& curve, std::string& error)
{
    // Written as negated comparisons so that a NaN is refused as well; a tangent below E also
    // keeps the division below from a zero divisor.
    if (!(yield > 0.0) || !(tangent >= 0.0) || !(tangent < E)) {
        error = "неверная билинейная диаграмма (предел текучести " + std::to_string(yield) +
                ", касательный модуль " + std::to_string(tangent) + ")";
        return false;
    }
    curve.plasticStrain = {0.0};
    curve.stress = {yield};
    // The tangent modulus is against total strain, the slope against plastic strain: E 200000 and
    // tangent 20000 give about 22222.
    curve.tailSlope = E * tangent / (E - tangent);
    return true;
}

bool MultilinearCurve(double E, const std::vector<std::array<double, 2>>& points, TYieldCurve& curve,
                      std::string& error)
{
    curve = TYieldCurve{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The first point is the yield point; the plastic strain of the
        // others is what the elastic part leaves of their total strain.
        const double ep = i == 0 ? 0.0 : points[i][0] - points[i][1] / E;
        // Plastic strains must rise strictly, since Stress and Slope divide by their differences.
        // With E 200000, a point at strain 0.012 and stress 400 has plastic strain 0.01.
        if (!(points[i][1] > 0.0) || (i > 0 && !(ep > curve.plasticStrain.back())) ||
            (i > 0 && points[i][1] < curve.stress.back())) {
            error = "точка " + std::to_string(i + 1) + " мультилинейной диаграммы не подходит";
            return false;
        }
        curve.plasticStrain.push_back(ep);
        curve.stress.push_back(points[i][1]);
    }
    if (curve.stress.empty()) {
        error = "не задана диаграмма деформирования";
        return false;
    }
    return true;
}

double MisesStress(const TVoigt& s)
{
    const double p = (s[0] + s[1] + s[2]) / 3.0;
    const double d0 = s[0] - p, d1 = s[1] - p, d2 = s[2] - p;
    return std::sqrt(1.5 * (d0 * d0 + d1 * d1 + d2 * d2 + 2.0 * (s[3] * s[3] + s[4] * s[4] + s[5] * s[5])));
}

bool RadialReturn(double E, double nu, const TYieldCurve* curve, const TVoigt& strain, const TPointState& from,
                  TReturnResult& out, TTangent* tangent)
{
    const double G = E / (2.0 * (1.0 + nu));
    const double K = E / (3.0 * (1.0 - 2.0 * nu));
    TVoigt e{};
    for (int i = 0; i < 6; ++i)
        e[static_cast<std::size_t>(i)] = strain[static_cast<std::size_t>(i)] - from.plasticStrain[static_cast<std::size_t>(i)];
    const double volume = e[0] + e[1] + e[2];
    // The trial stress: its mean and its deviator (tensor components).
    TVoigt s{};
    for (int i = 0; i < 3; ++i)
        s[static_cast<std::size_t>(i)] = 2.0 * G * (e[static_cast<std::size_t>(i)] - volume / 3.0);
    for (int i = 3; i < 6; ++i)
        s[static_cast<std::size_t>(i)] = G * e[static_cast<std::size_t>(i)];
    const double norm =
        std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2] + 2.0 * (s[3] * s[3] + s[4] * s[4] + s[5] * s[5]));
    const double q = std::sqrt(1.5) * norm;
    out.state = from;
    out.plastic = false;
    double dGamma = 0.0, H = 0.0;
    if (curve != nullptr) {
        const double yield = curve->Stress(from.alpha);
        if (q - yield > 1.0e-12 * yield) {
            // q - 3 G dGamma = sigma_y(alpha + dGamma), piecewise linear:
            // Newton from segment to segment ends in a few steps.
            for (int it = 0; it < 100; ++it) {
                H = curve->Slope(from.alpha + dGamma);
                const double f = q - 3.0 * G * dGamma - curve->Stress(from.alpha + dGamma);
                // Within a segment the residual falls by 3G + H per unit of dGamma, so the step is
                // exact unless it crosses a breakpoint.
                const double step = f / (3.0 * G + H);
                dGamma += step;
                if (std::fabs(step) <= 1.0e-14 * (1.0 + dGamma))
                    break;
            }
            if (!(dGamma > 0.0) || !std::isfinite(dGamma))
                return false;
            // The loop's last H belongs to dGamma before its final step, so it is read anew for
            // the tangent.
            H = curve->Slope(from.alpha + dGamma);
            out.plastic = true;
        }
    }
    bool onSurface = false;
    if (curve != nullptr && !out.plastic && from.yielding) {
        const double yield = curve->Stress(from.alpha);
        onSurface = q >= yield * (1.0 - 1.0e-6);
        H = curve->Slope(from.alpha);
    }
    out.state.yielding = out.plastic;
    // Scales the trial deviator so that its equivalent falls from q to q - 3G dGamma; the mean
    // stress is untouched by flow.
    const double shrink = out.plastic ? 1.0 - 3.0 * G * dGamma / q : 1.0;
    const double mean = K * volume;
    TVoigt n{};
    for (int i = 0; i < 6; ++i)
        n[static_cast<std::size_t>(i)] = norm > 0.0 ? s[static_cast<std::size_t>(i)] / norm : 0.0;
    for (int i = 0; i < 6; ++i)
        out.stress[static_cast<std::size_t>(i)] = shrink * s[static_cast<std::size_t>(i)] + (i < 3 ? mean : 0.0);
    // The factor sqrt(1.5) makes the equivalent plastic strain grow by exactly dGamma.
    if (out.plastic) {
        // The flow along the deviator: tensor components times 2 on shears.
        const double flow = std::sqrt(1.5) * dGamma;
        for (int i = 0; i < 6; ++i)
            out.state.plasticStrain[static_cast<std::size_t>(i)] += flow * n[static_cast<std::size_t>(i)] * (i < 3 ? 1.0 : 2.0);
        out.state.alpha = from.alpha + dGamma;
    }
    if (tangent != nullptr) {
        TTangent& D = *tangent;
        const double a = 2.0 * G * shrink;
        // On the surface with no flow yet dGamma is 0; with H 0 as well, b is -2G and cancels the
        // stiffness along n.
        const double b = out.plastic || onSurface ? 6.0 * G * G * (dGamma / q - 1.0 / (3.0 * G + H)) : 0.0;
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                double dev = 0.0;
                if (i < 3 && j < 3)
                    dev = (i == j ? 1.0 : 0.0) - 1.0 / 3.0;
                else if (i == j)
                    dev = 0.5;
                D[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                    a * dev + b * n[static_cast<std::size_t>(i)] * n[static_cast<std::size_t>(j)] +
                    (i < 3 && j < 3 ? K : 0.0);
            }
    }
    return std::all_of(out.stress.begin(), out.stress.end(), [](double v) { return std::isfinite(v); });
}
