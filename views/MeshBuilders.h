#pragma once
// Builders that append the triangle mesh of a box or of a helical coil to a
// scene item, so that many small solids share one item and one draw. Every
// vertex carries the given colour and group mask. Pure geometry: no GL.
#include <cstdint>

#include "Matrix3x3.h"
#include "Vector3D.h"

class TSceneItem;

// Grows the arrays once by the counts and answers the first new vertex.
int32_t GrowItem(TSceneItem& item, int32_t vertices, int32_t indices);

void AppendBoxMesh(TSceneItem& item, const CVector3D& size, const CVector3D& color, uint32_t mask);
void AppendPlacedBoxMesh(TSceneItem& item, const CVector3D& size, const CMatrix3x3& rotation, const CVector3D& centre,
                         const CVector3D& color, uint32_t mask);
// The axes place the corners and, as given (not normalised), the face normals.
void AppendAxesBoxMesh(TSceneItem& item, const CVector3D& size, const CVector3D& centre, const CVector3D& xAxis,
                       const CVector3D& yAxis, const CVector3D& zAxis, const CVector3D& color, uint32_t mask);
// Four turns from height 0 to the length along the local z axis.
void AppendCoilMesh(TSceneItem& item, float coilDiameter, float wireDiameter, float length,
                    const CMatrix3x3& rotation, const CVector3D& centre, const CVector3D& color, uint32_t mask);

// The box faces in the order +z, -z, -x, +x, -y, +y: the corner signs of each
// face (x, y, z), its outward normal, and the two triangles of its corners.
struct TBoxFace {
    signed char Corners[4][3];
    signed char Normal[3];
    unsigned char Triangles[6];
};
extern const TBoxFace BoxFaces[6];

// A point of the helical tube about the z axis and its outward unit normal:
// coil radius R, wire radius r, rise p a turn, coil angle t and wire angle a;
// the height is height + r sin a.
void CoilPoint(float R, float r, float p, float t, float a, double height, CVector3D& point, CVector3D& normal);
