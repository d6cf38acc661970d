#pragma once
// The steady-state vibration of a pipeline under its harmonic loads, on
// the modes of the modal run: per selected mode its shape (NRVib 1), or per
// action frequency the amplitudes of the harmonics at it (NRVib 2).
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "DirectEquations.h"
#include "ModalResponses.h"

// A harmonic load on a frame node: force amplitude (kN) along a direction,
// phase in radians, at a frequency (Hz).
struct TFrameHarmonic {
    int Node = 0;
    TVec3 Force{};
    double Phase = 0.0;
    double Frequency = 0.0;
};

class TVibrationAnalysis : public TModalResponses {
public:
    // Throws ETesvikModel for settings or loads it does not compute.
    explicit TVibrationAnalysis(TPipeline& pipeline);
    void LoadModes(const std::string& base);
    // The steps: shapes of the selected modes, or amplitudes per frequency.
    void Solve();
    // ".rvib" and ".prtv" under temporary names, renamed at the end.
    bool WriteFiles(const std::string& base) const;

    std::vector<TFrameHarmonic> Harmonics;
    std::vector<double> Frequencies; // of the steps, Hz
    std::vector<TSeismResponse> Steps;
    // The full complex equations (the second kind with MetVibr not 0).
    bool Direct = false;
    std::unique_ptr<TDirectEquations> Equations;

private:
    void CollectHarmonics();
    static bool AtFrequency(const TFrameHarmonic& h, double f);
    // Amplitudes of every component under the harmonics at frequency f
    // (those within 1 % of it).
    TSeismResponse SteadyState(double f) const;
    bool WriteTemporary(const std::string& base) const;
};
