#pragma once
// The wall of a straight pipe or an elbow as a thick-walled cylinder (or
// torus) under pressure and a temperature drop across it, with an
// elastic-plastic zone at the bore after autofrettage.

class TPipe;

// What the channels read of a pipe at the time of the call.
struct TWallData {
    double a = 0.0;    // inner radius
    double b = 0.0;    // outer radius
    double k = 0.0;    // b / a
    double P = 0.0;    // pressure of the first load variant
    double dT = 0.0;   // operating minus outer wall temperature
    double E = 0.0;
    double Ex = 0.0;
    double alpha = 0.0;
    double nu = 0.0;
    double sy = 0.0;   // yield strength at cold temperature
    double Rm = 0.0;
    double Rp = 0.0;
    double psi = 0.0;  // reduction of area, percent
    double Pt = 0.0;   // test pressure
    double s = 0.0;    // sy / sqrt(3)
    double m = 0.0;    // thermal stress factor
    double Pe = 0.0;   // effective pressure
};

// "Нарушение дипазона" when the pipe has no load-variant record.
TWallData ReadWallData(const TPipe& pipe);

// Thermal stress of a cylinder wall at radius r: 1 radial, 2 hoop, 3 axial.
double ThermalWallStress(const TWallData& w, int direction, double r);
double EquivalentStress(double radial, double hoop, double axial);
