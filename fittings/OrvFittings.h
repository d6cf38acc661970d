#pragma once
// The single-fitting models that the pipeline's detail export fills: the
// tee, the elbow, the reducer and the expansion joint, each with its
// geometry in metres, its material blocks and its typed lists of static
// load cases and seismic sets. The joint is in OrvJoint.h.
#include <cstdint>
#include <memory>
#include <vector>

#include "OrvElement.h"
#include "StacLoad.h"

// The values of one material slot of the fitting's FE models.
struct TOrvMaterialBlock {
    float E = 0.0f;       // working modulus
    float Nu = 0.0f;      // Poisson's ratio
    float Beta = 0.0f;    // thermal expansion
    float Density = 0.0f;
    std::int32_t Code = 0;
    float Extra = 0.0f;   // the weld's further value
};

// A fitting with its end count's static cases and seismic sets, owned.
template <int Kind, class Stac, class Seism>
class TOrvLoadedFitting : public TOrvElement {
public:
    using StaticLoad = Stac;
    using SeismicLoad = Seism;
    int GetKind() const override { return Kind; }
    std::vector<std::unique_ptr<Stac>> StaticLoads;
    std::vector<std::unique_ptr<Seism>> SeismicLoads;
};

class TOrvTroinik : public TOrvLoadedFitting<FittingTee, STAC_LOAD3, SEISM_LOAD3> {
public:
    float D = 0.0f;   // main line outer diameter, m
    float S = 0.0f;   // main line wall
    float d = 0.0f;   // branch outer diameter
    float s = 0.0f;   // branch wall
    float NeckThickness = 0.0f;
    float NeckHeight = 0.0f;
    float NeckRadius = 0.0f;
    bool Skew = false;
    float Angle = 0.0f; // branch inclination, degrees (0 straight)
    TOrvMaterialBlock Main;
    TOrvMaterialBlock Branch;
};

class TOrvElbow : public TOrvLoadedFitting<FittingElbow, STAC_LOAD1, SEISM_LOAD1> {
public:
    float D = 0.0f;
    float S1 = 0.0f;
    float S2 = 0.0f;
    float R = 0.0f;
    std::int32_t A = 0;      // the elbow's own angle value
    float BendAngle = 0.0f;  // degrees
    TOrvMaterialBlock Material[2];
};

class TOrvReducer : public TOrvLoadedFitting<FittingReducer, STAC_LOAD2, SEISM_LOAD2> {
public:
    float D1 = 0.0f;
    float S1 = 0.0f;
    float D2 = 0.0f;
    float S2 = 0.0f;
    float Length = 0.0f;
    TOrvMaterialBlock Material;
};

class TOrvCompense : public TOrvLoadedFitting<FittingExpansionJoint, STAC_LOAD2, SEISM_LOAD2> {
public:
    TOrvMaterialBlock Material;
};
