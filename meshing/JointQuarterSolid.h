#pragma once
// The point at the fraction u of a weld bead's circular arc from its crown
// A (on the joint plane z = 0) to its toe B; the arc leaves the crown
// parallel to the plane, so the mirrored halves meet smoothly.
#include "Vector3D.h"

CVector3D WeldCapArcPoint(const CVector3D& A, const CVector3D& B, float u);
