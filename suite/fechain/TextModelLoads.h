#pragma once
// What the text model file says beyond its mesh, for Zarmont: the problem
// (only ELASTIC is computed), the load variants and their records (face
// pressures, element and node temperatures, accelerations). The model's own
// reader rebuilds the mesh, constraints, springs and forces and passes the
// load records over; this reads them into the same model. Matrix elements,
// initial stresses and node pressures are refused with their reason
// (constraint equations and Winkler faces: TextModelRecords.h).
#include <string>

class CGridModel;

// With `dynamic` the time-history problem (MDA) is taken too: the dynamics
// program reads its load pattern from the same records.
bool ReadTextModelLoads(const std::string& path, CGridModel& model, std::string& error, bool dynamic = false);
