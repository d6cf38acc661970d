// The entry points of the elbow's quarter models.
#include "OrvFittings.h"

CGridModel* TOrvElbow::BuildElbowShell(int variant) { return BuildQuarterShellModel(variant); }
CGridModel* TOrvElbow::BuildElbowSolidB(int variant, const STAC_LOAD* load) { return BuildQuarterSolidMitreBend(variant, load); }
