#pragma once
// The result presentation of one element: per element point (two per node
// for shells, lower then upper) a value and the point's current position or
// displacement, and per face a value and the face centre's displacement.
// Its flag A is what the element's shown test answers.
#include <vector>

#include "Vector3D.h"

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

    bool flagA = true;
    std::vector<CShowPoint> points;
    std::vector<CShowFace> faces;
};
