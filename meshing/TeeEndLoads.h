#pragma once
// The end conditions and load variants of a solid tee model cut by the
// planes x = 0 and z = 0 (run axis z, branch axis y): the symmetry holds of
// both planes and the run end, then either the pressure of a full model's
// load case or the unit loads of the symmetry variant.
#include <vector>

class CGridModel;
class CGridNode;
class CNodeGrid;
class TOrvTroinik;
struct STAC_LOAD3;

// variantIndex 0 "_ss", 1 "_sa", 2 "_as", 3 "_aa", -1 the heat model (the
// plane holds only). The model must hold no load variant yet: they are
// numbered from 1 here. The grids are walked column by column of their
// rows, empty entries skipped.
void ApplyTeeEndLoads(TOrvTroinik& tee, CGridModel& model, int variantIndex, const CNodeGrid& branchEnd,
                      const CNodeGrid& runEnd, const std::vector<CGridNode*>& firstPlaneNodes,
                      const std::vector<CGridNode*>& lastPlaneNodes, const STAC_LOAD3* load);

// The temperature change of the symmetric variant into the given variant:
// the tee's inner temperature less its initial one on every node, or, after
// a heat model of the same nodes, its computed temperatures less the
// initial one, slot by slot. No change leaves the variant's KTM 0; no file
// yet leaves the variant empty.
void AddTeeTemperatures(TOrvTroinik& tee, CGridModel& model, int variant);

// The same for a whole model, into its own variant: the heat model's
// temperatures less the initial one slot by slot (KTM 6), or the inner
// temperature's change on every node (KTM 6, or 0 where there is none).
// No heat file yet leaves the variant's KTM 6 and its nodes without values.
void SetFullTeeTemperatures(TOrvTroinik& tee, CGridModel& model, int variant);
