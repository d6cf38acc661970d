#pragma once
// The whole solid tee whose branch is joined to the run by weld metal: the
// toe rings of the four seam records, the weld block between them and the
// branch and run ends filled by the solid mesh generator, the run zone and
// the back of the run made as in the tee without seams. The whole model is
// of 20-node bricks, whatever the model form: the generator's weld block
// knows no other.
#include <memory>
#include <vector>

#include "FullSolidTee.h"
#include "SolidMeshBuilder.h"

class CGridNode;

struct TWeldSeamTee : TFullSolidTee {
    TWeldSeamTee(TOrvTroinik& tee, const STAC_LOAD3* load);

    CSolidMeshBuilder generator;
    CMaterialIso* weldMat = nullptr;
    int weldLayers = 3;
    // The branch's graded and even stretches, the run zone's layers and the
    // two run end zones' layers.
    int N1 = 0, N2 = 0, Nz = 0, endLayers[2] = {0, 0};
    // The rings at the weld toes; the intersection ring holds work nodes
    // that never enter the model.
    CNodeGrid branchToe, runToe;
    std::vector<std::unique_ptr<CGridNode>> workNodes;

    void CheckWeldInput() const;
    void SetupWeld();
    void BuildSeamRings();
    void BuildWeldBlock();
    // The branch from the start ring to its end, graded from the first
    // sizes up to the branch zone ring, then even.
    void BuildBranch(const CNodeGrid& start, float aI, float aO);
    void BuildZone();
    void CheckZone() const;
    void BuildRunEnds();
    void BuildRunEnd(bool plus);
    void FinishLoads();
    CGridModel* BuildWeld();

    int MaterialNumber(const CMaterialIso* material) const;
};

// A new model owned by the caller; bad input and range faults throw the
// core's text error and nothing is kept.
CGridModel* BuildWeldSeamTee(TOrvTroinik& tee, const STAC_LOAD3* load);
