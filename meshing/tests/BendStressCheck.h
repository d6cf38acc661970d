#pragma once
// The stresses of a solid bend's first tangent pipe against the closed
// forms of a closed pipe under unit internal pressure: the end cap's axial
// stress and Lamé's hoop stress at each integration point's radius.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "GridModel.h"
#include "IPFE.h"

// The mean relative errors (signed) of the axial and the hoop stress.
struct TBendMeans {
    double axial = 0.0, hoop = 0.0;
};

// The largest relative errors (axial, hoop) over the points of the elements
// whose centres lie between the two distances from the bend end, of a bend
// of radius R and half angle a, outer radius ro and wall s; seen counts the
// elements. The stresses are the chain's records of 9 floats a point. A
// mirror of -1 takes the tangent pipe on the side of -z; means, when given,
// gets the mean errors.
inline std::pair<double, double> BendTangentErrors(const CGridModel& model, const std::vector<float>& values,
                                                   double R, double a, double ro, double s, double from, double to,
                                                   int& seen, double mirror = 1.0, TBendMeans* means = nullptr)
{
    const double ri = ro - s;
    const CVector3D d(0.0f, static_cast<float>(-std::sin(a)), static_cast<float>(mirror * std::cos(a)));
    const CVector3D end(0.0f, static_cast<float>(R * std::cos(a)), static_cast<float>(mirror * R * std::sin(a)));
    double axialSum = 0.0, hoopSum = 0.0;
    int pointsSeen = 0;
    const double f = ri * ri / (ro * ro - ri * ri);
    const int points = model.GetElementType(1)->pointCount;
    double axialError = 0.0, hoopError = 0.0;
    seen = 0;
    for (int e = 1; e <= model.elements.GetCount(); ++e) {
        const auto& element = static_cast<const CIPFE&>(*model.GetElement(e));
        const CVector3D centre = element.NaturalToGlobal(CVector3D(0, 0, 0));
        const double along = DotProduct(centre - end, d);
        if (along < from || along > to)
            continue;
        ++seen;
        for (int k = 0; k < points; ++k) {
            const std::size_t at = static_cast<std::size_t>(((e - 1) * points + k) * 9);
            if (at + 9 > values.size())
                return {1.0, 1.0};
            const float* r = &values[at];
            const CVector3D x = element.NaturalToGlobal(CVector3D(r[0], r[1], r[2]));
            CVector3D radial = x - end - d * DotProduct(x - end, d);
            const double rr = radial.Length();
            radial = radial / static_cast<float>(rr);
            const CVector3D hoop = CrossProduct(d, radial);
            // Stresses xx, yy, zz, xy, xz, yz.
            const double S[3][3] = {{r[3], r[6], r[7]}, {r[6], r[4], r[8]}, {r[7], r[8], r[5]}};
            const auto project = [&](const CVector3D& u) {
                double sum = 0.0;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        sum += u[i] * S[i][j] * u[j];
                return sum;
            };
            const double lame = f * (1.0 + ro * ro / (rr * rr));
            axialError = std::max(axialError, std::fabs(project(d) - f) / f);
            hoopError = std::max(hoopError, std::fabs(project(hoop) - lame) / lame);
            axialSum += (project(d) - f) / f;
            hoopSum += (project(hoop) - lame) / lame;
            ++pointsSeen;
        }
    }
    if (means != nullptr && pointsSeen > 0) {
        means->axial = axialSum / pointsSeen;
        means->hoop = hoopSum / pointsSeen;
    }
    return {axialError, hoopError};
}

// The mean resultant a stretch of a straight pipe carries: the force and
// the moment about the sections' centres on the axis (origin + u d) of the
// stresses of the elements whose centres lie between the two distances
// along d, integrated over their volume (the 27 Gauss points, the volume by
// the elements' own mapping) and taken per unit length times the ring
// area A; centre is the stretch's mean section centre.
struct TStretchResultant {
    CVector3D F, M, centre;
};
inline TStretchResultant StretchResultant(const CGridModel& model, const float* values, const CVector3D& origin,
                                          const CVector3D& d, double from, double to, double A)
{
    const auto volume = [](const CIPFE& element, const CVector3D& at) {
        // The mapping's determinant by central differences, exact enough
        // for the quadratic bricks, times the 3-point Gauss weights.
        const float h = 1e-3f;
        CVector3D t[3];
        for (int i = 0; i < 3; ++i) {
            CVector3D plus = at, minus = at;
            plus[i] += h, minus[i] -= h;
            t[i] = (element.NaturalToGlobal(plus) - element.NaturalToGlobal(minus)) / (2 * h);
        }
        double w = 1.0;
        for (int i = 0; i < 3; ++i)
            w *= std::fabs(at[i]) < 1e-3f ? 8.0 / 9.0 : 5.0 / 9.0;
        return w * std::fabs(DotProduct(CrossProduct(t[0], t[1]), t[2]));
    };
    const int points = model.GetElementType(1)->pointCount;
    double V = 0.0, F[3] = {0, 0, 0}, M[3] = {0, 0, 0}, C[3] = {0, 0, 0};
    for (int e = 1; e <= model.elements.GetCount(); ++e) {
        const auto& element = static_cast<const CIPFE&>(*model.GetElement(e));
        const double along = DotProduct(element.NaturalToGlobal(CVector3D(0, 0, 0)) - origin, d);
        if (along < from || along > to)
            continue;
        for (int k = 0; k < points; ++k) {
            const float* r = values + (static_cast<std::size_t>(e - 1) * points + k) * 9;
            const CVector3D at(r[0], r[1], r[2]);
            const CVector3D x = element.NaturalToGlobal(at);
            const CVector3D c = origin + d * DotProduct(x - origin, d);
            // Stresses xx, yy, zz, xy, xz, yz: the traction on the section.
            const CVector3D t(static_cast<float>(r[3] * d.x + r[6] * d.y + r[7] * d.z),
                              static_cast<float>(r[6] * d.x + r[4] * d.y + r[8] * d.z),
                              static_cast<float>(r[7] * d.x + r[8] * d.y + r[5] * d.z));
            const CVector3D m = CrossProduct(x - c, t);
            const double dV = volume(element, at);
            V += dV;
            for (int i = 0; i < 3; ++i) {
                F[i] += t[i] * dV;
                M[i] += m[i] * dV;
                C[i] += c[i] * dV;
            }
        }
    }
    TStretchResultant out;
    if (V <= 0.0)
        return out;
    for (int i = 0; i < 3; ++i) {
        out.F[i] = static_cast<float>(F[i] * A / V);
        out.M[i] = static_cast<float>(M[i] * A / V);
        out.centre[i] = static_cast<float>(C[i] / V);
    }
    return out;
}
