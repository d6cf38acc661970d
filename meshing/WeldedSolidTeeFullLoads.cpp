// How the whole welded tee is finished: the heat model's surface values, or
// the stress model's pressure, run end supports, temperature field and the
// forces and moments of its three ends.
#include <cfloat>
#include <cmath>

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "FittingEndLoads.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "TeeEndLoads.h"
#include "TextError.h"
#include "WeldedSolidTeeFullModel.h"

namespace {
constexpr double Pi = 3.141592653589793;

// Rows 0 .. rows - 2 (the last is the first), odd rows only their even
// columns.
template <class F>
void ForEachEndNode(const CNodeGrid& grid, F&& each)
{
    for (int i = 0; i + 1 < grid.GetRows(); ++i)
        for (int j = 0; j < grid.GetCols(); j += i % 2 != 0 ? 2 : 1) {
            CGridNode* node = grid.At(i, j);
            if (node == nullptr)
                ThrowText("Индекс вне диапазона");
            each(*node);
        }
}

void Fix(CGridNode& node, bool all)
{
    CNodeDofValues* held = node.GetOrAddConstraints();
    if (all) {
        held->SetValue(1, 0.0f);
        held->SetValue(2, 0.0f);
    }
    held->SetValue(3, 0.0f);
}

} // namespace

void ApplyFullModelTeeLoads(TOrvTroinik& tee, CGridModel& model, float R, float T, float r, float t,
                            const CNodeGrid& branchEndSection, const CNodeGrid& runEndPositive,
                            const CNodeGrid& runEndNegative, int f, int g, int h, const STAC_LOAD3* load)
{
    // 1. The levers of the end forces.
    const float Hb = tee.TeeExtraValue2 != 0.0f
                         ? tee.TeeExtraValue2
                         : 4.0f * r + R / static_cast<float>(std::cos(tee.BranchSkewAngle * 0.017453292519943295));
    const float Lr = tee.TeeExtraValue1 != 0.0f ? tee.TeeExtraValue1 * 0.5f : 4.0f * R + r;

    // 2. The heat model: film on the outer faces, the medium's temperature
    //    on every wetted node (also when it equals the initial one, or the
    //    heat model would settle at the ambient temperature).
    if (tee.CalcOptions.kind == 2) {
        for (int e = 0; e < model.elements.GetCount(); ++e) {
            CBaseFE* element = model.elements.GetAt(e);
            if (element == nullptr || (element->GetFlags() & 0x1000) == 0)
                continue;
            CWinklerFace* face = AddFaceRecord(*element, 2);
            face->values[0] = tee.WinklerValue1;
            face->values[1] = tee.WinklerValue2;
        }
        for (int k = 0; k < model.nodes.GetCount(); ++k) {
            CGridNode* node = model.nodes.GetAt(k);
            if (node != nullptr && (node->meshCode & 0x8000) != 0)
                node->GetOrAddConstraints()->SetValue(1, tee.ModelLoad.TempT);
        }
        return;
    }

    // 3.1 The pressure on the wetted faces, scaled as the end loads are.
    const bool withLoad = load != nullptr;
    const float scale = tee.CalcOptions.LOADSCALE;
    const float p = withLoad ? scale * load->Pressure : 1.0f;
    for (int e = 0; e < model.elements.GetCount(); ++e) {
        CBaseFE* element = model.elements.GetAt(e);
        if (element != nullptr && (element->GetFlags() & 0x2000) != 0)
            element->GetOrAddFacePressure(1, 1)->value = p;
    }

    // 3.2 The run ends.
    const int support = tee.P584;
    const float ke = tee.P588;
    const bool minusLoaded = support != 0 && support != 1;
    if (support == 0 || support == 1) {
        ForEachEndNode(runEndNegative, [&](CGridNode& node) { Fix(node, support == 0); });
    } else if (support == 3) {
        // An infinite stiffness holds the ends: springs of 0 would leave the
        // model free.
        const bool rigid = ke == FLT_MAX;
        for (const CNodeGrid* grid : {&runEndPositive, &runEndNegative})
            ForEachEndNode(*grid, [&](CGridNode& node) {
                if (rigid) {
                    Fix(node, true);
                    return;
                }
                CNodeDofValues* springs = node.GetOrAddStiffnesses();
                for (int d = 0; d < 3; ++d)
                    springs->values[d] = ke;
            });
    }

    // 3.3 The end vectors.
    CVector3D F1, M1, F2, M2, F3, M3;
    if (withLoad) {
        CVector3D* groups[6] = {&F1, &M1, &F2, &M2, &F3, &M3};
        for (int k = 0; k < 6; ++k) {
            const float* v = load->Components + 3 * k;
            *groups[k] = CVector3D(v[0] * scale, v[1] * scale, v[2] * scale);
        }
        if (support == 0)
            F2 = M2 = CVector3D();
    } else {
        F1 = M1 = F3 = M3 = CVector3D(1.0f, 1.0f, 1.0f);
    }
    const int cf = f + 2, cg = g + 2, ch = h + 2;

    // 3.4 Variant 1 and the closed-end thrusts.
    if (withLoad)
        AppendLoadVariant(model, 2, 3, 0, 6);
    else
        AppendLoadVariant(model, 2, 0, 0, 0);
    if (p != 0.0f) {
        const auto thrust = [&](float outer, float wall) {
            const double bore = static_cast<double>(outer - wall);
            return static_cast<float>(Pi * bore * bore * p);
        };
        ApplyEndForce(tee, 1, branchEndSection, 0.0f, 0.0f, thrust(r, t), ch, true, false);
        ApplyEndForce(tee, 1, runEndPositive, 0.0f, 0.0f, thrust(R, T), cf, false, false);
        if (minusLoaded)
            ApplyEndForce(tee, 1, runEndNegative, 0.0f, 0.0f, -thrust(R, T), cg, false, false);
    }

    // 3.5 The temperature field.
    SetFullTeeTemperatures(tee, model, withLoad ? 1 : AppendLoadVariant(model, 0, 0, 0, 0));

    // 3.6 The end forces and moments, a unit variant each without a load.
    const auto next = [&]() { return withLoad ? 1 : AppendLoadVariant(model, 0, 3, 0, 0); };
    const int Rb = branchEndSection.GetRows(), Rr = runEndPositive.GetRows();
    const int branchSide = (Rb - 1) / 4, branchBack = 2 * ((Rb - 1) / 4);
    const int runSide = (Rr - 1) / 4, runBottom = (Rr - 1) / 2;
    int v = next();
    ApplyEndForce(tee, v, branchEndSection, 0.0f, 0.0f, F3.y, ch, true, false);
    if (tee.LateralEndForces == 0) {
        ApplyEndBendingMoment(tee, v, 0, runEndPositive, static_cast<float>(0.5 * F3.y * Lr), cf);
        ApplyEndForce(tee, v, runEndPositive, 0.0f, -0.5f * F3.y, 0.0f, cf, false, false);
        if (minusLoaded) {
            ApplyEndBendingMoment(tee, v, 0, runEndNegative, static_cast<float>(-0.5 * F3.y * Lr), cg);
            ApplyEndForce(tee, v, runEndNegative, 0.0f, -0.5f * F3.y, 0.0f, cg, false, false);
        }
    }
    v = next();
    ApplyEndForce(tee, v, runEndPositive, 0.0f, 0.0f, F1.z, cf, false, false);
    if (minusLoaded)
        ApplyEndForce(tee, v, runEndNegative, 0.0f, 0.0f, F2.z, cg, false, false);
    v = next();
    ApplyEndBendingMoment(tee, v, runBottom, runEndPositive, M1.x, cf);
    if (minusLoaded)
        ApplyEndBendingMoment(tee, v, runBottom, runEndNegative, M2.x, cg);
    v = next();
    ApplyEndBendingMoment(tee, v, branchBack, branchEndSection, M3.x, ch);
    v = next();
    ApplyEndBendingMoment(tee, v, branchSide, branchEndSection, M3.z, ch);
    v = next();
    ApplyEndBendingMoment(tee, v, runSide, runEndPositive, M1.y, cf);
    if (minusLoaded)
        ApplyEndBendingMoment(tee, v, runSide, runEndNegative, M2.y, cg);
    v = next();
    ApplyEndTorque(tee, v, branchEndSection, M3.y, ch);
    v = next();
    // The load case gives each end's moment as the pipe puts it on the tee,
    // in the tee's axes, as it does the bending moments. Both run end faces
    // have their rows turning about -z, about which the torque acts: it is
    // passed negated so that each end carries +Mz about the run axis (else
    // torques that balance the branch's moment about z add to it).
    ApplyEndTorque(tee, v, runEndPositive, -M1.z, cf, true);
    if (minusLoaded)
        ApplyEndTorque(tee, v, runEndNegative, -M2.z, cg);

    // 3.7 The transverse end forces, each with the moment that carries it
    //     from the tee's centre to its end face.
    if (!withLoad || tee.LateralEndForces == 0)
        return;
    ApplyEndForce(tee, 1, branchEndSection, F3.x, 0.0f, 0.0f, ch, false, false);
    ApplyEndBendingMoment(tee, 1, branchSide, branchEndSection, Hb * F3.x, ch);
    // Row 0 lies on +Z: the moment of the force about the centre is then
    // taken off as in the other items.
    ApplyEndForce(tee, 1, branchEndSection, 0.0f, 0.0f, F3.z, ch, false, false);
    ApplyEndBendingMoment(tee, 1, 0, branchEndSection, Hb * F3.z, ch);
    ApplyEndForce(tee, 1, runEndPositive, F1.x, 0.0f, 0.0f, cf, false, false);
    ApplyEndBendingMoment(tee, 1, runSide, runEndPositive, -Lr * F1.x, cf);
    if (minusLoaded) {
        ApplyEndForce(tee, 1, runEndNegative, F2.x, 0.0f, 0.0f, cg, false, false);
        ApplyEndBendingMoment(tee, 1, runSide, runEndNegative, Lr * F2.x, cg);
    }
    ApplyEndForce(tee, 1, runEndPositive, 0.0f, F1.y, 0.0f, cf, false, false);
    ApplyEndBendingMoment(tee, 1, runBottom, runEndPositive, Lr * F1.y, cf);
    if (minusLoaded) {
        ApplyEndForce(tee, 1, runEndNegative, 0.0f, F2.y, 0.0f, cg, false, false);
        ApplyEndBendingMoment(tee, 1, runBottom, runEndNegative, -Lr * F2.y, cg);
    }
}
