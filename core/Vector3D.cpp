/*
 * Implements the coordinate conversions, basis changes, rotations and mirroring of a 3-D vector.
 * Each method overwrites the vector and returns it, so calls can be chained. The rotations share
 * one sine and cosine helper that takes degrees, while the coordinate setters take radians.
 */
#include "Vector3D.h"

#include <cmath>

namespace {

// Degrees to radians in double, as every rotation of the model does it.
void DegreeSineCosine(float degrees, float& s, float& c)
{
    const double t = static_cast<double>(degrees) * 3.141592653589793 / 180.0;
    s = static_cast<float>(std::sin(t));
    c = static_cast<float>(std::cos(t));
}

} // namespace

CVector3D& CVector3D::SetCylindrical(float r, float a, float h)
{
    return Set(r * std::cos(a), r * std::sin(a), h);
}

CVector3D& CVector3D::SetSpherical(float r, float a, float e)
{
    // e is the elevation from the XY plane, not the angle from Z: e = 0 lies in the plane.
    const float ce = std::cos(e);
    return Set(r * ce * std::cos(a), r * ce * std::sin(a), r * std::sin(e));
}

CVector3D& CVector3D::SetToroidal(float R, float b, float r, float p)
{
    // Distance from the Z axis: R = 10, r = 2 gives 12 at b = 0 and 8 at b = pi.
    const float ring = R + r * std::cos(b);
    return Set(ring * std::cos(p), ring * std::sin(p), r * std::sin(b));
}

CVector3D& CVector3D::LocalToGlobal(const CVector3D& ex, const CVector3D& ey, const CVector3D& ez)
{
    return SetFromBasis(ex, ey, ez, *this);
}

CVector3D& CVector3D::GlobalToLocal(const CVector3D& ex, const CVector3D& ey, const CVector3D& ez)
{
    const CVector3D v = *this;
    // Undoes LocalToGlobal only for perpendicular unit axes; with ex of length 2, a local x of 1
    // comes back as 4.
    return Set(DotProduct(ex, v), DotProduct(ey, v), DotProduct(ez, v));
}

CVector3D& CVector3D::SetFromBasis(const CVector3D& ex, const CVector3D& ey, const CVector3D& ez,
                                   const CVector3D& v)
{
    // v may be this vector itself.
    const CVector3D r = ex * v.x + ey * v.y + ez * v.z;
    return *this = r;
}

CVector3D& CVector3D::RotateAboutAxes(const CVector3D& centre, float ax, float ay, float az)
{
    // Only the constant itself skips the shift, so that a copy of the
    // origin still turns -0 into +0 as before.
    const bool shift = &centre != &Origin;
    // Copied because centre may be this vector, which the subtraction changes before the centre is
    // added back.
    const CVector3D c0 = centre;
    if (shift)
        *this -= c0;
    float s = 0.0f;
    float c = 0.0f;
    if (ax != 0.0f) {
        DegreeSineCosine(ax, s, c);
        // Both results are formed before either is stored, since each needs the old y and z.
        const float ny = y * c - z * s;
        const float nz = z * c + y * s;
        y = ny;
        z = nz;
    }
    if (ay != 0.0f) {
        DegreeSineCosine(ay, s, c);
        const float nx = x * c + z * s;
        const float nz = z * c - x * s;
        x = nx;
        z = nz;
    }
    if (az != 0.0f) {
        DegreeSineCosine(az, s, c);
        const float nx = x * c - y * s;
        const float ny = y * c + x * s;
        x = nx;
        y = ny;
    }
    if (shift)
        *this += c0;
    return *this;
}

CVector3D& CVector3D::RotateAboutAxis(const CVector3D& point, const CVector3D& direction, float angle)
{
    const float length = direction.Length();
    if (length == 0.0f)
        return *this;
    const CVector3D d = direction / length;
    const float h = DotProduct(*this - point, d);
    // Nearest point of the axis; only the offset from it turns. For (3, 0, 5) turned 90 degrees
    // about Z, foot is (0, 0, 5) and the result (0, 3, 5).
    const CVector3D foot = point + d * h;
    const CVector3D v = *this - foot;
    const float m = v.Length();
    // A point on the axis stays put, and v / m would divide by zero.
    if (m == 0.0f)
        return *this;
    const CVector3D u = v / m;
    float s = 0.0f;
    float c = 0.0f;
    DegreeSineCosine(angle, s, c);
    return *this = foot + (u * c + CrossProduct(d, u) * s) * m;
}

CVector3D& CVector3D::MirrorInPlane(const CVector3D& point, const CVector3D& normal)
{
    const float length = normal.Length();
    if (length == 0.0f)
        return *this;
    const CVector3D n = normal / length;
    // Moves by twice the signed distance to the plane: z = 3 mirrored in z = 1 gives 3 - 4 = -1,
    // whichever way the normal points.
    return *this += n * (2.0f * DotProduct(point - *this, n));
}
