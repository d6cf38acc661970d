#pragma once
// Reads the solver table file of one model ("%s.dat": tables 1 to 5 as the
// FE document writes them) into a model the chain computes: materials with
// their shell thickness or bar section, node groups and coordinates, element
// groups, weight, face pressures and temperatures per load variant, and the
// constraints, forces, springs and masses of table 4. What the chain does
// not compute (matrix superelements, links, Winkler faces, initial
// stresses, assemblies) is refused with its reason.
#include <string>

class CGridModel;

// On success the model holds the tables, linked and numbered; on failure
// `error` says why (with the line) and the model is left empty.
bool ReadSolverTables(const std::string& path, CGridModel& model, std::string& error);
