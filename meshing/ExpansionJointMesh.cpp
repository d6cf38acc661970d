// The expansion joint's mesh builders: the full model and the symmetric
// model of a variant. Not built yet: each answers no model.
#include "OrvFittings.h"

CGridModel* TOrvCompense::BuildExpansionJointFull() { return nullptr; }
CGridModel* TOrvCompense::BuildExpansionJointSym(int) { return nullptr; }
