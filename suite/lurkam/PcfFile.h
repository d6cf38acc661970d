#pragma once
// Reading a Piping Component File: the components the converter turns into
// runs, with their END-POINT, CENTRE-POINT, BRANCH1-POINT and CO-ORDS lines,
// in millimetres whatever units the file declares.
#include <string>
#include <string_view>
#include <vector>

enum class TPcfKind { Pipe, Elbow, Reducer, Tee, Valve, Flange, Support };

struct TPcfPoint {
    double X = 0.0, Y = 0.0, Z = 0.0;
    double Bore = 0.0; // nominal bore, mm; 0 where the line gives none
};

struct TPcfComponent {
    TPcfKind Kind = TPcfKind::Pipe;
    std::string Keyword; // as the file names it
    int Line = 0;        // of the keyword, 1-based
    std::vector<TPcfPoint> Ends;
    bool HasCentre = false;
    TPcfPoint Centre;
    bool HasBranch = false;
    TPcfPoint Branch;
    bool HasCoords = false;
    TPcfPoint Coords;
};

struct TPcfFile {
    std::vector<TPcfComponent> Components;
    // Components of other kinds left out, one line each.
    std::vector<std::string> Notes;
};

// Appends the text's components to file; false with a message naming the
// line when the text is damaged, and then file is as it was.
bool ReadPcfText(std::string_view text, const std::string& name, TPcfFile& file, std::string& error);
// The same over a file's bytes.
bool ReadPcfFile(const std::string& path, TPcfFile& file, std::string& error);
