#pragma once
// The camera of an OpenGL view: an orthographic projection in window pixels
// (y from the bottom) and a model-view of three angles in degrees, a uniform
// scale, a window translation and the pre-rotation of the axis mode.
#include <cstdint>

#include "Matrix4x4.h"
#include "Vector3D.h"

class TOpenGLView;

// A window point: x in the low and y in the high 32 bits.
using TWindowPoint = uint64_t;
constexpr TWindowPoint MakeWindowPoint(int32_t x, int32_t y)
{
    return uint64_t(uint32_t(x)) | (uint64_t(uint32_t(y)) << 32);
}
constexpr int32_t WindowPointX(TWindowPoint p)
{
    return int32_t(uint32_t(p & 0xFFFFFFFFu));
}
constexpr int32_t WindowPointY(TWindowPoint p)
{
    return int32_t(uint32_t(p >> 32));
}

struct TPlanePoint {
    float x;
    float y;
};
struct TPixelPoint {
    int32_t x;
    int32_t y;
};

class TViewTransform {
public:
    explicit TViewTransform(TOpenGLView* view);
    TViewTransform(const TViewTransform&) = default;
    // Position, angles, scale and the five matrices; view and axis mode stay.
    TViewTransform& operator=(const TViewTransform& other);
    bool operator==(const TViewTransform& other) const;
    bool operator!=(const TViewTransform& other) const { return !(*this == other); }

    void SetOrtho(float left, float right, float bottom, float top, float nearValue, float farValue);
    void SetPerspective(float fieldOfView, float aspect, float nearValue, float farValue);
    CMatrix4x4 ModelViewMatrix() const;
    CMatrix4x4 RotationMatrix() const;
    // The stored matrices of this camera, as the render takes them.
    void ComputeMatrices();
    // ComputeMatrices, then loads projection and model-view into OpenGL
    // (transposed) and leaves the model-view mode selected.
    void Apply();
    void Transform(CVector3D& point) const;
    void InverseTransform(CVector3D& point) const;
    TWindowPoint ToWindow(const CVector3D& point, bool keepY) const;
    TPlanePoint PlaneToWindow(float x, float y) const;
    TPlanePoint WindowToPlane(float x, float y) const;
    TPixelPoint PlaneToPixel(float x, float y) const;
    void LookAt(const CVector3D& eye, const CVector3D& target, const CVector3D& up);
    void Rotate(float da, float db, float dc);
    void Move(float dx, float dy, float dz);
    void Zoom(float k);

    TOpenGLView* View;
    CVector3D Position;
    CVector3D Angles;
    float Scale;
    CMatrix4x4 Projection;
    CMatrix4x4 ModelView;
    CMatrix4x4 InverseModelView;
    CMatrix4x4 ProjectionModelView;
    CMatrix4x4 Spare; // carried through copies and the history, never set
    int32_t AxisMode; // 0 model X up, 1 model Y up, 2 model Z up
};

CMatrix4x4 LookAtMatrix(const CVector3D& eye, const CVector3D& target, const CVector3D& up);
CVector3D EulerAnglesOf(const CMatrix4x4& matrix);

// Turns a pair of the three values by an angle in degrees: about X the pair
// (y, z), about Y (x, z), about Z (x, y); (p, q) becomes
// (p cos t - q sin t, q cos t + p sin t). The third value stays.
enum class TRotationAxis { X, Y, Z };
void Rotate2D(TRotationAxis axis, double angle, float& x, float& y, float& z);
