// The whole shell tee's ten unit load variants: pressure with its end caps,
// the temperature field, and the unit end forces and moments as the nominal
// stresses they set up in the end sections.
#include "BaseFE.h"
#include "BuilderFrame.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "ShellTeeFullModel.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;
enum { PlusEnd = 4, OtherEnd = 5 };

// The mean of a node's two surface points.
CVector3D Mid(const CGridNode* node) { return (node->coords + node->secondPosition) * 0.5f; }

void Stress(CGridNode* node, int variant, int key, double x, double y, double z, int flag = 0)
{
    CNodeInitialStress* record = node->GetOrAddStressLoad(variant);
    record->values[0] = x;
    record->values[1] = y;
    record->values[2] = z;
    record->codeIndex = key;
    record->signFlag = flag;
}
} // namespace

void TShellTeeFullBuilder::ApplyLoadVariants()
{
    CGridModel& m = *model;
    const int branchCount = Columns();
    const int padNumber = M3 != nullptr ? M3->GetPosition() : 0;
    const bool minusLoaded = tee.EndMode == 2;
    const auto isPad = [&](const CBaseFE* e) {
        return padNumber != 0 && e->GetMaterial() != nullptr && e->GetMaterial()->GetPosition() == padNumber;
    };
    const auto eachBranch = [&](auto&& f) {
        for (int k = 0; k < branchCount; ++k)
            f(branchEndRow[k]);
    };
    const auto eachRun = [&](TTeeRow& ring, auto&& f) {
        for (int k = 0; k < NR; ++k)
            f(ring[k]);
    };

    // The projection stands in the fluid: wetted on both faces, it carries
    // no net pressure and the fluid's temperature on both.
    const auto isProjection = [&](int k) { return k >= projectionFirst && k < projectionEnd; };

    // 1: unit internal pressure on every wall but the pad's and the
    // projection's, and the stresses of the end caps.
    const int pressure = AppendLoadVariant(m, 2, 3, 0, 0);
    for (int k = 0; k < m.elements.GetCount(); ++k)
        if (CBaseFE* e = m.elements.GetAt(k); e != nullptr && !isPad(e) && !isProjection(k))
            e->GetOrAddFacePressure(pressure, 1)->value = 1.0f;
    const CVector3D cap = ez * (static_cast<float>(Pi) * ri * ri / A2);
    eachBranch([&](CGridNode* node) { Stress(node, pressure, OtherEnd, cap.x, cap.y, cap.z); });
    const double runCap = Pi * Ri * Ri / A1;
    eachRun(runEndRowPlus, [&](CGridNode* node) { Stress(node, pressure, PlusEnd, 0.0, 0.0, runCap); });
    if (minusLoaded)
        eachRun(runEndRowMinus, [&](CGridNode* node) { Stress(node, pressure, OtherEnd, 0.0, 0.0, -runCap); });

    // 2: the operating temperature across the walls; the pad at one less.
    const int heat = AppendLoadVariant(m, 0, 0, 0, 2);
    const float T = tee.ModelLoad.TempT;
    for (int k = 0; k < m.elements.GetCount(); ++k) {
        CBaseFE* e = m.elements.GetAt(k);
        if (e == nullptr)
            continue;
        float* pair = e->GetOrAddTemperature(heat);
        pair[0] = isPad(e) ? T - 1.0f : T;
        pair[1] = isProjection(k) ? T : T - 1.0f;
    }

    const float y0 = Mid(runEndRowPlus[0]).y;
    const float xq = Mid(runEndRowPlus[NR / 4]).x;

    // 3: unit axial force on the branch; the run ends carry the reaction.
    const int axialBranch = AppendLoadVariant(m, 0, 3, 0, 0);
    const CVector3D unit = ez * (1.0f / A2);
    eachBranch([&](CGridNode* node) { Stress(node, axialBranch, OtherEnd, unit.x, unit.y, unit.z); });
    const double shear = -0.5 / A1;
    const double lever = halfRun * 0.5 / W1;
    eachRun(runEndRowPlus, [&](CGridNode* node) {
        Stress(node, axialBranch, PlusEnd, 0.0, shear, -(Mid(node).y * lever) / y0);
    });
    if (minusLoaded)
        eachRun(runEndRowMinus, [&](CGridNode* node) {
            Stress(node, axialBranch, OtherEnd, 0.0, shear, (Mid(node).y * lever) / y0);
        });

    // 4, 5: unit axial force and unit bending moment (stress linear in y) on
    // the run.
    const int axialRun = AppendLoadVariant(m, 0, 3, 0, 0);
    eachRun(runEndRowPlus, [&](CGridNode* node) { Stress(node, axialRun, PlusEnd, 0.0, 0.0, 1.0 / A1); });
    const int bendRunY = AppendLoadVariant(m, 0, 3, 0, 0);
    eachRun(runEndRowPlus, [&](CGridNode* node) {
        Stress(node, bendRunY, PlusEnd, 0.0, 0.0, (Mid(node).y / y0) / W1);
    });

    // 6, 7: unit bending moments on the branch. The stress lies along the
    // branch axis and is linear in the end section's own offsets, so an
    // inclined branch gets a pure moment as well.
    const CVector3D centre = ez * Lb;
    const float u0 = DotProduct(Mid(branchEndRow[0]) - centre, ex);
    const float v2 = DotProduct(Mid(branchEndRow[2 * n]) - centre, ey);
    const int bendBranchX = AppendLoadVariant(m, 0, 3, 0, 0);
    eachBranch([&](CGridNode* node) {
        const CVector3D s = ez * (-(DotProduct(Mid(node) - centre, ex) / u0) / W2);
        Stress(node, bendBranchX, OtherEnd, s.x, s.y, s.z);
    });
    const int bendBranchY = AppendLoadVariant(m, 0, 3, 0, 0);
    eachBranch([&](CGridNode* node) {
        const CVector3D s = ez * ((DotProduct(Mid(node) - centre, ey) / v2) / W2);
        Stress(node, bendBranchY, OtherEnd, s.x, s.y, s.z);
    });

    // 8: unit bending moment on the run, stress linear in x.
    const int bendRunX = AppendLoadVariant(m, 0, 3, 0, 0);
    eachRun(runEndRowPlus, [&](CGridNode* node) {
        Stress(node, bendRunX, PlusEnd, 0.0, 0.0, -(Mid(node).x / xq) / W1);
    });

    // 9, 10: unit torsion of the branch and of the run.
    const int twistBranch = AppendLoadVariant(m, 0, 3, 0, 0);
    eachBranch([&](CGridNode* node) { Stress(node, twistBranch, OtherEnd, -0.5 / W2, 0.0, 0.0, 1); });
    const int twistRun = AppendLoadVariant(m, 0, 3, 0, 0);
    eachRun(runEndRowPlus, [&](CGridNode* node) { Stress(node, twistRun, PlusEnd, -0.5 / W1, 0.0, 0.0, 1); });
}
