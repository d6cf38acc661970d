#pragma once
// Free drawing helpers of the views for a current GL context: colours and
// materials from packed colours (0x00BBGGRR), a local frame, an orthographic
// projection, a bitmap font and solids around the origin of the model-view.
// The vertex generators beside the solids are pure, for the callers and tests.
#include <cstdint>
#include <vector>

#include "Vector3D.h"

void SetGLColor(uint32_t color);
void SetGLColorVector(const CVector3D& c);
void DrawGLLine(const CVector3D& a, const CVector3D& b);
void DrawGLPoint(const CVector3D& p);
void SetGLColorInverse(uint32_t color);
void SetGLClearColor(uint32_t color);
uint32_t GetGLColor();
void SetGLMaterial(float red, float green, float blue, float alpha);
void SetGLMaterialPacked(uint32_t color, float alpha);

void MultBasisMatrix(const CVector3D& origin, const CVector3D& xAxis, const CVector3D& yAxis, const CVector3D& zAxis);
void SetGLOrtho(double left, double right, double bottom, double top, double nearValue, double farValue);

// 256 display lists of bitmap glyphs, one a CP1251 code, in the current context.
void CreateGLFont();
void DeleteGLFont();
// Formats into 256 characters (longer output cut to 255) and draws them at the
// current raster position. A null format draws nothing; returns the format.
const char* GLPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The list of code 0, 0 before CreateGLFont.
unsigned GLFontBase();

// Positions and normals, one a vertex, in drawing order.
struct TSolidArrays {
    std::vector<CVector3D> Positions;
    std::vector<CVector3D> Normals;
};

TSolidArrays BoxArrays(float a, float b, float c); // 24 vertices, six quadrilaterals
TSolidArrays ConeSideArrays(float r0, float r1, float h, int n, int side);
TSolidArrays SphereArrays(float radius, int n, int m); // m strips of 2n + 2
TSolidArrays CoilArrays(float R, float r, float p, float turns, int perTurn, int aroundWire);
// The frame of DrawCylinderAlong: u and v perpendicular to the normalised axis.
void CylinderFrame(const CVector3D& axis, CVector3D& u, CVector3D& v, CVector3D& w);
// The pieces of DrawQuadOrBowTie: 4 points of one quadrilateral strip, or 6
// of two triangles meeting where the quadrilateral crosses itself.
std::vector<CVector3D> QuadOrBowTie(const CVector3D& p, const CVector3D& q, const CVector3D& r, const CVector3D& s);

void DrawBox(float a, float b, float c);
void DrawOrientedBox(float a, float b, float c, const CVector3D& ex, const CVector3D& ey, const CVector3D& ez);
void DrawDisk(float radius, int n, int side);
void DrawRing(float innerRadius, float outerRadius, int n, int side);
void DrawConeSide(float r0, float r1, float h, int n, int side);
void DrawSphere(float radius, int n, int m);
void DrawCylinderAlong(float radius, float length, int n, const CVector3D& axis, int caps);
void DrawCoil(float R, float r, float p, float turns, int perTurn, int aroundWire);
void DrawQuadOrBowTie(const CVector3D& p, const CVector3D& q, const CVector3D& r, const CVector3D& s);
