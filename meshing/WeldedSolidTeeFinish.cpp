// The welded solid tee's finish: the end loads and symmetry conditions on
// the two end sections and the two planes, then the numbering.
#include "GridModel.h"
#include "OrvTroinik.h"
#include "TeeEndLoads.h"
#include "WeldedSolidTeeModel.h"

CGridModel* TWeldedSolidTeeBuilder::Finish()
{
    // The heat model takes neither end loads nor plane holds, and keeps the
    // output word it was made with.
    if (variantIndex != -1) {
        ApplyTeeEndLoads(tee, *model, variantIndex, branchEndSection, runEndSection, firstPlaneNodes, lastPlaneNodes,
                         load);
        model->outputMode.KDSP = -1;
    }
    if (tee.HookFlag != 0)
        model->EmptyHook(0);
    model->LinkAndNumber();
    return owned.release();
}
