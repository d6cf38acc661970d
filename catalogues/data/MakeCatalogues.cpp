// Writes the catalogue tables shipped with the program into a database
// folder: every label and detail table in its layout, with rows only where
// a published standard gives the values (see README.md beside this file).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CatalogueLayouts.h"
#include "Cp1251.h"
#include "DetailTables.h"
#include "MaterialProperties.h"
#include "NormSpectra.h"
#include "SeismAffect.h"

namespace fs = std::filesystem;

namespace {

using TRows = std::vector<std::vector<std::string>>;

// The catalogue kind of the response spectra.
constexpr int kSpectra = 23;

std::string OsPathOf(const std::string& root, const char* relative)
{
    std::string path = relative;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return root + "/" + Cp1251ToUtf8(path);
}

bool Write(const std::string& root, const char* relative, const TCatalogueField* layout, const TRows& rows)
{
    const std::string path = OsPathOf(root, relative);
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    if (!SaveDetailTable(Utf8ToCp1251(path), layout, rows)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

std::string Number(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// ГОСТ 8732-78 "Трубы стальные бесшовные горячедеформированные. Сортамент":
// outer diameter and wall from its table of sizes; the mass of one metre by
// the standard's own formula M = 0.02466 S (D - S) kg/m (steel of density
// 7.85 g/cm^3). The nominal sizes are those of the ГОСТ 28338-89 series that
// these outer diameters carry.
struct TPipeSize {
    double Du;
    double D;
    double S;
};
constexpr TPipeSize Gost8732[] = {
    {50, 57, 3.5},  {65, 76, 3.5},  {80, 89, 3.5},  {100, 108, 4.0}, {125, 133, 4.0},
    {150, 159, 4.5}, {200, 219, 6.0}, {250, 273, 7.0}, {300, 325, 8.0},
};

TRows SeamlessPipes()
{
    TRows rows;
    for (const TPipeSize& size : Gost8732) {
        const double mass = 0.02466 * size.S * (size.D - size.S);
        rows.push_back({Number(size.Du, 1), Number(size.D, 1), Number(size.S, 1), "0", Number(mass, 3), "0", "0",
                        "0", "0", "ГОСТ 8732-78", ""});
    }
    return rows;
}

// Response spectra of СП 14.13330.2011 "Строительство в сейсмических
// районах", general chapters (K1 = Kpsi = Ka = 1), computed by the
// program's own rule of that code for seismicity 7, 8 and 9 and soil
// categories I to III: one entry each, the same acceleration in the three
// directions, in Hz and m/s^2.
struct TSpectrumEntry {
    std::string Description;
    std::string File;
    TRows Rows;
};

std::vector<TSpectrumEntry> BuildingCodeSpectra()
{
    std::vector<TSpectrumEntry> entries;
    for (int seismicity = 7; seismicity <= 9; ++seismicity)
        for (int category = 1; category <= 3; ++category) {
            TSeismAffect action(SeismSpectrumProjections);
            MakeSnipSpectrum(action, 1, static_cast<float>(seismicity), category, 1.0f, 0.0f, 1.0f, 1.0f);
            TSpectrumEntry entry;
            // The browser shows the description on one line.
            for (char c : action.Description)
                if (c == '\r')
                    entry.Description += ';';
                else if (c == '\n')
                    entry.Description += ' ';
                else
                    entry.Description += c;
            entry.File = "SP14_" + std::to_string(seismicity) + "_" + std::to_string(category) + ".DBF";
            for (const TSeismPoint& point : action.Points)
                entry.Rows.push_back(
                    {Number(point.X, 5), Number(point.Ax, 5), Number(point.Ay, 5), Number(point.Az, 5)});
            entries.push_back(std::move(entry));
        }
    return entries;
}

} // namespace

// The LISEGA tables are the maker's product data, not a standard's: they
// ship in their layouts without rows (README.md says how to fill them). A
// layout is `count` fields named prefix1, prefix2, ...
bool WriteLisegaTable(const std::string& root, const char* relative, const char* prefix, int count, char type)
{
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back(prefix + std::to_string(i));
    std::vector<TCatalogueField> layout;
    for (const std::string& name : names)
        layout.push_back({name.c_str(), name.c_str(), type, type == 'N' ? 10 : 20, type == 'N' ? 2 : 0});
    layout.push_back({nullptr, nullptr, 0, 0, 0});
    return Write(root, relative, layout.data(), {});
}

bool WriteLisegaTables(const std::string& root)
{
    const struct {
        const char* File;
        const char* Prefix;
        int Count;
        char Type;
    } tables[] = {
        // Spring hangers: per load row the loads of the sizes and the travels
        // of the ranges; per size the stiffnesses of the ranges and the type
        // designations.
        {"LISEGA\\SPRING_HANGERS\\LOAD1.dbf", "SIZE", 11, 'N'},
        {"LISEGA\\SPRING_HANGERS\\DISPL1.dbf", "RANGE", 5, 'C'},
        {"LISEGA\\SPRING_HANGERS\\RIGID1.dbf", "RANGE", 5, 'N'},
        {"LISEGA\\SPRING_HANGERS\\NOTE1.dbf", "TYPE", 4, 'C'},
        {"LISEGA\\SPRING_HANGERS\\LOAD2.dbf", "SIZE", 5, 'N'},
        {"LISEGA\\SPRING_HANGERS\\DISPL2.dbf", "RANGE", 3, 'C'},
        {"LISEGA\\SPRING_HANGERS\\RIGID2.dbf", "RANGE", 3, 'N'},
        {"LISEGA\\SPRING_HANGERS\\NOTE2.dbf", "TYPE", 3, 'C'},
        // Constant hangers: per load row the loads of the sizes and the types
        // of the travel columns; per travel column the travels of the sizes.
        {"LISEGA\\CONSTANT_HANGERS\\LOAD1.dbf", "SIZE", 21, 'N'},
        {"LISEGA\\CONSTANT_HANGERS\\DISPL1.dbf", "SIZE", 21, 'N'},
        {"LISEGA\\CONSTANT_HANGERS\\NOTE1.dbf", "TRAVEL", 5, 'C'},
    };
    bool ok = true;
    for (const auto& t : tables)
        ok = WriteLisegaTable(root, t.File, t.Prefix, t.Count, t.Type) && ok;
    return ok;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s database-folder\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    bool ok = true;
    // The material databases: each folder's grade list in its layout and,
    // for the one with polymers, its coefficient table. No grade ships yet
    // (see README.md); the property tables come with the grades.
    for (int database = 1; database <= 10; ++database) {
        const char* label = GetLabelFile(database);
        if (label == nullptr || (database == 5 && std::string(label) == GetLabelFile(2)))
            continue;
        ok = Write(root, label, GetLabelLayout(database), {}) && ok;
    }
    ok = Write(root, "MATERIALS\\OIL2\\KOEFF.DBF", KoeffTableLayout(), {}) && ok;
    // Every catalogue's label table; the pipes and the spectra get their entries below.
    for (int kind = 11; kind <= 24; ++kind) {
        const char* label = GetLabelFile(kind);
        if (label == nullptr || kind == 15 || kind == kSpectra)
            continue;
        ok = Write(root, label, GetLabelLayout(kind), {}) && ok;
    }
    ok = Write(root, GetLabelFile(15), GetLabelLayout(15),
               {{"Трубы стальные бесшовные горячедеформированные", "ГОСТ 8732-78", "PIPES1.DBF", "0"}}) &&
         ok;
    ok = Write(root, "PIPES\\PIPES1.DBF", GetDetailLayout(15, 0), SeamlessPipes()) && ok;
    TRows spectra;
    for (const TSpectrumEntry& entry : BuildingCodeSpectra()) {
        spectra.push_back({entry.Description, entry.File, "Гц", "м/с^2"});
        ok = Write(root, ("SEISM\\SPECTR\\" + entry.File).c_str(), GetDetailLayout(kSpectra, 0),
                   entry.Rows) &&
             ok;
    }
    ok = Write(root, GetLabelFile(kSpectra), GetLabelLayout(kSpectra), spectra) && ok;
    ok = WriteLisegaTables(root) && ok;
    return ok ? 0 : 1;
}
