#pragma once
// The constant description of one solid shape: its natural space, nodes,
// faces, edges, inversion and shape functions. Every solid class reads its
// own description; the base turns it into geometry.
#include "Vector3D.h"

enum class TSolidGeometry { Tetra, Pyramid, Wedge, Hexa };

// Which entries of a face row are its corners.
enum class TFaceCorners { None, WholeRow, EverySecond, PlaneEverySecond };

// How a class lists the integration points that stand for its corners.
enum class TCornerPoints { None, Linear, Quadratic };

// How a mirrored node order is told.
enum class TInversionTest { LowerFace, Jacobian };

// One edge: end nodes, mid-side node (0 for none), the 1-based faces of
// its two references; all node numbers 1-based local. An edge that does
// not join leaves its nodes out of the adjacency.
struct CSolidEdge {
    int a = 0;
    int b = 0;
    int mid = 0;
    int faceA = 0;
    int faceB = 0;
    bool joins = true;
};

using TShapeFunctions = int (*)(float* values, const CVector3D& point);
using TShapeDerivatives = int (*)(float* dxi, float* deta, float* dzeta, const CVector3D& point);

struct CSolidTopology {
    TSolidGeometry geometry;
    int nodeCount;
    int faceCount;
    int faceNodeCounts[6];
    int faceRows[6][8]; // 0-based local nodes
    float naturals[20][3] = {}; // pair members: filled from their surface nodes
    CSolidEdge edges[12] = {};  // quadrilateral and triangle pairs: by their pattern
    int edgeCount = 0;
    bool listsEdges; // CollectEdges, MakeEdge and the face corners answer
    TFaceCorners corners;
    TCornerPoints cornerPoints;
    TInversionTest inversionTest;
    int inversion[20]; // 1-based: new number of node j is the old of node P[j]
    bool flat;         // plane or bilinear faces: outline by the corner rule
    TShapeFunctions shapeFunctions;
    TShapeDerivatives shapeDerivatives;
};

template <class Member>
const CSolidTopology& SolidTopologyOf();

// The shape functions and derivatives of the thirteen members.
int ShapeTet4(float* n, const CVector3D& p);
int DerivTet4(float* dx, float* dy, float* dz, const CVector3D& p);
int ShapeTet10(float* n, const CVector3D& p);
int DerivTet10(float* dx, float* dy, float* dz, const CVector3D& p);
int ShapePyramid5(float* n, const CVector3D& p);
int DerivPyramid5(float* dx, float* dy, float* dz, const CVector3D& p);
int ShapePyramid13(float* n, const CVector3D& p);
int DerivPyramid13(float* dx, float* dy, float* dz, const CVector3D& p);
int ShapeWedge15(float* n, const CVector3D& p);
int DerivWedge15(float* dx, float* dy, float* dz, const CVector3D& p);
int ShapeHexa20(float* n, const CVector3D& p);
int DerivHexa20(float* dx, float* dy, float* dz, const CVector3D& p);
// Pair members: a surface function times the linear thickness function.
int ShapeWedge6(float* n, const CVector3D& p);
int DerivWedge6(float* dx, float* dy, float* dz, const CVector3D& p);
int ShapeWedge12(float* n, const CVector3D& p);
int DerivWedge12(float* dx, float* dy, float* dz, const CVector3D& p);
int ShapeHexa8(float* n, const CVector3D& p);
int DerivHexa8(float* dx, float* dy, float* dz, const CVector3D& p);
int ShapeHexa10(float* n, const CVector3D& p);
int DerivHexa10(float* dx, float* dy, float* dz, const CVector3D& p);
int ShapeHexa12(float* n, const CVector3D& p);
int DerivHexa12(float* dx, float* dy, float* dz, const CVector3D& p);
int ShapeHexa14(float* n, const CVector3D& p);
int DerivHexa14(float* dx, float* dy, float* dz, const CVector3D& p);
int ShapeHexa16(float* n, const CVector3D& p);
int DerivHexa16(float* dx, float* dy, float* dz, const CVector3D& p);
