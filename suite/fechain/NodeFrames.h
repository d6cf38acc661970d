#pragma once
// Nodes on their own axes: a node type whose fifth digit is set gives its
// nodes a local frame, and their DOFs, prescribed values, forces and
// springs lie on it. Its twelve values: 1 to 3 the local X axis, 4 to 6 a
// direction in the local XZ plane on the side of Z (Y = Z x X); 7 to 12
// stand at their defaults (1, 1, 1, 0, 0, 0), as every writer leaves them.
// Element matrices and vectors are turned to the node axes here, and node
// values back to the global axes for the result files.
#include <array>
#include <string>
#include <vector>

#include "FeSystem.h"

class CNodeType;

// The rows of the turn from the global axes to the node's; false with the
// reason when the values name no frame.
bool NodeFrameOf(const CNodeType& type, std::array<double, 9>& rows, std::string& why);

// K (row-major over `dofs`) as Q K Q^T, f as Q f, Q the turn of each
// framed node's translations and rotations; nothing without frames.
void TurnMatrixToNodeAxes(const TDofMap& map, const std::vector<PetscInt>& dofs, std::vector<double>& K);
void TurnVectorToNodeAxes(const TDofMap& map, const std::vector<PetscInt>& dofs, std::vector<double>& f);
// All node DOF values from the node axes to the global ones.
void TurnNodeValuesToGlobal(const TDofMap& map, std::vector<double>& values);
