/*
 * Combines the values of several modes into one value per component. CombineModes either weights
 * each pair of modes with a correlation and takes the root of the double sum, or folds the modes
 * directly for NRL, SRSS and absolute sums. The correlations come pair by pair from the CQC or
 * double-sum formula, or from a grouping that needs the whole list of frequencies at once. The
 * values are indexed by mode and then component, and omega and zeta by mode in the same order.
 */
#include "ModeCombination.h"

#include <algorithm>
#include <cmath>
#include <numeric>

double CqcCorrelation(double wi, double wj, double zi, double zj)
{
    // A frequency that is not positive gives no usable ratio, so such a mode correlates only with
    // one of equal frequency.
    if (!(wi > 0.0) || !(wj > 0.0))
        return wi == wj ? 1.0 : 0.0;
    // With damping 0.05 in both modes and frequencies 10 and 11, r is 1.1 and the result is 0.0485
    // / 0.0926, about 0.52. Equal modes give exactly the same numerator and denominator in the
    // formula, hence 1.
    const double r = wj / wi;
    const double numerator = 8.0 * std::sqrt(zi * zj) * (zi + r * zj) * r * std::sqrt(r);
    const double denominator =
        (1 - r * r) * (1 - r * r) + 4 * zi * zj * r * (1 + r * r) + 4 * (zi * zi + zj * zj) * r * r;
    // Undamped modes correlate only with themselves.
    if (!(denominator > 0.0))
        return 1.0;
    return numerator / denominator;
}

double DoubleSumCorrelation(double wi, double wj, double zi, double zj, double duration)
{
    // Damped frequencies of the modes' own damping; the widths with the
    // damping the strong motion's duration adds.
    const double spread = wi * std::sqrt(std::max(0.0, 1 - zi * zi)) - wj * std::sqrt(std::max(0.0, 1 - zj * zj));
    // The spread above must be taken first, since zi and zj change here. A duration of 10 with
    // frequency 10 adds 2 / 100, so 0.05 becomes 0.07; against a mode at 11 the correlation is
    // then about 0.68.
    if (duration > 0.0) {
        zi += wi > 0.0 ? 2.0 / (duration * wi) : 0.0;
        zj += wj > 0.0 ? 2.0 / (duration * wj) : 0.0;
    }
    const double width = zi * wi + zj * wj;
    if (!(width > 0.0))
        return spread == 0.0 ? 1.0 : 0.0;
    return 1.0 / (1.0 + (spread / width) * (spread / width));
}

namespace {
// Modes whose frequencies lie within 10 % of the lowest of their group,
// the groups formed from the lowest frequency up: 1 for two modes of one
// group.
std::vector<double> GroupingCorrelation(const std::vector<double>& omega)
{
    const std::size_t count = omega.size();
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices and not the frequencies, so the matrix can be filled under the original mode
    // numbers.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return omega[a] < omega[b]; });
    std::vector<double> rho(count * count, 0.0);
    for (std::size_t first = 0; first < count;) {
        std::size_t last = first;
        // The limit comes from the group's first mode, not from the neighbour: of 10, 10.9 and
        // 11.5 the first two form a group up to 11, and 11.5 starts another.
        while (last + 1 < count && omega[order[last + 1]] <= 1.1 * omega[order[first]])
            ++last;
        for (std::size_t a = first; a <= last; ++a)
            for (std::size_t b = first; b <= last; ++b)
                rho[order[a] * count + order[b]] = 1.0;
        first = last + 1;
    }
    return rho;
}
} // namespace

std::vector<double> CombineModes(const std::vector<std::vector<double>>& modes, const std::vector<double>& omega,
                                 const std::vector<double>& zeta, ESumMethod method, double duration)
{
    if (modes.empty())
        return {};
    // The first mode sets the length, so the other modes need at least as many components. For
    // Grouping omega must have one entry per mode, or the matrix would not match the indexing
    // below.
    const std::size_t n = modes.front().size();
    std::vector<double> out(n, 0.0);
    const std::size_t count = modes.size();
    if (method == ESumMethod::Cqc || method == ESumMethod::Grouping || method == ESumMethod::Dsum ||
        method == ESumMethod::Rosenblueth) {
        std::vector<double> rho = method == ESumMethod::Grouping ? GroupingCorrelation(omega) : std::vector<double>(count * count);
        if (method != ESumMethod::Grouping)
            for (std::size_t i = 0; i < count; ++i)
                for (std::size_t j = 0; j < count; ++j)
                    rho[i * count + j] = i == j                      ? 1.0
                                         : method == ESumMethod::Cqc ? CqcCorrelation(omega[i], omega[j], zeta[i], zeta[j])
                                                                     : DoubleSumCorrelation(omega[i], omega[j], zeta[i], zeta[j], duration);
        // The grouping and the double sum take the cross terms by magnitude.
        const bool magnitudes = method == ESumMethod::Grouping || method == ESumMethod::Dsum;
        // Fully correlated values 3 and -4 give 1 with signed products and 7 with magnitudes;
        // uncorrelated they give 5 either way.
        for (std::size_t k = 0; k < n; ++k) {
            double sum = 0.0;
            for (std::size_t i = 0; i < count; ++i)
                for (std::size_t j = 0; j < count; ++j) {
                    const double product = modes[i][k] * modes[j][k];
                    sum += rho[i * count + j] * (magnitudes ? std::fabs(product) : product);
                }
            // Signed cross terms can round to slightly below zero, and the root would then be NaN.
            out[k] = std::sqrt(std::max(sum, 0.0));
        }
        return out;
    }
    if (method == ESumMethod::Nrl) {
        // The largest mode by its magnitude, the others by SRSS.
        for (std::size_t k = 0; k < n; ++k) {
            // For 3, 4 and 12 this gives 12 + sqrt(169 - 144) = 17. A single mode gives its own
            // magnitude.
            double largest = 0.0, squares = 0.0;
            for (const std::vector<double>& mode : modes) {
                largest = std::max(largest, std::fabs(mode[k]));
                squares += mode[k] * mode[k];
            }
            out[k] = largest + std::sqrt(std::max(0.0, squares - largest * largest));
        }
        return out;
    }
    // Values 3 and -4 add up to 7 for Abs and to 25 as squares, which the root below turns into 5
    // for Srss.
    for (const std::vector<double>& mode : modes)
        for (std::size_t k = 0; k < n; ++k)
            out[k] += method == ESumMethod::Abs ? std::fabs(mode[k]) : mode[k] * mode[k];
    if (method == ESumMethod::Srss)
        for (double& v : out)
            v = std::sqrt(v);
    return out;
}
