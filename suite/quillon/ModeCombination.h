#pragma once
// Peak responses of modes combined into one: square root of the sum of
// squares, the complete quadratic combination, or the sum of absolute
// values; each component of the response vectors by itself.
#include <vector>

enum class ESumMethod { Srss = 0, Cqc = 1, Abs = 2 };

// Correlation of two modes (rad/s, fractions of critical damping).
double CqcCorrelation(double omegaI, double omegaJ, double zetaI, double zetaJ);

// modes[j]: mode j's peak response vector (all of one length); omega and
// zeta one per mode. The result is not negative.
std::vector<double> CombineModes(const std::vector<std::vector<double>>& modes, const std::vector<double>& omega,
                                 const std::vector<double>& zeta, ESumMethod method);
