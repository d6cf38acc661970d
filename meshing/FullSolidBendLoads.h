#pragma once
// The supports and loads of the whole smooth bend's solid model: the
// elastic or fixed far end of the second tangent pipe, and on the far end of
// the first the pressure's end-cap thrust (on both ends), the temperature and four unit end
// loads, each in its own load variant or all in the one of the actual load.
#include <vector>

class CBaseFE;
class CGridModel;
class CGridNode;
class TOrvElbow;

struct TFullBendSizes {
    float r = 0.0f;  // outer radius
    float ri = 0.0f; // inner radius
    float t = 0.0f;  // half the bend angle, radians
    float R = 0.0f;
    float D = 0.0f;
    double A = 0.0;  // the wall's section area
    double W = 0.0;  // the section modulus
    float ye = 0.0f, ze = 0.0f; // the centre of the first pipe's far end
    float E1 = 0.0f;
};

// The record of an element of a last straight layer by the end support
// kind; half 0 is the first tangent pipe, 1 the second.
void SetFullBendEndFace(const TOrvElbow& elbow, CBaseFE& element, int half, const TFullBendSizes& sizes);
// The end-cap thrust and the four unit end loads on the first pipe's end
// nodes: into variants 1 and 3 to 6 without a record (variant 2 made for the
// temperature), all into variant 1 with it.
void ApplyFullBendEndLoads(CGridModel& model, const std::vector<CGridNode*>& endNodes, const TFullBendSizes& sizes,
                           const float factors[6], bool withRecord);
// The end-cap thrust on the second pipe's end nodes, in the pressure's
// variant 1: a closed bend under pressure has a cap at each end.
void ApplyFullBendSecondCap(CGridModel& model, const std::vector<CGridNode*>& endNodes, const TFullBendSizes& sizes,
                            float pressureFactor);
// The temperature of the variant (2 without a record, 1 with it) on every
// node of the model.
void ApplyFullBendTemperatures(TOrvElbow& elbow, CGridModel& model, int variant);
