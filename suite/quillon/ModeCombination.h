#pragma once
// Peak responses of modes combined into one: square root of the sum of
// squares, the complete quadratic combination, the sum of absolute values,
// grouping of close modes, the double sum (of absolute values, or signed
// as Rosenblueth's) and the Naval Research Laboratory's sum; each component
// of the response vectors by itself.
#include <vector>

enum class ESumMethod { Srss = 0, Cqc = 1, Abs = 2, Grouping = 3, Dsum = 4, Rosenblueth = 5, Nrl = 6 };

// Correlation of two modes (rad/s, fractions of critical damping).
double CqcCorrelation(double omegaI, double omegaJ, double zetaI, double zetaJ);

// modes[j]: mode j's peak response vector (all of one length); omega and
// zeta one per mode; duration (s) the strong motion's for the double sums,
// 0 or less not given (no added damping). The result is not negative.
std::vector<double> CombineModes(const std::vector<std::vector<double>>& modes, const std::vector<double>& omega,
                                 const std::vector<double>& zeta, ESumMethod method, double duration = 0.0);

// Correlation of two modes in the double sums: 1 / (1 + ((w'i - w'j) /
// (z'i wi + z'j wj))^2), w' = w sqrt(1 - z^2), z' = z + 2 / (duration w).
double DoubleSumCorrelation(double omegaI, double omegaJ, double zetaI, double zetaJ, double duration);
