#pragma once
// What element drawing needs of the FE view (TGridView): its drawing settings and the
// colour and primitive operations it offers. The view layer implements it;
// tests use a recorder.
#include <cstdint>

#include "Vector3D.h"

class TFEDrawView {
public:
    virtual ~TFEDrawView() = default;

    // The view's colour of a packed 0x00BBGGRR value, set as the GL colour.
    virtual void SetGLColor(std::int32_t packed) const = 0;
    virtual CVector3D ColorToVector(std::int32_t packed) const = 0;
    // The colour scale (TColorScale::ColorVectorOf) and its missing-value colour.
    virtual CVector3D ColorVectorOf(float value) const = 0;
    virtual CVector3D DefaultColor() const = 0;
    // The band colour of a value (TColorBands::ColorOf).
    virtual CVector3D ColorOf(float value) const = 0;
    virtual void DrawBandedTriangle(const CVector3D points[3], const float values[3]) const = 0;
    // The element has given its banded triangles: the view may draw what it
    // gathered of them before the element draws on.
    virtual void EndBandedTriangles() const {}
    virtual void DrawAxesTriad(const CVector3D& origin, const CVector3D& e1, const CVector3D& e2, const CVector3D& e3,
                               float size) const = 0;
    virtual void DrawArrow(const CVector3D& from, const CVector3D& to) const = 0;
    // Multiplies the modelview matrix by the frame of axes e1, e2, e3 at origin.
    virtual void ApplyFrame(const CVector3D& e1, const CVector3D& e2, const CVector3D& e3, const CVector3D& origin) const = 0;

    // Primitives built along their local z axis, 12 slices for round ones;
    // a box is centred on its origin, the rest start at it. outward and
    // facing give the normals' side, ccw the front-face winding.
    virtual void DrawBox(float x, float y, float z, bool ccw) const = 0;
    virtual void DrawConeSide(float radius, float length, int slices, bool outward, bool ccw) const = 0;
    virtual void DrawAnnulus(float inner, float outer, int slices, bool facingPlusZ, bool ccw) const = 0;
    virtual void DrawDisk(float radius, int slices, bool facingPlusZ, bool ccw) const = 0;

    std::int32_t colourMode = 0; // 3 material, 5 pressure, 6 temperature, 7 Winkler
    bool facePalette = false;
    bool midSurface = false;
    bool stressVectors = false;
    bool simpleLine = false;
    float deformationScale = 0.0f;
    float vectorScale = 1.0f;
    bool fill = true;
    std::int32_t fillColour = 0x00C0C0C0;
    bool outline = true;
    std::int32_t outlineColour = 0;
    bool nodes = false;
    std::int32_t nodeColour = 0;
    std::int32_t loadVariant = 0; // 0-based
    std::int32_t stressVectorColour = 0x00FF0000;
};
