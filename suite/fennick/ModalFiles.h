#pragma once
// The files of the modes as the FE document reads them: "%s.F13" (the
// count, a spare word and the circular frequencies in rad/s as floats) and the numbered
// EIGFORM file of the superelement (a block per mode, each of node-serial
// 28-byte records: the node's DOF count and six floats).
#include <petscvec.h>

#include <string>
#include <vector>

struct TDofMap;

bool WriteFrequencyFile(const std::string& path, const std::vector<double>& omega);

// Every node DOF of a shape over the free equations, on rank 0 (prescribed
// DOFs stand still in a mode, tied ones follow the DOFs they are tied to),
// on the global axes; collective, empty on the other ranks.
bool GatherModeShape(Vec shape, const TDofMap& map, std::vector<double>& nodeValues);

// One block per mode of node values (of all nodes, or of the nodes of the
// listed serials); refuses values that are not finite.
bool WriteModeShapes(const std::string& path, const TDofMap& map, const std::vector<std::vector<double>>& modes,
                     const std::vector<int>* serials = nullptr);
