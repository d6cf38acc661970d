#pragma once
// Time history of one damped oscillator x'' + 2 zeta omega x' + omega^2 x =
// p(t) with p piecewise linear between its samples: integrated exactly
// (the exponential of the oscillator with its linear load over each step).
#include <utility>
#include <vector>

// load: (time, p) sorted by time, held at its last value beyond; starts at
// rest at time 0. Answers x at every output time (sorted, from 0).
std::vector<double> OscillatorHistory(double omega, double zeta, const std::vector<std::pair<double, double>>& load,
                                      const std::vector<double>& outputTimes);
