#pragma once
// The steady heat conduction of a text model (PROBLEM, THERMAL) for Zarmont:
// one temperature per node, the solids' conduction from their material's
// CONDUCTION (its CAPACITY where CONDUCTION is 0, as the fitting materials
// keep their one thermal value there), prescribed temperatures on the first
// value of D, and film conditions on the Winkler faces (first value the film
// coefficient, second the ambient temperature). The temperatures go out as
// the first value of each node record of "%s_DISPL.001".
#include <string>

#include "RunProtocol.h"

class CGridModel;

// True when the model file's PROBLEM line names the heat problem.
bool IsHeatProblem(const std::string& modelPath);

// Solves the linked model read from the file and writes the results under
// the stem; answers the run code (failures logged).
unsigned RunHeat(TRunProtocol& protocol, CGridModel& model, const std::string& modelPath, const std::string& stem,
                 const std::string& method, int feature);
