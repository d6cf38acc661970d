#pragma once
// The hoop stress the shell tee tests check against the closed forms.
#include <cmath>
#include <cstddef>

#include "IPFE.h"

// The mean hoop stress over an element's points, about the run's axis (z)
// or about the branch's (y). Each point's nine values from `first` on: its
// natural coordinates, then the stresses xx, yy, zz, xy, xz, yz.
inline double MeanHoopStress(const CIPFE& element, const float* first, std::size_t points, bool aboutRun)
{
    double h = 0.0;
    for (std::size_t k = 0; k < points; ++k) {
        const float* v = first + k * 9;
        const CVector3D x = element.NaturalToGlobal(CVector3D(v[0], v[1], v[2]));
        if (aboutRun) {
            const double rho = std::hypot(x.x, x.y), co = x.x / rho, si = x.y / rho;
            h += v[3] * si * si + v[4] * co * co - 2.0 * v[6] * si * co;
        } else {
            const double rho = std::hypot(x.x, x.z), co = x.x / rho, si = x.z / rho;
            h += v[3] * si * si + v[5] * co * co - 2.0 * v[7] * si * co;
        }
    }
    return h / static_cast<double>(points);
}
