#pragma once
// Surface tractions given at the nodes (the stress load records): every
// boundary face of a solid, and every edge of a shell (across its
// thickness), whose nodes all carry one in the variant takes it as nodal
// forces. With closing word 0 the three values are a stress vector in global
// axes; with closing word 1 they lie in the frame of their face set (the
// loaded faces joined through their nodes: its centroid and mean outward
// normal): tangential (right-handed about the normal), radial, normal.
#include <petscvec.h>

#include <string>
#include <vector>

#include "FeSystem.h"

// Adds the forces of the elements given (a rank's own) to F over the free
// equations. False with the record's name for an end-frame record on no
// loaded face, a face set with no normal, or a face whose records mix the
// two forms; every rank answers alike.
bool AddFaceTractions(const CGridModel& model, const std::vector<const CBaseFE*>& elements, const TDofMap& map,
                      int variant, Vec F, std::string& error);
