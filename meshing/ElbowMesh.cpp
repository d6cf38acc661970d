// The elbow's mesh builders: the shell models of the symmetric variants and
// of the full load, the solid models of both shapes, and the alternative
// model. None is built yet, so each answers no model.
#include "OrvFittings.h"

CGridModel* TOrvElbow::BuildElbowAlternative() { return nullptr; }
CGridModel* TOrvElbow::BuildElbowShell(int) { return nullptr; }
CGridModel* TOrvElbow::BuildElbowShellFull(int) { return nullptr; }
CGridModel* TOrvElbow::BuildElbowSolidA(int, const STAC_LOAD*) { return nullptr; }
CGridModel* TOrvElbow::BuildElbowSolidB(int, const STAC_LOAD*) { return nullptr; }
CGridModel* TOrvElbow::BuildElbowSolidFull(int, const STAC_LOAD*) { return nullptr; }
