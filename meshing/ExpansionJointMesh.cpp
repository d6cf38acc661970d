// The expansion joint's shell mesh builders: the full model and the quarter
// model of a variant. Not built yet: each answers no model.
#include "OrvFittings.h"

CGridModel* TOrvCompense::BuildFullShellModel() { return nullptr; }
CGridModel* TOrvCompense::BuildQuarterShellModel(int) { return nullptr; }
