#pragma once
// The response-spectrum analysis of a pipeline on the modes of the modal
// run: per mode and action the peak response, the residual responses of
// the modes left out, their combination, and the seismic result files.
#include <memory>
#include <string>
#include <vector>

#include "ModalResponses.h"
#include "ModeCombination.h"
#include "StaticResults.h"

class TPipeline;

struct TSeismActionResult {
    // Spectra: the modes, then the residual responses by X, Y, Z.
    std::vector<TSeismResponse> Steps;
    // Accelerograms: per time step the factors of the unit responses of
    // the modes, then of the three residual ones.
    std::vector<std::vector<double>> Coordinates;
    TSeismResponse Maximum;
    // Accelerograms: velocities and accelerations relative to the ground at
    // the result points per step (six per point, mm/s, mm/s^2), and their
    // largest magnitudes; empty for spectra.
    std::vector<std::vector<double>> Rates[2];
    std::vector<double> MaxRates[2];
    std::size_t StepCount() const { return Coordinates.empty() ? Steps.size() : Coordinates.size(); }
};

class TSeismicAnalysis : public TModalResponses {
public:
    // Throws ETesvikModel for settings or actions it does not compute.
    explicit TSeismicAnalysis(TPipeline& pipeline);
    // The modes at base and their damping.
    void LoadModes(const std::string& base);
    using TModalResponses::LoadModes;
    // Every design action and the maximum over all.
    void CombineActions();
    // ".rsei", ".lsei", ".prts" and, when the steps hold no forces,
    // ".smlf", under temporary names renamed at the end; false on failure,
    // the previous set left as it was.
    bool WriteFiles(const std::string& base) const;

    // With uStaSei 3 or 7 the static state the seismic stresses are added
    // to and subtracted from: 1 (weight and pressure) or 2 (all loads).
    void SolveStatics();
    int StressKinds() const;
    // A stress record of kind 0 to 5 (the last four with the statics).
    std::vector<float> StressesOf(const TSeismResponse& r, int kind) const;

    std::vector<TSeismActionResult> Actions;
    TSeismResponse Overall;
    // MetSeism not 0: accelerograms on the full equations; the modes are
    // read only for a spectrum.
    bool Direct = false;
    bool NeedsModes = false;

private:
    TSeismActionResult SpectrumAction(const class TSeismAffect& action, const class TSeismParams& use) const;
    TSeismActionResult AccelerogramAction(const class TSeismAffect& action, const class TSeismParams& use) const;
    TSeismResponse StepResponse(const TSeismActionResult& action, std::size_t step) const;
    // The largest magnitude of every component over the action's steps.
    void TakeMaximum(TSeismActionResult& action) const;
    bool WriteTemporary(const std::string& base) const;
    bool WriteListed(const std::string& path) const;
};

// Linear interpolation of the points (frequency, value), constant beyond.
double InterpolateSpectrum(const std::vector<std::pair<double, double>>& points, double frequency);
