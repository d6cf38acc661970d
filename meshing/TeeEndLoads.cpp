// The solid tee's end holds and its unit load variants: nodal stresses on
// the branch and run end sections, which the fitting later scales by the
// real end forces and moments.
#include "TeeEndLoads.h"

#include <cmath>

#include "BuilderFrame.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "NodeGrid.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "StacLoad.h"
#include "TextError.h"

namespace {
// Holds the cut planes and run end of a solid tee, then writes one stress record per end node and
// load variant, or a temperature per node. ApplyTeeEndLoads first fixes displacements to suit the
// symmetry variant, then takes one of two paths: a given load yields a single pressure variant,
// while no load yields the unit variants. Those variants are numbered in the order they are
// appended, so moving an append renumbers the later ones. The small templates walk the end grids,
// and the temperature functions either spread one uniform change or read the heat run.
constexpr double Pi = 3.141592653589793;

enum { UX = 1, UY = 2, UZ = 3 };

// Holds one or two displacements at zero. The codes start at 1, which leaves 0 free to mean that
// there is no second one.
void Fix(CGridNode* node, int a, int b = 0)
{
    CNodeDofValues* record = node->GetOrAddConstraints();
    record->SetValue(a, 0.0f);
    if (b != 0)
        record->SetValue(b, 0.0f);
}

// Every node of the grid, row by row; empty entries are the mid-side gaps
// of a quadratic grid whatever the element form.
template <class F>
void Walk(const CNodeGrid& grid, F f)
{
    for (int i = 0; i < grid.GetRows(); ++i)
        for (int j = 0; j < grid.GetCols(); ++j)
            if (CGridNode* node = grid.At(i, j))
                f(*node);
}

template <class F>
void WalkRow(const CNodeGrid& grid, int row, F f)
{
    for (int j = 0; j < grid.GetCols(); ++j)
        if (CGridNode* node = grid.At(row, j))
            f(*node);
}

// Code 3, flag 1; the value into the third slot, or the first for shear.
void Stress(CGridNode& node, int variant, double value, bool shear = false)
{
    CNodeInitialStress* record = node.GetOrAddStressLoad(variant);
    record->values[shear ? 0 : 2] = value;
    record->codeIndex = 3;
    record->signFlag = 1;
}
} // namespace

void AddTeeTemperatures(TOrvTroinik& tee, CGridModel& model, int heat)
{
    const float start = tee.ModelLoad.TempTX;
    if (tee.CalcOptions.WithThermal == 0) {
        const float dT = tee.ModelLoad.TempT - start;
        if (dT != 0.0f) {
            for (CGridNode* node : model.nodes)
                if (node != nullptr)
                    node->GetOrAddTemperature(heat)->value = dT;
        } else {
            // The variant was already appended by the caller and stays in place without a change
            // to carry, so the variants after it keep their numbers.
            model.GetLoadVariant(heat)->loadKinds[3] = 0;
        }
    } else {
        // The heat model made its nodes in the same order.
        ApplyHeatRunTemperatures(model, heat, start);
    }
}

void SetFullTeeTemperatures(TOrvTroinik& tee, CGridModel& model, int variant)
{
    CGridLoadVariant* record = model.GetLoadVariant(variant);
    if (record == nullptr)
        ThrowText("Нарушение дипазона");
    const float reference = tee.ModelLoad.TempTX;
    if (tee.CalcOptions.WithThermal != 0) {
        record->loadKinds[3] = 6;
        // Before the first heat solve there is nothing to read.
        ApplyHeatRunTemperatures(model, variant, reference);
        return;
    }
    // The kind is cleared first and set again only for a real change, so a variant that held 6
    // before does not keep it when dT is zero.
    record->loadKinds[3] = 0;
    const float dT = tee.ModelLoad.TempT - reference;
    if (dT == 0.0f)
        return;
    record->loadKinds[3] = 6;
    for (int slot = 0; slot < model.nodes.GetCount(); ++slot)
        if (CGridNode* node = model.nodes.GetAt(slot))
            node->GetOrAddTemperature(variant)->value = dT;
}

void ApplyTeeEndLoads(TOrvTroinik& tee, CGridModel& model, int variantIndex, const CNodeGrid& branchEnd,
                      const CNodeGrid& runEnd, const std::vector<CGridNode*>& firstPlaneNodes,
                      const std::vector<CGridNode*>& lastPlaneNodes, const STAC_LOAD3* load)
{
    const bool layer = tee.HasExtraLayer != 0;
    const float D = tee.RunOuterDiameter, d = tee.BranchOuterDiameter;
    const float T = tee.RunWallThickness + (layer ? tee.RunLayerThickness : 0.0f);
    const float t = tee.BranchWallThickness + (layer ? tee.BranchLayerThickness : 0.0f);
    const float R = D / 2.0f, r = d / 2.0f, Ri = R - T, ri = r - t;
    // The ring area pi * (R^2 - Ri^2) written as pi * T * (D - T): for D = 100 and T = 10 both
    // give 900 * pi.
    const float Arun = static_cast<float>(Pi * T * (D - T)), Abr = static_cast<float>(Pi * t * (d - t));
    const float Lh = tee.TeeExtraValue1 != 0.0f ? tee.TeeExtraValue1 / 2.0f : 4.0f * R + r;

    // A symmetric plane holds only the displacement normal to it, an antisymmetric one the two
    // that lie in it. Variant 1, for example, fixes UX on the first plane and UX with UY on the
    // last.
    if (tee.CalcOptions.kind != AnalysisThermal) {
        for (CGridNode* node : firstPlaneNodes)
            if (variantIndex == 2 || variantIndex == 3)
                Fix(node, UY, UZ);
            else
                Fix(node, UX);
        for (CGridNode* node : lastPlaneNodes)
            if (variantIndex == 1 || variantIndex == 3)
                Fix(node, UX, UY);
            else
                Fix(node, UZ);
    }
    const int middle = (runEnd.GetRows() - 1) / 2;
    // These holds stop the rigid motions the planes leave free. Variant 0 can still shift along y,
    // and variant 3 can still turn about y, so one row is enough for each. Variants 1 and 2 keep a
    // shift and a rotation, which takes the whole end section.
    switch (variantIndex) {
    case 0:
        WalkRow(runEnd, middle, [](CGridNode& n) { Fix(&n, UY); });
        break;
    case 1:
        Walk(runEnd, [](CGridNode& n) { Fix(&n, UZ); });
        break;
    case 2:
        Walk(runEnd, [](CGridNode& n) { Fix(&n, UX); });
        break;
    case 3:
        WalkRow(runEnd, middle, [](CGridNode& n) { Fix(&n, UX); });
        break;
    case -1:
        return;
    default:
        break;
    }
    // A given load gets the end cap stress alone, pressure times bore area over wall area: with ri
    // = 40 and r = 50 the branch end takes p * 1600 / 900, about 1.78 p. The return keeps the unit
    // variants out of such a model.
    if (load != nullptr) {
        const int v = AppendLoadVariant(model, 2, 3, 0, 0);
        const double p = load->Pressure;
        Walk(branchEnd, [&](CGridNode& n) { Stress(n, v, p * Pi * ri * ri / Abr); });
        Walk(runEnd, [&](CGridNode& n) { Stress(n, v, p * Pi * Ri * Ri / Arun); });
        return;
    }
    // The default branch of the switch below serves variant 3, so other values must leave here.
    if (variantIndex < 0 || variantIndex > 3)
        return;
    // The factor equals pi / 32, which makes Wrun and Wbr the bending section moduli of the two
    // rings.
    const double sixteenth = 0.09817477042468103;
    const float Wrun = static_cast<float>(sixteenth * D * D * D * (1.0 - std::pow(double(Ri / R), 4.0)));
    const float Wbr = static_cast<float>(sixteenth * d * d * d * (1.0 - std::pow(double(ri / r), 4.0)));
    switch (variantIndex) {
    case 0: {
        const int pressure = AppendLoadVariant(model, 2, 3, 0, 0);
        Walk(branchEnd, [&](CGridNode& n) { Stress(n, pressure, Pi * ri * ri / Abr); });
        Walk(runEnd, [&](CGridNode& n) { Stress(n, pressure, Pi * Ri * Ri / Arun); });

        AddTeeTemperatures(tee, model, AppendLoadVariant(model, 0, 0, 0, 6));

        const int axialBranch = AppendLoadVariant(model, 0, 3, 0, 0);
        Walk(branchEnd, [&](CGridNode& n) { Stress(n, axialBranch, 1.0 / Abr); });
        // The unit branch force is balanced at the run end by the bending of half the force on the
        // arm Lh: the stress is -Lh / (2 * Wrun) at y = R and falls linearly to zero at y = 0.
        Walk(runEnd, [&](CGridNode& n) { Stress(n, axialBranch, n.coords.y * (-0.5f * Lh / Wrun) / R); });
        const int axialRun = AppendLoadVariant(model, 0, 3, 0, 0);
        Walk(runEnd, [&](CGridNode& n) { Stress(n, axialRun, 1.0 / Arun); });
        const int bendRun = AppendLoadVariant(model, 0, 3, 0, 0);
        Walk(runEnd, [&](CGridNode& n) { Stress(n, bendRun, n.coords.y / (Wrun * R)); });
        break;
    }
    case 1: {
        const int bend = AppendLoadVariant(model, 0, 3, 0, 0);
        // A unit moment gives 1 / Wbr in size at the outer fibre, z = r, and proportionally less
        // inside the wall.
        Walk(branchEnd, [&](CGridNode& n) { Stress(n, bend, -n.coords.z / (Wbr * r)); });
        break;
    }
    case 2: {
        const int branch = AppendLoadVariant(model, 0, 3, 0, 0);
        Walk(branchEnd, [&](CGridNode& n) { Stress(n, branch, -n.coords.x / (Wbr * r)); });
        const int run = AppendLoadVariant(model, 0, 3, 0, 0);
        Walk(runEnd, [&](CGridNode& n) { Stress(n, run, n.coords.x / (Wrun * R)); });
        break;
    }
    default: {
        const int branch = AppendLoadVariant(model, 0, 3, 0, 0);
        // Torsion uses the polar modulus, twice the bending one, so the shear reaches 1 / (2 *
        // Wbr) in size at rho = r. The last argument sends it to the first slot.
        Walk(branchEnd, [&](CGridNode& n) {
            const float rho = static_cast<float>(std::sqrt(double(n.coords.x) * n.coords.x + double(n.coords.z) * n.coords.z));
            Stress(n, branch, -rho / (2.0f * Wbr * r), true);
        });
        const int run = AppendLoadVariant(model, 0, 3, 0, 0);
        Walk(runEnd, [&](CGridNode& n) {
            const float rho = static_cast<float>(std::sqrt(double(n.coords.x) * n.coords.x + double(n.coords.y) * n.coords.y));
            Stress(n, run, -rho / (2.0f * Wrun * R), true);
        });
        break;
    }
    }
}
