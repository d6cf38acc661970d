// The expansion joint's shell models of eight-node shells: the bellows'
// meridian of crown and root arcs joined by straight flanks, continued by
// the connecting pipes, as a quarter model per symmetry variant or as the
// whole joint with its six unit load variants. Every node carries its point
// on the inner surface and its point on the outer one, which give the
// element its thickness.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "Colors.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "NodeGrid.h"
#include "NodeLoadSet.h"
#include "NodeType.h"
#include "NumberFields.h"
#include "OrvFittings.h"
#include "SPFE.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;
enum Dof { UX = 1, UY, UZ, ROTX, ROTY, ROTZ };

// A meridian point pair: inner and outer radius and axial position.
struct TMeridian {
    double ri = 0.0, yi = 0.0, ro = 0.0, yo = 0.0;
};

// One element row of the meridian: its far ring, and for an arc row the
// point of its middle (a straight row averages its two rings instead).
struct TRow {
    TMeridian end;
    bool arc = false;
    TMeridian middle;
    int part = 0; // 0 bellows, else the pipe row 1 ... kp + 1
};

// The bellows' dimensions and the grading of its arcs and flanks.
struct TBellows {
    double rho = 0.0, s = 0.0, Rc = 0.0, Rr = 0.0, F = 0.0, H = 0.0;
    int m = 0;                      // rows of an equal-step arc
    std::vector<double> gradedSteps; // angle steps of the graded arc
    std::vector<double> flank;      // row lengths of a flank
};

enum class THalf { CrownToRoot, RootToCrown };

// The point of arc A (first) or arc B of a half-wave from Y at angle phi.
TMeridian ArcPoint(const TBellows& b, THalf kind, bool first, double Y, double phi)
{
    const double c = std::cos(phi), sn = std::sin(phi), r = b.rho, t = b.rho + b.s;
    if (kind == THalf::CrownToRoot)
        return first ? TMeridian{b.Rc + r * c, Y + r * sn, b.Rc + t * c, Y + t * sn}
                     : TMeridian{b.Rr - t * sn, Y + b.H - t * c, b.Rr - r * sn, Y + b.H - r * c};
    return first ? TMeridian{b.Rr - t * c, Y + t * sn, b.Rr - r * c, Y + r * sn}
                 : TMeridian{b.Rc + r * sn, Y + b.H - r * c, b.Rc + t * sn, Y + b.H - t * c};
}

TMeridian FlankPoint(const TBellows& b, THalf kind, double Y, double d)
{
    if (kind == THalf::CrownToRoot)
        return {b.Rc - d, Y + b.rho, b.Rc - d, Y + b.rho + b.s};
    return {b.Rr + d, Y + b.rho + b.s, b.Rr + d, Y + b.rho};
}

// The rows of one half-wave; the graded arc B ends with the finest step.
void AddHalfWave(const TBellows& b, THalf kind, double Y, bool graded, std::vector<TRow>& rows)
{
    auto arc = [&](bool first, const std::vector<double>& steps) {
        double phi = 0.0;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            TRow row;
            row.arc = true;
            row.middle = ArcPoint(b, kind, first, Y, phi + 0.5 * steps[k]);
            phi = k + 1 == steps.size() ? Pi / 2.0 : phi + steps[k];
            row.end = ArcPoint(b, kind, first, Y, phi);
            rows.push_back(row);
        }
    };
    const std::vector<double> equal(static_cast<std::size_t>(b.m), Pi / 2.0 / b.m);
    arc(true, equal);
    double d = 0.0;
    for (std::size_t k = 0; k < b.flank.size(); ++k) {
        d = k + 1 == b.flank.size() ? b.F : d + b.flank[k];
        TRow row;
        row.end = FlankPoint(b, kind, Y, d);
        rows.push_back(row);
    }
    arc(false, graded ? b.gradedSteps : equal);
}

// The integer part of a count from the logarithmic rules; false for a value
// that is not a finite number.
bool Truncated(double x, int& out)
{
    if (!std::isfinite(x) || std::fabs(x) > 1.0e6)
        return false;
    out = static_cast<int>(x);
    return true;
}

void EndStress(CGridNode* node, int variant, double a, double b, double c, int closing)
{
    CNodeInitialStress* record = node->GetOrAddStressLoad(variant);
    record->values[0] = a;
    record->values[1] = b;
    record->values[2] = c;
    record->codeIndex = 4;
    record->signFlag = closing;
}

double MeanX(const CGridNode* n) { return 0.5 * (double(n->coords.x) + n->secondPosition.x); }
double MeanZ(const CGridNode* n) { return 0.5 * (double(n->coords.z) + n->secondPosition.z); }

CGridModel* BuildJointShell(TOrvCompense& joint, bool quarter, int variant)
{
    joint.FullLoading = quarter ? 0 : 1;
    const bool autoMesh = joint.AutoMesh != 0;
    const int n = joint.MeshRingCount;
    const int N = joint.WaveCount;
    TBellows b;
    const double r1 = 0.5 * joint.WaveInnerDiameter, r2 = 0.5 * joint.WaveOuterDiameter;
    b.s = joint.WaveThickness;
    b.rho = joint.WaveRadius;
    b.Rc = r2 - b.s - b.rho;
    b.Rr = r1 + b.rho;
    b.F = b.Rc - b.Rr;
    b.H = 2.0 * b.rho + b.s;
    const double Dp = joint.PipeDiameter, tp = joint.PipeThickness, Rp = 0.5 * Dp;
    const double f = autoMesh ? 0.1 : joint.MeshSizeFactor;
    const double fp = autoMesh ? (quarter ? 0.1 : 0.2) : joint.MeshSizeFactor;
    const double gp = autoMesh ? 1.1 : joint.MeshGrowthRatio;
    // Walls of no thickness, a pipe without a bore and grading values that
    // make no series give no model.
    if (n < 1 || !(b.s > 0.0) || !(b.rho > 0.0) || !(tp > 0.0) || !(Rp > tp) || !(r1 > b.s) || !(f > 0.0) ||
        !(fp > 0.0) || !(gp > 0.0) || gp == 1.0 || !std::isfinite(gp) || !std::isfinite(f))
        return nullptr;

    // The arcs: m equal steps of length h, one graded arc of m' rows ending
    // with the finest element a.
    const double L = Pi * b.rho / 2.0;
    int m = 0;
    if (autoMesh) {
        if (!Truncated(L / std::sqrt(b.s * b.rho), m))
            return nullptr;
    } else {
        m = joint.WaveElementCount;
    }
    b.m = m < 4 ? 4 : m;
    const double h = b.rho * (Pi / 2.0 / b.m);
    const double a = f * std::sqrt(r2 * b.s);
    if (N >= 1) {
        // Crowns and roots that overlap, or a finest element no finer than
        // the arcs', give no sound mesh.
        if (!(b.F > 0.0) || !(a < h))
            return nullptr;
        const double q0 = (L - a) / (L - h);
        int mg = 0;
        if (!Truncated(std::log(((a - (1.0 - q0) * L) / q0) / a) / std::log(q0), mg))
            return nullptr;
        mg = mg + 1 < 4 ? 4 : mg + 1;
        const double q = SolveGeometricRatio(mg, static_cast<float>(a), static_cast<float>(L));
        if (!(q > 0.0))
            return nullptr;
        double step = (a - (1.0 - q) * L) / (q * b.rho);
        for (int k = 0; k < mg; ++k, step /= q)
            b.gradedSteps.push_back(step);
        // The flanks: one or two even rows, or rows growing from each arc
        // to the middle.
        int kf = 0;
        if (!Truncated(std::log(((h - (b.F / 2.0) * (1.0 - q)) / q) / h) / std::log(q), kf))
            return nullptr;
        if (kf < 1) {
            const int count = h >= b.F ? 1 : 2;
            b.flank.assign(static_cast<std::size_t>(count), b.F / count);
        } else {
            const int K = kf + 1;
            const double qf = SolveGeometricRatio(K, static_cast<float>(h), static_cast<float>(b.F / 2.0));
            if (!(qf > 0.0))
                return nullptr;
            std::vector<double> half;
            double len = h;
            for (int k = 0; k < K; ++k, len *= qf)
                half.push_back(len);
            b.flank = half;
            b.flank.insert(b.flank.end(), half.rbegin(), half.rend());
        }
    }
    // The connecting pipe: kp + 1 rows over 2 Dp, the shortest at the bellows.
    const double Lp = 4.0 * Rp;
    const double ap = fp * std::sqrt(tp * Rp);
    int kp = 0;
    if (!Truncated(std::log(((ap - (1.0 - gp) * Lp) / gp) / ap) / std::log(gp), kp) || kp < 0)
        return nullptr;
    const double qp = SolveGeometricRatio(kp + 1, static_cast<float>(ap), static_cast<float>(Lp));
    if (!(qp > 0.0))
        return nullptr;

    // Counts that would overrun the 32-bit node numbering give no model.
    const double halfWaves = quarter ? std::max(N, 0) : 2.0 * std::max(N, 0);
    const double rowCount = halfWaves * (2.0 * b.m + double(b.flank.size())) + double(b.gradedSteps.size()) +
                            (quarter ? 1.0 : 2.0) * (kp + 1.0);
    const double ringNodes = quarter ? 2.0 * n + 1.0 : 8.0 * n;
    if ((rowCount + 1.0) * ringNodes * 1.5 > 2147483647.0)
        return nullptr;

    // The meridian's rows in the order they are made.
    std::vector<TRow> rows;
    TMeridian start;
    const TMeridian root{r1 - b.s, 0.0, r1, 0.0};
    if (quarter) {
        const bool crown = N >= 1 && N % 2 == 1;
        start = crown ? TMeridian{r2 - b.s, 0.0, r2, 0.0} : root;
        for (int k = 0; k < N; ++k) {
            const bool crownFirst = (k % 2 == 0) == crown;
            AddHalfWave(b, crownFirst ? THalf::CrownToRoot : THalf::RootToCrown, k * b.H, k == N - 1, rows);
        }
    } else {
        start = root;
        for (int k = 0; k < 2 * N; ++k)
            AddHalfWave(b, k % 2 == 0 ? THalf::RootToCrown : THalf::CrownToRoot, k * b.H, k == N - 1, rows);
    }
    const double yBellows = quarter ? (N >= 1 ? N * b.H : 0.0) : (N >= 1 ? 2.0 * N * b.H : 0.0);
    auto addPipe = [&](double y0, double sign) {
        double y = 0.0, len = ap;
        for (int j = 0; j <= kp; ++j, len *= qp) {
            y = j == kp ? Lp : y + len;
            TRow row;
            row.end = {Rp - tp, y0 + sign * y, Rp, y0 + sign * y};
            row.part = j + 1;
            rows.push_back(row);
        }
    };
    addPipe(yBellows, 1.0);
    const std::size_t firstPipeEnd = rows.size();
    if (!quarter)
        addPipe(0.0, -1.0);

    // Step 1: the model, its materials and types.
    auto owned = std::make_unique<CGridModel>(static_cast<TGridDoc*>(joint.Document));
    CGridModel& model = *owned;
    auto addCopy = [&](const CMaterialIso& source) {
        auto material = std::make_unique<CMaterialIso>();
        CMaterialIso* kept = material.get();
        model.AddMaterial(material.release());
        kept->Assign(source);
        return kept;
    };
    CMaterialIso* bellows = addCopy(joint.Material1);
    CMaterialIso* pipe = addCopy(joint.Material2);
    CMaterialIso* stiff = nullptr;
    if (joint.StiffenedEnds == 1) {
        stiff = addCopy(joint.Material2);
        stiff->properties[CMaterialIso::E] *= joint.StiffeningFactor;
        stiff->colour = static_cast<std::int32_t>(DarkenColor(static_cast<std::uint32_t>(stiff->colour), 25));
    }
    auto nodeType = std::make_unique<CNodeType>(&model);
    const std::int32_t digits[5] = {6, 2, 0, 0, 0};
    for (int d = 0; d < 5; ++d)
        nodeType->digits[d] = digits[d];
    CNodeType* type = nodeType.get();
    model.AddNodeType(nodeType.release());
    auto elementType = std::make_unique<CElementType>(8845, &model);
    elementType->KEYOPT = 1;
    elementType->SetOptions(3, 3, 0);
    CElementType* shellType = elementType.get();
    model.AddElementType(elementType.release());

    // Steps 5 and 6: rings and rows.
    const int positions = quarter ? 2 * n + 1 : 8 * n;
    const int size = quarter ? 2 * n + 1 : 8 * n + 1;
    const double step = Pi / (4.0 * n);
    std::vector<CGridNode*> planeX, planeZ; // theta = pi/2 and theta = 0 of the quarter
    auto place = [&](double radius, double y, int i) {
        double x = radius * std::cos(i * step), z = radius * std::sin(i * step);
        if (quarter && i == 0)
            z = 0.0;
        if (quarter && i == 2 * n)
            x = 0.0;
        return CVector3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    };
    auto addNode = [&](const CVector3D& inner, const CVector3D& outer, int i) {
        auto node = std::make_unique<CGridNode>(&model);
        node->SetCoords(inner.x, inner.y, inner.z);
        node->SetAltCoords(outer.x, outer.y, outer.z);
        node->SetNodeType(type);
        CGridNode* kept = node.get();
        model.AddNode(node.release());
        if (quarter && i == 0)
            planeZ.push_back(kept);
        if (quarter && i == 2 * n)
            planeX.push_back(kept);
        return kept;
    };
    auto addPoint = [&](const TMeridian& p, int i) { return addNode(place(p.ri, p.yi, i), place(p.ro, p.yo, i), i); };

    CNodeLine previous, current, mid, first;
    for (CNodeLine* line : {&previous, &current, &mid, &first})
        line->Resize(size);
    for (int i = 0; i < positions; ++i)
        previous.At(i) = addPoint(start, i);
    if (!quarter)
        previous.At(8 * n) = previous.At(0);
    first.Assign(previous);
    CNodeLine pipeEnd; // the first pipe's last ring
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TRow& row = rows[r];
        if (r == firstPipeEnd) {
            pipeEnd.Assign(previous);
            previous.Assign(first);
        }
        for (int i = 0; i < positions; ++i) {
            const bool even = i % 2 == 0;
            if (row.arc) {
                if (even)
                    mid.At(i) = addPoint(row.middle, i);
                current.At(i) = addPoint(row.end, i);
            } else {
                current.At(i) = addPoint(row.end, i);
                if (even) {
                    const CGridNode* p = previous.At(i);
                    const CGridNode* c = current.At(i);
                    mid.At(i) = addNode((p->coords + c->coords) * 0.5f, (p->secondPosition + c->secondPosition) * 0.5f, i);
                }
            }
        }
        if (!quarter) {
            current.At(8 * n) = current.At(0);
            mid.At(8 * n) = mid.At(0);
        }
        // Step 8: the bellows and the pipes' inner rows count for the
        // results, the last three rows of a pipe do not; its end row may be
        // stiffened.
        CMaterialIso* material = row.part == 0 ? bellows : row.part == kp + 1 && stiff != nullptr ? stiff : pipe;
        const int flags = row.part == 0 || row.part <= kp - 2 ? 1 : 0;
        const bool secondPipe = r >= firstPipeEnd;
        for (int j = 0; j + 2 < size; j += 2) {
            auto element = std::make_unique<CSPFE_8_4>();
            const CGridNode* list[8] = {previous.At(j), current.At(j),     current.At(j + 2), previous.At(j + 2),
                                        mid.At(j),      current.At(j + 1), mid.At(j + 2),     previous.At(j + 1)};
            for (int k = 0; k < 8; ++k)
                element->nodeNumbers[static_cast<std::size_t>(k)] = list[k]->GetPosition();
            if (secondPipe)
                element->Invert();
            element->SetMaterial(material);
            element->flags = flags;
            element->SetElementType(shellType);
            model.AddElement(element.release());
        }
        previous.Assign(current);
    }
    // A user who stops the numbering gets no model.
    if (!model.LinkAndNumber())
        return nullptr;

    const double ri = Rp - tp;
    const double A = Pi * tp * (Dp - tp);
    const double W = Pi / 32.0 * Dp * Dp * Dp * (1.0 - std::pow((Dp - 2.0 * tp) / Dp, 4));
    const float T = joint.CurrentLoad.TempT;
    const CNodeLine& loaded = quarter ? previous : pipeEnd;
    const CNodeLine& clamped = previous; // the full model's second pipe end
    const int loadedCount = positions;
    auto pressure = [&](int v) {
        for (CBaseFE* e : model.elements)
            e->GetOrAddFacePressure(v, 1)->value = 1.0f;
        for (int i = 0; i < loadedCount; ++i)
            EndStress(loaded.At(i), v, 0.0, ri * ri / (tp * (Dp - tp)), 0.0, 0);
    };
    auto temperature = [&](int v) {
        for (CBaseFE* e : model.elements) {
            float* pair = e->GetOrAddTemperature(v);
            pair[0] = T;
            pair[1] = T - 1.0f;
        }
    };
    auto axial = [&](int v) {
        for (int i = 0; i < loadedCount; ++i)
            EndStress(loaded.At(i), v, 0.0, 1.0 / A, 0.0, 0);
    };

    if (!quarter) {
        const CGridNode* zRefNode = clamped.At(2 * n);
        const CGridNode* xRefNode = clamped.At(0);
        pressure(AppendLoadVariant(model, 2, 3, 0, 0));
        temperature(AppendLoadVariant(model, 0, 0, 0, 2));
        axial(AppendLoadVariant(model, 0, 3, 0, 0));
        const int v4 = AppendLoadVariant(model, 0, 3, 0, 0);
        const int v5 = AppendLoadVariant(model, 0, 3, 0, 0);
        const int v6 = AppendLoadVariant(model, 0, 3, 0, 0);
        for (int i = 0; i < loadedCount; ++i) {
            CGridNode* node = loaded.At(i);
            EndStress(node, v4, 0.0, MeanZ(node) / (W * MeanZ(zRefNode)), 0.0, 0);
            EndStress(node, v5, 0.0, MeanX(node) / (W * MeanX(xRefNode)), 0.0, 0);
            EndStress(node, v6, 1.0 / (2.0 * W), 0.0, 0.0, 1);
        }
        for (int i = 0; i < positions; ++i)
            HoldNode(clamped.At(i), {UX, UY, UZ, ROTX, ROTY, ROTZ});
        model.outputMode.KDSP = -1;
        return owned.release();
    }

    // The quarter's cut planes. The heat-conduction model keeps them free:
    // its first held value would be a temperature of 0.
    if (variant == -1)
        return owned.release();
    const bool known = variant >= 0 && variant <= 3;
    const bool xAnti = known && variant >= 2, zAnti = known && (variant == 1 || variant == 3);
    const bool yAnti = variant == 3;
    for (CGridNode* node : planeX)
        xAnti ? HoldNode(node, {UY, UZ, ROTX}) : HoldNode(node, {UX, ROTY, ROTZ});
    for (CGridNode* node : planeZ)
        zAnti ? HoldNode(node, {UX, UY, ROTZ}) : HoldNode(node, {UZ, ROTX, ROTY});
    for (int i = 0; i < positions; ++i)
        yAnti ? HoldNode(first.At(i), {UX, UZ, ROTY}) : HoldNode(first.At(i), {UY, ROTX, ROTZ});
    const CGridNode* zRefNode = loaded.At(2 * n);
    const CGridNode* xRefNode = loaded.At(0);
    switch (variant) {
    case 0:
        pressure(AppendLoadVariant(model, 2, 3, 0, 0));
        temperature(AppendLoadVariant(model, 0, 0, 0, 2));
        axial(AppendLoadVariant(model, 0, 3, 0, 0));
        break;
    case 1: {
        const int v = AppendLoadVariant(model, 0, 3, 0, 0);
        for (int i = 0; i < loadedCount; ++i)
            EndStress(loaded.At(i), v, 0.0, -MeanZ(loaded.At(i)) / (W * MeanZ(zRefNode)), 0.0, 0);
        HoldNode(first.At(0), {UZ});
        break;
    }
    case 2: {
        const int v = AppendLoadVariant(model, 0, 3, 0, 0);
        for (int i = 0; i < loadedCount; ++i)
            EndStress(loaded.At(i), v, 0.0, MeanX(loaded.At(i)) / (W * MeanX(xRefNode)), 0.0, 0);
        HoldNode(first.At(2 * n), {UX});
        break;
    }
    case 3: {
        const int v = AppendLoadVariant(model, 0, 3, 0, 0);
        for (int i = 0; i < loadedCount; ++i)
            EndStress(loaded.At(i), v, -1.0 / (2.0 * W), 0.0, 0.0, 1);
        break;
    }
    default:
        break;
    }
    model.outputMode.KDSP = -1;
    return owned.release();
}
} // namespace

CGridModel* TOrvCompense::BuildExpansionJointFull() { return BuildJointShell(*this, false, 0); }
CGridModel* TOrvCompense::BuildExpansionJointSym(int variant) { return BuildJointShell(*this, true, variant); }
