#pragma once
// The welded tees with a modelled weld seam the builders are tested with:
// TW0 without pad, TW1 with the pad of the padded quarter tee.
#include "OrvTroinik.h"

// Run 325 x 13, branch 219 x 7, automatic mesh, 20-node solids, three run
// wall layers and two branch wall layers, lengths automatic; the branch wall
// stands 4 mm (bore) and 8 mm (outside) above the run, the seam reaches
// 7 mm beyond the branch on the run.
inline void TW0(TOrvTroinik& tee)
{
    tee.TeeType = 0;
    tee.RunOuterDiameter = 0.325f;
    tee.RunWallThickness = 0.013f;
    tee.BranchOuterDiameter = 0.219f;
    tee.BranchWallThickness = 0.007f;
    tee.AutoMesh = 1;
    tee.TeeExtraValue1 = tee.TeeExtraValue2 = 0.0f;
    tee.ModelForm = 2;
    tee.TeeLayerCount2 = 3;
    tee.TeeLayerCount4 = 2;
    tee.HasExtraLayer = 0;
    tee.StiffenedEnds = 0;
    tee.WinklerValue1 = 11.0f, tee.WinklerValue2 = 12.0f, tee.WinklerValue3 = 33.0f, tee.WinklerValue4 = 34.0f;
    tee.ModelLoad.TempT = 150.0f;
    tee.HasWeldSeams = 1;
    tee.Seams[0] = CTrnShov(0.0f, 0.004f, 0.0f);
    tee.Seams[1] = CTrnShov(0.007f, 0.008f, 0.0f);
    tee.TeeLayerCount3 = 2;
    tee.TeeLayerCount1 = 3;
}

// TW0 with a pad 40 x 7 mm bevelled at 45 degrees, of `layers` layers,
// joined to the run (1) or not (0).
inline void TW1(TOrvTroinik& tee, int layers, int joined)
{
    TW0(tee);
    tee.TeeType = 1;
    tee.PadWidth = 0.04f;
    tee.PadThickness = 0.007f;
    tee.WeldAngle1 = 45.0f;
    tee.TeeLayerCount4 = layers;
    tee.ReinforcementOption = joined;
}
