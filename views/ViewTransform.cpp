#include "ViewTransform.h"

#include <cmath>

#include "OpenGLView.h"
#include "ViewGL.h"

namespace {

constexpr double DegreesToRadians = 0.017453292;

// Rx(a) Ry(b) Rz(g), angles in degrees.
CMatrix4x4 AngleRotation(const CVector3D& angles)
{
    const double a = angles.x * DegreesToRadians;
    const double b = angles.y * DegreesToRadians;
    const double g = angles.z * DegreesToRadians;
    const float ca = float(std::cos(a)), sa = float(std::sin(a));
    const float cb = float(std::cos(b)), sb = float(std::sin(b));
    const float cg = float(std::cos(g)), sg = float(std::sin(g));
    return CMatrix4x4(cb * cg, -cb * sg, sb, 0.0f,                                  //
                      sa * sb * cg + ca * sg, ca * cg - sa * sb * sg, -sa * cb, 0.0f, //
                      sa * sg - ca * sb * cg, ca * sb * sg + sa * cg, ca * cb, 0.0f,  //
                      0.0f, 0.0f, 0.0f, 1.0f);
}

CMatrix4x4 AxisPreRotation(int axisMode)
{
    switch (axisMode) {
    case 0: // -90 degrees about Y: (x, y, z) to (-z, y, x)
        return CMatrix4x4(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1);
    case 1: // +90 degrees about Z: (x, y, z) to (-y, x, z)
        return CMatrix4x4(0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    default:
        return CMatrix4x4::Identity;
    }
}

void ApplyAffine(const CMatrix4x4& m, CVector3D& p)
{
    const float x = p.x, y = p.y, z = p.z;
    p.x = m(0, 0) * x + m(0, 1) * y + m(0, 2) * z + m(0, 3);
    p.y = m(1, 0) * x + m(1, 1) * y + m(1, 2) * z + m(1, 3);
    p.z = m(2, 0) * x + m(2, 1) * y + m(2, 2) * z + m(2, 3);
}

int32_t RoundHalfAway(float v)
{
    return int32_t(v < 0.0f ? v - 0.5f : v + 0.5f);
}

} // namespace

TViewTransform::TViewTransform(TOpenGLView* view)
    : View(view), Position(), Angles(), Scale(1.0f), Projection(CMatrix4x4::Identity),
      ModelView(CMatrix4x4::Identity), InverseModelView(CMatrix4x4::Identity),
      ProjectionModelView(CMatrix4x4::Identity), Spare(CMatrix4x4::Identity), AxisMode(2)
{
}

TViewTransform& TViewTransform::operator=(const TViewTransform& other)
{
    Position = other.Position;
    Angles = other.Angles;
    Scale = other.Scale;
    Projection = other.Projection;
    ModelView = other.ModelView;
    InverseModelView = other.InverseModelView;
    ProjectionModelView = other.ProjectionModelView;
    Spare = other.Spare;
    return *this;
}

bool TViewTransform::operator==(const TViewTransform& other) const
{
    return Position == other.Position && Angles == other.Angles && Scale == other.Scale;
}

void TViewTransform::SetOrtho(float l, float r, float b, float t, float n, float f)
{
    Projection = CMatrix4x4(2 / (r - l), 0, 0, -(r + l) / (r - l), //
                            0, 2 / (t - b), 0, -(t + b) / (t - b), //
                            0, 0, -2 / (f - n), -(f + n) / (f - n), //
                            0, 0, 0, 1);
}

void TViewTransform::SetPerspective(float fieldOfView, float aspect, float n, float f)
{
    const float k = float(1.0 / std::tan(fieldOfView * DegreesToRadians * 0.5));
    Projection = CMatrix4x4(k / aspect, 0, 0, 0, 0, k, 0, 0, 0, 0, (n + f) / (n - f), 2 * f * n / (n - f), 0, 0, -1, 0);
}

CMatrix4x4 TViewTransform::RotationMatrix() const
{
    return AngleRotation(Angles) * AxisPreRotation(AxisMode);
}

CMatrix4x4 TViewTransform::ModelViewMatrix() const
{
    CMatrix4x4 translation = CMatrix4x4::Identity;
    translation(0, 3) = Position.x;
    translation(1, 3) = Position.y;
    translation(2, 3) = Position.z;
    CMatrix4x4 scale = CMatrix4x4::Identity;
    scale(0, 0) = scale(1, 1) = scale(2, 2) = Scale;
    return translation * AngleRotation(Angles) * scale * AxisPreRotation(AxisMode);
}

void TViewTransform::ComputeMatrices()
{
    ModelView = ModelViewMatrix();
    InverseModelView = Inverse(ModelView);
    ProjectionModelView = Projection * ModelView;
}

void TViewTransform::Apply()
{
    ComputeMatrices();
    const CMatrix4x4 projection = Transpose(Projection);
    const CMatrix4x4 modelView = Transpose(ModelView);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection.m);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelView.m);
}

void TViewTransform::Transform(CVector3D& point) const
{
    ApplyAffine(ModelView, point);
}

void TViewTransform::InverseTransform(CVector3D& point) const
{
    ApplyAffine(InverseModelView, point);
}

TWindowPoint TViewTransform::ToWindow(const CVector3D& point, bool keepY) const
{
    CVector3D p = point;
    Transform(p);
    if (!keepY && View != nullptr)
        p.y = float(View->Height) - p.y;
    return MakeWindowPoint(RoundHalfAway(p.x), RoundHalfAway(p.y));
}

TPlanePoint TViewTransform::PlaneToWindow(float x, float y) const
{
    return {x * Scale + Position.x, y * Scale + Position.y};
}

TPlanePoint TViewTransform::WindowToPlane(float x, float y) const
{
    return {(x - Position.x) / Scale, (y - Position.y) / Scale};
}

TPixelPoint TViewTransform::PlaneToPixel(float x, float y) const
{
    const TPlanePoint p = PlaneToWindow(x, y);
    return {int32_t(std::floor(p.x + 0.5f)), int32_t(std::floor(p.y + 0.5f))};
}

void TViewTransform::LookAt(const CVector3D& eye, const CVector3D& target, const CVector3D& up)
{
    Position = eye;
    Angles = EulerAnglesOf(LookAtMatrix(eye, target, up));
}

void TViewTransform::Rotate(float da, float db, float dc)
{
    Angles.x += da;
    Angles.y += db;
    Angles.z += dc;
}

void TViewTransform::Move(float dx, float dy, float dz)
{
    const CMatrix4x4 r = AngleRotation(Angles);
    Position.x += r(0, 0) * dx + r(1, 0) * dy + r(2, 0) * dz;
    Position.y += r(0, 1) * dx + r(1, 1) * dy + r(2, 1) * dz;
    Position.z += r(0, 2) * dx + r(1, 2) * dy + r(2, 2) * dz;
}

void TViewTransform::Zoom(float k)
{
    Scale *= 1.0f + k;
    Position.z += k;
}

CMatrix4x4 LookAtMatrix(const CVector3D& eye, const CVector3D& target, const CVector3D& up)
{
    const CVector3D f = Normalize(eye - target);
    const CVector3D s = Normalize(CrossProduct(up, f));
    const CVector3D u = Normalize(CrossProduct(f, s));
    return CMatrix4x4(s.x, s.y, s.z, -DotProduct(s, eye), //
                      u.x, u.y, u.z, -DotProduct(u, eye), //
                      f.x, f.y, f.z, -DotProduct(f, eye), //
                      0, 0, 0, 1);
}

CVector3D EulerAnglesOf(const CMatrix4x4& m)
{
    constexpr double RadiansToDegrees = 57.295776;
    const double b = std::asin(double(m(0, 2)));
    const double cb = std::cos(b);
    double a, g;
    if (std::fabs(cb) > 0.00001) {
        a = std::atan2(-m(1, 2) / cb, m(2, 2) / cb);
        g = std::atan2(-m(0, 1) / cb, m(0, 0) / cb);
    } else {
        a = 0.0;
        g = std::atan2(double(m(1, 0)), double(m(1, 1)));
    }
    auto degrees = [](double radians) {
        float d = float(radians * RadiansToDegrees);
        return d < 0.0f ? d + 360.0f : d;
    };
    return CVector3D(degrees(a), degrees(b), degrees(g));
}

void Rotate2D(TRotationAxis axis, double angle, float& x, float& y, float& z)
{
    float& p = axis == TRotationAxis::X ? y : x;
    float& q = axis == TRotationAxis::Z ? y : z;
    const double t = angle * 0.017453292519943295;
    const double c = std::cos(t), s = std::sin(t);
    const double p0 = p, q0 = q;
    p = float(p0 * c - q0 * s);
    q = float(q0 * c + p0 * s);
}
