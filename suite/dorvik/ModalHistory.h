#pragma once
// Time histories of one damped oscillator x'' + 2 zeta omega x' + omega^2 x
// = p(t) with p piecewise linear between its samples, from rest at time 0:
// integrated exactly (the exponential of the oscillator with its linear
// load over each step), or by Newmark's method.
#include <cstddef>
#include <utility>
#include <vector>

// load: (time, p) sorted by time, held at its last value beyond; starts at
// rest at time 0. Answers x at every output time (sorted, from 0), and x'
// there when asked.
std::vector<double> OscillatorHistory(double omega, double zeta, const std::vector<std::pair<double, double>>& load,
                                      const std::vector<double>& outputTimes, std::vector<double>* velocities = nullptr);

// Newmark with beta (alpha of the data file) and gamma (delta) over steps of
// dt; x at the times i dt, i from 0 to steps - 1, and x' and x'' there when
// asked.
std::vector<double> NewmarkHistory(double omega, double zeta, const std::vector<std::pair<double, double>>& load,
                                   double dt, std::size_t steps, double beta, double gamma,
                                   std::vector<double>* velocities = nullptr, std::vector<double>* accelerations = nullptr);
// p(t) of the samples (time, p): linear between them, 0 before the first,
// held at the last beyond.
double LoadAt(const std::vector<std::pair<double, double>>& load, double t);
