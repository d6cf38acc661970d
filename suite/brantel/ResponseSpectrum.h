#pragma once
// Response spectra of ground accelerations: the peak absolute acceleration of
// damped single-degree-of-freedom oscillators, and the broadening of a
// spectrum's peaks along the frequency axis.
#include <vector>

// The ground acceleration is taken as linear between its samples (times
// strictly increasing), and each oscillator, at rest at the first sample, is
// integrated exactly over every interval (the piecewise-linear solution of
// u'' + 2 z w u' + w^2 u = -a). Frequencies in Hz; 0 or less gives 0.
// Damping is a fraction of critical, 0 <= damping < 1. The result is the
// largest |u'' + a| over the samples, in the unit of the accelerations.
std::vector<double> ComputeResponseSpectrum(const std::vector<double>& times,
                                            const std::vector<double>& accelerations,
                                            const std::vector<double>& frequencies, double damping);

// Each value becomes the largest value of the spectrum (linear between its
// points, strictly increasing frequencies) within +-percent of its frequency.
std::vector<double> BroadenSpectrum(const std::vector<double>& frequencies, const std::vector<double>& values,
                                    double percent);
