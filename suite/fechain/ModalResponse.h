#pragma once
// Hollin's side of the text model file and the responses of single modes:
// the dynamics and seismic option records, the polyharmonic loads, the
// modal damping, the exact integration of a mode under a piecewise-linear
// force, the steady harmonic factor and the rules that combine the peaks
// of the modes. No PETSc here: the program puts the modes in.
#include <complex>
#include <string>
#include <vector>

// What the dynamics program takes from the text model file besides the
// mesh and the static loads.
struct TDynamicRecords {
    // 8 time history ("PROBLEM, MDA"), 9 vibration (polyharmonic loads),
    // 10 seismic (the spectrum of the step table).
    int kind = 10;
    // DYNOPT: output every NStep-th time step; Rayleigh damping
    // C = Damp[0] M + Damp[1] K; the time span and step; the step table
    // (time and load factor for kind 8, frequency in Hz and acceleration
    // for kind 10).
    int NStep = 1;
    double Damp[2] = {0.0, 0.0};
    double Time = 10.0;
    double dt = 0.01;
    std::vector<std::pair<double, double>> steps;
    // SEISMOPT: the direction (0 X, 1 Y, 2 Z), the combination (0 SRSS,
    // 1 CQC), the modes (cForm lowest, each response times its KCorr when
    // given and not 0), or the frequency range in Hz when uOtbrFre is set.
    int cDir = 0;
    int TypCor = 0;
    int cForm = 0;
    std::vector<double> KCorr;
    int uOtbrFre = 0;
    double RangeFre[2] = {0.0, 0.0};

    struct THarmonic {
        double hz = 0.0, amplitude = 0.0, phaseDeg = 0.0;
    };
    struct TAffect {
        int node = 0, load = 0;
        double factors[3] = {0.0, 0.0, 0.0};
    };
    std::vector<std::vector<THarmonic>> harmonicLoads; // by load number - 1
    std::vector<TAffect> affects;
};

// Reads the records; false with the file's name, line and why.
bool ReadDynamicRecords(const std::string& path, TDynamicRecords& records, std::string& error);

// The damping ratio of a mode of circular frequency omega under Rayleigh
// damping alpha M + beta K.
double RayleighRatio(double alpha, double beta, double omega);

// The table's value at x, linear between its rows (sorted by x), the end
// rows' values outside; 0 for an empty table.
double TableValue(const std::vector<std::pair<double, double>>& rows, double x);

// The modal coordinate of q'' + 2 zeta omega q' + omega^2 q = p(t), at
// rest at t = 0, stepped exactly for a force linear over each step
// (0 <= zeta < 1, omega > 0).
class CModalStepper {
public:
    CModalStepper(double omega, double zeta, double dt);
    // From p0 at the start of the step to p1 at its end.
    void Step(double p0, double p1);
    double Value() const { return q; }

private:
    double w, z, h, wd, e, c, s;
    double q = 0.0, v = 0.0;
};

// The steady complex amplitude of the mode under a unit force e^{i Omega t}.
std::complex<double> HarmonicFactor(double omega, double zeta, double Omega);

// The correlation of two modes' peaks (equal damping ratio zeta) of the
// complete quadratic combination.
double CqcCorrelation(double omegaI, double omegaJ, double zeta);

// The combined peak of one quantity from its value in each mode: the square
// root of the sum of squares, or with the CQC correlations.
double CombinePeaks(const std::vector<double>& values, const std::vector<double>& omegas, double zeta, bool cqc);
