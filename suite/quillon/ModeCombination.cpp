#include "ModeCombination.h"

#include <cmath>

double CqcCorrelation(double wi, double wj, double zi, double zj)
{
    if (!(wi > 0.0) || !(wj > 0.0))
        return wi == wj ? 1.0 : 0.0;
    const double r = wj / wi;
    const double numerator = 8.0 * std::sqrt(zi * zj) * (zi + r * zj) * r * std::sqrt(r);
    const double denominator =
        (1 - r * r) * (1 - r * r) + 4 * zi * zj * r * (1 + r * r) + 4 * (zi * zi + zj * zj) * r * r;
    // Undamped modes correlate only with themselves.
    if (!(denominator > 0.0))
        return 1.0;
    return numerator / denominator;
}

std::vector<double> CombineModes(const std::vector<std::vector<double>>& modes, const std::vector<double>& omega,
                                 const std::vector<double>& zeta, ESumMethod method)
{
    if (modes.empty())
        return {};
    const std::size_t n = modes.front().size();
    std::vector<double> out(n, 0.0);
    const std::size_t count = modes.size();
    if (method == ESumMethod::Cqc) {
        std::vector<double> rho(count * count);
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t j = 0; j < count; ++j)
                rho[i * count + j] = i == j ? 1.0 : CqcCorrelation(omega[i], omega[j], zeta[i], zeta[j]);
        for (std::size_t k = 0; k < n; ++k) {
            double sum = 0.0;
            for (std::size_t i = 0; i < count; ++i)
                for (std::size_t j = 0; j < count; ++j)
                    sum += rho[i * count + j] * modes[i][k] * modes[j][k];
            out[k] = std::sqrt(std::max(sum, 0.0));
        }
        return out;
    }
    for (const std::vector<double>& mode : modes)
        for (std::size_t k = 0; k < n; ++k)
            out[k] += method == ESumMethod::Abs ? std::fabs(mode[k]) : mode[k] * mode[k];
    if (method == ESumMethod::Srss)
        for (double& v : out)
            v = std::sqrt(v);
    return out;
}
