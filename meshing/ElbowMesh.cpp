// The elbow's mesh builders still to come: the shell models of the
// symmetric variants and of the full load, the mitre bend's solid model and
// the alternative model; each answers no model.
#include "OrvFittings.h"

CGridModel* TOrvElbow::BuildElbowShell(int) { return nullptr; }
CGridModel* TOrvElbow::BuildElbowSolidB(int, const STAC_LOAD*) { return nullptr; }
