#pragma once
// The lowest modes of K x = lambda M x by SLEPc: a Krylov-Schur solve on the
// shift-and-invert transformation about the tables' shift, or every mode of
// a frequency range by spectrum slicing. The matrices are PETSc's, on any
// number of processes; the shapes come back mass normalised.
#include <petscmat.h>

#include <string>
#include <vector>

struct TModalSettings {
    // Lowest modes wanted (about the shift); used when no range is given.
    int ModeCount = 0;
    // Extra basis vectors beyond the wanted ones.
    int ExtraBasis = 0;
    // Outer iterations; 0 leaves SLEPc's own limit.
    int MaxIterations = 0;
    // Relative residual of a converged mode; 0 leaves SLEPc's own.
    double Tolerance = 0.0;
    // The shift of the transformation, in the units of lambda (rad/s squared).
    double Shift = 0.0;
    // A frequency range in Hz; when HighHz > LowHz every mode inside it is
    // found, at most MaxInRange of them (0: all).
    double LowHz = 0.0;
    double HighHz = 0.0;
    int MaxInRange = 0;
    // The equation solver: "veltor" (PETSc's Cholesky; MUMPS on several
    // processes), "mumps", "pardiso" (MUMPS here), "cg" (iterative).
    std::string Method = "veltor";
    std::string Preconditioner = "sor";
    // 0: shapes with unit modal mass; otherwise the largest component is 1.
    int Normalisation = 0;

    bool HasRange() const { return HighHz > LowHz; }
};

// What the solve asks of the program while it runs. StopRequested is asked
// on every rank at the same point and answers alike on all (rank 0 reads
// the input and tells the others); the rest is called on rank 0 only.
class CModalWatch {
public:
    virtual ~CModalWatch() = default;
    virtual bool StopRequested() = 0;
    virtual void Converged(int count) = 0;
    virtual void Log(const std::string& line) = 0;
};

struct TModalResult {
    TModalResult() = default;
    TModalResult(const TModalResult&) = delete;
    TModalResult& operator=(const TModalResult&) = delete;
    ~TModalResult();
    void Clear();

    // Ascending; the shapes in the same order.
    std::vector<double> Eigenvalues;
    std::vector<Vec> Shapes;

    // Hz of an eigenvalue; a negative round-off value gives 0.
    static double FrequencyOf(double lambda);
    // The circular frequency (rad/s) of an eigenvalue, 0 for a negative
    // round-off value: what the frequency file holds.
    static double CircularFrequencyOf(double lambda);
};

enum class EModalEnd { Solved, Stopped, Failed };

// K and M are symmetric, of the same layout; M may be singular (constrained
// or massless degrees of freedom). Error holds the reason of a failure; a
// failed or stopped solve leaves the result empty.
EModalEnd SolveModes(Mat K, Mat M, const TModalSettings& settings, CModalWatch& watch, TModalResult& result,
                     std::string& error);
