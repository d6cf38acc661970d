#pragma once
// Geometric tests and constructions on points and directions shared by the
// geometric model, the mesh builders, the views and the result code. Single
// precision unless noted; nothing allocates or fails.
#include <cstdint>

#include "Vector3D.h"

// Comparisons.

// 0 when |a - b| <= tol (and for a NaN), else -1 when a < b, 1 when a > b.
int CompareWithTolerance(float a, float b, float tol);
// Every coordinate equal or within tol.
bool VectorsNearlyEqual(const CVector3D& a, const CVector3D& b, float tol);
// Each of the three runs along a coordinate axis: some component has an
// absolute value within tol of 1 (strict).
bool AreAxesAligned(const CVector3D& e1, const CVector3D& e2, const CVector3D& e3, float tol);

// Points, lines and planes.

bool IsPointOnSegment(const CVector3D& p, const CVector3D& a, const CVector3D& b, float tol, bool acceptStart,
                      bool acceptEnd);
// The line p0 + t d and the plane through q with normal n; false when parallel.
bool LineMeetsPlane(const CVector3D& p0, const CVector3D& d, const CVector3D& q, const CVector3D& n,
                    CVector3D& out);
// The same without the parallel test (non-finite out then).
CVector3D& IntersectLinePlane(CVector3D& out, const CVector3D& p0, const CVector3D& d, const CVector3D& q,
                              const CVector3D& n);
CVector3D IntersectLinePlane(const CVector3D& p0, const CVector3D& d, const CVector3D& q, const CVector3D& n);
// Meeting point of the lines (linesMode) or segments P1P2 and P3P4: &out, or
// null. outS and outT, when given, receive the line parameters.
CVector3D* IntersectSegments3D(const CVector3D& p1, const CVector3D& p2, const CVector3D& p3, const CVector3D& p4,
                               CVector3D& out, bool linesMode, float* outS, float* outT, float tol);
bool LinesIntersect(const CVector3D& p1, const CVector3D& p2, const CVector3D& p3, const CVector3D& p4,
                    CVector3D& out);
bool IsPointInPlane(const CVector3D& p, const CVector3D& a, const CVector3D& b, const CVector3D& c, float tol);
// Unit normal of the triangle; (0, 0, 0) for a degenerate one.
CVector3D& TriangleNormal(CVector3D& out, const CVector3D& a, const CVector3D& b, const CVector3D& c);
// Plane a x + b y + c z + d = 0 through C spanned by the directions to P1 and P2.
bool PlaneThroughPoints(const CVector3D& p1, const CVector3D& p2, const CVector3D& centre, float& a, float& b, float& c,
                        float& d);
// P strictly inside the angle ABC with its vertex at B.
bool IsInsideAngle(const CVector3D& p, const CVector3D& a, const CVector3D& b, const CVector3D& c);
// P in the plane of the first three vertices (0.01), inside their bounding
// box and inside the outline (boundary included). count is at least 3.
bool IsPointInPolygon(const CVector3D& p, const CVector3D* const* vertices, int count);
// Least squares v = s a + t b; false (s = t = 0) when a and b are parallel.
bool DecomposeOnTwoVectors(const CVector3D& v, const CVector3D& a, const CVector3D& b, float& s, float& t);

// Bases, reflections and rotations.

// ex vx + ey vy + ez vz: local coordinates to global.
CVector3D& ExpandInBasis(CVector3D& out, const CVector3D& ex, const CVector3D& ey, const CVector3D& ez,
                         const CVector3D& v);
CVector3D ExpandInBasis(const CVector3D& ex, const CVector3D& ey, const CVector3D& ez, const CVector3D& v);
// Coordinates of p relative to origin along ex, ey, ez.
CVector3D& ProjectOnBasis(CVector3D& out, const CVector3D& origin, const CVector3D& ex, const CVector3D& ey,
                          const CVector3D& ez, const CVector3D& p);
CVector3D ProjectOnBasis(const CVector3D& origin, const CVector3D& ex, const CVector3D& ey, const CVector3D& ez,
                         const CVector3D& p);
// Mirror image of P in the plane through A with normal B - A; out is left
// alone (false) when A and B coincide.
bool MirrorPointInPlane(const CVector3D& p, const CVector3D& a, const CVector3D& b, CVector3D& out);
// P turned by angle degrees about the axis through C; direction becomes its
// unit vector. A zero direction writes nothing (false). out may be P.
bool RotatePointAboutAxis(const CVector3D& p, CVector3D& direction, const CVector3D& c, float angle,
                          CVector3D& out);
// Angle in radians of the rotation Rx(ax) Ry(ay) Rz(az), angles in radians.
float RotationAngleOfAxes(float ax, float ay, float az);

// Arc constructions at the corner C of the legs towards A (P1) and B (P2).

CVector3D& OffsetAlongBisector(CVector3D& out, float x, const CVector3D& a, const CVector3D& b, const CVector3D& c);
CVector3D& BisectorPointByAngle(CVector3D& out, float x, const CVector3D& a, const CVector3D& b,
                                const CVector3D& c);
// Projects Q onto the arc of radius x; P1, P2, C and Q are replaced by their
// coordinates in the arc's frame.
CVector3D& ProjectOntoArc(CVector3D& out, float x, CVector3D& p1, CVector3D& p2, CVector3D& c, CVector3D& q,
                          bool& inRange);

// Picking in the views: rect is {x1, y1, x2, y2} (two opposite corners),
// point is {x, y}; strict excludes the border.
bool IsPointInRect(const std::int32_t rect[4], const std::int32_t point[2], bool strict);
