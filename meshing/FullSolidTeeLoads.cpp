// How the whole solid tee is held at its run ends and loaded: the
// pressure's end thrusts, the temperature field and the end forces and
// moments of the three ends, as unit variants or as the one actual case.
#include <cfloat>
#include <cmath>

#include "FittingEndLoads.h"
#include "FullSolidTee.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "TeeEndLoads.h"

namespace {
constexpr double Pi = 3.141592653589793;

struct TEndLoads {
    CVector3D F1, M1, F2, M2, F3, M3;
};

template <class F>
void ForEachEndNode(const CNodeGrid& ring, F&& each)
{
    for (int j = 0; j + 1 < ring.GetRows(); ++j)
        for (int c = 0; c < ring.GetCols(); ++c)
            if (CGridNode* node = ring.At(j, c))
                each(*node);
}
} // namespace

void TFullSolidTee::ApplySupportsAndLoads()
{
    CGridModel& model = *frame.model;
    const int support = tee.P584;
    const float ke = tee.P588;
    const bool minusFree = support != 0 && support != 1;

    // 1. The run ends.
    if (support == 0 || support == 1) {
        ForEachEndNode(endMinus, [&](CGridNode& node) {
            CNodeDofValues* held = node.GetOrAddConstraints();
            if (support == 0) {
                held->SetValue(1, 0.0f);
                held->SetValue(2, 0.0f);
            }
            held->SetValue(3, 0.0f);
        });
    } else if (support == 3) {
        const bool rigid = ke == FLT_MAX;
        for (const CNodeGrid* ring : {&endPlus, &endMinus})
            ForEachEndNode(*ring, [&](CGridNode& node) {
                // An infinite stiffness holds the end: zero springs would
                // leave the model free.
                if (rigid) {
                    CNodeDofValues* held = node.GetOrAddConstraints();
                    for (int d = 1; d <= 3; ++d)
                        held->SetValue(d, 0.0f);
                    return;
                }
                CNodeDofValues* springs = node.GetOrAddStiffnesses();
                for (int d = 0; d < 3; ++d)
                    springs->values[d] = ke;
            });
    }

    // The end load vectors.
    TEndLoads e;
    const bool withRecord = load != nullptr;
    if (withRecord) {
        const float scale = tee.CalcOptions.LOADSCALE;
        CVector3D* groups[6] = {&e.F1, &e.M1, &e.F2, &e.M2, &e.F3, &e.M3};
        for (int g = 0; g < 6; ++g) {
            const float* v = load->Components + 3 * g;
            *groups[g] = CVector3D(v[0] * scale, v[1] * scale, v[2] * scale);
        }
        if (support == 0)
            e.F2 = e.M2 = CVector3D();
    } else {
        e.F1 = e.M1 = e.F3 = e.M3 = CVector3D(1.0f, 1.0f, 1.0f);
    }

    // 2. Variant 1 and the pressure's end thrusts.
    if (withRecord)
        AppendLoadVariant(model, 2, 3, 0, 6);
    else
        AppendLoadVariant(model, 2, 0, 0, 0);
    if (p != 0.0f) {
        const double branchBore = Pi * double(r - s1) * double(r - s1) * p;
        const double runBore = Pi * double(R - s) * double(R - s) * p;
        ApplyEndForce(tee, 1, branchEnd, 0.0f, 0.0f, static_cast<float>(branchBore), 5, true, false);
        ApplyEndForce(tee, 1, endPlus, 0.0f, 0.0f, static_cast<float>(runBore), 4, false, false);
        if (minusFree)
            ApplyEndForce(tee, 1, endMinus, 0.0f, 0.0f, static_cast<float>(-runBore), 5, false, false);
    }

    // 3. The temperatures.
    int v = 1;
    if (!withRecord)
        v = AppendLoadVariant(model, 0, 0, 0, 0);
    SetFullTeeTemperatures(tee, model, v);

    // 4. The end forces and moments, a variant each without a record.
    const auto next = [&]() { return withRecord ? 1 : AppendLoadVariant(model, 0, 3, 0, 0); };
    const float half = halfRun;
    const int side = 2 * cT, back = 4 * cT;
    v = next();
    ApplyEndForce(tee, v, branchEnd, 0.0f, 0.0f, e.F3.y, 5, true, false);
    if (tee.LateralEndForces == 0) {
        ApplyEndBendingMoment(tee, v, 0, endPlus, 0.5f * e.F3.y * half, 4);
        ApplyEndForce(tee, v, endPlus, 0.0f, -0.5f * e.F3.y, 0.0f, 4, false, false);
        if (minusFree) {
            ApplyEndBendingMoment(tee, v, 0, endMinus, -0.5f * e.F3.y * half, 5);
            ApplyEndForce(tee, v, endMinus, 0.0f, -0.5f * e.F3.y, 0.0f, 5, false, false);
        }
    }
    v = next();
    ApplyEndForce(tee, v, endPlus, 0.0f, 0.0f, e.F1.z, 4, false, false);
    ApplyEndForce(tee, v, endMinus, 0.0f, 0.0f, e.F2.z, 5, false, false);
    v = next();
    ApplyEndBendingMoment(tee, v, K / 2, endPlus, e.M1.x, 4);
    if (minusFree)
        ApplyEndBendingMoment(tee, v, K / 2, endMinus, e.M2.x, 5);
    v = next();
    ApplyEndBendingMoment(tee, v, back, branchEnd, e.M3.x, 5);
    v = next();
    ApplyEndBendingMoment(tee, v, side, branchEnd, e.M3.z, 5);
    v = next();
    ApplyEndBendingMoment(tee, v, K / 4, endPlus, e.M1.y, 4);
    ApplyEndBendingMoment(tee, v, K / 4, endMinus, e.M2.y, 5);
    v = next();
    ApplyEndTorque(tee, v, branchEnd, e.M3.y, 5);
    v = next();
    // Each end's moment is the one the pipe puts on the tee, in the tee's
    // axes, as for the bending moments. Both run end rings have their rows
    // turning about -z, about which the torque acts: it is passed negated so
    // that each end carries +Mz about the run axis (else torques that
    // balance the branch's moment about z add to it).
    ApplyEndTorque(tee, v, endPlus, -e.M1.z, 4);
    ApplyEndTorque(tee, v, endMinus, -e.M2.z, 5);

    if (withRecord && tee.LateralEndForces != 0) {
        ApplyEndForce(tee, 1, branchEnd, e.F3.x, 0.0f, 0.0f, 5, false, false);
        ApplyEndBendingMoment(tee, 1, side, branchEnd, e.F3.x * H, 5);
        // A force along Z at the branch end bends the branch about X; its
        // lever moment takes off H F3.z about X, so on the row at -Z (where
        // the end's own moment about X acts positive) it is negative.
        ApplyEndForce(tee, 1, branchEnd, 0.0f, 0.0f, e.F3.z, 5, false, false);
        ApplyEndBendingMoment(tee, 1, back, branchEnd, -e.F3.z * H, 5);
        ApplyEndForce(tee, 1, endPlus, e.F1.x, 0.0f, 0.0f, 4, false, false);
        ApplyEndBendingMoment(tee, 1, K / 4, endPlus, -e.F1.x * half, 4);
        ApplyEndForce(tee, 1, endMinus, e.F2.x, 0.0f, 0.0f, 5, false, false);
        ApplyEndBendingMoment(tee, 1, K / 4, endMinus, e.F2.x * half, 5);
        ApplyEndForce(tee, 1, endPlus, 0.0f, e.F1.y, 0.0f, 4, false, false);
        ApplyEndBendingMoment(tee, 1, K / 2, endPlus, e.F1.y * half, 4);
        ApplyEndForce(tee, 1, endMinus, 0.0f, e.F2.y, 0.0f, 5, false, false);
        ApplyEndBendingMoment(tee, 1, K / 2, endMinus, -e.F2.y * half, 5);
    }
}

