// The joint's mesh builders under the names its model choice calls.
#include "OrvJoint.h"

CGridModel* TOrvJoint::BuildJointShell(int variant) { return BuildQuarterShellModel(variant); }
CGridModel* TOrvJoint::BuildJointSolid(int variant) { return BuildQuarterSolidModel(variant); }
CGridModel* TOrvJoint::BuildJointSolidSeam(int variant) { return BuildQuarterSolidSeamModel(variant); }
CGridModel* TOrvJoint::BuildJointWeld(const STAC_LOAD1* load) { return BuildFullWeldedModel(load); }
