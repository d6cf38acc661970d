#pragma once
// The result presentation of one element: per element point (two per node
// for shells, lower then upper) a value and the point's current position or
// displacement, and per face a value and the face centre's displacement.
// Its flag A is what the element's shown test answers.
#include <vector>

#include "Vector3D.h"

class CBaseFE;

struct CShowPoint {
    float value = 0.0f;
    CVector3D position;
};

struct CShowFace {
    float value = 0.0f;
    CVector3D displacement;
};

class CShowFE {
public:
    int GetPointCount() const { return static_cast<int>(points.size()); }
    int GetFaceCount() const { return static_cast<int>(faces.size()); }

    CBaseFE* element = nullptr; // the element presented
    bool flagA = true;
    std::vector<CShowPoint> points;
    std::vector<CShowFace> faces;
};

// The element's local axes at a natural point: e3 its surface normal scaled
// by the model's axis factors, e1 = (global Y, or X where e3 is about +-Y)
// x e3 and e2 = e3 x e1, both unit. Zero axes without an element.
void GetElementPointAxes(const CShowFE& show, const CVector3D& point, CVector3D& e1, CVector3D& e2, CVector3D& e3);
