// The joint's mesh builders: shell, solid, solid with the weld seam, and the
// weld of straight pipes. Not built yet: each answers no model.
#include "OrvJoint.h"

CGridModel* TOrvJoint::BuildJointShell(int) { return nullptr; }
CGridModel* TOrvJoint::BuildJointSolid(int) { return nullptr; }
CGridModel* TOrvJoint::BuildJointSolidSeam(int) { return nullptr; }
CGridModel* TOrvJoint::BuildJointWeld(const STAC_LOAD1*) { return nullptr; }
