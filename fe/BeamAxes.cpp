/*
 * Builds a beam's axes from its direction, a reference direction for Y and a turn about the beam.
 * A code below 1000 is the angle itself. From 1000 on, the thousands choose the reference and the
 * rest is the angle in degrees, so 2045 means choice 2 turned by 45.
 */
#include "BeamAxes.h"

#include <cmath>

void ComputeBeamAxes(const CVector3D& P, const CVector3D& Q, float code, CVector3D& X, CVector3D& Y, CVector3D& Z)
{
    CVector3D x = Q - P;
    if (x.x == 0.0f && x.y == 0.0f && x.z == 0.0f)
        return;
    X = Normalize(x);
    double degrees = code;
    if (code < 1000.0f) {
        // Y is X crossed with global Z, which vanishes for a beam along Z; there global X crossed
        // with X takes over.
        Y = std::fabs(X.x) < 0.001f && std::fabs(X.y) < 0.001f ? CVector3D(0.0f, -X.z, X.y) : CVector3D(X.y, -X.x, 0.0f);
    } else {
        const int k = static_cast<int>(code / 1000.0f);
        degrees = code - 1000.0 * k;
        switch (k) {
        case 1: Y = CVector3D(X.z, 0.0f, -X.x); break;
        case 2: Y = CVector3D(0.0f, -X.z, X.y); break;
        case 3: Y = CVector3D(-X.y, X.x, 0.0f); break;
        case 4:
            if (std::fabs(P.x) < 0.0001f && std::fabs(P.y) < 0.0001f)
                Y = CVector3D(1.0f, 0.0f, 0.0f);
            else
                Y = CVector3D(P.x, P.y, 0.0f) * static_cast<float>(1.0 / std::sqrt(double(P.x) * P.x + double(P.y) * P.y));
            break;
        default: break;
        }
    }
    Y = Normalize(Y);
    Z = CrossProduct(X, Y);
    if (degrees > 0.0) {
        const double a = degrees * 0.017453292519943295;
        const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        // Both turned axes need the old pair, so neither is replaced until both are computed; 90
        // degrees gives Y the old Z.
        const CVector3D y = Y * c + Z * s;
        const CVector3D z = Z * c - Y * s;
        Y = y;
        Z = z;
    }
}

void ComputeElementBeamAxes(const CVector3D& start, const CVector3D& end, float code, CVector3D& y, CVector3D& z,
                            CVector3D& x)
{
    ComputeBeamAxes(start, end, code, x, y, z);
}
