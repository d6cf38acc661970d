// End tractions on a ring grid: rows run round the circumference (a closed
// ring's last closing on row 0), columns through the wall with the last one
// outside.
#include "FittingEndLoads.h"

#include <cmath>

#include "GeometryTests.h"
#include "GridNode.h"
#include "NodeGrid.h"
#include "OrvElement.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;
constexpr double PiBy32 = 0.09817477042468103;

CVector3D P(const CNodeGrid& grid, int i, int j)
{
    const CGridNode* node = grid.At(i, j);
    if (node == nullptr)
        ThrowText("Индекс вне диапазона");
    return node->coords;
}

// Every node of the face once: a closed ring's last row repeats row 0 and is
// left out, a cut ring's last row (a quarter model's symmetry plane) is its
// own; on odd rows of a 20-node model only every second column, as the face
// has no mid-face node there.
template <class F>
void ForEachLoaded(const TOrvElement& fitting, const CNodeGrid& grid, F&& each)
{
    const int rows = grid.GetRows();
    const int cols = grid.GetCols();
    // A single row is no end face (its diameter would be 0).
    if (rows < 2)
        return;
    const bool closed = cols > 1 &&
                        (P(grid, rows - 1, 0) - P(grid, 0, 0)).Length() <
                            1e-4f * (P(grid, 0, cols - 1) - P(grid, 0, 0)).Length();
    for (int i = 0; i < (closed ? rows - 1 : rows); ++i) {
        // A builder that meshes 20-node whatever the model form leaves the
        // odd rows sparse as well.
        const bool sparse = fitting.ModelForm == 2 || (cols > 1 && grid.At(i, 1) == nullptr);
        const int step = (i % 2 == 1 && sparse) ? 2 : 1;
        for (int j = 0; j < cols; j += step) {
            const CVector3D at = P(grid, i, j);
            each(*grid.At(i, j), at);
        }
    }
}

void AddTraction(CGridNode& node, int loadCase, const CVector3D& t, std::int32_t code)
{
    CNodeInitialStress* record = node.GetOrAddStressLoad(loadCase);
    record->values[0] += t.x;
    record->values[1] += t.y;
    record->values[2] += t.z;
    record->codeIndex = code;
}

struct TRing {
    CVector3D Centre;
    CVector3D Normal;
    float Wall;
    float Radius;
    float Modulus; // section modulus of bending
};

// Centre where the radial lines of rows 0 and (R - 1)/4 meet, wall, outer
// radius, section normal and bending modulus.
TRing RingOf(const CNodeGrid& grid, bool reversed)
{
    const int last = grid.GetCols() - 1;
    const int q = (grid.GetRows() - 1) / 4;
    const CVector3D a0 = P(grid, 0, 0);
    const CVector3D a1 = P(grid, 0, last);
    const CVector3D b0 = P(grid, q, 0);
    const CVector3D b1 = P(grid, q, last);
    TRing ring;
    if (IntersectSegments3D(a0, a1, b0, b1, ring.Centre, true, nullptr, nullptr, 0.0001f) == nullptr)
        ThrowText("Что то пошло не так");
    const float sense = reversed ? -1.0f : 1.0f;
    const CVector3D e0 = Normalize(a1 - a0) * sense;
    const CVector3D f0 = Normalize(b1 - b0) * sense;
    ring.Normal = Normalize(CrossProduct(e0, f0));
    ring.Wall = (a1 - a0).Length();
    ring.Radius = (a1 - ring.Centre).Length();
    const float d = 2.0f * ring.Radius;
    const float ratio = (ring.Radius - ring.Wall) / ring.Radius;
    const float ratio2 = ratio * ratio;
    ring.Modulus = static_cast<float>(PiBy32 * (d * d * d) * (1.0f - ratio2 * ratio2));
    return ring;
}
} // namespace

void ApplyEndForce(const TOrvElement& fitting, int loadCase, const CNodeGrid& grid, float fx, float fy, float fz,
                   std::int32_t code, bool local, bool firstAxis90)
{
    if (fx == 0.0f && fy == 0.0f && fz == 0.0f)
        return;
    const int last = grid.GetCols() - 1;
    const int half = (grid.GetRows() - 1) / 2;
    const int q = (grid.GetRows() - 1) / 4;
    const CVector3D outer0 = P(grid, 0, last);
    const CVector3D outerHalf = P(grid, half, last);
    const float s = (P(grid, 0, 0) - outer0).Length();
    const float d = (outerHalf - outer0).Length();
    const auto area = static_cast<float>(Pi * s * (d - s));
    CVector3D f(fx / area, fy / area, fz / area);
    if (local) {
        const CVector3D centre = (outerHalf + outer0) * 0.5f;
        const CVector3D a = Normalize(outer0 - centre);
        const CVector3D b = Normalize(P(grid, q, last) - centre);
        const CVector3D x = firstAxis90 ? b : a;
        const CVector3D y0 = firstAxis90 ? a : b;
        const CVector3D z = Normalize(CrossProduct(x, y0));
        const CVector3D y = Normalize(CrossProduct(z, x));
        f = x * f.x + y * f.y + z * f.z;
    }
    ForEachLoaded(fitting, grid, [&](CGridNode& node, const CVector3D&) { AddTraction(node, loadCase, f, code); });
}

void ApplyEndBendingMoment(const TOrvElement& fitting, int loadCase, int axisRow, const CNodeGrid& grid, float moment,
                           std::int32_t code, bool reversed)
{
    if (moment == 0.0f)
        return;
    const TRing ring = RingOf(grid, reversed);
    const CVector3D e = Normalize(P(grid, axisRow, grid.GetCols() - 1) - ring.Centre);
    const float perUnit = moment / ring.Modulus / ring.Radius;
    ForEachLoaded(fitting, grid, [&](CGridNode& node, const CVector3D& at) {
        const float x = DotProduct(e, at - ring.Centre);
        AddTraction(node, loadCase, ring.Normal * (x * perUnit), code);
    });
}

void ApplyEndTorque(const TOrvElement& fitting, int loadCase, const CNodeGrid& grid, float torque, std::int32_t code,
                    bool reversed)
{
    if (torque == 0.0f)
        return;
    const TRing ring = RingOf(grid, reversed);
    const float polar = ring.Radius * 2.0f * ring.Modulus;
    ForEachLoaded(fitting, grid, [&](CGridNode& node, const CVector3D& at) {
        const CVector3D p = at - ring.Centre;
        const float length = p.Length();
        const CVector3D n = length > 0.0f ? p * (1.0f / length) : p;
        const float tau = length * torque / polar;
        AddTraction(node, loadCase, CrossProduct(-n, ring.Normal) * tau, code);
    });
}
