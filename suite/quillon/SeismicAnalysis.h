#pragma once
// The response-spectrum analysis of a pipeline on the modes of the modal
// run: per mode and action the peak response, the residual responses of
// the modes left out, their combination, and the seismic result files.
#include <string>
#include <vector>

#include "ModalFiles.h"
#include "ModalModel.h"
#include "ModeCombination.h"

class TPipeline;

// One response over the whole model in the units of the result files:
// 6 per result point (mm, rad), 12 per result element (kN, kN m), 6 per
// support record, then 4 per element end in the element's axes (axial
// force, torque, the two bending moments) for the stresses.
struct TSeismResponse {
    std::vector<double> Values;
};

struct TSeismActionResult {
    // Spectra: the modes, then the residual responses by X, Y, Z.
    std::vector<TSeismResponse> Steps;
    // Accelerograms: per time step the factors of the unit responses of
    // the modes, then of the three residual ones.
    std::vector<std::vector<double>> Coordinates;
    TSeismResponse Maximum;
    std::size_t StepCount() const { return Coordinates.empty() ? Steps.size() : Coordinates.size(); }
};

class TSeismicAnalysis {
public:
    // Throws ETesvikModel for settings or actions it does not compute.
    explicit TSeismicAnalysis(TPipeline& pipeline);
    // Prepares the dynamic model and takes the modes at base; throws
    // ETesvikModel, EModalFailure, EFrameMechanism.
    void LoadModes(const std::string& base);
    // The unit responses of every mode and the residual ones.
    void SolveUnitResponses();
    // Every design action and the maximum over all.
    void CombineActions();
    // ".rsei", ".lsei" and ".prts" under temporary names, renamed at the
    // end; false (nothing left) on failure.
    bool WriteFiles(const std::string& base) const;
    static void DeleteFiles(const std::string& base);

    std::size_t PointValues() const { return 6 * Model.Frame.PointNodes.size(); }
    std::size_t ElementValues() const { return 12 * Model.Frame.Elements.size(); }
    std::size_t SupportValues() const { return 6 * Model.Frame.SupportRecords.size(); }
    std::size_t Size() const { return PointValues() + ElementValues() + SupportValues() + 8 * Model.Frame.Elements.size(); }
    // Stresses from the axial forces alone (kind 0) or with the moments (1),
    // value and allowable per element end, then per tee; MPa.
    std::vector<float> Stresses(const TSeismResponse& r, int kind) const;

    TPipeline& Pipeline;
    TModalModel Model;
    TModalSet Modes;
    std::size_t ModeCount = 0;
    std::vector<double> Omega, Zeta;
    // Per mode: the participation in X, Y, Z and the response to the
    // inertia load M phi (which is phi / omega^2 over the whole frame).
    std::vector<std::array<double, 3>> Participation;
    std::vector<TSeismResponse> UnitModes;
    TSeismResponse Residual[3]; // per unit acceleration along X, Y, Z
    std::vector<TSeismActionResult> Actions;
    TSeismResponse Overall;

private:
    TSeismResponse ResponseOf(const struct TFrameSolution& solution) const;
    TSeismActionResult SpectrumAction(const class TSeismAffect& action, const class TSeismParams& use) const;
    TSeismActionResult AccelerogramAction(const class TSeismAffect& action, const class TSeismParams& use) const;
    TSeismResponse StepResponse(const TSeismActionResult& action, std::size_t step) const;
    bool WriteTemporary(const std::string& base) const;
};

// Linear interpolation of the points (frequency, value), constant beyond.
double InterpolateSpectrum(const std::vector<std::pair<double, double>>& points, double frequency);
