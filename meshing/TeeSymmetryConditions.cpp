// A quarter shell tee's title, symmetry planes, run-end hold and the unit
// load variants of its symmetry variant.
#include <cfloat>
#include <cmath>
#include <memory>

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "ShellTeeSymmetryModel.h"
#include "TextError.h"

namespace {
// Used with D cubed for the section modulus of a ring, so it goes with the diameter and not the
// radius.
constexpr double Pi = 3.141592653589793;
constexpr double PiBy32 = 0.09817477042468103;
enum Dof { UX = 1, UY, UZ, ROTX, ROTY, ROTZ };
enum Code { RunEnd = 4, BranchEnd = 5 };

// Writes one stress component and leaves the record's other values alone. The code and the flag
// belong to the whole record, so a second call for the same node and variant replaces them.
void Stress(CGridNode* node, int variant, int code, int index, double value, int flag = 1)
{
    CNodeInitialStress* record = node->GetOrAddStressLoad(variant);
    record->values[index] = value;
    record->codeIndex = code;
    record->signFlag = flag;
}

// The mid-surface point of a shell node.
CVector3D Mid(const CGridNode* node)
{
    // Shell nodes with a second position have their middle halfway between the two; the load
    // formulas below take their lever arms from this point, not from coords.
    return node->hasSecondPosition ? (node->coords + node->secondPosition) * 0.5f : node->coords;
}

// For reference nodes whose coordinate becomes a divisor: a short row or an empty slot throws here
// instead of being read.
const CGridNode* At(const std::vector<CGridNode*>& row, std::size_t i)
{
    if (i >= row.size() || row[i] == nullptr)
        ThrowText("Нарушение дипазона");
    return row[i];
}
} // namespace

// The order of the stages is title, plane holds, run-end hold, then loads. In v, 0 and 1 make the
// first plane symmetric, 0 and 2 the second, which matches the order of the letters in the titles.
// The load variants take their numbers from AppendLoadVariant, so moving an append changes which
// number a load case gets.
void ApplySymmetryVariantConditions(TOrvTroinik& tee, CGridModel& model, int v,
                                    const std::vector<CGridNode*>& branchEnd, const std::vector<CGridNode*>& runEnd,
                                    const std::vector<CGridNode*>& projectionEnd,
                                    const std::vector<CGridNode*>& firstPlane, const std::vector<CGridNode*>& secondPlane,
                                    int padMaterial, int secondMaterial, const STAC_LOAD3* load)
{
    (void)projectionEnd;
    (void)load;
    // Stops before the model is changed, and keeps titles[v] below inside its four entries.
    if (v < 0 || v > 3)
        ThrowText("Нарушение дипазона");
    const double D = tee.RunOuterDiameter, T = tee.RunWallThickness, d = tee.BranchOuterDiameter,
                 t = tee.BranchWallThickness;
    const double R = 0.5 * D, r = 0.5 * d;
    // Areas of the full rings, though the model is a quarter, so a unit force acts on the whole
    // pipe. For D = 100 and T = 10 the run's area is pi * 10 * 90 = 2827.
    const float Arun = static_cast<float>(Pi * T * (D - T)), Abr = static_cast<float>(Pi * t * (d - t));
    // Bending modulus of the full ring: D = 100 and T = 10 give 0.09817 * 1e6 * (1 - 0.8^4) =
    // 57962.
    const float Wrun = static_cast<float>(PiBy32 * D * D * D * (1.0 - std::pow((D - 2.0 * T) / D, 4)));
    const float Wbr = static_cast<float>(PiBy32 * d * d * d * (1.0 - std::pow((d - 2.0 * t) / d, 4)));
    // Half the run's length: a given full length is halved, and 0 selects the default of 4R + r.
    const float Lh = tee.TeeExtraValue1 != 0.0f ? tee.TeeExtraValue1 * 0.5f : static_cast<float>(4.0 * R + r);
    const float m = tee.ModelLoad.TempT;

    static const char* const titles[4] = {"С-С", "С-А", "А-С", "А-А"};
    model.SetTitle(titles[v]);

    // The two sets split the six freedoms: the symmetric one holds the displacement across the
    // plane x = 0 and the rotations about y and z, the antisymmetric one the other three. A node
    // in both lists gets both sets; for v = 0 that leaves it UY alone.
    for (CGridNode* node : firstPlane)
        v <= 1 ? HoldNode(node, {UX, ROTY, ROTZ}) : HoldNode(node, {UY, UZ, ROTX});
    for (CGridNode* node : secondPlane)
        v == 0 || v == 2 ? HoldNode(node, {UZ, ROTX, ROTY}) : HoldNode(node, {UX, UY, ROTZ});

    // Kind 1 would leave the quarter free to slide along the run: it gets
    // kind 0's holds.
    const int kind = tee.EndMode;
    if (kind == 0 || kind == 1) {
        // The planes leave one rigid motion here: sliding along y for v = 0, turning about y for v
        // = 3. One held node stops it without straining the ring.
        if (v == 0 || v == 3) {
            // The lower middle for an even count: 9 nodes give index 4, and so do 10. An empty row
            // gives no node and no hold.
            CGridNode* middle = runEnd.empty() ? nullptr : runEnd[(runEnd.size() - 1) / 2];
            if (middle != nullptr)
                HoldNode(middle, {v == 0 ? UY : UX});
        } else {
            // For v = 1 the planes leave sliding along z and turning about x, for v = 2 sliding
            // along x and turning about z. Holding the whole ring stops both motions at once.
            for (CGridNode* node : runEnd)
                HoldNode(node, {v == 1 ? UZ : UX});
        }
    } else if (kind == 3) {
        for (CGridNode* node : runEnd) {
            CNodeDofValues* springs = node->GetOrAddStiffnesses();
            // FLT_MAX stands for no stiffness given: the record is still created, but no spring
            // value is set.
            if (tee.endSupportStiffness != FLT_MAX)
                for (int dof = UX; dof <= UZ; ++dof)
                    springs->SetValue(dof, tee.endSupportStiffness);
        }
    }

    // An element without a material counts as 0, the same number that marks an absent pad or
    // second material in the temperature tests below.
    const auto materialOf = [](const CBaseFE* e) { return e->GetMaterial() ? e->GetMaterial()->GetPosition() : 0; };
    switch (v) {
    case 0: {
        const int pressure = AppendLoadVariant(model, 2, 3, 0, 0);
        for (CBaseFE* e : model.elements) {
            if (e == nullptr)
                continue;
            const int mat = materialOf(e);
            if (mat != padMaterial && mat != secondMaterial)
                e->GetOrAddFacePressure(pressure, 1)->value = 1.0f;
        }
        // Pressure on a closed end, carried by the wall as axial stress: r = 50 and t = 10 give
        // 1600 / 900 = 1.78 per unit of pressure.
        for (CGridNode* node : branchEnd)
            Stress(node, pressure, BranchEnd, 2, Pi * (r - t) * (r - t) / Abr);
        for (CGridNode* node : runEnd)
            Stress(node, pressure, RunEnd, 2, Pi * (R - T) * (R - T) / Arun);
        const int heat = AppendLoadVariant(model, 0, 0, 0, 2);
        for (CBaseFE* e : model.elements) {
            if (e == nullptr)
                continue;
            const int mat = materialOf(e);
            float* pair = e->GetOrAddTemperature(heat);
            // One degree across the wall: with m = 100 an ordinary element gets 100 and 99, a pad
            // element 99 and 99, a second-material element 100 and 100. The tests against 0 keep
            // elements without a material among the ordinary ones.
            pair[0] = mat == padMaterial && padMaterial != 0 ? m - 1.0f : m;
            pair[1] = mat == secondMaterial && secondMaterial != 0 ? m : m - 1.0f;
        }
        const int axialBranch = AppendLoadVariant(model, 0, 3, 0, 0);
        for (CGridNode* node : branchEnd)
            Stress(node, axialBranch, BranchEnd, 2, 1.0 / Abr);
        // Half of the unit force at the branch acts on the arm Lh and bends the run. The first
        // node gets -0.5 * Lh / Wrun and the others a share by their height, so the row has to
        // start away from y = 0.
        if (!runEnd.empty()) {
            const float yFirst = Mid(At(runEnd, 0)).y;
            for (CGridNode* node : runEnd)
                Stress(node, axialBranch, RunEnd, 2, Mid(node).y * (-0.5f * Lh / Wrun) / yFirst);
        }
        const int axialRun = AppendLoadVariant(model, 0, 3, 0, 0);
        for (CGridNode* node : runEnd)
            Stress(node, axialRun, RunEnd, 2, 1.0 / Arun);
        const int bendRun = AppendLoadVariant(model, 0, 3, 0, 0);
        // A unit moment: 1 / Wrun at the first node, 0 at mid-height and -1 / Wrun at the opposite
        // height.
        if (!runEnd.empty()) {
            const float yFirst = Mid(At(runEnd, 0)).y;
            for (CGridNode* node : runEnd)
                Stress(node, bendRun, RunEnd, 2, Mid(node).y / (Wrun * yFirst));
        }
        break;
    }
    case 1: {
        const int bend = AppendLoadVariant(model, 0, 3, 0, 0);
        if (!branchEnd.empty()) {
            // The row's first node sets the scale: it gets -1 / Wbr, and a node at z = 0 gets
            // nothing.
            const float zFirst = Mid(At(branchEnd, 0)).z;
            for (CGridNode* node : branchEnd)
                Stress(node, bend, BranchEnd, 2, -Mid(node).z / (Wbr * zFirst));
        }
        break;
    }
    case 2: {
        const int branch = AppendLoadVariant(model, 0, 3, 0, 0);
        if (!branchEnd.empty()) {
            // Here the last node is the outermost in x, so the scale comes from the other end of
            // the row than in case 1.
            const float xLast = Mid(At(branchEnd, branchEnd.size() - 1)).x;
            for (CGridNode* node : branchEnd)
                Stress(node, branch, BranchEnd, 2, -Mid(node).x / (Wbr * xLast));
        }
        const int run = AppendLoadVariant(model, 0, 3, 0, 0);
        if (!runEnd.empty()) {
            // The half ring reaches farthest in x at its middle node, which therefore gets -1 /
            // Wrun. This is the one load written with flag 0.
            const float xMid = Mid(At(runEnd, (runEnd.size() - 1) / 2)).x;
            for (CGridNode* node : runEnd)
                Stress(node, run, RunEnd, 2, -Mid(node).x / (Wrun * xMid), 0);
        }
        break;
    }
    // Reached for v = 3 only, since the range is checked on entry. Torsion gives a uniform shear,
    // and a ring's torsion modulus is twice its bending modulus, hence 0.5 / W. It goes into
    // component 0, not into component 2 like the axial stresses.
    default: {
        const int branch = AppendLoadVariant(model, 0, 3, 0, 0);
        for (CGridNode* node : branchEnd)
            Stress(node, branch, BranchEnd, 0, -0.5 / Wbr);
        const int run = AppendLoadVariant(model, 0, 3, 0, 0);
        for (CGridNode* node : runEnd)
            Stress(node, run, RunEnd, 0, -0.5 / Wrun);
        break;
    }
    }
}
