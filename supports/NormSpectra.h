#pragma once
// Response spectra of the building and nuclear codes, and the envelope of
// several spectra, as seismic actions.
#include <cstdint>
#include <memory>
#include <vector>

#include "SeismAffect.h"

// Code 0 "СНиП II-7-81*", 1 "СП 14.13330.2011"; seismicity in points, soil
// category 1 to 3. Appends 27 points (frequency 0, then the periods from
// 10 s down to 0.03 s) and replaces the description. K2 = 0 stands for the
// general chapters, any other K2 for the hydraulic-structure chapter.
void MakeSnipSpectrum(TSeismAffect& action, int code, float seismicity, int category, float K1, float K2,
                      float Kpsi, float Ka);
// After "НП 031-01": appends 25 points and replaces the description. A
// decrement outside the table's 0.03 to 1.26 takes the nearer end row.
void MakeNpSpectrum(TSeismAffect& action, float seismicity, int category, float Ke, float decrement);
// The envelope of spectra of one kind (11 or 12), compared in Hz and in g,
// in the first action's units; none for an empty, mixed or non-spectrum list.
std::unique_ptr<TSeismAffect> MakeSpectrumEnvelope(const std::vector<const TSeismAffect*>& actions);

// A = 0.1 * 2^k with k = trunc(category - 2 + seismicity) - 7.
float SeismicCoefficient(float seismicity, int category);
