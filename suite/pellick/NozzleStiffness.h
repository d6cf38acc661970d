#pragma once
// The six stiffnesses of a radial nozzle on a cylindrical shell and the
// files of the stiffness program Pellick; README.md gives the formulas.
#include <functional>
#include <string>

// The five inputs in the order of the input file: the elastic modulus
// (MPa), the vessel's outer diameter and wall, the nozzle's outer diameter
// and wall (m).
struct TNozzleData {
    double E = 0.0;
    double D = 0.0;
    double T = 0.0;
    double d = 0.0;
    double t = 0.0;
};

// kfx (along the nozzle axis), kfy, kfz (in the shell's surface) in kN/m,
// kmx (torsion about the nozzle axis), kmy, kmz (bending) in kN*m/rad.
struct TNozzleStiffness {
    double K[6] = {};
};

// The stiffness a shear or rigid direction gets, kN/m.
inline constexpr double RigidStiffness = 1.0e9;

// False with the reason when the data cannot describe a nozzle on a shell.
bool ComputeNozzleStiffness(const TNozzleData& data, TNozzleStiffness& result, std::string& error);

// "1", then five numbers a line; false when the file does not hold them.
bool ReadNozzleInput(const std::string& path, TNozzleData& data);
// The six values divided by 1000 in the program's output pattern.
bool WriteNozzleOutput(const std::string& path, const TNozzleStiffness& result);

// The program: argv[1] the output file, argv[2] the input file, else the
// five values are asked. Exits non-zero when the output was written, 0 on
// a failure or a cancelled question.
using TNozzleAsker = std::function<bool(TNozzleData&)>;
int PellickMain(int argc, char** argv, const TNozzleAsker& ask);
