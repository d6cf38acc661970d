/*
 * Turns a segment's increment vector into the values shown on the geometry tab, and an edited
 * value back into a vector. ComputePanelGeometry fills the shown record; for an edit,
 * CurrentGeometryValue gives the old value, GeometryValueChanged decides whether the entry differs
 * enough, and GeometryEditVector builds the new vector. The functions keep no state, so the caller
 * must pass a vector and a shown record that belong together: some edits read the record instead
 * of the vector. AdditionalAngleTurn serves the additional angle, which yields a turn in degrees
 * and not a vector.
 */
#include "PanelGeometry.h"

#include <cmath>
#include <numbers>

#include "NumberFields.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
constexpr const char* RangeText = "Нарушение дипазона";
constexpr double ToDegrees = 180.0 / std::numbers::pi;
constexpr double ToRadians = std::numbers::pi / 180.0;

// One unit of the last decimal of the field: 0.1 for lengths, 0.001 for Theta and 0.0001 for the
// slope.
double Tolerance(TGeometryEdit edit)
{
    return std::pow(10.0, -GeometryEditDecimals(edit));
}

// The plan angle of the absolute-angle handler: ±90 by the sign of dy (0
// counts as negative) for a vertical plan direction.
float AbsolutePlanAngle(float dx, float dy)
{
    if (std::fabs(dx) < 0.001f)
        return dy > 0.0f ? 90.0f : -90.0f;
    // The arctangent covers only -90 to 90 degrees, so a negative dx needs a half turn added: (-1,
    // 1) gives -45 + 180 = 135, and (-1, -1) gives 45 - 180 = -135.
    double a = std::atan(static_cast<double>(dy) / dx) * ToDegrees;
    if (dx < 0.0f)
        a += dy >= 0.0f ? 180.0 : -180.0;
    return static_cast<float>(a);
}

// Builds the vector from a length and two angles in degrees, each component rounded to 2 decimals,
// so its length can differ slightly from the one given.
CVector3D Elevated(double length, double plan, double theta)
{
    const double p = plan * ToRadians, t = theta * ToRadians;
    return CVector3D(static_cast<float>(RoundDouble(length * std::cos(p) * std::cos(t), 2)),
                     static_cast<float>(RoundDouble(length * std::sin(p) * std::cos(t), 2)),
                     static_cast<float>(RoundDouble(length * std::sin(t), 2)));
}
} // namespace

TPanelGeometry ComputePanelGeometry(const CVector3D& v, float relativePlanAngle)
{
    TPanelGeometry g;
    g.X = v.x;
    g.Y = v.y;
    g.Z = v.z;
    g.L = v.Length();
    g.Lp = static_cast<float>(std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y));
    g.Phi1 = static_cast<float>(AngleOfPoint(v.x, v.y) * ToDegrees);
    g.Phi2 = static_cast<float>(relativePlanAngle * ToDegrees);
    // The supplement of Phi2 with the same sign: 30 gives 150 and -30 gives -150; zero counts as
    // positive and gives 180.
    g.Phi3 = g.Phi2 >= 0.0f ? 180.0f - g.Phi2 : -180.0f - g.Phi2;
    g.Theta = g.L != 0.0f ? static_cast<float>(SafeAsin(v.z / g.L) * ToDegrees) : 0.0f;
    // A vertical or zero vector has no plan length to divide by, and its slope is shown as 0.
    g.Uklon = g.Lp != 0.0f ? v.z / g.Lp : 0.0f;
    return g;
}

int GeometryEditDecimals(TGeometryEdit edit)
{
    switch (edit) {
    case TGeometryEdit::Phi1:
    case TGeometryEdit::Theta:
        return 3;
    case TGeometryEdit::Uklon:
        return 4;
    default:
        return 1;
    }
}

float CurrentGeometryValue(TGeometryEdit edit, const CVector3D& v, const TPanelGeometry& shown)
{
    switch (edit) {
    case TGeometryEdit::X:
        return v.x;
    case TGeometryEdit::Y:
        return v.y;
    case TGeometryEdit::Z:
        return v.z;
    case TGeometryEdit::L:
        return v.Length();
    case TGeometryEdit::Lp:
        return static_cast<float>(std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y));
    case TGeometryEdit::Phi1:
        return AbsolutePlanAngle(v.x, v.y);
    case TGeometryEdit::Theta:
        // Divides by the length on display, not by that of v, so a stale record would give a wrong
        // current value.
        return shown.L != 0.0f ? static_cast<float>(SafeAsin(v.z / shown.L) * ToDegrees) : 0.0f;
    case TGeometryEdit::Uklon:
        return shown.Lp != 0.0f ? v.z / shown.Lp : 0.0f;
    }
    return 0.0f;
}

bool PlanAngleChanged(float currentDegrees, float enteredDegrees)
{
    return std::fabs(static_cast<double>(enteredDegrees) - currentDegrees) > 0.01;
}

bool RelativePlanAngleChanged(float currentDegrees, float enteredDegrees)
{
    // The inputs are degrees but the limit is in radians, about 0.57 degree: a difference of 0.5
    // is ignored and 0.6 counts as a change.
    return std::fabs(static_cast<double>(enteredDegrees) - currentDegrees) * M_PI / 180.0 > 0.01;
}

bool GeometryValueChanged(TGeometryEdit edit, float current, float entered)
{
    if (edit == TGeometryEdit::Phi1)
        return PlanAngleChanged(current, entered);
    return std::fabs(static_cast<double>(entered) - current) >= Tolerance(edit);
}

bool GeometryEditVector(TGeometryEdit edit, const CVector3D& v, const TPanelGeometry& shown, float entered,
                        CVector3D& out)
{
    // Components that an edit does not touch keep their old values; on a false return, out equals
    // v.
    out = v;
    switch (edit) {
    case TGeometryEdit::X:
        out.x = RoundFloat(entered, 2);
        return true;
    case TGeometryEdit::Y:
        out.y = RoundFloat(entered, 2);
        return true;
    case TGeometryEdit::Z:
        out.z = RoundFloat(entered, 2);
        return true;
    case TGeometryEdit::Lp: {
        const float lp = CurrentGeometryValue(edit, v, shown);
        if (lp == 0.0f)
            return false;
        // All three components are scaled, so direction and slope stay: (300, 400, 50) has a plan
        // length of 500, and entering 1000 gives (600, 800, 100).
        out = v * (entered / lp);
        return true;
    }
    case TGeometryEdit::L: {
        const float length = v.Length();
        // A zero vector has no direction to scale, so the angles on display supply it.
        if (length == 0.0f)
            out.SetSpherical(entered, static_cast<float>(shown.Phi1 * ToRadians),
                             static_cast<float>(shown.Theta * ToRadians));
        else
            out = v * (entered / length);
        return true;
    }
    case TGeometryEdit::Phi1: {
        // Turns the plan projection and leaves z alone: (300, 400, 50) with 0 entered becomes
        // (500, 0, 50).
        const double lp = CurrentGeometryValue(TGeometryEdit::Lp, v, shown);
        const double phi = entered * ToRadians;
        out.x = RoundFloat(static_cast<float>(lp * std::cos(phi)), 2);
        out.y = RoundFloat(static_cast<float>(lp * std::sin(phi)), 2);
        return true;
    }
    case TGeometryEdit::Theta:
        out = Elevated(shown.L, shown.Phi1, entered);
        return true;
    case TGeometryEdit::Uklon: {
        // Plan components are rebuilt from the shown values and only z follows the slope, so the
        // total length changes: a plan length of 1000 with slope 0.02 gives z = 20.
        const CVector3D plan = Elevated(shown.L, shown.Phi1, shown.Theta);
        out.x = plan.x;
        out.y = plan.y;
        out.z = RoundFloat(shown.Lp * entered, 2);
        return true;
    }
    }
    return false;
}

double AdditionalAngleTurn(float entered, float previousPlanAngle, float currentPlanAngle)
{
    // With a previous angle of 0 and a current one of 90, entering 90 gives no turn, and entering
    // 120 gives -30.
    return 180.0 - entered + previousPlanAngle - currentPlanAngle;
}

double AdditionalAngleTurn(const TSegment& segment, float entered)
{
    const TSection* start = segment.GetStartSection();
    const TSuperElement* run = start != nullptr ? start->GetRun() : nullptr;
    if (run == nullptr)
        ThrowText(RangeText);
    const std::int32_t count = run->GetSectionCount();
    std::int32_t s = segment.GetStartIndex();
    // The index is tested before IsElbowAt is asked; one outside the run passes through unchanged
    // to the common range test below. For an elbow at the start, the leg before is the one ending
    // at the preceding vertex.
    if (s >= 0 && s < count && run->IsElbowAt(s))
        s = run->FindVertexBefore(s);
    std::int32_t e = segment.GetEndIndex();
    if (e >= 0 && e < count && run->IsElbowAt(e))
        ++e;
    if (s < 0 || s >= count || e < 0 || e >= count)
        ThrowText(RangeText);
    // A section's Increment is the leg that arrives at it, so index i selects the leg ending at
    // section i.
    const auto planAngle = [run](std::int32_t i) {
        const CVector3D& d = run->GetSection(i)->Increment;
        return static_cast<float>(AngleOfPoint(d.x, d.y) * ToDegrees);
    };
    // No leg arrives at the first section, so the previous angle is taken as 0 there.
    const float previous = s > 0 ? planAngle(s) : 0.0f;
    return AdditionalAngleTurn(entered, previous, planAngle(e));
}
