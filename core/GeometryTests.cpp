/*
 * Tests and constructs geometry on CVector3D values without keeping anything between calls: points
 * against segments, planes, angles and polygons, intersections, basis changes, rotations and arc
 * points. Some tests build on others: IsPointInPolygon passes through IsPointInPlane and
 * IsPointOnSegment before it counts crossings, and LinesIntersect is IntersectSegments3D in lines
 * mode. Overloads without an out parameter wrap the ones that have it. RotatePointAboutAxis and
 * ProjectOntoArc also overwrite some of their inputs, so a caller that still needs the old values
 * must copy them first.
 */
#include "GeometryTests.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "NumberFields.h"

namespace {

// Equal or within tol, coordinate by coordinate.
bool IsNear(const CVector3D& a, const CVector3D& b, float tol)
{
    // The equality test lets equal infinities match, whose difference is NaN; the negated
    // condition makes a NaN coordinate fail.
    for (int i = 0; i < 3; ++i)
        if (!(a[i] == b[i] || std::fabs(a[i] - b[i]) <= tol))
            return false;
    return true;
}

// Sine and cosine of an angle in degrees, computed in double.
void DegreeSineCosine(float degrees, float& s, float& c)
{
    const double t = static_cast<double>(degrees) * 3.141592653589793 / 180.0;
    s = static_cast<float>(std::sin(t));
    c = static_cast<float>(std::cos(t));
}

} // namespace

int CompareWithTolerance(float a, float b, float tol)
{
    if (std::fabs(a - b) <= tol)
        return 0;
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    // Reached by a NaN, and by two equal infinities, whose difference is NaN and fails the first
    // test.
    return 0;
}

bool VectorsNearlyEqual(const CVector3D& a, const CVector3D& b, float tol) { return IsNear(a, b, tol); }

bool AreAxesAligned(const CVector3D& e1, const CVector3D& e2, const CVector3D& e3, float tol)
{
    // Expects unit vectors: one component near 1 or -1 is enough, and the other two are not looked
    // at.
    auto alongAxis = [tol](const CVector3D& e) {
        for (int i = 0; i < 3; ++i)
            if (std::fabs(std::fabs(e[i]) - 1.0f) < tol)
                return true;
        return false;
    };
    return alongAxis(e1) && alongAxis(e2) && alongAxis(e3);
}

bool IsPointOnSegment(const CVector3D& p, const CVector3D& a, const CVector3D& b, float tol, bool acceptStart,
                      bool acceptEnd)
{
    // Cheap rejection by the segment's bounding box widened by tol, before any products are
    // formed.
    for (int i = 0; i < 3; ++i) {
        if (std::min(a[i], b[i]) - p[i] > tol || p[i] - std::max(a[i], b[i]) > tol)
            return false;
    }
    if (acceptStart && IsNear(p, a, tol))
        return true;
    if (acceptEnd && IsNear(p, b, tol))
        return true;
    const CVector3D d = b - a;
    const float dd = DotProduct(d, d);
    // A segment of zero length can only match through its accepted ends above; t would divide by
    // zero.
    if (dd == 0.0f)
        return false;
    const float t = DotProduct(p - a, d) / dd;
    if (!(t > 0.0f && t < 1.0f))
        return false;
    // The nearest point of the line. For a = (0, 0, 0), b = (10, 0, 0), p = (4, 0.005, 0): t = 40
    // / 100 = 0.4, foot = (4, 0, 0), and p matches with tol 0.01.
    const CVector3D foot = a + d * t;
    // An end that is not accepted also excludes the points whose foot falls within tol of it.
    if (!acceptStart && IsNear(foot, a, tol))
        return false;
    if (!acceptEnd && IsNear(foot, b, tol))
        return false;
    return IsNear(p, foot, tol);
}

bool LineMeetsPlane(const CVector3D& p0, const CVector3D& d, const CVector3D& q, const CVector3D& n,
                    CVector3D& out)
{
    const float k = DotProduct(n, d);
    if (k == 0.0f)
        return false;
    // n need not be a unit vector, as its length cancels in the quotient. With p0 = (0, 0, 5), d =
    // (0, 0, -2), q the origin and n = (0, 0, 1): -5 / -2 = 2.5, so out is the origin.
    out = p0 + d * (DotProduct(n, q - p0) / k);
    return true;
}

CVector3D& IntersectLinePlane(CVector3D& out, const CVector3D& p0, const CVector3D& d, const CVector3D& q,
                              const CVector3D& n)
{
    const float k = DotProduct(n, d);
    out = p0 + d * (DotProduct(n, q - p0) / k);
    return out;
}

CVector3D IntersectLinePlane(const CVector3D& p0, const CVector3D& d, const CVector3D& q, const CVector3D& n)
{
    CVector3D out;
    return IntersectLinePlane(out, p0, d, q, n);
}

CVector3D* IntersectSegments3D(const CVector3D& p1, const CVector3D& p2, const CVector3D& p3, const CVector3D& p4,
                               CVector3D& out, bool linesMode, float* outS, float* outT, float tol)
{
    if (!linesMode) {
        for (int i = 0; i < 3; ++i) {
            const float hiA = std::max(p1[i], p2[i]), loA = std::min(p1[i], p2[i]);
            const float hiB = std::max(p3[i], p4[i]), loB = std::min(p3[i], p4[i]);
            if (loB > hiA && std::fabs(hiA - loB) > tol)
                return nullptr;
            if (loA > hiB && std::fabs(hiB - loA) > tol)
                return nullptr;
        }
    }
    const CVector3D u = p2 - p1;
    const CVector3D v = p4 - p3;
    const CVector3D w = p1 - p3;
    const float a = DotProduct(u, u);
    const float c = DotProduct(v, v);
    // The closest points of both lines solve a s + b t = d and b s + c t = e; the minus signs in b
    // and d come from that form. For (0,0,0)-(4,0,0) and (1,-1,0)-(1,3,0): a = c = 16, b = 0, d =
    // e = 4, so s = t = 64 / 256 = 0.25.
    const float b = -DotProduct(u, v);
    const float d = -DotProduct(u, w);
    const float e = DotProduct(v, w);
    const float den = a * c - b * b;
    if (den == 0.0f)
        return nullptr;
    float s = (c * d - b * e) / den;
    float t = (a * e - b * d) / den;
    const float snap = 1.1920929e-07f;
    if (std::fabs(s - 1.0f) <= snap)
        s = 1.0f;
    if (std::fabs(t - 1.0f) <= snap)
        t = 1.0f;
    // Stored before the range and distance tests, so a null result can still come with parameters,
    // but not after the box or parallel exits.
    if (outS)
        *outS = s;
    if (outT)
        *outT = t;
    // The slack is a fraction of the segment: 0.001 on a length of 10 allows 0.01 beyond an end.
    if (!linesMode && (s < -0.001f || s > 1.001f || t < -0.001f || t > 1.001f))
        return nullptr;
    const CVector3D q1 = p1 + u * s;
    const CVector3D q2 = p3 + v * t;
    // Skew lines end here: their closest points differ by more than tol in some coordinate.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(q1[i] - q2[i]) > tol)
            return nullptr;
    out = (q1 + q2) * 0.5f;
    return &out;
}

bool LinesIntersect(const CVector3D& p1, const CVector3D& p2, const CVector3D& p3, const CVector3D& p4,
                    CVector3D& out)
{
    return IntersectSegments3D(p1, p2, p3, p4, out, true, nullptr, nullptr, 0.0001f) != nullptr;
}

bool IsPointInPlane(const CVector3D& p, const CVector3D& a, const CVector3D& b, const CVector3D& c, float tol)
{
    // Dividing by the normal's length below turns the product into a distance, comparable with
    // tol.
    const CVector3D n = CrossProduct(b - a, c - a);
    const float length = n.Length();
    if (length == 0.0f)
        return false;
    return std::fabs(DotProduct(n, p - a)) / length < tol;
}

CVector3D& TriangleNormal(CVector3D& out, const CVector3D& a, const CVector3D& b, const CVector3D& c)
{
    out = Normalize(CrossProduct(b - a, c - a));
    return out;
}

bool PlaneThroughPoints(const CVector3D& p1, const CVector3D& p2, const CVector3D& centre, float& a, float& b,
                        float& c, float& d)
{
    const CVector3D u1 = Normalize(p1 - centre);
    const CVector3D u2 = Normalize(p2 - centre);
    const CVector3D n = Normalize(CrossProduct(u1, u2));
    a = n.x;
    b = n.y;
    c = n.z;
    d = -DotProduct(n, centre);
    return true;
}

bool IsInsideAngle(const CVector3D& p, const CVector3D& a, const CVector3D& b, const CVector3D& c)
{
    // Solves BP = s BA + t BC by least squares and wants s and t positive. The legs' lengths set
    // no limit: with B at the origin, A = (2, 0, 0), C = (0, 2, 0), P = (1, 3, 0) gives s = 0.5, t
    // = 1.5, inside.
    const CVector3D ba = a - b;
    const CVector3D bc = c - b;
    const CVector3D bp = p - b;
    const float h = DotProduct(ba, ba);
    const float l = DotProduct(bc, bc);
    const float m = DotProduct(ba, bc);
    const float f = DotProduct(bp, ba);
    const float g = DotProduct(bp, bc);
    const float o = h * l - m * m;
    if (o == 0.0f)
        return false;
    return (l * f - g * m) / o > 0.0f && (h * g - f * m) / o > 0.0f;
}

bool IsPointInPolygon(const CVector3D& p, const CVector3D* const* vertices, int count)
{
    if (vertices == nullptr || count < 3)
        return false;
    const CVector3D& v0 = *vertices[0];
    const CVector3D& v1 = *vertices[1];
    // The plane of the first three vertices; when they lie on one line (a
    // node on a straight side) the first vertex that leaves the line.
    int k = 2;
    // k reaches count when no vertex leaves the line, or when the first two vertices coincide;
    // there is no normal then.
    while (k < count && CrossProduct(v1 - v0, *vertices[k] - v0).Length() == 0.0f)
        ++k;
    if (k == count || !IsPointInPlane(p, v0, v1, *vertices[k], 0.01f))
        return false;
    CVector3D lo = v0;
    CVector3D hi = v0;
    for (int i = 1; i < count; ++i)
        for (int j = 0; j < 3; ++j) {
            lo[j] = std::min(lo[j], (*vertices[i])[j]);
            hi[j] = std::max(hi[j], (*vertices[i])[j]);
        }
    for (int j = 0; j < 3; ++j)
        if (p[j] < lo[j] || p[j] > hi[j])
            return false;

    // The outline counts as inside.
    for (int i = 0; i < count; ++i)
        if (IsPointOnSegment(p, *vertices[i], *vertices[(i + 1) % count], 0.01f, true, true))
            return true;

    // Crossing count in the coordinate plane that the polygon's plane is
    // least inclined to.
    const CVector3D n = CrossProduct(v1 - v0, *vertices[k] - v0);
    // Dropping the axis of the largest normal component keeps the projected outline from
    // collapsing to a line.
    const float nx = std::fabs(n.x), ny = std::fabs(n.y), nz = std::fabs(n.z);
    int iu = 0, iw = 1;
    if (nx >= ny && nx >= nz) {
        iu = 1;
        iw = 2;
    } else if (ny >= nz) {
        iu = 2;
        iw = 0;
    }
    const float pu = p[iu], pw = p[iw];
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const float au = (*vertices[j])[iu], aw = (*vertices[j])[iw];
        const float bu = (*vertices[i])[iu], bw = (*vertices[i])[iw];
        // One end counts as above only when strictly greater, so a vertex level with p is not
        // counted twice and bw - aw is never zero. In the square from (0, 0) to (4, 4), p = (1, 2)
        // has one crossing to its right, at 4, hence inside.
        if ((aw > pw) != (bw > pw)) {
            const float cu = au + (bu - au) * (pw - aw) / (bw - aw);
            if (pu < cu)
                inside = !inside;
        }
    }
    return inside;
}

bool DecomposeOnTwoVectors(const CVector3D& v, const CVector3D& a, const CVector3D& b, float& s, float& t)
{
    const float aa = DotProduct(a, a);
    const float bb = DotProduct(b, b);
    const float ab = DotProduct(a, b);
    const float va = DotProduct(v, a);
    const float vb = DotProduct(v, b);
    // For v = (3, 4, 9), a = (1, 0, 0), b = (1, 1, 0): g = 2 - 1 = 1, s = 6 - 7 = -1, t = 7 - 3 =
    // 4; the part of v outside their plane is ignored.
    const float g = aa * bb - ab * ab;
    if (g == 0.0f) {
        s = 0.0f;
        t = 0.0f;
        return false;
    }
    s = (bb * va - vb * ab) / g;
    t = (aa * vb - va * ab) / g;
    return true;
}

CVector3D& ExpandInBasis(CVector3D& out, const CVector3D& ex, const CVector3D& ey, const CVector3D& ez,
                         const CVector3D& v)
{
    out = ex * v.x + ey * v.y + ez * v.z;
    return out;
}

CVector3D ExpandInBasis(const CVector3D& ex, const CVector3D& ey, const CVector3D& ez, const CVector3D& v)
{
    CVector3D out;
    return ExpandInBasis(out, ex, ey, ez, v);
}

CVector3D& ProjectOnBasis(CVector3D& out, const CVector3D& origin, const CVector3D& ex, const CVector3D& ey,
                          const CVector3D& ez, const CVector3D& p)
{
    // The dot products are coordinates only for perpendicular unit axes; ExpandInBasis then
    // reverses this, apart from adding origin.
    const CVector3D r = p - origin;
    out.Set(DotProduct(r, ex), DotProduct(r, ey), DotProduct(r, ez));
    return out;
}

CVector3D ProjectOnBasis(const CVector3D& origin, const CVector3D& ex, const CVector3D& ey, const CVector3D& ez,
                         const CVector3D& p)
{
    CVector3D out;
    return ProjectOnBasis(out, origin, ex, ey, ez, p);
}

bool MirrorPointInPlane(const CVector3D& p, const CVector3D& a, const CVector3D& b, CVector3D& out)
{
    const CVector3D normal = b - a;
    const float length = normal.Length();
    if (length == 0.0f)
        return false;
    const CVector3D n = normal / length;
    // Twice the signed distance to the plane: a = (0, 0, 1), b = (0, 0, 3), p = (0, 0, 5) moves by
    // -8 to (0, 0, -3).
    out = p + n * (2.0f * DotProduct(a - p, n));
    return true;
}

bool RotatePointAboutAxis(const CVector3D& p, CVector3D& direction, const CVector3D& c, float angle,
                          CVector3D& out)
{
    const float length = direction.Length();
    if (length == 0.0f)
        return false;
    direction /= length;
    const CVector3D d = direction;
    const CVector3D foot = c + d * DotProduct(p - c, d);
    const CVector3D v = p - foot;
    const float m = v.Length();
    // On the axis there is no radius to normalise, and the point stays where it is.
    if (m == 0.0f) {
        out = p;
        return true;
    }
    const CVector3D u = v / m;
    float s = 0.0f;
    float co = 0.0f;
    DegreeSineCosine(angle, s, co);
    // u and d x u span the circle's plane. About z, (2, 0, 0) turned by 90 degrees lands on (0, 2,
    // 0), up to rounding.
    out = foot + (u * co + CrossProduct(d, u) * s) * m;
    return true;
}

float RotationAngleOfAxes(float ax, float ay, float az)
{
    if (ax == 0.0f && ay == 0.0f && az == 0.0f)
        return 0.0f;
    const double cx = std::cos(static_cast<double>(ax)), sx = std::sin(static_cast<double>(ax));
    const double cy = std::cos(static_cast<double>(ay)), sy = std::sin(static_cast<double>(ay));
    const double cz = std::cos(static_cast<double>(az)), sz = std::sin(static_cast<double>(az));
    // The trace of a rotation is 1 + 2 cos(angle), so the result lies from 0 to pi and carries no
    // sense of rotation.
    const double trace = cy * cz + cx * cz - sx * sy * sz + cx * cy;
    return static_cast<float>(std::acos((trace - 1.0) * 0.5));
}

CVector3D& OffsetAlongBisector(CVector3D& out, float x, const CVector3D& a, const CVector3D& b, const CVector3D& c)
{
    // The direction runs from c to the midpoint of a and b, which halves the corner's angle when
    // both legs are equally long.
    out = c + Normalize(a + b - c * 2.0f) * x;
    return out;
}

CVector3D& BisectorPointByAngle(CVector3D& out, float x, const CVector3D& a, const CVector3D& b,
                                const CVector3D& c)
{
    const CVector3D u = Normalize(a + b - c * 2.0f);
    const CVector3D o = c + u * x;
    const CVector3D f1 = Normalize(a - o);
    const CVector3D f2 = Normalize(b - o);
    const float cosine = DotProduct(f1, f2);
    double t = 0.0;
    if (cosine != -1.0f) {
        // This is the squared tangent of half the angle at o. Cosine 0 gives q = 1, an angle of 45
        // degrees, and a point 1.414 x from o.
        const float q = (1.0f - cosine) / (1.0f + cosine);
        if (q > 0.0f)
            t = std::sqrt(static_cast<double>(q));
    }
    out = o + u * static_cast<float>(x / std::sin(std::atan(t)));
    return out;
}

CVector3D& ProjectOntoArc(CVector3D& out, float x, CVector3D& p1, CVector3D& p2, CVector3D& c, CVector3D& q,
                          bool& inRange)
{
    const CVector3D e1 = Normalize(p1 - c);
    const CVector3D e2 = Normalize(p2 - c);
    const CVector3D u = Normalize(e1 + e2);
    const CVector3D o = c + u * x;
    const CVector3D f1 = Normalize(p1 - o);
    const CVector3D f2 = Normalize(p2 - o);
    const float arc = SafeAcos(DotProduct(f1, f2));
    const CVector3D n = Normalize(CrossProduct(f1, f2));
    const CVector3D g = Normalize(CrossProduct(n, f1));
    // The frame is complete before the points are overwritten. The four arguments must be distinct
    // objects, since one passed twice would be transformed twice. out is built from o, f1 and g
    // and stays in the original coordinates.
    for (CVector3D* point : {&p1, &p2, &c, &q}) {
        const CVector3D r = *point - o;
        point->Set(DotProduct(f1, r), DotProduct(g, r), DotProduct(n, r));
    }
    const float m = std::atan2(q.y, q.x);
    inRange = m >= 0.0f && m <= 2.0f * arc;
    out = o + f1 * (x * std::cos(m)) + g * (x * std::sin(m));
    return out;
}

bool IsPointInRect(const std::int32_t rect[4], const std::int32_t point[2], bool strict)
{
    // The 64-bit parameters keep lo - 1 from overflowing at the smallest 32-bit value. Corners 10
    // and 9 are not swapped and match nothing, while 10 and 3 become the range 3 to 10.
    auto within = [strict](std::int64_t lo, std::int64_t hi, std::int64_t v) {
        // Swapped only when the second corner lies more than one before the first.
        if (hi < lo - 1)
            std::swap(lo, hi);
        return strict ? (lo < v && v < hi) : (lo <= v && v <= hi);
    };
    return within(rect[0], rect[2], point[0]) && within(rect[1], rect[3], point[1]);
}
