#pragma once
// What Narvel computes: the section values of a shape given by its
// dimensions (mm), or of a contour file, in m2 and m4, and the result file
// the calling program reads.
#include <string>
#include <vector>

// F, Ix, Iy (centroidal), Ik and the shear coefficients Kx, Ky. Ik is not
// known for every shape: HasIk tells.
struct TNarvelResult {
    double F = 0, Ix = 0, Iy = 0, Ik = 0, Kx = 0, Ky = 0;
    bool HasIk = false;
};

struct TNarvelShape {
    const char* Name;
    std::vector<const char*> Dimensions; // in the order of the shape's parameters a to f
};

// The shapes offered, in the order of the window's list.
const std::vector<TNarvelShape>& NarvelShapes();

// The shape's closed form for F, Ix, Iy and Ik; Kx and Ky by the grid over
// its outline. False with the message when the dimensions do not make the
// shape.
bool ComputeNarvelShape(int shape, const std::vector<double>& millimetres, TNarvelResult& result,
                        std::string& message);
// A contour file (its coordinates in m) on the grid; Ik is not computed.
bool ComputeNarvelContour(const std::string& path, TNarvelResult& result, std::string& message);

// The six lines "F = ", "Ix = ", "Iy = ", ["Ik = ",] "Kx = ", "Ky = " with
// "%.9e"; false when the file cannot be written.
bool WriteNarvelResult(const std::string& path, const TNarvelResult& result);
