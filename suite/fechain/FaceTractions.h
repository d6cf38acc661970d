#pragma once
// Surface tractions given at the nodes (the stress load records with
// closing word 0: a stress vector in global axes): every boundary face of a
// solid whose nodes all carry one in the variant takes it as nodal forces.
#include <petscvec.h>

#include <string>
#include <vector>

#include "FeSystem.h"

// Adds the forces of the elements given (a rank's own) to F over the free
// equations. False with a reason for a record the chain does not compute:
// the end-frame form (closing word 1) or a traction on a shell's node.
bool AddFaceTractions(const CGridModel& model, const std::vector<const CBaseFE*>& elements, const TDofMap& map,
                      int variant, Vec F, std::string& error);

// A shell element's temperature pair of the variant whose two values differ
// (a gradient through the wall) is not computed: false with its name.
bool RefuseShellTemperaturePairs(const CGridModel& model, int variant, std::string& error);
