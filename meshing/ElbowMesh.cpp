// The entry points of the elbow's mesh builders; the shell models of the
// full load and the alternative model still answer no model.
#include "OrvFittings.h"

CGridModel* TOrvElbow::BuildElbowAlternative() { return nullptr; }
CGridModel* TOrvElbow::BuildElbowShell(int variant) { return BuildQuarterShellModel(variant); }
CGridModel* TOrvElbow::BuildElbowShellFull(int) { return nullptr; }
CGridModel* TOrvElbow::BuildElbowSolidB(int variant, const STAC_LOAD* load) { return BuildQuarterSolidMitreBend(variant, load); }
