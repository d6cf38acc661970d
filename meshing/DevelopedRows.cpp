/*
 * Converts between points on a cylinder and the flat (z, s) plane, where distances, midpoints and
 * steps are plain straight-line arithmetic.
 */
#include "DevelopedRows.h"

#include <cmath>

#include "NumberFields.h"

namespace {
constexpr double HalfPi = 1.5707963267948966;
}

TDeveloped Develop(float R, const CVector3D& p)
{
    TDeveloped d;
    UnrollCylinderPoint(R, p.x, p.y, p.z, &d.z, &d.s);
    return d;
}

CVector3D DevelopedPoint(float R, float z, float s, float sRadius)
{
    CVector3D p;
    // s = 0 gives pi/2, the +y line; growing s lowers the angle towards +x.
    return p.SetCylindrical(R, static_cast<float>(HalfPi - s / sRadius), z);
}

float DevelopedDistance(const TDeveloped& a, const TDeveloped& b)
{
    return std::sqrt((b.z - a.z) * (b.z - a.z) + (b.s - a.s) * (b.s - a.s));
}

TDeveloped DevelopedMean(const TDeveloped& a, const TDeveloped& b)
{
    TDeveloped m;
    m.z = 0.5f * (a.z + b.z);
    m.s = 0.5f * (a.s + b.s);
    return m;
}

TDeveloped DevelopedStep(const TDeveloped& last, const TDeveloped& start, const TDeveloped& end, float step)
{
    // Start and end must differ, as d divides; from (0, 0) to (3, 4), step 10 adds (6, 8),
    // unclamped at end.
    const float d = DevelopedDistance(start, end);
    TDeveloped p;
    p.z = last.z + (end.z - start.z) / d * step;
    p.s = last.s + (end.s - start.s) / d * step;
    return p;
}
