#pragma once
// The programs of the FE chain and the command lines the runs hand them.
// The files beside the program drop the suite's ".EXE"; the command lines
// keep its spelling of the names.
#include <string>

namespace grid_programs {
constexpr char Bramdel[] = "Bramdel";
constexpr char Gorrick[] = "Gorrick";
constexpr char Juniver[] = "Juniver";
constexpr char Fennick[] = "Fennick";
constexpr char Hollin[] = "Hollin";
constexpr char Zarmont[] = "Zarmont";

inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

inline std::string BramdelCommandLine(const std::string& stem, const std::string& dataPath, int feature)
{
    return "Bramdel.exe " + Quoted(stem) + " " + Quoted(dataPath) + " " + std::to_string(feature);
}

inline std::string GorrickCommandLine(const std::string& stem, const std::string& dataPath, int feature,
                                      const std::string& method)
{
    return "Gorrick.exe -prjname " + Quoted(stem) + " -datname " + Quoted(dataPath) + " -feature " +
           std::to_string(feature) + " -method " + method;
}
} // namespace grid_programs
