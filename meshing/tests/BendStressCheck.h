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
