// Writes the catalogue tables shipped with the program into a database
// folder: every label and detail table in its layout, with rows only where
// a published standard gives the values, read from the data files beside
// this source (see README.md there).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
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

// A comma-separated data file of a standard's table (UTF-8, a header line,
// cells in double quotes where they hold a comma).
struct TCsvTable {
    std::string Path;
    std::vector<std::string> Header;
    std::vector<std::vector<std::string>> Rows;
};

std::vector<std::string> CsvCells(const std::string& line)
{
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            cells.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            cells.emplace_back();
        } else if (c != '\r') {
            cells.back() += c;
        }
    }
    return cells;
}

bool ReadCsv(const std::string& path, TCsvTable& table)
{
    table = TCsvTable{path, {}, {}};
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    table.Header = CsvCells(line);
    while (std::getline(in, line)) {
        if (line.empty() || line == "\r")
            continue;
        table.Rows.push_back(CsvCells(line));
        if (table.Rows.back().size() != table.Header.size()) {
            std::fprintf(stderr, "%s: line %zu has %zu cells, the header %zu\n", path.c_str(), table.Rows.size() + 1,
                         table.Rows.back().size(), table.Header.size());
            return false;
        }
    }
    return true;
}

// The cells of one data row by column name; a missing column or a cell that
// is not a number stops the build rather than ship a 0 in its place.
class TCsvRow {
public:
    TCsvRow(const TCsvTable& table, std::size_t row) : Table(table), Row(row) {}

    const std::string& Text(const char* column) const
    {
        for (std::size_t c = 0; c < Table.Header.size(); ++c)
            if (Table.Header[c] == column)
                return Table.Rows[Row][c];
        throw std::runtime_error(Table.Path + ": no column " + column);
    }
    double Number(const char* column) const
    {
        const std::string& text = Text(column);
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0' || !std::isfinite(value))
            throw std::runtime_error(Table.Path + ": line " + std::to_string(Row + 2) + ", " + column +
                                     " is not a number: " + text);
        return value;
    }

private:
    const TCsvTable& Table;
    std::size_t Row;
};

// One record of a detail table: numeric fields 0 and texts empty until set,
// numbers written with their field's decimals.
class TRecord {
public:
    explicit TRecord(const TCatalogueField* layout) : Layout(layout)
    {
        for (int f = 0; f < CountFields(layout); ++f)
            Cells.push_back(layout[f].Type == 'N' ? "0" : "");
    }
    TRecord& Set(const char* name, double value)
    {
        const int f = Field(name);
        Cells[static_cast<std::size_t>(f)] = Number(value, Layout[f].Decimals);
        return *this;
    }
    TRecord& SetText(const char* name, const std::string& text)
    {
        Cells[static_cast<std::size_t>(Field(name))] = text;
        return *this;
    }
    const std::vector<std::string>& Row() const { return Cells; }

private:
    int Field(const char* name) const
    {
        for (int f = 0; f < CountFields(Layout); ++f)
            if (std::string(Layout[f].Name) == name)
                return f;
        throw std::runtime_error(std::string("no field ") + name + " in the layout");
    }
    const TCatalogueField* Layout;
    std::vector<std::string> Cells;
};

// The data files of the standards' tables, beside this program's source.
struct TStandardTables {
    TCsvTable Pipes;         // ГОСТ 8732-78, Table 1
    TCsvTable Elbows;        // ГОСТ 17375-2001, исполнение 2, D, T and the 90-degree mass
    TCsvTable ElbowRadii;    // the same standard's bend radii, read in one source only
    TCsvTable Reducers;      // ГОСТ 17378-2001, concentric, исполнения 1 and 2
    TCsvTable Tees;          // ГОСТ 17376-2001, исполнение 2
};

bool ReadStandardTables(const std::string& folder, TStandardTables& t)
{
    return ReadCsv(folder + "/gost8732-78_table1_D25-530.csv", t.Pipes) &&
           ReadCsv(folder + "/gost17375-2001_elbows_isp2_D_T_mass90.csv", t.Elbows) &&
           ReadCsv(folder + "/gost17375-2001_elbows_bend_radius_single-source.csv", t.ElbowRadii) &&
           ReadCsv(folder + "/gost17378-2001_reducers.csv", t.Reducers) &&
           ReadCsv(folder + "/gost17376-2001_tees_isp2_D45-159.csv", t.Tees);
}

// A row whose two transcriptions agree on every value.
bool Agreed(const TCsvRow& row, const char* column)
{
    return row.Text(column) == "agree";
}

// The nominal pass of an outer diameter as the fittings standards pair them
// (DN with D in their tables; no row's note names a difference in either);
// 0 for a diameter none of them names.
class TNominalPasses {
public:
    void Add(double d, double dn)
    {
        for (const auto& [od, pass] : Pairs)
            if (od == d && pass != dn)
                throw std::runtime_error("D " + Number(d, 1) + " is paired with DN " + Number(pass, 0) + " and " +
                                         Number(dn, 0));
        Pairs.emplace_back(d, dn);
    }
    double Of(double d) const
    {
        for (const auto& [od, pass] : Pairs)
            if (od == d)
                return pass;
        return 0.0;
    }

private:
    std::vector<std::pair<double, double>> Pairs;
};

TNominalPasses NominalPasses(const TStandardTables& t)
{
    TNominalPasses passes;
    for (std::size_t r = 0; r < t.Elbows.Rows.size(); ++r) {
        const TCsvRow row(t.Elbows, r);
        passes.Add(row.Number("D_mm"), row.Number("DN"));
    }
    for (std::size_t r = 0; r < t.Reducers.Rows.size(); ++r) {
        const TCsvRow row(t.Reducers, r);
        passes.Add(row.Number("D_mm"), row.Number("DN"));
    }
    for (std::size_t r = 0; r < t.Tees.Rows.size(); ++r) {
        const TCsvRow row(t.Tees, r);
        passes.Add(row.Number("D_mm"), row.Number("DN"));
    }
    return passes;
}

// ГОСТ 8732-78: D and S of every size of Table 1; the mass of one metre by
// the standard's own formula M = 0.02466 S (D - S) kg/m (steel of density
// 7.85 g/cm^3), the transcriptions' printed masses differing by rounding.
TRows SeamlessPipes(const TStandardTables& t, const TNominalPasses& passes)
{
    TRows rows;
    for (std::size_t r = 0; r < t.Pipes.Rows.size(); ++r) {
        const TCsvRow row(t.Pipes, r);
        const double d = row.Number("D_mm"), s = row.Number("S_mm");
        TRecord record(GetDetailLayout(15, 0));
        record.Set("DU", passes.Of(d)).Set("DH", d).Set("S", s).Set("QST", 0.02466 * s * (d - s));
        record.SetText("TU", "ГОСТ 8732-78");
        rows.push_back(record.Row());
    }
    return rows;
}

// ГОСТ 17375-2001, исполнение 2, bent through 90 degrees: a row the two
// transcriptions disagree on ships only where its note names the value
// believed (the mass of source B where it names B). The bend radius is the standard's 1.5 DN
// as rounded in its table.
TRows SteepElbows(const TStandardTables& t)
{
    TRows rows;
    for (std::size_t r = 0; r < t.Elbows.Rows.size(); ++r) {
        const TCsvRow row(t.Elbows, r);
        const std::string& status = row.Text("status");
        if (status != "agree" && status.find("believed") == std::string::npos)
            continue;
        const double mass = row.Number(status.find("believed B") != std::string::npos ? "mass_90deg_srcB_kg"
                                                                                     : "mass_90deg_srcA_kg");
        if (status.find("believed B") == std::string::npos && mass != row.Number("mass_90deg_srcB_kg"))
            throw std::runtime_error("the elbow masses of line " + std::to_string(r + 2) + " differ");
        const double d = row.Number("D_mm"), wall = row.Number("T_mm");
        double radius = 0.0;
        for (std::size_t k = 0; k < t.ElbowRadii.Rows.size(); ++k) {
            const TCsvRow bend(t.ElbowRadii, k);
            if (bend.Number("execution") == 2 && bend.Number("D_mm") == d && bend.Number("DN") == row.Number("DN"))
                radius = bend.Number("F_eq_R_mm");
        }
        if (radius == 0.0)
            throw std::runtime_error("no bend radius for the elbow of D " + Number(d, 1));
        TRecord record(GetDetailLayout(19, 1001));
        record.SetText("NOTE", "исполнение 2")
            .Set("DU", row.Number("DN"))
            .Set("DTRU", d)
            .Set("STRU", wall)
            .Set("DH", d)
            .Set("S", wall)
            .Set("R", radius)
            .Set("ANGLE", 90)
            .Set("M", mass);
        rows.push_back(record.Row());
    }
    return rows;
}

// ГОСТ 17378-2001, concentric reducers of both исполнения; the pipes joined
// are those of the ends.
TRows ConcentricReducers(const TStandardTables& t, const TNominalPasses& passes)
{
    TRows rows;
    for (std::size_t r = 0; r < t.Reducers.Rows.size(); ++r) {
        const TCsvRow row(t.Reducers, r);
        if (!Agreed(row, "status"))
            continue;
        const double d1 = row.Number("D_mm"), s1 = row.Number("T_mm");
        const double d2 = row.Number("D1_mm"), s2 = row.Number("T1_mm");
        TRecord record(GetDetailLayout(20, 0));
        record.SetText("NOTE", "исполнение " + row.Text("execution"))
            .Set("DU1", row.Number("DN"))
            .Set("DU2", passes.Of(d2))
            .Set("DTRU1", d1)
            .Set("STRU1", s1)
            .Set("DTRU2", d2)
            .Set("STRU2", s2)
            .Set("DH1", d1)
            .Set("S1", s1)
            .Set("DH2", d2)
            .Set("S2", s2)
            .Set("L", row.Number("L_mm"))
            .Set("M", row.Number("mass_srcA_kg"));
        rows.push_back(record.Row());
    }
    return rows;
}

// ГОСТ 17376-2001, исполнение 2, stamped tees: the rows the transcriptions
// agree on in every field. F is the distance from the branch's axis to an
// end of the run, H from the run's axis to the branch's end. The fillet
// radius r is neither throat radius of the tee model, so those stay 0.
TRows StampedTees(const TStandardTables& t, const TNominalPasses& passes)
{
    TRows rows;
    for (std::size_t r = 0; r < t.Tees.Rows.size(); ++r) {
        const TCsvRow row(t.Tees, r);
        if (!Agreed(row, "status (A = source A, B = kshff page)"))
            continue;
        const double d1 = row.Number("D_mm"), s1 = row.Number("T_mm");
        const double d2 = row.Number("D1_mm"), s2 = row.Number("T1_mm");
        TRecord record(GetDetailLayout(21, 3001));
        record.SetText("NOTE", "исполнение 2")
            .Set("DU1", row.Number("DN"))
            .Set("DU2", passes.Of(d2))
            .Set("DTRU1", d1)
            .Set("STRU1", s1)
            .Set("DTRU2", d2)
            .Set("STRU2", s2)
            .Set("DH1", d1)
            .Set("S1", s1)
            .Set("DH2", d2)
            .Set("S2", s2)
            .Set("LMAG", 2.0 * row.Number("F_mm"))
            .Set("LSTU", row.Number("H_mm"))
            .Set("M", row.Number("mass_kg"));
        rows.push_back(record.Row());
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

// The label entry of a detail table and its rows.
struct TShippedTable {
    int Kind;
    const char* Folder;
    std::vector<std::string> Entry;
    TRows Rows;
};

bool WriteStandardTables(const std::string& root, const std::string& dataFolder)
{
    TStandardTables data;
    if (!ReadStandardTables(dataFolder, data))
        return false;
    std::vector<TShippedTable> tables;
    try {
        const TNominalPasses passes = NominalPasses(data);
        tables.push_back({15, "PIPES",
                          {"Трубы стальные бесшовные горячедеформированные, ГОСТ 8732-78, табл. 1",
                           "ГОСТ 8732-78", "PIPES1.DBF", "0"},
                          SeamlessPipes(data, passes)});
        tables.push_back({19, "ELBOWS",
                          {"Отводы крутоизогнутые типа 3D, исполнение 2, ГОСТ 17375-2001", "ГОСТ 17375-2001",
                           "OGNUT1.DBF", "1001"},
                          SteepElbows(data)});
        tables.push_back({20, "REDUCERS",
                          {"Переходы концентрические, исполнения 1 и 2, ГОСТ 17378-2001", "ГОСТ 17378-2001",
                           "REDUCERS1.DBF", "0"},
                          ConcentricReducers(data, passes)});
        tables.push_back({21, "TEES",
                          {"Тройники равнопроходные и переходные, исполнение 2, ГОСТ 17376-2001",
                           "ГОСТ 17376-2001", "TSHTA1.DBF", "3001"},
                          StampedTees(data, passes)});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    bool ok = true;
    for (const TShippedTable& table : tables) {
        const int type = std::atoi(table.Entry[3].c_str());
        ok = Write(root, GetLabelFile(table.Kind), GetLabelLayout(table.Kind), {table.Entry}) && ok;
        ok = Write(root, (std::string(table.Folder) + "\\" + table.Entry[2]).c_str(),
                   GetDetailLayout(table.Kind, type), table.Rows) &&
             ok;
    }
    return ok;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s database-folder data-folder\n", argv[0]);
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
    // Every catalogue's label table; those with rows are written below.
    for (int kind = 11; kind <= 24; ++kind) {
        const char* label = GetLabelFile(kind);
        if (label == nullptr || kind == 15 || kind == 19 || kind == 20 || kind == 21 || kind == kSpectra)
            continue;
        ok = Write(root, label, GetLabelLayout(kind), {}) && ok;
    }
    ok = WriteStandardTables(root, argv[2]) && ok;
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
