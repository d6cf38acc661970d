#pragma once
// The suite's CAD converter Lurkam, as far as this system needs it: the
// export of a project's run axes to a DXF R12 drawing.
#include <string>
#include <vector>

class TPipeline;

// The orientation of "-dsc": nine numbers, the x components of the images of
// X, Y, Z, then their y components, then their z components.
struct TDrawingOrientation {
    double M[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // False for a text that is not nine finite numbers separated by commas.
    bool Parse(const std::string& text);
};

// Every run's axis as LINE entities on the layer "RUN<number>", each point
// turned by the orientation; false when the file cannot be written.
bool WriteDxfDrawing(const TPipeline& pipeline, const TDrawingOrientation& orientation, const std::string& path);

// The command line, as keys and values.
struct TLurkamArguments {
    std::string Mode, Format, Project, Messages, Eps, FileCount, Dsc;
    std::vector<std::string> Files; // every "-filename", in order
};

// "-mode import" (LurkamImport.cpp).
int LurkamImport(const TLurkamArguments& args);

// The command line: "-mode import ..." (see LurkamImport) or "-mode export -file dxf|gux|cii -filename F -kepname K
// [-dsc ...]". Exit codes: 0 written, 1 bad arguments or files, 2 a format
// this converter does not build.
int LurkamMain(int argc, char** argv);
