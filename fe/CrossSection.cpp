/*
 * Computes area, centroid, second moments and torsion constant of beam sections in closed form.
 * Most shapes describe themselves to Composite as non-overlapping rectangles, which yields
 * everything but torsion; their Calculate then sets Ik from a formula valid for certain
 * proportions, or to 0. Circle, ring and angle use direct formulas instead. Calculate does not
 * call Validate, so the caller checks the parameters first, then calculates, then reads the fields
 * or GetResults.
 */
#include "CrossSection.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
}

CSection::CSection(double a, double b, double c, double d, double e, double f) : a(a), b(b), c(c), d(d), e(e), f(f) {}

void CSection::SetParameters(double pa, double pb, double pc, double pd, double pe, double pf)
{
    a = pa, b = pb, c = pc, d = pd, e = pe, f = pf;
}

void CSection::GetParameters(double& pa, double& pb, double& pc, double& pd, double& pe, double& pf) const
{
    pa = a, pb = b, pc = c, pd = d, pe = e, pf = f;
}

void CSection::GetResults(double& oxc, double& oyc, double& oF, double& oIx, double& oIy, double& oIk, double& oKx,
                          double& oKy, double& oAlfa) const
{
    oxc = xc, oyc = yc, oF = F, oIx = Ix, oIy = Iy, oIk = Ik, oKx = Kx, oKy = Ky, oAlfa = Alfa;
}

// Returning the condition lets Validate chain calls with &&, so the first failure stops the chain
// and only its message is appended. Text already in messages stays.
bool CSection::Require(bool condition, const char* message, std::string& messages)
{
    if (!condition)
        messages += message;
    return condition;
}

// The first pass finds the centroid, which the second needs for the parallel-axis terms. For a T
// with a=6, b=1, c=1, d=5 the parts are 6x1 at y=4.5 and 1x4 at y=2, so F=10, yc=35/10=3.5 and
// Ix=0.5+6+5.33+9=20.83.
void CSection::Composite(const std::vector<Part>& parts)
{
    double area = 0, sx = 0, sy = 0;
    for (const Part& p : parts) {
        const double Fi = p.sign * p.w * p.h;
        area += Fi;
        sx += p.x * Fi;
        sy += p.y * Fi;
    }
    F = area;
    // Parts that cancel out or have no size leave the centroid at 0 instead of dividing by zero.
    xc = area != 0 ? sx / area : 0;
    yc = area != 0 ? sy / area : 0;
    Ix = Iy = 0;
    for (const Part& p : parts) {
        const double Fi = p.sign * p.w * p.h;
        // The sign multiplies the part's own inertia as well as its transfer term, so a hole is
        // subtracted completely.
        Ix += p.sign * p.w * p.h * p.h * p.h / 12 + Fi * (p.y - yc) * (p.y - yc);
        Iy += p.sign * p.h * p.w * p.w * p.w / 12 + Fi * (p.x - xc) * (p.x - xc);
    }
    Alfa = 0;
}

// Interpolates linearly between table points: ratio 2.5 lies halfway between 2 and 3 and gives
// (0.229+0.263)/2=0.246.
double RectTorsionFactor(double ratio)
{
    static constexpr double kRatio[] = {1, 2, 3, 4, 10, DBL_MAX};
    static constexpr double kBeta[] = {0.141, 0.229, 0.263, 0.281, 0.312, 0.333};
    // Written as a negation so that NaN is refused too; the second test stops infinity.
    if (!(ratio >= 1.0) || ratio > DBL_MAX)
        return 0;
    for (int k = 1; k < 6; ++k)
        if (ratio <= kRatio[k]) {
            const double t = (ratio - kRatio[k - 1]) / (kRatio[k] - kRatio[k - 1]);
            return kBeta[k - 1] + t * (kBeta[k] - kBeta[k - 1]);
        }
    return 0;
}

void CRectSection::Calculate()
{
    Composite({{a, b, a / 2, b / 2}});
    // Sorting the sides keeps the ratio at 1 or more whichever is longer. For 2 x 4 the factor is
    // 0.229 and Ik=0.229*4*8=7.328.
    const double hi = std::max(a, b), lo = std::min(a, b);
    Ik = lo > 0 ? RectTorsionFactor(hi / lo) * hi * lo * lo * lo : 0;
}

void CTSection::Calculate()
{
    // Measured from the foot of the web: the flange lies on top, and the web is only d-b high so
    // that the joint is not counted twice.
    Composite({{a, b, a / 2, d - b / 2}, {c, d - b, a / 2, (d - b) / 2}});
    Ik = 0;
    // Ik needs one common thickness and legs at least two thicknesses long; a=10, d=8, b=c=1 gives
    // (18-0.9)/3=5.7. The comparisons are exact, so nearly equal thicknesses leave 0.
    if (b == c && a / b >= 2 && d / c >= 2)
        Ik = d != a / 2 ? (a + d - 0.9 * c) * c * c * c / 3 : (1 - 0.556 * c / d) * d * c * c * c;
}

bool CTSection::Validate(std::string& m) const
{
    return Require(b < d, "Не выполнено условие: b<d !", m) && Require(c < a, "Не выполнено условие: c<a !", m);
}

void CISection::Calculate()
{
    const double web = f - b - e;
    Composite({{d, e, d / 2, e / 2}, {c, web, d / 2, e + web / 2}, {a, b, d / 2, f - b / 2}});
    Ik = 0;
    const double t = b;
    // Requires equal flanges and a single thickness; a section as high as it is wide has its own
    // formula. With a=d=10, f=12, t=1, Ik=(32-1.2)/3=10.27.
    if (b == c && c == e && d / t >= 4 && a / t >= 4 && a == d)
        Ik = a == f ? (1 - 0.506 * t / a) * a * t * t * t : (2 * a + f - 1.2 * t) * t * t * t / 3;
}

bool CISection::Validate(std::string& m) const
{
    return Require(b < f, "Не выполнено условие: b<f !", m) && Require(e < f, "Не выполнено условие: e<f !", m) &&
           Require(b + e < f, "Не выполнено условие: b+e<f !", m) && Require(c < a, "Не выполнено условие: c<a !", m) &&
           Require(c < d, "Не выполнено условие: c<d !", m);
}

void CTTSection::Calculate()
{
    // The top plate rests on two webs, each set in by e from the plate's edge; Validate's e+d<a/2
    // keeps them apart.
    Composite({{a, c, a / 2, b - c / 2}, {d, b - c, e + d / 2, (b - c) / 2}, {d, b - c, a - e - d / 2, (b - c) / 2}});
    Ik = 0;
}

bool CTTSection::Validate(std::string& m) const
{
    return Require(c < b, "Не выполнено условие: c<b !", m) && Require(e + d < a / 2, "Не выполнено условие: e+d<a/2 !", m);
}

namespace {
// The thin-walled channel and Z: one formula for every a, b.
double ThinWalledIk(double a, double b, double t)
{
    return (2 * a + b - 2.6 * t) * t * t * t / 3;
}
} // namespace

void CCSection::Calculate()
{
    // The web fills only the height between the flanges, b-2c, which Validate keeps positive
    // through c<b/2.
    Composite({{a, c, a / 2, c / 2}, {a, c, a / 2, b - c / 2}, {d, b - 2 * c, d / 2, b / 2}});
    Ik = c == d && a / c >= 2 && b / c >= 2 ? ThinWalledIk(a, b, c) : 0;
}

bool CCSection::Validate(std::string& m) const
{
    return Require(d < a, "Не выполнено условие: d<a !", m) && Require(c < b / 2, "Не выполнено условие: c<b/2 !", m);
}

void CCPSection::Calculate()
{
    // The plate on a box of walls d and bottom f, as the contour draws it.
    const double inner = a - 2 * e - 2 * d, hollow = b - c - f;
    // The box is a solid block less its hollow, the part with sign -1. With a=10, b=6 and
    // c=d=e=f=1 the area is 10+40-24=26.
    Composite({{a, c, a / 2, b - c / 2}, {a - 2 * e, b - c, a / 2, (b - c) / 2}, {inner, hollow, a / 2, f + hollow / 2, -1.0}});
    Ik = 0;
}

bool CCPSection::Validate(std::string& m) const
{
    return Require(d + e < a / 2, "Не выполнено условие: d+e<a/2 !", m) && Require(c + f < b, "Не выполнено условие: c+f<b !", m);
}

void CCrossSection::Calculate()
{
    const double arm = (a - b) / 2;
    // One full-width bar and two arms above and below it, so the centre square counts once: a=6,
    // b=2 gives 12+4+4=20.
    Composite({{a, b, a / 2, a / 2}, {b, arm, a / 2, arm / 2}, {b, arm, a / 2, a - arm / 2}});
    Ik = 0;
    // Returns before a/b can divide by zero; Ik is already 0, as it also stays for ratios below
    // 1.5.
    if (b <= 0)
        return;
    const double ratio = a / b;
    if (ratio >= 3) {
        Ik = (2 - 0.46 * b / a) * a * b * b * b / 3;
    } else if (ratio >= 1.5) {
        const double r = b / a;
        Ik = (0.1845 * r * r * r - 2.683 * r * r + 0.4466 * r + 2) * a * b * b * b / 3;
    }
}

bool CCrossSection::Validate(std::string& m) const
{
    return Require(b < a, "Не выполнено условие: b<a !", m);
}

void CZSection::Calculate()
{
    const double web = b - c - f;
    // The web's right face is flush with the end of the bottom flange at x=e, and the top flange
    // starts at the web's left face, x=e-d.
    Composite({{e, f, e / 2, f / 2}, {a, c, a / 2 + e - d, b - c / 2}, {d, web, e - d / 2, f + web / 2}});
    Ik = c == d && d == f && e / c >= 2 && b / c >= 2 && a / c >= 2 && e == a ? ThinWalledIk(a, b, c) : 0;
}

bool CZSection::Validate(std::string& m) const
{
    return Require(d < a, "Не выполнено условие: d<a !", m) && Require(d < e, "Не выполнено условие: d<e !", m) &&
           Require(c + f < b, "Не выполнено условие: c+f<b !", m);
}

void CHollowSection::Calculate()
{
    const double h = b - c - f;
    Composite({{a, f, a / 2, f / 2}, {a, c, a / 2, b - c / 2}, {d, h, d / 2, f + h / 2}, {e, h, a - e / 2, f + h / 2}});
    Ik = 0;
    if (c == d && d == e && e == f && a == b && c > 0) {
        // r is half the side in wall thicknesses. The formula covers only square tubes with four
        // equal walls, and c>0 above keeps this division valid.
        const double t = c, r = a / (2 * t);
        if (r >= 1.5)
            Ik = 8 * t * t * t * t * (r * r * r - 1.2704 * r * r + 0.661 * r - 0.1043);
    }
}

bool CHollowSection::Validate(std::string& m) const
{
    return Require(d + e < a, "Не выполнено условие: d+e<a !", m) && Require(c + f < b, "Не выполнено условие: c+f<b !", m);
}

void CCircleSection::Calculate()
{
    const double D = 2 * a;
    // The outline's bounding box starts at the origin, so the centre lies one radius a along both
    // axes.
    xc = yc = a;
    F = kPi * a * a;
    Ix = Iy = kPi * D * D * D * D / 64;
    Ik = kPi * D * D * D * D / 32;
    Alfa = 0;
}

void CRingSection::Calculate()
{
    const double D = 2 * a, dd = 2 * b;
    xc = yc = a;
    F = kPi * (a * a - b * b);
    Ix = Iy = kPi * (D * D * D * D - dd * dd * dd * dd) / 64;
    Ik = 2 * Ix;
    Alfa = 0;
    // a>b is tested first so that the division sees a positive wall. The coefficient 2 applies
    // from a radius of 20 walls, as with a=10, b=9.5; thicker rings get 0.
    Kx = Ky = a > b && a / (a - b) >= 20 ? 2.0 : 0.0;
}

bool CRingSection::Validate(std::string& m) const
{
    return Require(b < a, "Не выполнено условие: b<a !", m);
}

// Sums the two legs about the common centroid, then takes the principal moments from Ix, Iy and
// Ixy. Those three are locals; only the principal values and the angle are kept.
void CAngleSection::Calculate()
{
    // The vertical leg loses t1 of its height, so the corner belongs to the horizontal leg alone.
    const double F1 = w1 * t1, F2 = t2 * (w2 - t1);
    const double x1 = w1 / 2, y1 = t1 / 2, x2 = t2 / 2, y2 = (t1 + w2) / 2;
    F = F1 + F2;
    Sx = y1 * F1 + y2 * F2;
    Sy = x1 * F1 + x2 * F2;
    xc = F != 0 ? Sy / F : 0;
    yc = F != 0 ? Sx / F : 0;
    const double h2 = w2 - t1;
    const double Ix = w1 * t1 * t1 * t1 / 12 + F1 * (y1 - yc) * (y1 - yc) + t2 * h2 * h2 * h2 / 12 + F2 * (y2 - yc) * (y2 - yc);
    const double Iy = t1 * w1 * w1 * w1 / 12 + F1 * (x1 - xc) * (x1 - xc) + h2 * t2 * t2 * t2 / 12 + F2 * (x2 - xc) * (x2 - xc);
    const double Ixy = F1 * (x1 - xc) * (y1 - yc) + F2 * (x2 - xc) * (y2 - yc);
    const double s = std::sqrt(4 * Ixy * Ixy + (Ix - Iy) * (Ix - Iy));
    Imin = (Ix + Iy - s) / 2;
    Imax = (Ix + Iy + s) / 2;
    // The angle is in radians. Equal moments, as in an equal-leg angle, would divide by zero and
    // take 45 degrees directly.
    angle = Ix != Iy ? -0.5 * std::atan(2 * Ixy / (Ix - Iy)) : kPi / 4;
}
