/*
 * Computes six stiffnesses of a nozzle on a cylindrical shell and carries them from the input to
 * the output file. PellickMain runs the steps in order, reading or asking, computing, then
 * writing, and a step that returns false ends the run with 0. The data arrive in metres and MPa,
 * the formulas work in millimetres, and the writer divides the results by 1000.
 */
#include "NozzleStiffness.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
constexpr double Poisson = 0.3;
constexpr double Pi = 3.14159265358979323846;

// A whole line as one number, in the classic locale.
bool ParseNumber(const std::string& line, double& value)
{
    std::istringstream in(line);
    in.imbue(std::locale::classic());
    in >> value;
    if (in.fail())
        return false;
    in >> std::ws;
    // Only white space may follow the number: "0.01x" leaves the x unread and is refused.
    return in.eof() && std::isfinite(value);
}
} // namespace

bool ComputeNozzleStiffness(const TNozzleData& data, TNozzleStiffness& result, std::string& error)
{
    const double values[5] = {data.E, data.D, data.T, data.d, data.t};
    for (double v : values) {
        // Written as a negation so that NaN is refused too.
        if (!(v > 0.0) || !std::isfinite(v)) {
            error = "every value must be positive";
            return false;
        }
    }
    // Millimetres from here on: N/mm is kN/m, N*mm is 1e-6 kN*m.
    const double D = data.D * 1000.0, T = data.T * 1000.0, d = data.d * 1000.0, t = data.t * 1000.0;
    // Equality is refused as well: a 0.5 m wall on a 1 m shell leaves no bore. This keeps the mean
    // radius and the nozzle's inner diameter positive below.
    if (2.0 * T >= D || 2.0 * t >= d || d >= D) {
        error = "the walls must be thinner than the radii and the nozzle narrower than the shell";
        return false;
    }
    const double E = data.E;
    const double R = (D - T) / 2.0; // mean radius of the shell
    const double a = d / 2.0;       // radius of the nozzle's junction

    // Radial load: a ring line load on the long shell's circle of the junction.
    const double beta = std::pow(3.0 * (1.0 - Poisson * Poisson), 0.25) / std::sqrt(R * T);
    // Wall stiffness per unit area, in N/mm3. For a 1000 x 10 shell with E = 2e5, R is 495 and
    // this is about 8.16.
    const double foundation = E * T / (R * R);
    const double radial = 4.0 * Pi * a * foundation / beta;

    // Bending of the nozzle: the branch flexibility factor of the junction.
    const double k = 0.1 * std::pow(D / T, 1.5) * std::sqrt((T / t) * (d / D)) * (t / T);
    // A 219 x 8 nozzle has a bore of 203 mm and an inertia of about 2.955e7 mm4.
    const double inner = d - 2.0 * t;
    const double inertia = Pi / 64.0 * (std::pow(d, 4) - std::pow(inner, 4));
    const double bending = E * inertia / (k * d) * 1.0e-6;

    // Torsion: a rigid disc turned in the shell wall.
    const double shear = E / (2.0 * (1.0 + Poisson));
    // The product is in N*mm, hence the factor 1e-6 to kN*m; the radial value needs none.
    const double torsion = 4.0 * Pi * shear * T * a * a * 1.0e-6;

    // Values far outside any vessel can overflow or vanish.
    for (double k : {radial, torsion, bending}) {
        if (!std::isfinite(k) || !(k > 0.0)) {
            error = "the values give no finite stiffness";
            return false;
        }
    }
    // The result is filled only after the checks, so a refused call leaves it untouched. The two
    // shear directions get the rigid value, and both bending directions share one.
    result.K[0] = radial;
    result.K[1] = RigidStiffness;
    result.K[2] = RigidStiffness;
    result.K[3] = torsion;
    result.K[4] = bending;
    result.K[5] = bending;
    return true;
}

bool ReadNozzleInput(const std::string& path, TNozzleData& data)
{
    std::ifstream in(path);
    std::string line;
    double kind = 0.0;
    if (!std::getline(in, line) || !ParseNumber(line, kind) || kind != 1.0)
        return false;
    // The order of the lines in the file. On a failure the fields before the bad line have already
    // been overwritten, and lines after the sixth are not read.
    double* fields[5] = {&data.E, &data.D, &data.T, &data.d, &data.t};
    for (double* field : fields)
        if (!std::getline(in, line) || !ParseNumber(line, *field))
            return false;
    return true;
}

bool WriteNozzleOutput(const std::string& path, const TNozzleStiffness& result)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        return false;
    const double* k = result.K;
    // A radial 614760 kN/m is printed as 614.760000 and the rigid 1e9 as 1000000.000000.
    const int written = std::fprintf(file, " kfx= %f  kfy= %f  kfz= %f\nkmx= %f kmy= %f kmz= %f\n", k[0] / 1000.0,
                                     k[1] / 1000.0, k[2] / 1000.0, k[3] / 1000.0, k[4] / 1000.0, k[5] / 1000.0);
    // Closing flushes the buffer, so a full disk may show only here. The partial file is then
    // removed, so that none is left behind by a failed write.
    const bool closed = std::fclose(file) == 0;
    if (written < 0 || !closed) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

int PellickMain(int argc, char** argv, const TNozzleAsker& ask)
{
    if (argc < 2) {
        std::fprintf(stderr, "Pellick: no output file given\n");
        return 0;
    }
    TNozzleData data;
    if (argc >= 3) {
        if (!ReadNozzleInput(argv[2], data)) {
            std::fprintf(stderr, "Pellick: %s does not hold the five values\n", argv[2]);
            return 0;
        }
    } else if (!ask || !ask(data)) {
        // An empty asker, as in the build without a window, ends the same way as a cancelled
        // question.
        return 0;
    }
    TNozzleStiffness result;
    std::string error;
    if (!ComputeNozzleStiffness(data, result, error)) {
        std::fprintf(stderr, "Pellick: %s\n", error.c_str());
        return 0;
    }
    return WriteNozzleOutput(argv[1], result) ? 1 : 0;
}
