#pragma once
// The tractions that put an end force, an end bending moment and an end
// torque of a unit case on the end cross-section of a solid fitting model:
// each loaded node of the end grid gets its stress vector added to its
// stress load record of the case. The ring's sizes come from the nodes.
#include <cstdint>

class CNodeGrid;
class TOrvElement;

// Uniform traction F / A; in the section's own axes when local is set (x
// along row 0, or along the row at 90 degrees with firstAxis90).
void ApplyEndForce(const TOrvElement& fitting, int loadCase, const CNodeGrid& grid, float fx, float fy, float fz,
                   std::int32_t code, bool local, bool firstAxis90);
// Normal traction linear across the section along the radial line of the
// axis row. reversed turns both radial lines of the section round together,
// which leaves its normal and so the tractions as they are.
void ApplyEndBendingMoment(const TOrvElement& fitting, int loadCase, int axisRow, const CNodeGrid& grid, float moment,
                           std::int32_t code, bool reversed = false);
// Tangential traction growing with the radius; reversed as above.
void ApplyEndTorque(const TOrvElement& fitting, int loadCase, const CNodeGrid& grid, float torque, std::int32_t code,
                    bool reversed = false);
