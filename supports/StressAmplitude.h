#pragma once
// The allowable stress amplitude of cyclic loading over the number of cycles.
// Under norms 0 and 8 it comes from the design fatigue curve of a segment's
// material block (TMaterial::AllowableAmplitude); under norm 1 from the
// built-in curves here. Both answer MPa and change nothing.

// A point of a curve: number of cycles and allowable amplitude in MPa.
struct TLogTablePoint {
    double X;
    double Y;
};

// Linear in the decimal logarithm of x between the points (x ascending),
// truncated toward zero; 0 outside the table.
int InterpolateLogTable(const TLogTablePoint* points, int count, double x);

// The built-in curve of a material class (0 non-austenitic, others
// austenitic) for an elbow or another segment, at a number of cycles.
double AllowableAmplitudeByTable(int materialClass, int cycles, bool elbow);
