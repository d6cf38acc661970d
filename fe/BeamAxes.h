#pragma once
// The axes of a beam from its end points and orientation code: the unit
// axis X and the section axes Y, Z. The view and the solvers share it, so a
// beam has the same axes everywhere. A zero-length beam leaves all three as
// they were.
#include "Vector3D.h"

void ComputeBeamAxes(const CVector3D& start, const CVector3D& end, float code, CVector3D& X, CVector3D& Y, CVector3D& Z);
// The same axes in the order the element drawing takes them: Y, Z, X.
void ComputeElementBeamAxes(const CVector3D& start, const CVector3D& end, float code, CVector3D& y, CVector3D& z,
                            CVector3D& x);
