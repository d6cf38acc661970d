/*
 * Turns the stress or strain tensor of an element point between axis systems and derives scalar
 * results from it, such as principal values, Tresca and von Mises. The tensor is kept as six
 * numbers; rotations and eigenvalue searches expand it into a 3 by 3 matrix and, for strains,
 * halve the shears on the way. AddQuantity adds to the accumulated value, so ClearTensor has to
 * come before a new sum, whereas BlendTrescaMises overwrites it. The tensor carries no mark of its
 * current axes: callers must keep track of them and pass the right strain flag.
 */
#include "PointResult.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>

#include "BaseFE.h"
#include "DenseNumerics.h"
#include "FEMaterial.h"
#include "FileBlocks.h"
#include "ShowFE.h"
#include "TextError.h"

namespace {
// These are places in the tensor array; XZ comes before YZ.
enum { XX, YY, ZZ, XY, XZ, YZ };

// The symmetric matrix of a tensor, shears halved for strains.
void TensorMatrix(const float* t, bool strain, float* s)
{
    // An engineering shear is twice the tensor component, and rotation and eigenvalues hold only
    // for tensor components: a shear strain of 0.002 enters the matrix as 0.001.
    const float k = strain ? 0.5f : 1.0f;
    s[0] = t[XX];
    s[4] = t[YY];
    s[8] = t[ZZ];
    s[1] = s[3] = t[XY] * k;
    s[2] = s[6] = t[XZ] * k;
    s[5] = s[7] = t[YZ] * k;
}

void SortDescending(float* p)
{
    std::sort(p, p + 3, std::greater<float>());
}

// Principal values with the tolerance taken from the largest entry; false
// (and zeros) for a zero tensor.
bool PrincipalValues(const float* t, bool strain, float* p)
{
    p[0] = p[1] = p[2] = 0.0f;
    float m = 0.0f;
    for (int i = 0; i < 6; ++i)
        m = std::max(m, std::fabs(t[i]));
    if (m == 0.0f)
        return false;
    // Below 1 the tolerance shrinks with the tensor, so that small strains are not lost in it: a
    // largest entry of 0.5 gives 0.000005, while 200 gives the fixed 0.0001.
    const float tolerance = m < 1.0f ? m * 0.00001f : 0.0001f;
    float s[9];
    TensorMatrix(t, strain, s);
    JacobiEigenvalues(3, s, p, 1000, tolerance);
    SortDescending(p);
    return true;
}

float MaxDifference(const float* p)
{
    // All three pairs are compared, so the values need not be sorted; GetEquivalentStress relies
    // on this.
    return std::max({std::fabs(p[0] - p[1]), std::fabs(p[1] - p[2]), std::fabs(p[0] - p[2])});
}

float VonMises(const float* t)
{
    // A single normal stress of 100 gives differences 100, 100 and 0, and so the result 100; a
    // single shear of 10 gives the root of 300, about 17.32.
    const double a = t[XX] - t[YY], b = t[XX] - t[ZZ], c = t[YY] - t[ZZ];
    const double shear = double(t[XY]) * t[XY] + double(t[XZ]) * t[XZ] + double(t[YZ]) * t[YZ];
    return static_cast<float>(std::sqrt(0.5 * (a * a + b * b + c * c) + 3.0 * shear));
}

double StrainSum(const float* t)
{
    const double a = t[ZZ] - t[XX], b = t[YY] - t[ZZ], c = t[XX] - t[YY];
    // The factor is 1.5 where a sum over tensor shears would need 6, because squaring an
    // engineering shear already brings in a factor of 4.
    const double shear = double(t[XY]) * t[XY] + double(t[XZ]) * t[XZ] + double(t[YZ]) * t[YZ];
    return a * a + b * b + c * c + 1.5 * shear;
}

bool IsStrainCode(int code)
{
    return (code >= 26 && code <= 36) || (code >= 39 && code <= 49) || (code >= 52 && code <= 62);
}

bool CodeIn(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

void AxesRows(const CShowFE& show, const float* position, float* m)
{
    CVector3D e1, e2, e3;
    show.ComputeLocalAxes(CVector3D(position[0], position[1], position[2]), e1, e2, e3);
    const CVector3D rows[3] = {e1, e2, e3};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[r * 3 + c] = rows[r][c];
}
} // namespace

void CPointResult::InitPointResultFields()
{
    transient = 0;
    for (float& v : position)
        v = 0.0f;
    for (float& v : axes)
        v = 0.0f;
    for (float& v : tensor)
        v = 0.0f;
    accumulated = 0.0f;
    maximum = 0.0f;
    for (char& c : signs)
        c = '+';
}

void InitPointResult(CPointResult& record)
{
    record.InitPointResultFields();
}

void CPointResult::ResetMaximum()
{
    // Starting at the lowest finite float lets any larger value take over as the maximum, negative
    // ones included.
    maximum = -FLT_MAX;
    for (char& c : signs)
        c = '+';
}

void CPointResult::ClearTensor()
{
    for (float& v : tensor)
        v = 0.0f;
    accumulated = 0.0f;
}

void CPointResult::WriteBinary(std::FILE* stream) const
{
    WriteFileBlock(stream, position, sizeof(position));
    WriteFileBlock(stream, axes, sizeof(axes));
}

bool CPointResult::ReadBinary(std::FILE* stream)
{
    try {
        ReadFileBlock(stream, position, sizeof(position));
        ReadFileBlock(stream, axes, sizeof(axes));
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void CPointResult::Transform(const float* m, bool strain)
{
    float s[9];
    TensorMatrix(tensor, strain, s);
    ApplyCongruenceTransform(s, m, s, 3, 3);
    // This undoes the halving in TensorMatrix, so the tensor holds engineering shears again; the
    // two factors must stay reciprocal.
    const float k = strain ? 2.0f : 1.0f;
    tensor[XX] = s[0];
    tensor[YY] = s[4];
    tensor[ZZ] = s[8];
    tensor[XY] = s[1] * k;
    tensor[XZ] = s[2] * k;
    tensor[YZ] = s[5] * k;
}

void CPointResult::LocalToGlobal(const CShowFE& show, bool strain)
{
    float m[9];
    AxesRows(show, position, m);
    Transform(m, strain);
}

void CPointResult::GlobalToLocal(const CShowFE& show, bool strain)
{
    float rows[9], m[9];
    AxesRows(show, position, rows);
    // The rows are unit axes at right angles, so their transpose is the inverse rotation and
    // undoes LocalToGlobal.
    TransposeMatrix(rows, m, 3, 3);
    Transform(m, strain);
}

void CPointResult::ToPointAxes(bool strain)
{
    Transform(axes, strain);
}

void CPointResult::LocalToPointAxes(const CShowFE& show, bool strain)
{
    // The tensor must be in the element's local axes on entry. It goes through the global axes
    // because the point's own axes are applied to a global tensor.
    LocalToGlobal(show, strain);
    ToPointAxes(strain);
}

void CPointResult::AddQuantity(int code, const CBaseFE* element)
{
    // Codes absent from the lists below add nothing. The tensor itself is never changed here.
    const bool strain = IsStrainCode(code);
    const bool shell = element != nullptr && element->IsShell();
    float p[3];
    if (CodeIn(code, {26, 39, 52, 67, 79, 87, 100}))
        accumulated += tensor[XX];
    else if (CodeIn(code, {27, 40, 53, 68, 80, 88, 101}))
        accumulated += tensor[YY];
    else if (CodeIn(code, {28, 41, 54, 69, 102}))
        accumulated += tensor[ZZ];
    else if (CodeIn(code, {29, 42, 55, 70, 81, 89, 103}))
        accumulated += tensor[XY];
    else if (CodeIn(code, {30, 43, 56, 71, 104}))
        accumulated += tensor[XZ];
    else if (CodeIn(code, {31, 44, 57, 72, 105}))
        accumulated += tensor[YZ];
    else if (CodeIn(code, {32, 45, 58, 73, 82, 92})) {
        if (PrincipalValues(tensor, strain, p))
            accumulated += p[0];
    } else if (CodeIn(code, {33, 46, 59, 74, 83, 93})) {
        // For shells the middle principal value is taken without the transverse shears, which are
        // cleared in a copy so that later quantities still see them.
        float t[6];
        std::copy_n(tensor, 6, t);
        if (shell)
            t[XZ] = t[YZ] = 0.0f;
        if (PrincipalValues(t, strain, p))
            accumulated += p[1];
    } else if (CodeIn(code, {34, 47, 60, 75, 84, 94})) {
        if (PrincipalValues(tensor, strain, p))
            accumulated += p[2];
    } else if (CodeIn(code, {35, 48, 61, 76, 85, 95})) {
        if (PrincipalValues(tensor, strain, p))
            accumulated += MaxDifference(p);
    } else if (code == 36 || code == 49) {
        // Without an isotropic material the divisor stays at 1.5, which is a Poisson ratio of 0.5
        // and makes the first factor 1. With 0.3, a uniaxial strain of 0.001 has two differences
        // of 0.0013; the root of their sum times 0.4714 is 0.000867, and 1.5 / 1.3 brings it back
        // to 0.001.
        double onePlusNu = 1.5;
        const auto* iso = element != nullptr ? dynamic_cast<const CMaterialIso*>(element->GetMaterial()) : nullptr;
        if (iso != nullptr)
            onePlusNu = 1.0 + iso->properties[CMaterialIso::NU];
        accumulated += static_cast<float>((1.5 / onePlusNu) * (1.4142135623730951 / 3.0) * std::sqrt(StrainSum(tensor)));
    } else if (code == 62) {
        // The constant is the root of 2 divided by 3, as above, but here the material plays no
        // part.
        accumulated += static_cast<float>(0.47140452079103173 * std::sqrt(StrainSum(tensor)));
    } else if (CodeIn(code, {77, 86, 96})) {
        accumulated += VonMises(tensor);
    }
}

float CPointResult::GetEquivalentStress(int code) const
{
    if (code == 77)
        return VonMises(tensor);
    if (code == 76) {
        float s[9], p[3];
        TensorMatrix(tensor, false, s);
        // This search uses its own limits, 100 and 0.001, so its result can differ slightly from
        // what AddQuantity adds for code 76.
        JacobiEigenvalues(3, s, p, 100, 0.001f);
        return MaxDifference(p);
    }
    return 0.0f;
}

void CPointResult::BlendTrescaMises(float w)
{
    if (std::all_of(tensor, tensor + 6, [](float v) { return v == 0.0f; })) {
        accumulated = 0.0f;
        return;
    }
    // At weights 0 and 1 the measure that would not count is not computed. A single shear of 10
    // has principal values 10, 0 and -10, so Tresca is 20 and von Mises 17.32; w = 0.5 gives
    // 18.66.
    const float mises = w != 0.0f ? VonMises(tensor) : 0.0f;
    float tresca = 0.0f;
    if (w != 1.0f) {
        float p[3];
        PrincipalValues(tensor, false, p);
        tresca = MaxDifference(p);
    }
    accumulated = (1.0f - w) * tresca + w * mises;
}

void CPointResult::GetPrincipalValues(float* out, bool strain) const
{
    PrincipalValues(tensor, strain, out);
}

std::int32_t CPointResult::FindNearestNode(const CBaseFE& element, bool flag) const
{
    // A result of 0 means that no node was found, here and in the exits below.
    if (element.GetIntegrationPointCount() == 0)
        return 0;
    const int nodes = element.GetNodeCount();
    const bool shell = element.IsShell();
    // With the flag set the candidates are the element's result points and may outnumber its
    // nodes. In a solid they then wrap round: with 8 nodes, candidate 9 stands for local node 1.
    const int candidates = flag ? element.GetPointResultCount() : (shell ? 2 * nodes : nodes);
    if (nodes == 0)
        return 0;
    const CVector3D point(position[0], position[1], position[2]);
    int nearest = -1;
    float best = FLT_MAX;
    for (int j = 0; j < candidates; ++j) {
        const float d = (element.GetNodeNatural(j) - point).Length();
        // The strict comparison keeps the first of equally near candidates.
        if (nearest < 0 || d < best) {
            best = d;
            nearest = j;
        }
    }
    if (nearest < 0)
        return 0;
    // Beyond the node count a shell's position is the upper point of node j / 2.
    const int local = nearest < nodes ? nearest : (shell ? nearest / 2 : nearest % nodes);
    return element.nodeNumbers[static_cast<std::size_t>(local)];
}
