#pragma once
// Rows of nodes on a cylinder about the z axis laid in developed
// coordinates: z along the axis and s the arc length from the +y line,
// positive towards +x. Marching in (z, s) keeps every node on its cylinder.
#include "Vector3D.h"

struct TDeveloped {
    float z = 0.0f, s = 0.0f;
};

// The developed coordinates of a point on the cylinder of radius R.
TDeveloped Develop(float R, const CVector3D& p);
// The point of the cylinder of radius R at z whose angle from the +y line
// is s / sRadius (sRadius is R unless the arc was measured on another wall).
CVector3D DevelopedPoint(float R, float z, float s, float sRadius);
inline CVector3D DevelopedPoint(float R, const TDeveloped& d) { return DevelopedPoint(R, d.z, d.s, R); }
float DevelopedDistance(const TDeveloped& a, const TDeveloped& b);
TDeveloped DevelopedMean(const TDeveloped& a, const TDeveloped& b);
// One step of a graded row: from the last row's point by the step along
// the straight developed line from start to end.
TDeveloped DevelopedStep(const TDeveloped& last, const TDeveloped& start, const TDeveloped& end, float step);
