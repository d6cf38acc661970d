#pragma once
// The time history of a pipeline under its dynamic loads, on the modes of
// the modal run: each mode's equation integrated by Newmark's method.
#include <string>
#include <vector>

#include "ModalResponses.h"

// A force history on a frame node: (time s, kN along X, Y, Z).
struct TFrameForceHistory {
    int Node = 0;
    std::vector<std::pair<double, TVec3>> Points;
};

class TDynamicAnalysis : public TModalResponses {
public:
    // Throws ETesvikModel for settings or loads it does not compute.
    explicit TDynamicAnalysis(TPipeline& pipeline);
    void LoadModes(const std::string& base);
    // The modal coordinates of every time step and the maximum.
    void Solve();
    // ".rdyn", ".ldyn" and ".prtd" under temporary names, renamed at the end.
    bool WriteFiles(const std::string& base) const;

    TSeismResponse StepResponse(std::size_t step) const;

    std::vector<TFrameForceHistory> Forces;
    std::size_t StepCount = 0;
    // Per time step the factors of the unit responses of the modes.
    std::vector<std::vector<double>> Coordinates;
    TSeismResponse Maximum;
    // Velocities and accelerations of every step at the result points (six
    // per point, mm/s and rad/s, mm/s^2 and rad/s^2), and their largest
    // magnitudes.
    std::vector<std::vector<double>> Rates[2];
    std::vector<double> MaxRates[2];
    // By modes: the static responses to what the modes leave of each force
    // component, and the component's history.
    std::vector<TSeismResponse> Leftover;
    std::vector<std::vector<std::pair<double, double>>> LeftoverHistories;
    // The full equations (MetDyn not 0): the response of every step.
    bool Direct = false;
    std::vector<TSeismResponse> DirectSteps;

private:
    void CollectForces();
    // The forces at time t, six per frame node.
    std::vector<double> LoadAt(double t) const;
    void FindMaximum();
    bool WriteTemporary(const std::string& base) const;
};
