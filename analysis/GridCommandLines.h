#pragma once
// The programs of the FE chain and the arguments the runs hand them, after
// the program's name; each path is one argument as it stands.
// The files beside the program drop the suite's ".EXE"; the program names
// the runs give keep its spelling.
#include <string>
#include <vector>

namespace grid_programs {
constexpr char Bramdel[] = "Bramdel";
constexpr char Gorrick[] = "Gorrick";
constexpr char Juniver[] = "Juniver";
constexpr char Fennick[] = "Fennick";
constexpr char Hollin[] = "Hollin";
constexpr char Zarmont[] = "Zarmont";

inline std::vector<std::string> BramdelArguments(const std::string& stem, const std::string& dataPath, int feature)
{
    return {"Bramdel.exe", stem, dataPath, std::to_string(feature)};
}

inline std::vector<std::string> GorrickArguments(const std::string& stem, const std::string& dataPath, int feature,
                                                 const std::string& method)
{
    return {"Gorrick.exe", "-prjname", stem, "-datname", dataPath, "-feature", std::to_string(feature), "-method", method};
}
} // namespace grid_programs
