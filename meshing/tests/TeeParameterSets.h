#pragma once
// The named tees the tee mesh builders are tested with.
#include <memory>

#include "OrvTroinik.h"

using TTeePtr = std::unique_ptr<TOrvTroinik>;

// A new tee: run 325 x 13, branch 219 x 7, square, automatic mesh,
// mid-surface shells, welded, beams at the ends, lengths automatic.
inline TTeePtr DefaultTee() { return std::make_unique<TOrvTroinik>(); }

inline TTeePtr TeeA()
{
    TTeePtr t = DefaultTee();
    t->TeeExtraValue1 = 1.0f; // run length
    t->TeeExtraValue2 = 0.5f; // branch length
    return t;
}

inline TTeePtr LongTee()
{
    TTeePtr t = DefaultTee();
    t->TeeExtraValue1 = 2.0f;
    t->TeeExtraValue2 = 1.0f;
    return t;
}

inline TTeePtr PaddedTeeA()
{
    TTeePtr t = TeeA();
    t->TeeType = 1;
    return t;
}

inline TTeePtr StampedTeeA()
{
    TTeePtr t = TeeA();
    t->TeeType = 2;
    t->NeckRadius = 0.02f;
    return t;
}

inline TTeePtr EqualStampedTee()
{
    TTeePtr t = StampedTeeA();
    t->BranchOuterDiameter = 0.325f;
    t->BranchWallThickness = 0.013f;
    return t;
}

inline TTeePtr ObliqueTee()
{
    TTeePtr t = TeeA();
    t->BranchDirection = {{0.0f, 0.966f, 0.259f}};
    return t;
}

inline TTeePtr TurnedTee()
{
    TTeePtr t = TeeA();
    t->RunDirection = {{1.0f, 0.0f, 0.0f}};
    t->BranchDirection = {{0.0f, 0.0f, 1.0f}};
    return t;
}

// The weld tee: the default tee in mode 2 with its root seams (records 1
// and 3) and its face seams (records 2 and 4).
inline TTeePtr WeldTee()
{
    TTeePtr t = DefaultTee();
    t->ModelForm = 2;
    t->Seams[0] = t->Seams[2] = CTrnShov(0.004f, 0.004f, 0.0f);
    t->Seams[1] = t->Seams[3] = CTrnShov(0.007f, 0.007f, 0.001f);
    return t;
}

// The quarter builders' tees, set on a given tee: run 325 x 13, branch
// 219 x 7, welded, automatic mesh, the lengths automatic.
inline void SetQuarterTee(TOrvTroinik& tee)
{
    tee.TeeType = 0;
    tee.RunOuterDiameter = 0.325f;
    tee.RunWallThickness = 0.013f;
    tee.BranchOuterDiameter = 0.219f;
    tee.BranchWallThickness = 0.007f;
    tee.AutoMesh = 1;
    tee.TeeExtraValue1 = tee.TeeExtraValue2 = 0.0f;
}
// With a pad 40 wide and 7 thick, joined to the run or not.
inline void SetQuarterPad(TOrvTroinik& tee, int joined)
{
    tee.TeeType = 1;
    tee.PadWidth = 0.04f;
    tee.PadThickness = 0.007f;
    tee.ReinforcementOption = joined;
}
// Stamped, its neck radius 20; with the equal branch 325 x 13.
inline void SetQuarterStamped(TOrvTroinik& tee)
{
    tee.TeeType = 2;
    tee.NeckRadius = 0.02f;
}
inline void SetEqualBranch(TOrvTroinik& tee)
{
    tee.BranchOuterDiameter = 0.325f;
    tee.BranchWallThickness = 0.013f;
}
