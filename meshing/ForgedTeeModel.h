#pragma once
// The forged tee's quarter model: a block with the run bore along z and the
// branch bore along y, both of the run's inner radius, and a straight pipe
// of the run's section 4D long out of each bore face. The quarter x >= 0,
// z >= 0; the block spans x to a1, y from -a2 to a2, z to a3. All elements
// are 20-node hexahedra.
#include <memory>
#include <vector>

#include "HexBlocks.h"
#include "NodeGrid.h"

class CElementType;
class CGridModel;
class CGridNode;
class CMaterialIso;
class CNodeType;
class TOrvTroinik;
struct STAC_LOAD3;

// A new model owned by the caller: variantIndex 0..3 a symmetry variant,
// -1 the heat model (bare for a stress analysis); with a load case one
// full model at variant 0. Sets the tee's full loading from the load case.
// Bad input and range faults throw the core's text error; nothing is kept.
CGridModel* BuildForgedTeeModel(TOrvTroinik& tee, int variantIndex, const STAC_LOAD3* load);

struct TForgedTeeBuilder {
    TForgedTeeBuilder(TOrvTroinik& tee, int variantIndex, const STAC_LOAD3* load);

    TOrvTroinik& tee;
    int variantIndex;
    const STAC_LOAD3* load;
    std::unique_ptr<CGridModel> owned;
    CGridModel* model = nullptr;
    bool heat = false;
    int n = 0, L = 0, k = 0, Nz = 0, Ny = 0, Nb = 0;
    float D = 0, R = 0, T = 0, Ri = 0, a1 = 0, a2 = 0, a3 = 0, e = 0, dphi = 0;
    CMaterialIso* material = nullptr;
    CMaterialIso* stiffMaterial = nullptr;
    CNodeType* nodeType = nullptr;
    CElementType* hexType = nullptr;

    // The wall sections: rows round the bores, columns 0 (bore) to 2L
    // (outer radius). The end sections hold the pipes' far ends at the end.
    CNodeGrid baseSection, branchEndSection, runEndSection;
    CElementList boreFaces, outerFaces2, outerFaces3, outerFaces4;
    std::vector<CGridNode*> boreNodes, firstPlaneNodes, lastPlaneNodes;

    // Refuses what the block cannot hold before anything is made.
    void CheckInput() const;
    void Setup();
    void BuildSections();
    void BuildRegions();
    void ApplyLoads();
    CGridModel* Build();
};
