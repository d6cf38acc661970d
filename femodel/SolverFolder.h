#pragma once
// The folder of a document's solver files, listed once: the programs write
// their names in any case ("_DISPL" where the views look for "displ"), so
// names are looked up without regard to case against the listing. The
// commands' states ask for result files after every batch of events; a
// folder that has not changed for some seconds is listed once for all of
// them (see SolverFolder.cpp).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TSolverFolder {
public:
    // Lists the folder of the path (CP1251, as the program names files).
    explicit TSolverFolder(const std::string& path);
    // The paths on disk whose names match the path's name in any case;
    // none when there is no such file.
    const std::vector<std::string>& Find(const std::string& path) const;
    bool Exists(const std::string& path) const { return !Find(path).empty(); }
    // Opens the first match; null when there is none or it cannot be opened.
    std::FILE* Open(const std::string& path, const char* mode) const;
    // Deletes every match, read-only ones too; missing files are no error.
    void Delete(const std::string& path);

    using TNames = std::unordered_map<std::string, std::vector<std::string>>; // lower-cased name -> paths

private:
    std::string Prefix; // the folder with its separator, as given
    std::shared_ptr<const TNames> Names; // shared with the listing kept for the folder
};

// The thermal displacement file of a document path stem. The programs write
// "_therm_DISPL" and the readers ask for "_therm_displ", so every reader and
// every existence test goes through these, which ignore case.
std::string ThermalDisplacementsName(const std::string& stem);
std::FILE* OpenThermalDisplacements(const std::string& stem);
bool ThermalDisplacementsExist(const std::string& stem);
// 0x20 when that file exists: the result bit the FE document and the
// fittings give the thermal displacements.
std::int32_t ThermalResultBit(const std::string& stem);
