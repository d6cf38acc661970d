// Element results turned into what the pictures colour: scalars of the
// result kinds, point values mapped and averaged to the display nodes,
// layered-shell surfaces, axis transformations and load-case combinations.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "BaseFE.h"
#include "DenseNumerics.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "Show.h"
#include "TextError.h"

namespace {
// Order of the six tensor components. Factor arrays, envelope signs and sign patterns are indexed
// by the same order, so it cannot change here alone.
enum { XX, YY, ZZ, XY, XZ, YZ };
// Size of the shape function buffer in InterpolateNodeValue; ShowDeform.cpp has its own constant
// for the same purpose, and both must hold the largest element type.
constexpr int kMaxShape = 64;

bool In(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Largest, middle, smallest principal value; false for a zero tensor.
bool Principal(const float* t, bool halfShears, float out[3])
{
    // The largest component serves twice: zero means there is nothing to solve and out stays
    // unset, otherwise it sets the scale for the solver's last argument.
    float m = 0.0f;
    for (int k = 0; k < 6; ++k)
        m = std::max(m, std::fabs(t[k]));
    if (m == 0.0f)
        return false;
    const float h = halfShears ? 0.5f : 1.0f;
    const float a[9] = {t[XX], t[XY] * h, t[XZ] * h, t[XY] * h, t[YY], t[YZ] * h, t[XZ] * h, t[YZ] * h, t[ZZ]};
    // Below 1 the last argument shrinks with the tensor, so a largest component of 0.001 gives
    // 1e-8. A fixed 0.0001 would be coarse against such small strains.
    JacobiEigenvalues(3, a, out, 1000, m < 1.0f ? m * 0.00001f : 0.0001f);
    std::sort(out, out + 3, [](float x, float y) { return x > y; });
    return true;
}

// Sum under the root of the equivalent strain. The shear weight of 1.5 fits full shear angles,
// which are twice the tensor shears; VonMisesOf uses other weights, so the two are not
// interchangeable.
double StrainSum(const float* t)
{
    const double a = double(t[XX]) - t[YY], b = double(t[YY]) - t[ZZ], c = double(t[ZZ]) - t[XX];
    return a * a + b * b + c * c + 1.5 * (double(t[XY]) * t[XY] + double(t[XZ]) * t[XZ] + double(t[YZ]) * t[YZ]);
}

// Uniaxial tension of 100 gives 100, and pure shear of 10 gives the root of 300, about 17.3.
double VonMisesOf(const float* t)
{
    const double a = double(t[XX]) - t[YY], b = double(t[XX]) - t[ZZ], c = double(t[YY]) - t[ZZ];
    return std::sqrt(0.5 * (a * a + b * b + c * c) +
                     3.0 * (double(t[XY]) * t[XY] + double(t[XZ]) * t[XZ] + double(t[YZ]) * t[YZ]));
}

// Principal value in the XX-YY plane, the larger for sign 1 and the smaller for -1. XX = 50, YY =
// 10, XY = 15 gives a centre of 30 and a radius of 25, hence 55 and 5.
float InPlane(const float* t, float sign)
{
    const float half = (t[XX] - t[YY]) / 2.0f;
    return (t[XX] + t[YY]) / 2.0f + sign * std::sqrt(half * half + t[XY] * t[XY]);
}

float PointScalar(CPointResult& p, int kind, const CBaseFE* element)
{
    // Cleared first so that a quantity left from an earlier kind does not stay in the new one. The
    // result remains in the point for the range and mapping methods.
    p.accumulated = 0.0f;
    p.AddQuantity(kind, element);
    return p.accumulated;
}

bool IsShellElement(const CBaseFE* e)
{
    return e != nullptr && e->IsShell();
}

float Distance(const CVector3D& a, const float* b)
{
    const float dx = a.x - b[0], dy = a.y - b[1], dz = a.z - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Gives 0 without an element or type. Callers read the sign to decide about turning axes and the
// last decimal digit as the number of points across the wall.
std::int32_t In1Of(const CBaseFE* e)
{
    const CElementType* type = e != nullptr ? e->GetElementType() : nullptr;
    return type != nullptr ? type->IN1 : 0;
}

// Calls f(own, other) for every pair of element shows of two shows.
template <class F>
void ForPairs(CShow& own, const CShow& other, F f)
{
    const int n = std::min(own.GetCount(), other.GetCount());
    for (int s = 0; s < n; ++s) {
        const CShowSE& a = *own.GetAt(s);
        const CShowSE& b = *other.GetAt(s);
        std::size_t j = 0;
        for (CShowFE* fe : a.elements) {
            if (fe == nullptr)
                continue;
            while (j < b.elements.size() && b.elements[j] == nullptr)
                ++j;
            if (j >= b.elements.size())
                break;
            f(*fe, *b.elements[j++]);
        }
    }
}

// A beam's six values are its section forces on its own axes, not a
// tensor: no turn into other axes applies to them.
bool HoldsSectionForces(const CShowFE& fe)
{
    return fe.element != nullptr && fe.element->IsBeam();
}

// Visits the first pointCount points of each element, unlike the loops that run over the whole
// points container.
template <class F>
void ForPoints(CShow& show, F f)
{
    for (CShowSE* se : show.GetList())
        for (CShowFE* fe : se->elements)
            if (fe != nullptr)
                for (int p = 0; p < fe->pointCount; ++p)
                    f(fe->points[p]);
}
} // namespace

void ComputeScalarOfKind(CShowNode& record, int kind, const CBaseFE* element)
{
    const float* t = record.tensor;
    // Set before the kind is looked at, so an unknown kind and a zero tensor both leave 0 instead
    // of an earlier value.
    record.value = 0.0f;
    const bool shell = IsShellElement(element);
    float p[3];
    if (In(kind, {26, 39, 52, 67, 100}))
        record.value = t[XX];
    else if (In(kind, {27, 40, 53, 68, 101}))
        record.value = t[YY];
    else if (In(kind, {28, 41, 54, 69, 102}))
        record.value = t[ZZ];
    else if (In(kind, {29, 42, 55, 70, 103}))
        record.value = t[XY];
    // The XZ kinds take XZ, as their names and the point values say.
    else if (In(kind, {30, 43, 56, 71, 104}))
        record.value = t[XZ];
    else if (In(kind, {31, 44, 57, 72, 105}))
        record.value = t[YZ];
    else if (In(kind, {32, 45, 58, 73}) && shell)
        record.value = InPlane(t, 1.0f);
    else if (In(kind, {33, 46, 59, 74}) && shell)
        record.value = InPlane(t, -1.0f);
    else if (In(kind, {32, 45, 58, 33, 46, 59, 34, 47, 60, 35, 48, 61, 73, 74, 75, 76})) {
        // Kinds below 73 hold strains with full shear angles, so the shears are halved to form a
        // true tensor before the eigenvalues are taken; from 73 on they are used as they are.
        const bool half = kind < 73;
        if (!Principal(t, half, p))
            return;
        if (In(kind, {32, 45, 58, 73}))
            record.value = p[0];
        else if (In(kind, {33, 46, 59, 74}))
            record.value = p[1];
        else if (In(kind, {34, 47, 60, 75}))
            record.value = p[2];
        else
            record.value = std::max({p[0] - p[1], p[1] - p[2], p[0] - p[2]});
    } else if (kind == 36 || kind == 62)
        record.value = static_cast<float>(0.47140452079103173 * std::sqrt(StrainSum(t)));
    else if (kind == 49) {
        // Stands for a Poisson ratio of 0.5 when the material is not isotropic or missing, which
        // makes this kind equal to the one above. With 0.3, a stretch of 1 with -0.3 across it
        // sums to 3.38, and 1.5 / 1.3 brings the result back to 1.
        double onePlusNu = 1.5;
        const auto* iso = element != nullptr ? dynamic_cast<const CMaterialIso*>(element->GetMaterial()) : nullptr;
        if (iso != nullptr)
            onePlusNu = 1.0 + iso->properties[CMaterialIso::NU];
        record.value = static_cast<float>((1.5 / onePlusNu) * 1.4142135623730951 / 3.0 * std::sqrt(StrainSum(t)));
    } else if (kind == 77)
        record.value = static_cast<float>(VonMisesOf(t));
}

// --- CShowFE ---

void CShowFE::ClearPointValues()
{
    for (CPointResult& p : points)
        p.ClearTensor();
}

// Must run before the first UpdateEnvelope of a series, which replaces a record only when the new
// value exceeds the stored maximum.
void CShowFE::ResetEnvelope()
{
    for (CPointResult& p : points)
        p.ResetMaximum();
}

// Reads the scalars left in accumulated, so one of the scalar computations must have run; min and
// max are only widened and need starting values from the caller.
void CShowFE::PointValueRange(float& min, float& max) const
{
    for (int p = 0; p < pointCount; ++p) {
        min = std::min(min, points[p].accumulated);
        max = std::max(max, points[p].accumulated);
    }
}

void CShowFE::ComputeLayerScalars(int kind, float& min, float& max)
{
    ComputeLayerScalarsBy(kind, 0.0f, false, min, max);
}

void CShowFE::ComputeLayerScalarsWith(float x, float& min, float& max)
{
    ComputeLayerScalarsBy(0, x, true, min, max);
}

void CShowFE::ComputeLayerScalarsBy(int kind, float x, bool withFactor, float& min, float& max)
{
    if (element == nullptr || element->GetElementType() == nullptr)
        return;
    // The last decimal digit is the number of points in one stack across the wall, so -23 and 13
    // both give 3. With 0 there are no stacks, and the loop below would not advance.
    const int c = std::abs(In1Of(element)) % 10;
    if (c == 0)
        return;
    const auto scalar = [&](CPointResult& p) {
        if (withFactor)
            p.BlendTrescaMises(x);
        else
            PointScalar(p, kind, element);
        min = std::min(min, p.accumulated);
        max = std::max(max, p.accumulated);
        return p.accumulated;
    };
    const std::int32_t flags = element->GetFlags();
    // An incomplete last stack is skipped: seven points in stacks of three use points 0..5.
    for (int g = 0; g + c <= pointCount; g += c) {
        if ((flags & 2) != 0) {
            // An odd stack has a point in the middle, index 1 of three. An even one takes the mean
            // of the two inner points, 1 and 2 of four; the tensor is averaged before the scalar
            // is formed, since scalars do not average linearly.
            CPointResult middle;
            for (int k = 0; k < 6; ++k)
                middle.tensor[k] = c % 2 == 1 ? points[g + c / 2].tensor[k]
                                              : 0.5f * (points[g + c / 2 - 1].tensor[k] + points[g + c / 2].tensor[k]);
            // The middle value is spread over the whole stack first; the surface flags below then
            // overwrite the first and last points with their own values, so this block has to stay
            // ahead of them.
            const float value = scalar(middle);
            for (int k = 0; k < c; ++k)
                points[g + k].accumulated = value;
        }
        if ((flags & 4) != 0)
            scalar(points[g]);
        if ((flags & 8) != 0)
            scalar(points[g + c - 1]);
    }
}

// Carries the two integration points of each stack linearly out to the surfaces at 1 and -1. It
// applies to the two type code ranges below with two points across the wall. Since the positions
// are moved too, a second call changes nothing.
void CShowFE::ExtrapolateShellSurfaces()
{
    if (element == nullptr)
        return;
    const std::int32_t code = element->GetTypeCode();
    if (!((code >= 16840 && code <= 16849) || (code >= 12630 && code <= 12639)))
        return;
    if (std::abs(In1Of(element)) % 10 != 2 || pointCount < 2)
        return;
    for (int i = 0; i < pointCount / 2; ++i) {
        CPointResult& a = points[2 * i];
        CPointResult& b = points[2 * i + 1];
        const float za = a.position[2], zb = b.position[2];
        // A point on the mid-surface cannot be carried outwards.
        if (za == 0.0f || zb == 0.0f)
            continue;
        for (int k = 0; k < 6; ++k) {
            // Both old values are saved because each new one needs the pair. With za = 0.5, zb =
            // -0.5, A = 3 and B = 1 the surfaces get 4 and 0, the straight line through both
            // points.
            const float A = a.tensor[k], B = b.tensor[k];
            a.tensor[k] = 0.5f * ((1.0f + 1.0f / za) * A + (1.0f - 1.0f / za) * B);
            b.tensor[k] = 0.5f * ((1.0f + 1.0f / zb) * A + (1.0f - 1.0f / zb) * B);
        }
        a.position[2] = 1.0f;
        b.position[2] = -1.0f;
    }
}

// Modes 0, 1 and 100 carry the scalar in accumulated, mode 3 the tensor, and mode 2 both. After
// mode 3 ComputeNodeScalars is needed to obtain values; after modes 0, 1 or 100 it would overwrite
// them from the node tensors.
void CShowFE::MapPointsToNodes(int mode)
{
    if (element == nullptr)
        return;
    const int count = GetNodeCount() + GetFaceCentreCount();
    // Display nodes and face centres share one running index: with 8 nodes, k = 9 is face centre
    // 1. The coords lambda must split the index the same way.
    const auto target = [this](int k) -> CShowNode& {
        return k < GetNodeCount() ? nodes[static_cast<std::size_t>(k)]
                                  : faceCentres[static_cast<std::size_t>(k - GetNodeCount())];
    };
    const auto coords = [this](int k) { return k < GetNodeCount() ? DisplayNodeCoords(k) : FaceCentreCoords(k - GetNodeCount()); };
    int corners[64];
    if (mode == 3) {
        // Without eight corner points (shells, beams, springs, a rule of
        // other points) there is no fit: the nearest point stands in, so that
        // such elements are not drawn at zero.
        bool fits = element->GetCornerPointIndices(corners) >= 8;
        for (int i = 0; fits && i < 8; ++i)
            fits = corners[i] >= 0 && corners[i] < pointCount;
        if (!fits)
            mode = 2;
    }
    switch (mode) {
    case 0:
        for (int k = 0; k < count; ++k) {
            const CVector3D at = coords(k);
            double sum = 0.0, weights = 0.0;
            for (int p = 0; p < pointCount; ++p) {
                // Weights are inverse distances: values 10 and 20 at distances 1 and 3 give 12.5.
                // A point exactly at the node gets a tiny distance, so it outweighs the others
                // without a division by zero.
                float d = Distance(at, points[p].position);
                if (d == 0.0f)
                    d = 1e-8f;
                sum += points[p].accumulated / d;
                weights += 1.0 / d;
            }
            // Adds to the value already there, unlike the other modes, so the caller must start
            // from cleared values for a plain average.
            if (weights != 0.0)
                target(k).value += static_cast<float>(sum / weights);
        }
        break;
    case 1:
    case 100: {
        float chosen = 0.0f;
        for (int p = 0; p < pointCount; ++p) {
            const float v = points[p].accumulated;
            // The sign is kept while magnitudes are compared: -30 and 20 give -30 in mode 1 and 20
            // in mode 100. The first point is taken unconditionally, otherwise mode 100 could not
            // get below its starting 0.
            if (p == 0 || (mode == 1 ? std::fabs(v) > std::fabs(chosen) : std::fabs(v) < std::fabs(chosen)))
                chosen = v;
        }
        for (int k = 0; k < count; ++k)
            target(k).value = chosen;
        break;
    }
    case 2:
        for (int k = 0; k < count; ++k) {
            const CVector3D at = coords(k);
            int nearest = -1;
            float best = FLT_MAX;
            for (int p = 0; p < pointCount; ++p) {
                const float d = Distance(at, points[p].position);
                // The strict comparison keeps the lower index when two points are equally near.
                if (nearest < 0 || d < best) {
                    best = d;
                    nearest = p;
                }
            }
            if (nearest < 0)
                continue;
            CShowNode& n = target(k);
            std::copy_n(points[nearest].tensor, 6, n.tensor);
            n.value = points[nearest].accumulated;
        }
        break;
    case 3: {
        // The corner points as the fit test above found them.
        const auto basis = [](const float* q, double* row) {
            const double x = q[0], y = q[1], z = q[2];
            const double values[8] = {1.0, x, y, z, x * y, y * z, x * z, x * y * z};
            std::copy_n(values, 8, row);
        };
        double a[6][8];
        for (int c = 0; c < 6; ++c) {
            // The matrix is the same for each component but is built again before each solve; the
            // solver leaves the coefficients in rhs, from where they are copied.
            double m[64], rhs[8];
            for (int i = 0; i < 8; ++i) {
                basis(points[corners[i]].position, m + 8 * i);
                rhs[i] = points[corners[i]].tensor[c];
            }
            SolveLinearSystem(8, m, rhs);
            std::copy_n(rhs, 8, a[c]);
        }
        for (int k = 0; k < count; ++k) {
            const CVector3D at = coords(k);
            const float q[3] = {at.x, at.y, at.z};
            double row[8];
            basis(q, row);
            CShowNode& n = target(k);
            for (int c = 0; c < 6; ++c) {
                double v = 0.0;
                for (int i = 0; i < 8; ++i)
                    v += a[c][i] * row[i];
                n.tensor[c] = static_cast<float>(v);
            }
        }
        break;
    }
    default:
        break;
    }
}

// Turns the tensors left by modes 2 and 3 of MapPointsToNodes into the values that are drawn. The
// scalar is formed after the mapping, so it belongs to the tensor at the node itself.
void CShowFE::ComputeNodeScalars(int kind)
{
    for (CShowNode& n : nodes)
        ComputeScalarOfKind(n, kind, element);
    for (CShowNode& n : faceCentres)
        ComputeScalarOfKind(n, kind, element);
}

float CShowFE::InterpolateNodeValue(const CVector3D& point) const
{
    if (element == nullptr)
        return 0.0f;
    float N[kMaxShape] = {};
    // Limited by the functions returned, the element's nodes and the display nodes, so neither N
    // nor nodes is read past its end.
    const int c = std::min({element->ShapeFunctions(N, point), element->GetNodeCount(), GetNodeCount()});
    float sum = 0.0f;
    for (int i = 0; i < c; ++i)
        sum += N[i] * nodes[static_cast<std::size_t>(i)].value;
    return sum;
}

// Adds a factored load case to this element's tensors: a scales the normal components, b XY, c XZ
// and e YZ. Clear the tensors before the first case; further calls add up. The point count and
// positions are taken from the other show, whose own results stay unchanged.
void CShowFE::CombineWith(const CShowFE& other, float a, float b, float c, float e, bool average, bool keepShear)
{
    pointCount = std::clamp(other.pointCount, 0, kMaxPoints);
    const float f[6] = {a, a, a, b, c, e};
    const auto add = [&f](CPointResult& to, const CPointResult& from) {
        for (int k = 0; k < 6; ++k)
            to.tensor[k] += f[k] * from.tensor[k];
    };
    const auto take = [](CPointResult& to, const CPointResult& from) { std::copy_n(from.position, 3, to.position); };
    if (IsShellElement(element) && pointCount >= 2) {
        // Points are taken in pairs across the wall. An odd last point has no partner and receives
        // neither a position nor a tensor.
        for (int i = 0; i + 1 < pointCount; i += 2) {
            const CPointResult& o1 = other.points[i];
            const CPointResult& o2 = other.points[i + 1];
            // The solvers give a shell's stresses in global axes: the whole
            // tensor is turned into the element's axes (the normal last)
            // before the components across the wall are dropped, or a wall
            // that does not lie in the x-y plane loses part of its own.
            if (average) {
                CPointResult t;
                for (int k = 0; k < 3; ++k)
                    t.position[k] = 0.5f * (o1.position[k] + o2.position[k]);
                for (int k = 0; k < 6; ++k)
                    t.tensor[k] = 0.5f * (o1.tensor[k] + o2.tensor[k]);
                t.GlobalToLocal(*this, false);
                t.tensor[ZZ] = 0.0f;
                if (!keepShear)
                    t.tensor[XZ] = t.tensor[YZ] = 0.0f;
                take(points[i], o1);
                take(points[i + 1], o2);
                add(points[i], t);
                // The second point gets the accumulated sum of the first, not just this case, so
                // both surfaces stay equal through a series of averaged calls.
                std::copy_n(points[i].tensor, 6, points[i + 1].tensor);
            } else {
                for (int j = i; j <= i + 1; ++j) {
                    const CPointResult& o = other.points[j];
                    CPointResult t;
                    std::copy_n(o.position, 3, t.position);
                    std::copy_n(o.tensor, 6, t.tensor);
                    t.GlobalToLocal(*this, false);
                    // Without averaging the transverse shears are dropped whatever keepShear says;
                    // that flag matters only in the averaged branch.
                    t.tensor[ZZ] = t.tensor[XZ] = t.tensor[YZ] = 0.0f;
                    take(points[j], o);
                    add(points[j], t);
                }
            }
        }
        return;
    }
    for (int p = 0; p < pointCount; ++p) {
        // Works on a copy, because the turn into element axes changes the tensor and the other
        // show must stay usable for further combinations.
        CPointResult t = other.points[p];
        if (In1Of(element) > 0)
            t.GlobalToLocal(*this, false);
        take(points[p], other.points[p]);
        add(points[p], t);
    }
}

// Prescribes surface values: mode 1 for any element, mode 2 when the element's position is in the
// list, mode 3 for the listed nodes. Even display nodes belong to the first surface and odd ones
// to the second.
void CShowFE::SetSurfaceValues(int mode, float first, float second, const std::vector<int>& list)
{
    const int pairs = GetNodeCount() / 2;
    const auto setCentres = [this](float a, float b) {
        if (GetFaceCentreCount() > 0)
            faceCentres[0].value = a;
        if (GetFaceCentreCount() > 1)
            faceCentres[1].value = b;
    };
    const auto listed = [&list](int n) { return std::find(list.begin(), list.end(), n) != list.end(); };
    if (mode == 1 || (mode == 2 && element != nullptr && listed(element->GetPosition()))) {
        for (int i = 0; i < pairs; ++i) {
            nodes[static_cast<std::size_t>(2 * i)].value = first;
            nodes[static_cast<std::size_t>(2 * i + 1)].value = second;
        }
        setCentres(first, second);
    } else if (mode == 3 && element != nullptr) {
        float top = -FLT_MAX, bottom = -FLT_MAX;
        bool any = false;
        for (int i = 0; i < pairs && i < static_cast<int>(element->nodeNumbers.size()); ++i) {
            if (listed(element->nodeNumbers[static_cast<std::size_t>(i)])) {
                nodes[static_cast<std::size_t>(2 * i)].value = first;
                nodes[static_cast<std::size_t>(2 * i + 1)].value = second;
            }
            // Unlisted nodes take part with the value they already hold, so the centre shows the
            // largest value of the surface: one node set to 5 among zeros gives 5.
            top = std::max(top, nodes[static_cast<std::size_t>(2 * i)].value);
            bottom = std::max(bottom, nodes[static_cast<std::size_t>(2 * i + 1)].value);
            any = true;
        }
        // Without a single pair the centres keep their values instead of receiving the -FLT_MAX
        // starting value.
        if (any)
            setCentres(top, bottom);
    }
}

// Gives each of the first two face centres the mean of its surface's nodes, so it has to run after
// the node values are final.
void CShowFE::AverageSurfaceValues()
{
    const int pairs = GetNodeCount() / 2;
    if (pairs == 0)
        return;
    float a = 0.0f, b = 0.0f;
    for (int i = 0; i < pairs; ++i) {
        a += nodes[static_cast<std::size_t>(2 * i)].value;
        b += nodes[static_cast<std::size_t>(2 * i + 1)].value;
    }
    if (GetFaceCentreCount() > 0)
        faceCentres[0].value = a / static_cast<float>(pairs);
    if (GetFaceCentreCount() > 1)
        faceCentres[1].value = b / static_cast<float>(pairs);
}

void CShowFE::ScaleSurfaceValues(float x)
{
    // Rounds down to whole pairs: with nine display nodes, the last one is not scaled.
    for (int k = 0; k < GetNodeCount() / 2 * 2; ++k)
        nodes[static_cast<std::size_t>(k)].value *= x;
    for (int j = 0; j < 2 && j < GetFaceCentreCount(); ++j)
        faceCentres[static_cast<std::size_t>(j)].value *= x;
}

void CShowFE::AverageShellPairs()
{
    if (!IsShellElement(element))
        return;
    // Leaves the part that is constant across the wall: 40 and -20 become 10 on both surfaces, so
    // the bending share cancels. The transverse shears XZ and YZ keep their separate values.
    for (int i = 0; i + 1 < pointCount; i += 2)
        for (const int k : {XX, YY, ZZ, XY}) {
            const float mean = 0.5f * (points[i].tensor[k] + points[i + 1].tensor[k]);
            points[i].tensor[k] = points[i + 1].tensor[k] = mean;
        }
}

void CShowFE::DropTransverseShears()
{
    if (!IsShellElement(element))
        return;
    for (int p = 0; p < pointCount; ++p)
        points[p].tensor[XZ] = points[p].tensor[YZ] = 0.0f;
}

// Index 6 addresses the scalar and 0..5 the tensor components. The whole points container is set,
// including points beyond pointCount.
void CShowFE::SetComponentOfAll(int index, float value)
{
    if (index < 0 || index > 6)
        ThrowText("Нарушение дипазона");
    for (CPointResult& p : points)
        (index == 6 ? p.accumulated : p.tensor[index]) = value;
}

// --- CShowSE ---

namespace {
template <class F>
void ForElements(const std::vector<CShowFE*>& elements, F f)
{
    for (CShowFE* fe : elements)
        if (fe != nullptr)
            f(*fe);
}

// A mask of 0 accepts any shown element; otherwise one common flag bit is enough.
bool Selected(const CShowFE& fe, std::int32_t mask)
{
    return fe.IsShown() && fe.element != nullptr && (mask == 0 || (fe.element->GetFlags() & mask) != 0);
}
} // namespace

void CShowSE::ClearPointValues()
{
    ForElements(elements, [](CShowFE& fe) { fe.ClearPointValues(); });
}

void CShowSE::ResetEnvelope()
{
    ForElements(elements, [](CShowFE& fe) { fe.ResetEnvelope(); });
}

void CShowSE::ComputePointResults(int kind, std::int32_t mask)
{
    ForElements(elements, [&](CShowFE& fe) {
        if (Selected(fe, mask))
            for (CPointResult& p : fe.points)
                PointScalar(p, kind, fe.element);
    });
}

void CShowSE::ComputePointScalarsWith(float x, std::int32_t mask)
{
    ForElements(elements, [&](CShowFE& fe) {
        if (Selected(fe, mask))
            for (CPointResult& p : fe.points) {
                // The sum is cleared before the blend, as PointScalar does before adding a
                // quantity.
                p.accumulated = 0.0f;
                p.BlendTrescaMises(x);
            }
    });
}

void CShowSE::ComputeLayerScalars(int kind, float& min, float& max)
{
    ForElements(elements, [&](CShowFE& fe) {
        // The same three flag bits choose the middle and the surfaces in ComputeLayerScalarsBy; an
        // element with none of them would produce no value there.
        if (Selected(fe, 2 | 4 | 8))
            fe.ComputeLayerScalars(kind, min, max);
    });
}

void CShowSE::PointValueRange(float& min, float& max) const
{
    ForElements(elements, [&](CShowFE& fe) {
        // Hidden elements do not affect the colour scale. If nothing is shown, min and max keep
        // the caller's starting values.
        if (fe.IsShown())
            fe.PointValueRange(min, max);
    });
}

void CShowSE::TransformToLocalAxes(bool engineering)
{
    ForElements(elements, [&](CShowFE& fe) {
        if (HoldsSectionForces(fe))
            return;
        for (CPointResult& p : fe.points)
            p.GlobalToLocal(fe, engineering);
    });
}

void CShowSE::TransformToPointAxes(bool engineering)
{
    ForElements(elements, [&](CShowFE& fe) {
        if (HoldsSectionForces(fe))
            return;
        for (CPointResult& p : fe.points)
            p.ToPointAxes(engineering);
    });
}

void CShowSE::TransformToElementAxesAll(bool engineering)
{
    TransformToLocalAxes(engineering);
}

void CShowSE::TransformToThirdAxes(bool engineering)
{
    ForElements(elements, [&](CShowFE& fe) {
        if (HoldsSectionForces(fe))
            return;
        for (CPointResult& p : fe.points) {
            // The turn into element axes comes first, as the point axes step works on its result;
            // swapping the two changes the tensor.
            p.GlobalToLocal(fe, engineering);
            p.ToPointAxes(engineering);
        }
    });
}

void CShowSE::ExtrapolateShellSurfaces()
{
    ForElements(elements, [](CShowFE& fe) { fe.ExtrapolateShellSurfaces(); });
}

void CShowSE::MapPointsToNodes(int mode)
{
    ForElements(elements, [mode](CShowFE& fe) { fe.MapPointsToNodes(mode); });
}

void CShowSE::ComputeNodeScalars(int kind)
{
    ForElements(elements, [kind](CShowFE& fe) { fe.ComputeNodeScalars(kind); });
}

// Works in two passes: the first collects values per model node from elements with averaged set,
// the second writes the result back to the solids and shells. Type 1 is the mean, type 2 the value
// of largest magnitude, and any other type gives zeros.
void CShowSE::AverageNodeValues(int type)
{
    if (model == nullptr)
        return;
    // Node numbers start at 1, so slot 0 stays unused and a number equal to the node count is
    // still valid.
    const auto size = static_cast<std::size_t>(model->nodes.GetCount()) + 1;
    std::vector<int> count(size, 0);
    std::vector<float> magnitude(size, 0.0f), first(size, 0.0f), second(size, 0.0f);
    std::vector<float> magnitude2(size, 0.0f);
    const auto slot = [size](std::int32_t n) {
        if (n < 1 || static_cast<std::size_t>(n) >= size)
            ThrowText("Нарушение дипазона");
        return static_cast<std::size_t>(n);
    };
    const auto take = [type](float v, float& sum, float& largest) {
        if (type == 1)
            sum += v;
        else if (type == 2 && std::fabs(v) > largest) {
            largest = std::fabs(v);
            sum = v;
        }
    };
    ForElements(elements, [&](CShowFE& fe) {
        const CBaseFE* e = fe.element;
        // Elements without averaged do not contribute, but the second pass writes to them as well,
        // so they show their neighbours' result, or 0 where no contributor touches the node.
        if (fe.averaged == 0 || e == nullptr || !(e->IsSolid() || e->IsShell()))
            return;
        const int n = std::min<int>(e->GetNodeCount(), static_cast<int>(e->nodeNumbers.size()));
        for (int i = 0; i < n; ++i) {
            const std::size_t s = slot(e->nodeNumbers[static_cast<std::size_t>(i)]);
            if (e->IsShell()) {
                // The two shell surfaces are collected separately; one common sum would mix
                // tension on one side with compression on the other.
                take(fe.Node(2 * i).value, first[s], magnitude[s]);
                take(fe.Node(2 * i + 1).value, second[s], magnitude2[s]);
            } else {
                take(fe.Node(i).value, first[s], magnitude[s]);
            }
            ++count[s];
        }
    });
    for (std::size_t s = 0; s < size; ++s) {
        if (type == 1 && count[s] != 0) {
            first[s] /= static_cast<float>(count[s]);
            second[s] /= static_cast<float>(count[s]);
        }
        if (type != 1 && type != 2)
            first[s] = second[s] = 0.0f;
    }
    ForElements(elements, [&](CShowFE& fe) {
        const CBaseFE* e = fe.element;
        if (e == nullptr || !(e->IsSolid() || e->IsShell()))
            return;
        const int n = std::min<int>(e->GetNodeCount(), static_cast<int>(e->nodeNumbers.size()));
        for (int i = 0; i < n; ++i) {
            const std::size_t s = slot(e->nodeNumbers[static_cast<std::size_t>(i)]);
            if (e->IsShell()) {
                fe.Node(2 * i).value = first[s];
                fe.Node(2 * i + 1).value = second[s];
            } else {
                fe.Node(i).value = first[s];
            }
        }
    });
}

void CShowSE::CombineResults(const CShowSE& other, float a, float b, float c, float e, bool average, bool keepShear)
{
    std::size_t j = 0;
    for (CShowFE* fe : elements) {
        if (fe == nullptr)
            continue;
        while (j < other.elements.size() && other.elements[j] == nullptr)
            ++j;
        if (j >= other.elements.size())
            return;
        // The partner is consumed before the visibility test; advancing only for shown elements
        // would pair those after a hidden one with the wrong results.
        const CShowFE& theirs = *other.elements[j++];
        if (fe->IsShown())
            fe->CombineWith(theirs, a, b, c, e, average, keepShear);
    }
}

void CShowSE::ScaleSurfaceValues(float x)
{
    ForElements(elements, [x](CShowFE& fe) { fe.ScaleSurfaceValues(x); });
}

void CShowSE::AverageShellPairs()
{
    ForElements(elements, [](CShowFE& fe) { fe.AverageShellPairs(); });
}

void CShowSE::DropTransverseShears()
{
    ForElements(elements, [](CShowFE& fe) { fe.DropTransverseShears(); });
}

// Changes the positions that MapPointsToNodes measures distances from and that
// ExtrapolateShellSurfaces divides by, so it has to run before them to have an effect there.
void CShowSE::ScalePointCoordinates(float a, float b, float c)
{
    ForElements(elements, [&](CShowFE& fe) {
        for (CPointResult& p : fe.points) {
            p.position[0] *= a;
            p.position[1] *= b;
            p.position[2] *= c;
        }
    });
}

// --- CShow: over all superelements and combinations ---

void CShow::ClearPointValues()
{
    for (CShowSE* se : list)
        se->ClearPointValues();
}

void CShow::ResetEnvelope()
{
    for (CShowSE* se : list)
        se->ResetEnvelope();
}

void CShow::TransformToElementAxes(bool engineering)
{
    for (CShowSE* se : list)
        ForElements(se->elements, [&](CShowFE& fe) {
            // Shells and elements with a negative IN1 keep the axes they have. An element without
            // a type counts as 0 and is turned.
            if (fe.element == nullptr || !fe.element->IsSolid() || fe.element->IsShell() || In1Of(fe.element) < 0)
                return;
            for (CPointResult& p : fe.points)
                p.GlobalToLocal(fe, engineering);
        });
}

namespace {
// Pairs of equal point count, point by point.
template <class F>
void ForPointPairs(CShow& own, const CShow& other, F f)
{
    ForPairs(own, other, [&f](CShowFE& a, const CShowFE& b) {
        // An element whose point counts differ is skipped as a whole, since equal indices would
        // then not mean the same place.
        if (a.pointCount != b.pointCount)
            return;
        for (int p = 0; p < a.pointCount; ++p)
            f(a.points[p], b.points[p]);
    });
}
} // namespace

// Copies tensors only. Scalars, positions and envelope data stay, and the point counts must
// already agree or the element is passed over.
void CShow::CopyPointValues(const CShow& other)
{
    ForPointPairs(*this, other, [](CPointResult& a, const CPointResult& b) { std::copy_n(b.tensor, 6, a.tensor); });
}

// Gives x times first plus y times second: 100 and 20 with factors 1.35 and 1.5 give 165. The
// second show must not be this one, because its tensors are overwritten before they are read.
void CShow::SetLinearCombination(const CShow& first, const CShow& second, float x, float y)
{
    // Own with first, then own with second, element by element in step.
    CopyPointValues(first);
    // Scaling also goes through the pairs with first, so an element that received no copy is not
    // multiplied either.
    ForPointPairs(*this, first, [x](CPointResult& a, const CPointResult&) {
        for (float& v : a.tensor)
            v *= x;
    });
    ForPointPairs(*this, second, [y](CPointResult& a, const CPointResult& b) {
        for (int k = 0; k < 6; ++k)
            a.tensor[k] += y * b.tensor[k];
    });
}

void CShow::MaxPointValue(const CShow& other)
{
    ForPointPairs(*this, other,
                  [](CPointResult& a, const CPointResult& b) { a.accumulated = std::max(a.accumulated, b.accumulated); });
}

// Adds one case to a root of the sum of squares. Start from cleared tensors, add each case, then
// call TakeSquareRoots: 3 and 4 give 25 and then 5. The signs are lost and can be set afterwards
// by one of the sign methods.
void CShow::AddSquares(const CShow& other)
{
    ForPointPairs(*this, other, [](CPointResult& a, const CPointResult& b) {
        for (int k = 0; k < 6; ++k)
            a.tensor[k] += b.tensor[k] * b.tensor[k];
    });
}

void CShow::TakeSquareRoots()
{
    ForPoints(*this, [](CPointResult& p) {
        for (float& v : p.tensor)
            if (v >= 0.0f)
                v = std::sqrt(v);
    });
}

// The scalars of the other show must be computed first. When one exceeds the stored maximum, the
// component signs of that case are recorded with it; an equal value keeps the earlier case, and a
// zero component counts as '+'.
void CShow::UpdateEnvelope(const CShow& other)
{
    ForPointPairs(*this, other, [](CPointResult& a, const CPointResult& b) {
        if (b.accumulated <= a.maximum)
            return;
        a.maximum = b.accumulated;
        for (int k = 0; k < 6; ++k)
            a.signs[k] = b.tensor[k] < 0.0f ? '-' : '+';
    });
}

// Gives magnitudes, such as those from TakeSquareRoots, the signs of the governing case. Present
// signs are discarded first, so repeated calls give the same result.
void CShow::ApplyEnvelopeSigns()
{
    ForPoints(*this, [](CPointResult& p) {
        for (int k = 0; k < 6; ++k)
            p.tensor[k] = p.signs[k] == '-' ? -std::fabs(p.tensor[k]) : std::fabs(p.tensor[k]);
    });
}

// Characters follow the component order XX, YY, ZZ, XY, XZ, YZ. Anything but '-' means positive,
// also past the end of the text: "-+" makes XX negative and the other five positive. Null leaves
// the tensors alone.
void CShow::ApplySignPattern(const char* pattern)
{
    if (pattern == nullptr)
        return;
    const std::size_t n = std::char_traits<char>::length(pattern);
    ForPoints(*this, [pattern, n](CPointResult& p) {
        for (std::size_t k = 0; k < 6; ++k)
            p.tensor[k] = k < n && pattern[k] == '-' ? -std::fabs(p.tensor[k]) : std::fabs(p.tensor[k]);
    });
}

// The factors follow the same component order and apply to the points in use; scalars already
// computed are not updated and must be formed again.
void CShow::ScalePointValues(float f1, float f2, float f3, float f4, float f5, float f6)
{
    const float f[6] = {f1, f2, f3, f4, f5, f6};
    ForPoints(*this, [&f](CPointResult& p) {
        for (int k = 0; k < 6; ++k)
            p.tensor[k] *= f[k];
    });
}
