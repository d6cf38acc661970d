#pragma once
// The boundary conditions and unit load cases of a quarter model of an
// elbow or a joint, cut by the planes x = 0 and z = 0: the model's title,
// its load variants with their tractions, pressures and temperatures, the
// symmetry conditions of both planes and the hold of the end section.
#include <vector>

class CBaseFE;
class CGridModel;
class CGridNode;
class CNodeGrid;
class TOrvElement;

// Variant kind 0 "C-C" (pressure, temperature, axial force, in-plane
// bending), 1 "А-C" (out-of-plane bending), 2 "А-А" (torque).
void ApplyShellVariantLoads(TOrvElement& fitting, CGridModel& model, int kind, const std::vector<CGridNode*>& plane1,
                            const std::vector<CGridNode*>& plane2, const std::vector<CGridNode*>& endRow);
// With a pressure (not null) only that pressure is applied, whatever the
// kind.
void ApplySolidVariantLoads(TOrvElement& fitting, CGridModel& model, int kind, const std::vector<CGridNode*>& plane1,
                            const std::vector<CGridNode*>& plane2, const std::vector<CBaseFE*>& pressureElements,
                            const CNodeGrid& endGrid, const float* pressure);
