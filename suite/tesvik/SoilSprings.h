#pragma once
// Soil springs of a buried steel pipe per metre of its length, after the
// ASCE/ALA guideline for buried steel pipe (2001, Appendix B): the limit
// force of each direction and the displacement at which the soil reaches it.

// One soil as the soil list gives it, in the springs' units.
struct TSoilData {
    double Phi = 0.0;      // angle of internal friction, degrees
    double Cohesion = 0.0; // kPa
    double Gamma = 0.0;    // unit weight, kN/m^3
    // Resistance to longitudinal displacement, kN/m^3 (0: not given).
    double AxialModulus = 0.0;
};

struct TSoilSpringSet {
    // kN/m per metre of pipe, and the limit force in kN per metre.
    double AxialStiff = 0.0, AxialLimit = 0.0;
    double LateralStiff = 0.0, LateralLimit = 0.0;
    double UpStiff = 0.0, UpLimit = 0.0;
    double DownStiff = 0.0, DownLimit = 0.0;
};

// Hansen's horizontal bearing factor of a sand, by the guideline's table of
// polynomials in x = H/D, linear between its angles (0 at 0 degrees).
double LateralSandFactor(double phi, double x);

// outer: the pipe's outer diameter, depth: the depth of its axis, m. The
// backfill bears the axial, lateral and upward resistance, the side soil
// the lateral one, the base soil the downward one.
TSoilSpringSet BuriedPipeSprings(double outer, double depth, const TSoilData& backfill, const TSoilData& side, const TSoilData& base);
