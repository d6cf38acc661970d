#pragma once
// The elastic-plastic static run of Zarmont: the problem kind, the
// stress-strain diagrams of the materials, the load-step options and the
// initial-strain file read from the text model file; the incremental
// loading with Newton iterations (PETSc SNES, backtracking line search, the
// consistent tangent); the limit load; and the result files of every
// written step: "%s_DISPL.001", "%s_STRESS.001", "%s_strain.001",
// "%s_pstrain.001", the step index "%s_res.001" and, for the limit load,
// "%s_limitload.txt".
#include <array>
#include <map>
#include <string>
#include <vector>

#include "FeSystem.h"
#include "RunProtocol.h"

class CGridModel;

struct TPlasticDiagram {
    int kind = 0; // 2 bilinear (yield stress, tangent modulus), 4 multilinear (points)
    double value1 = 0.0, value2 = 0.0;
    std::vector<std::array<double, 2>> points; // total strain, stress
};

struct TPlasticOptions {
    bool plastic = false;   // PROBLEM, PLASTIC
    bool limitLoad = false; // LIMITLOAD, 1
    std::string initialStrainFile;
    int steps = 10;
    int iterations = 1000;
    double tolerance = 1.0e-7;
    double loadScale = 1.0;
    int outres = 0; // 0 the last step, 1 every step, 2 every n-th
    int outresStep = 1;
    bool largeDisplacements = false; // asked for, not computed
    std::map<int, TPlasticDiagram> diagrams; // by material number

    // A plastic problem, or an elastic one on initial strains.
    bool Nonlinear() const { return plastic || !initialStrainFile.empty(); }
};

// The records of the text model file that the elastic-plastic run takes:
// PROBLEM, LIMITLOAD, INITSTRAIN, CALCOPT (LOADSTEP, EQITER, NEWTONEPS,
// LOADSCALE, LARGEDISPLACEMENT), OUTRES and the TB, TBDAT and TBPT lines. False with the line
// and its fault.
bool ReadPlasticRecords(const std::string& path, TPlasticOptions& options, std::string& error);

// Runs the model (load variant 1) and writes its results; kRunDone or the
// failure's code (logged). A failed or stopped run leaves no result file.
// `firstStep` is the progress step the load steps count from.
unsigned RunPlastic(TRunProtocol& protocol, const CGridModel& model, const TDofMap& map, const std::string& method,
                    const std::string& stem, int feature, const TPlasticOptions& options, int firstStep);

// The largest of a symmetric strain's principal values (engineering shears).
double LargestPrincipal(const std::array<double, 6>& strain);
