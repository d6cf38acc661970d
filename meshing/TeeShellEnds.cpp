// The shell tee's pipe ends tied to their centre nodes by caps of
// triangles or by spokes of beams, the placement into the tee's own axes
// and the whole build in its stage order.
#include <cmath>

#include "BaseFE.h"
#include "BeamFE.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GeometryTests.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "SPFE.h"
#include "TeeShellModel.h"

namespace {
// Closes the three pipe ends against the centre nodes 1 to 3, turns the finished mesh from the tee
// frame into the tee's own axes and hands the model over. The end stage works on rings that
// earlier stages left in the builder, and the two helpers here give new types and elements to the
// model and link elements to nodes by node position. Placement has to follow the stages that
// compute coordinates, since those work in the tee frame. A free function runs a builder once and
// restores the tee's results if a stage throws.
CElementType* AddEndType(CGridModel& model, std::int32_t code)
{
    auto made = std::make_unique<CElementType>(code, &model);
    made->IN1 = 3;
    made->IN2 = 3;
    CElementType* kept = made.get();
    model.AddElementType(made.release());
    return kept;
}

void AddEndElement(CGridModel& model, CBaseFE* element, std::initializer_list<const CGridNode*> nodes,
                   CElementType* type, CMaterialIso* material, CGridSection* section, int code)
{
    std::unique_ptr<CBaseFE> owned(element);
    std::size_t k = 0;
    for (const CGridNode* node : nodes)
        owned->nodeNumbers[k++] = node->GetPosition();
    owned->SetMaterial(material);
    owned->SetSection(section);
    owned->SetElementType(type);
    owned->SetFlags(code);
    model.AddElement(owned.release());
}
} // namespace

void TTeeShellBuilder::BuildEnds()
{
    CGridModel& model = *frame.model;
    // Ring position h splits the run end codes below. With n = 4 and counts.back = 3 it is 10, so
    // positions 0 to 8 take the first code of their end and 10 onwards the second.
    const int last = 8 * n, h = n + 2 * counts.back;
    const CGridNode* centre[3] = {model.GetNode(1), model.GetNode(2), model.GetNode(3)};
    // A stamped tee's branch takes the run's materials and sections at its end as well.
    const bool stamped = tee.TeeType == 2;
    CMaterialIso* branchCap = stamped ? frame.runCapMaterial : frame.branchCapMaterial;
    CGridSection* branchCapSection = stamped ? frame.runCapSection : frame.branchCapSection;
    CMaterialIso* branchBeam = stamped ? frame.runBeamMaterial : frame.branchBeamMaterial;
    CGridSection* branchBeamSection = stamped ? frame.runBeamSection : frame.branchBeamSection;

    // The fitting has one end word: here it says how the ends are closed, the main builders read it as the end support.
    if (tee.EndMode != 2) {
        CElementType* type = AddEndType(model, 6635);
        // The midpoint is taken from the inner coordinates of the ring node alone; these nodes get
        // no second position.
        auto capNode = [&](const CGridNode* ring, const CGridNode* middle) {
            auto node = std::make_unique<CGridNode>(nullptr);
            const CVector3D p = (ring->coords + middle->coords) * 0.5f;
            node->SetCoords(p.x, p.y, p.z);
            node->SetNodeType(frame.endNodeType);
            CGridNode* kept = node.get();
            model.AddNode(node.release());
            return kept;
        };
        for (int i = 0; i <= last - 2; i += 2)
            midRow[i] = capNode(branchEnd[i], centre[0]);
        // The last triangle ends on the node it started from, so the first midpoint is shared
        // instead of a second one being made there.
        midRow[last] = midRow[0];
        // Corners come first (centre, ring i - 2, ring i), then the middle nodes of the sides in
        // the same turn. The odd ring node i - 1 serves as the middle of the outer side, which
        // keeps the cap joined to the shell edge.
        for (int i = 2; i <= last; i += 2)
            AddEndElement(model, new CSPFE_6_3,
                          {centre[0], branchEnd[i - 2], branchEnd[i], midRow[i - 2], branchEnd[i - 1], midRow[i]},
                          type, branchCap, branchCapSection, QuadrantCode(i - 2));
        for (int end = 0; end < 2; ++end) {
            const TTeeRing& ring = end == 0 ? runTopEnd : runBottomEnd;
            for (int k = 0; k <= mr - 3; k += 2)
                midRow[k] = capNode(ring[k], centre[1 + end]);
            midRow[mr - 1] = midRow[0];
            for (int k = 0; k <= mr - 3; k += 2) {
                const int code = end == 0 ? (k < h ? 1 : 4) : (k < h ? 2 : 3);
                AddEndElement(model, new CSPFE_6_3,
                              {centre[1 + end], ring[k], ring[k + 2], midRow[k], ring[k + 1], midRow[k + 2]}, type,
                              frame.runCapMaterial, frame.runCapSection, code);
            }
        }
    }
    // Mode 1 gives caps alone, mode 2 spokes alone, and other values give both, caps first.
    if (tee.EndMode != 1) {
        CElementType* type = AddEndType(model, 2226);
        // Spokes go to the even ring positions, the element corners, so the branch end gets 4n of
        // them.
        for (int i = 0; i <= last - 2; i += 2)
            AddEndElement(model, new CBeamFE, {centre[0], branchEnd[i]}, type, branchBeam, branchBeamSection,
                          QuadrantCode(i));
        for (int end = 0; end < 2; ++end) {
            const TTeeRing& ring = end == 0 ? runTopEnd : runBottomEnd;
            for (int k = 0; k <= mr - 3; k += 2) {
                const int code = end == 0 ? (k < h ? 1 : 4) : (k < h ? 2 : 3);
                AddEndElement(model, new CBeamFE, {centre[1 + end], ring[k]}, type, frame.runBeamMaterial,
                              frame.runBeamSection, code);
            }
        }
    }
}

void TTeeShellBuilder::Place()
{
    const CVector3D uR = Normalize(CVector3D(tee.RunDirection.v[0], tee.RunDirection.v[1], tee.RunDirection.v[2]));
    const CVector3D uB =
        Normalize(CVector3D(tee.BranchDirection.v[0], tee.BranchDirection.v[1], tee.BranchDirection.v[2]));
    // Crossing with the run direction drops the part of the branch direction that lies along the
    // run, so gy points to the branch side even when the branch is inclined. Run (0,0,1) with
    // branch (0,1,0) gives gx = (1,0,0) and gy = (0,1,0), which leaves the mesh unturned. The two
    // directions must not be parallel, or across has no length.
    const CVector3D across = CrossProduct(uB, uR);
    const CVector3D gx = Normalize(across), gy = Normalize(CrossProduct(uR, across)), gz = uR;
    for (CGridNode* node : frame.model->nodes) {
        if (node == nullptr)
            continue;
        node->coords = ExpandInBasis(gx, gy, gz, node->coords);
        node->secondPosition = ExpandInBasis(gx, gy, gz, node->secondPosition);
    }
    // A stamped tee's intersection ring holds plain pointers into this list, so that ring must not
    // be read from here on.
    constructionPoints.clear();
    frame.model->LinkAndNumber();
}

// The order is part of the result: stages add nodes and elements as they go and read rings filled
// before them. The model is released at the end, so a builder serves for one build and its model
// accessor must not be used afterwards.
CGridModel* TTeeShellBuilder::Build()
{
    BuildEndNodes();
    BuildBaseRings();
    BuildOutline();
    BuildJunction();
    BuildBranchZones();
    BuildRunNearZone();
    BuildRunBand();
    BuildRunPipeZones();
    BuildEnds();
    Place();
    return frame.model.release();
}

CGridModel* BuildTeeShellModel(TOrvTroinik& tee)
{
    // A build that fails part way leaves the tee as it found it.
    const auto results = tee.GenericResults;
    try {
        TTeeShellBuilder builder(tee);
        return builder.Build();
    } catch (...) {
        tee.GenericResults = results;
        throw;
    }
}

CGridModel* TOrvTroinik::BuildAlternativeShellModel() { return BuildTeeShellModel(*this); }
