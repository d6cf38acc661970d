// Supports, loads and load variants of the whole smooth bend's solid model.
#include "FullSolidBendLoads.h"

#include <cmath>

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "ElementAttachList.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeLoadSet.h"
#include "OrvElbow.h"
#include "TextError.h"

namespace {
// Puts the end supports, cap thrusts, unit end loads and temperatures of a smooth bend on nodes
// and elements that the caller has already made. Stress loads pass through AddStress, which adds
// to a node's record for the variant, so loads that share a variant sum up. Without a record,
// ApplyFullBendEndLoads appends the load variants itself. The second cap and the temperatures only
// look theirs up and throw when it is missing, so in that mode they must come after it.
constexpr double Pi = 3.141592653589793;

void AddStress(CGridNode& node, int variant, const CVector3D& v)
{
    CNodeInitialStress* record = node.GetOrAddStressLoad(variant);
    record->values[0] += v.x;
    record->values[1] += v.y;
    record->values[2] += v.z;
    record->codeIndex = 4;
}
} // namespace

void SetFullBendEndFace(const TOrvElbow& elbow, CBaseFE& element, int half, const TFullBendSizes& sizes)
{
    const int kind = elbow.CalcOptions.kind;
    if (kind == AnalysisThermal)
        return;
    // P584 equal to 1 concerns half 1 alone: half 0 fails both tests and gets no face record.
    if (elbow.P584 == 1 && half == 1) {
        CWinklerFace* face = AddFaceRecord(element, 5);
        face->values[0] = 1.0e6f;
        if (elbow.CalcOptions.optionD != 0 || kind == 5 || kind == 6 || kind == 7) {
            face->values[2] = 1.0e6f;
            face->flag = 1;
        } else {
            face->values[2] = -1.0e6f;
        }
    } else if (elbow.P584 == 2) {
        CWinklerFace* face = AddFaceRecord(element, half == 0 ? 4 : 5);
        // A stiffness of the form E A / L with L = R t + 2 D, scaled by P588. With P588 = 1, E1 =
        // 200000, A = 1000, R = 300, t = 0.5 and D = 25 it is 2e8 / 200 = 1e6.
        const float value = static_cast<float>(elbow.P588 * sizes.E1 * sizes.A / (sizes.R * sizes.t + 2.0 * sizes.D));
        face->values[0] = face->values[1] = face->values[2] = value;
    }
}

void ApplyFullBendEndLoads(CGridModel& model, const std::vector<CGridNode*>& endNodes, const TFullBendSizes& sizes,
                           const float factors[6], bool withRecord)
{
    const float st = std::sin(sizes.t), ct = std::cos(sizes.t);
    // Unit vector along the pipe axis at the loaded end; for t = 0 it is plain +z.
    const CVector3D eax(0.0f, -st, ct);
    // The section modulus times the outer radius gives the second moment of area, and twice that
    // the polar one.
    const double I = sizes.r * sizes.W;
    const double polar = 2.0 * sizes.r * sizes.W;
    const auto variant = [&](int kpr, int kds, int ktm) {
        return withRecord ? 1 : AppendLoadVariant(model, kpr, kds, 0, ktm);
    };
    const int pressure = variant(2, 3, 0);
    const double cap = Pi * sizes.ri * sizes.ri / sizes.A;
    for (CGridNode* node : endNodes)
        AddStress(*node, pressure, eax * static_cast<float>(factors[0] * cap));
    variant(0, 0, 6);
    // A braced list is evaluated left to right, so the four variants are appended in the order of
    // their indices.
    const int ends[4] = {variant(0, 3, 0), variant(0, 3, 0), variant(0, 3, 0), variant(0, 3, 0)};
    for (CGridNode* node : endNodes) {
        const CVector3D p = node->coords;
        const double dy = p.y - sizes.ye, dz = p.z - sizes.ze;
        // Arm of the node in the end section, measured along (0, ct, st), which is perpendicular
        // to eax.
        const double d = dy * ct + dz * st;
        const double rho = std::sqrt(static_cast<double>(p.x) * p.x + dy * dy + dz * dz);
        CVector3D er(p.x, static_cast<float>(dy), static_cast<float>(dz));
        // A node exactly on the section centre keeps a zero direction instead of dividing by zero.
        if (rho > 0.0)
            er = er / static_cast<float>(rho);
        const CVector3D eh = CrossProduct(er, eax);
        // The unit force acts off the section centre by R - ye, so its moment adds a bending
        // stress to the even 1 / A.
        const double sigma = (sizes.R - sizes.ye) * d / I;
        AddStress(*node, ends[0],
                  (CVector3D(0.0f, 0.0f, static_cast<float>(1.0 / sizes.A)) + eax * static_cast<float>(sigma)) *
                      factors[2]);
        AddStress(*node, ends[1], eax * static_cast<float>(factors[3] * d / I));
        // One unit moment split into torsion (st) and bending (ct) about the inclined axis. At t =
        // 0 this one is pure bending and the next pure torsion.
        AddStress(*node, ends[2],
                  (eh * static_cast<float>(rho * st / polar) - eax * static_cast<float>(p.x * ct / I)) * factors[4]);
        AddStress(*node, ends[3],
                  (eh * static_cast<float>(-rho * ct / polar) - eax * static_cast<float>(p.x * st / I)) * factors[5]);
    }
}

void ApplyFullBendSecondCap(CGridModel& model, const std::vector<CGridNode*>& endNodes, const TFullBendSizes& sizes,
                            float pressureFactor)
{
    if (model.GetLoadVariant(1) == nullptr)
        ThrowText("Нарушение дипазона");
    // The second pipe runs from the bend along -z of the first's mirror.
    const CVector3D eax(0.0f, -std::sin(sizes.t), -std::cos(sizes.t));
    const double cap = Pi * sizes.ri * sizes.ri / sizes.A;
    for (CGridNode* node : endNodes)
        AddStress(*node, 1, eax * static_cast<float>(pressureFactor * cap));
}

void ApplyFullBendTemperatures(TOrvElbow& elbow, CGridModel& model, int variant)
{
    CGridLoadVariant* record = model.GetLoadVariant(variant);
    if (record == nullptr)
        ThrowText("Нарушение дипазона");
    const float reference = elbow.CurrentLoad.TempTX;
    if (elbow.CalcOptions.WithThermal != 0) {
        // Before the first heat solve there is nothing to read: no
        // temperatures then.
        ApplyHeatRunTemperatures(model, variant, reference);
        return;
    }
    // Only the difference from the reference is stored: TempT = 120 with TempTX = 20 puts 100 on
    // each node.
    const float dT = elbow.CurrentLoad.TempT - reference;
    if (dT == 0.0f) {
        record->loadKinds[3] = 0;
        return;
    }
    record->loadKinds[3] = 6;
    // The node list can have empty slots, hence the null test.
    for (int slot = 0; slot < model.nodes.GetCount(); ++slot)
        if (CGridNode* node = model.nodes.GetAt(slot))
            node->GetOrAddTemperature(variant)->value = dT;
}
