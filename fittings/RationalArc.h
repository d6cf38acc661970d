#pragma once
// A quadratic rational Bezier arc through P0, P1, P2 with the middle weight
// sqrt(2)/2: with P1 at the corner of two equal perpendicular tangents it is
// a quarter circle. The tee builders space nodes along it by arc length.
#include "Vector3D.h"

CVector3D EvalArcPoint(const CVector3D& p0, const CVector3D& p1, const CVector3D& p2, float t);
// The polygon length up to t with steps chords per unit parameter.
float ArcLength(const CVector3D& p0, const CVector3D& p1, const CVector3D& p2, float t, int steps);
// The parameter at which the arc is length long: 0 for a length of 0 or
// less, 1 for a length beyond the arc, otherwise by bisection.
float ArcParamAtLength(const CVector3D& p0, const CVector3D& p1, const CVector3D& p2, float length);
