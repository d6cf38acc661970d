// The reducer's shell models. None is built yet, so each answers no model.
#include "OrvFittings.h"

CGridModel* TOrvReducer::BuildFullTwoSurfaceShellModel(int) { return nullptr; }
CGridModel* TOrvReducer::BuildFullShellModel() { return nullptr; }
CGridModel* TOrvReducer::BuildQuarterShellModel(int) { return nullptr; }
