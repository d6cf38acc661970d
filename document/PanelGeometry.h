#pragma once
// The arithmetic of the input panel's geometry tab: the ten values shown for
// a segment's increment vector and the vector an edit of one of them makes.
// Angles are in degrees, lengths in mm.
#include <cstdint>

#include "Vector3D.h"

class TSegment;

struct TPanelGeometry {
    float X = 0.0f, Y = 0.0f, Z = 0.0f;
    float L = 0.0f;     // total length
    float Lp = 0.0f;    // length in plan
    float Phi1 = 0.0f;  // absolute plan angle
    float Phi2 = 0.0f;  // relative plan angle
    float Phi3 = 0.0f;  // additional plan angle
    float Theta = 0.0f; // elevation angle
    float Uklon = 0.0f; // slope
};

// The values of the vector, with the relative plan angle given in radians.
TPanelGeometry ComputePanelGeometry(const CVector3D& v, float relativePlanAngle);

// The edits that set a new vector; the plan-angle edits turn the run instead.
enum class TGeometryEdit { X, Y, Z, L, Lp, Phi1, Theta, Uklon };

// The edit's decimals: 1 for lengths, 3 for angles, 4 for the slope.
int GeometryEditDecimals(TGeometryEdit edit);
// The edit's current value as its handler compares it (Phi1 by its own rule).
float CurrentGeometryValue(TGeometryEdit edit, const CVector3D& v, const TPanelGeometry& shown);
// Whether the entered value counts as a change of the current one.
bool GeometryValueChanged(TGeometryEdit edit, float current, float entered);
// Plan angles are compared within 0.01 degree.
bool PlanAngleChanged(float currentDegrees, float enteredDegrees);
// The relative plan angle is compared within 0.01 radian.
bool RelativePlanAngleChanged(float currentDegrees, float enteredDegrees);
// The new vector for the entered value, from the vector and the values shown;
// false when the edit cannot make one (no plan length to scale).
bool GeometryEditVector(TGeometryEdit edit, const CVector3D& v, const TPanelGeometry& shown, float entered,
                        CVector3D& out);
// The turn of the run's tail (degrees) that makes the additional angle the
// entered one: 180 - entered + aPrev - aCur.
double AdditionalAngleTurn(float entered, float previousPlanAngle, float currentPlanAngle);
// The same, with the plan angles of the legs before and after the segment
// read from its run; throws the range text for an index outside the run.
double AdditionalAngleTurn(const TSegment& segment, float entered);
