// The reducer's mesh builders: the solid model and the three shell models.
// None is built yet, so each answers no model.
#include "OrvFittings.h"

CGridModel* TOrvReducer::BuildSolidModel(int, const STAC_LOAD*) { return nullptr; }
CGridModel* TOrvReducer::BuildFullTwoSurfaceShellModel(int) { return nullptr; }
CGridModel* TOrvReducer::BuildFullShellModel() { return nullptr; }
CGridModel* TOrvReducer::BuildQuarterShellModel(int) { return nullptr; }
