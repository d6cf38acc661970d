// The tee with weld seams: its entry checks, its materials and types, and
// the order of its regions by the tee construction.
#include "WeldSeamTee.h"

#include <cmath>

#include "Colors.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "TextError.h"

namespace {
// A stiffened copy of the record, its colour half as bright as the
// record's.
void HalfDarkCopy(TBuilderFrame& frame, const CMaterialIso& record, float factor)
{
    CMaterialIso* copy = AddStiffenedMaterial(frame, record, factor, false);
    copy->colour = static_cast<std::int32_t>(DarkenColor(static_cast<std::uint32_t>(record.colour), 50));
}
} // namespace

TWeldSeamTee::TWeldSeamTee(TOrvTroinik& tee, const STAC_LOAD3* load) : TFullSolidTee(tee, load)
{
    // 20-node rings with every wall position on every corner row.
    frame.twenty = true;
    step = 2;
    nW = tee.TeeLayerCount2 * step;
    nP = tee.TeeLayerCount4 * step;
    nL = lining ? tee.ExtraLayers * step : 0;
    N = nL + nW;
    m = (N + nL) / 2;
    weldLayers = tee.TeeLayerCount1;
    markInnerFaces = true;
    sweepOnly = true;
    zoneInnerByOuter = true;
    zoneOrder = &TeeSeamZoneOrder;
}

int TWeldSeamTee::MaterialNumber(const CMaterialIso* material) const
{
    return material != nullptr ? material->GetPosition() : runMat->GetPosition();
}

void TWeldSeamTee::CheckWeldInput() const
{
    CheckInput();
    // The intersection needs every branch radius within the run's.
    const float ri = r - s1, Ri = R - s;
    RequireBuilderInput(ri <= Ri, "r - s1", ri);
    if (lining)
        RequireBuilderInput(r - s10 <= R - s0, "r - s", r - s10);
    RequireBuilderInput(weldLayers >= 1 && weldLayers <= 100, "nS", weldLayers);
    for (const CTrnShov& seam : tee.Seams) {
        RequireBuilderInput(std::isfinite(seam.SeamSize1) && seam.SeamSize1 >= 0.0f && seam.SeamSize1 < R,
                            "a", seam.SeamSize1);
        RequireBuilderInput(std::isfinite(seam.SeamSize2) && seam.SeamSize2 >= 0.0f && seam.SeamSize2 < r,
                            "b", seam.SeamSize2);
        RequireBuilderInput(std::isfinite(seam.SeamSize3) && std::fabs(seam.SeamSize3) < r, "f", seam.SeamSize3);
    }
    // The weld block runs from the toes on the run to those on the branch: a
    // seam without either leg would fold it flat (the fresh tee's seams are
    // all zero). The forged tee has no weld.
    if (construction != 2)
        for (int k = 0; k < 2; ++k)
            RequireBuilderInput(tee.Seams[k].SeamSize1 > 0.0f || tee.Seams[k].SeamSize2 > 0.0f, "a + b",
                                tee.Seams[k].SeamSize1 + tee.Seams[k].SeamSize2);
    // The branch zone ring must stand below the branch end.
    const float Hz = R + 2.5f * std::sqrt(r * s1);
    RequireBuilderInput(H > Hz, "H", H);
}

void TWeldSeamTee::SetupWeld()
{
    tee.FullLoading = 1;
    StartBuilderFrame(frame, tee);
    runMat = AddBuilderMaterial(frame, tee.WallMaterial);
    branchMat = construction != 2 ? AddBuilderMaterial(frame, tee.BranchMaterial) : runMat;
    if (construction == 1)
        padMat = AddBuilderMaterial(frame, tee.PadMaterial);
    if (lining)
        liningMat = AddBuilderMaterial(frame, tee.LayerMaterial);
    weldMat = AddBuilderMaterial(frame, tee.WeldMaterial);
    // The copies are offered to the user; no element of this model uses them.
    if (kind != 2 && tee.StiffenedEnds == 1) {
        HalfDarkCopy(frame, tee.WallMaterial, tee.StiffeningFactor);
        HalfDarkCopy(frame, construction != 2 ? tee.BranchMaterial : tee.WallMaterial, tee.StiffeningFactor);
        if (lining)
            HalfDarkCopy(frame, tee.LayerMaterial, tee.StiffeningFactor);
    }
    const bool signedIn1 = tee.CalcOptions.IntegrationSignFlag != 0;
    AddSolidBuilderTypes(frame, signedIn1);
    if (construction == 2 && tee.RunOuterDiameter == tee.BranchOuterDiameter) {
        auto type = std::make_unique<CElementType>(frame.thermal ? 15631 : 15636, frame.model.get());
        type->IN1 = signedIn1 ? -53 : 53;
        type->IN2 = 53;
        type->pointCount = 21;
        wedgeType = type.get();
        frame.model->AddElementType(type.release());
    }
    const int rows = Rows();
    for (CNodeGrid* grid : {&branchEnd, &intersection, &boundary, &transitionTop, &runTransition, &zoneInner,
                            &branchZone, &prev, &cur, &mid, &branchToe, &runToe})
        grid->SetSize(rows, N + 1);
    for (TTeeRowValues* values : {&ratioIn, &ratioOut, &sizeIn, &sizeOut, &arcIn, &arcOut})
        values->Resize(rows);
}

CGridModel* TWeldSeamTee::BuildWeld()
{
    CheckWeldInput();
    SetupWeld();
    BuildSeamRings();
    if (construction == 2) {
        // A forged tee is one body: no weld between branch and run, the
        // transition radius in its place.
        BuildZone();
        BuildTransition(false);
        const float first = static_cast<float>(3.141592653589793 * rho / 2.0) / float(nA);
        BuildBranch(transitionTop, first, first);
        zoneInner.Assign(runTransition);
    } else {
        BuildWeldBlock();
        BuildBranch(branchToe, f * std::sqrt(s1 * (r - s1)), f * std::sqrt(r * s1));
        BuildZone();
        if (construction == 1) {
            BuildPad(&runToe);
            zoneInner.Assign(padEdge);
        } else {
            zoneInner.Assign(runToe);
        }
    }
    CheckZone();
    BuildRunZone();
    BuildRunRemainder();
    BuildRunEnds();
    FinishLoads();
    CGridModel* model = FinishBuilderFrame(frame, tee.HookFlag != 0);
    generator.Release();
    return model;
}

CGridModel* BuildWeldSeamTee(TOrvTroinik& tee, const STAC_LOAD3* load)
{
    TWeldSeamTee builder(tee, load);
    return builder.BuildWeld();
}

CGridModel* TOrvTroinik::BuildWeldSeamModel(const STAC_LOAD3* load) { return BuildWeldSeamTee(*this, load); }
