// The solid tee's ends: fans of beams from the three end centres to the
// pipe ends' bores, the placement into the tee's own axes, the numbering,
// and the whole build in its stage order.
#include <cmath>

#include "BaseFE.h"
#include "BeamFE.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GeometryTests.h"
#include "GridModel.h"
#include "GridNode.h"
#include "OrvTroinik.h"
#include "TeeSolidModel.h"

void TTeeSolidBuilder::BuildEndBeams()
{
    // The solid model has no caps: a tee closed by caps alone gets the fans
    // as well, or its end centres would carry nothing into the wall.
    CGridModel& model = *frame.model;
    auto made = std::make_unique<CElementType>(2226, &model);
    made->IN1 = 3;
    made->IN2 = 3;
    CElementType* type = made.get();
    model.AddElementType(made.release());

    const bool stamped = tee.TeeType == 2;
    CMaterialIso* branchBeam = stamped ? frame.runBeamMaterial : frame.branchBeamMaterial;
    CGridSection* branchSection = stamped ? frame.runBeamSection : frame.branchBeamSection;
    auto beam = [&](int centre, const CNodeGrid& ring, int r, CMaterialIso* material, CGridSection* section,
                    int code) {
        const std::int32_t at = Node(ring, r, 0)->GetPosition();
        auto element = std::make_unique<CBeamFE>();
        element->nodeNumbers[0] = centre;
        element->nodeNumbers[1] = at;
        element->SetMaterial(material);
        element->SetSection(section);
        element->SetElementType(type);
        element->SetFlags(code);
        model.AddElement(element.release());
    };
    for (int r = 0; r <= 8 * n - 2; r += 2)
        beam(1, branchEndRing, r, branchBeam, branchSection, QuadrantCode(r));
    const int h = mr / 2; // ceil((Mr - 1) / 2), Mr odd
    for (int r = 0; r <= mr - 3; r += 2)
        beam(2, runTopEndRing, r, frame.runBeamMaterial, frame.runBeamSection, r < h ? 1 : 4);
    for (int r = 0; r <= mr - 3; r += 2)
        beam(3, runBottomEndRing, r, frame.runBeamMaterial, frame.runBeamSection, r < h ? 2 : 3);
}

void TTeeSolidBuilder::Place()
{
    const CVector3D uR = Normalize(CVector3D(tee.RunDirection.v[0], tee.RunDirection.v[1], tee.RunDirection.v[2]));
    const CVector3D uB =
        Normalize(CVector3D(tee.BranchDirection.v[0], tee.BranchDirection.v[1], tee.BranchDirection.v[2]));
    const CVector3D across = CrossProduct(uB, uR);
    const CVector3D gx = Normalize(across), gy = Normalize(CrossProduct(uR, across)), gz = uR;
    for (CGridNode* node : frame.model->nodes)
        if (node != nullptr)
            node->coords = ExpandInBasis(gx, gy, gz, node->coords);
    ReleaseConstructionPoints();
    frame.model->LinkAndNumber();
}

CGridModel* TTeeSolidBuilder::Build()
{
    BuildEndNodes();
    BuildBaseRings();
    BuildOutline();
    BuildJunction();
    BuildTransition();
    BuildGradedBranch();
    BuildStraightBranch();
    BuildGradedRun();
    BuildLowerWall();
    BuildRunEnds();
    BuildEndBeams();
    Place();
    return frame.model.release();
}

CGridModel* BuildTeeSolidModel(TOrvTroinik& tee)
{
    // A build that fails part way leaves the tee as it found it.
    const auto results = tee.GenericResults;
    try {
        TTeeSolidBuilder builder(tee);
        return builder.Build();
    } catch (...) {
        tee.GenericResults = results;
        throw;
    }
}

CGridModel* TOrvTroinik::BuildAlternativeSolidModel() { return BuildTeeSolidModel(*this); }
