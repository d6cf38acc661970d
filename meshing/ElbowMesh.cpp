// The elbow's mesh builders still to come: the shell model of the
// symmetric variants and the mitre bend's solid model; each answers no
// model.
#include "OrvFittings.h"

CGridModel* TOrvElbow::BuildElbowShell(int) { return nullptr; }
CGridModel* TOrvElbow::BuildElbowSolidB(int, const STAC_LOAD*) { return nullptr; }
