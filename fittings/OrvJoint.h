#pragma once
// A joint of two pipes: a skew joint or a weld of straight pipes.
#include <cstdint>

#include "OrvFittings.h"

class TOrvJoint : public TOrvLoadedFitting<FittingJoint, STAC_LOAD1, SEISM_LOAD1> {
public:
    // Its own record comes later; until then files refuse it.
    void WriteToStream(std::FILE*, int) const override { RefuseRecord(); }
    bool ReadFromStream(std::FILE*, int) override { return false; }
    std::int32_t IsPipeWeld = 0; // 0 skew joint, otherwise a weld of straight pipes
    float D1 = 0.0f;  // the pipe before the section, m
    float S1 = 0.0f;
    float D2 = 0.0f;  // the pipe after it
    float S2 = 0.0f;
    float Angle = 180.0f; // between the two legs, degrees
    TOrvMaterialBlock Material[2];
    TOrvMaterialBlock Weld;

    // The mesh builders (meshing/); null until each is built.
    CGridModel* BuildJointShell(int variant);
    CGridModel* BuildJointSolid(int variant);
    CGridModel* BuildJointSolidSeam(int variant);
    CGridModel* BuildJointWeld(const STAC_LOAD* load);
};
