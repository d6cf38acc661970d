/*
 * Leads from a norm code to the material tables of its industry branch and reads their fields. The
 * norm selects a row of MaterialBases, which gives both the subfolder and the column layout; the
 * path is then resolved under the database folder without regard to case, and the table is opened.
 * Paths are kept in code page 1251 and turned into UTF-8 for the file system calls. Failures come
 * back as empty paths, empty layouts, false or 0, so callers must test for these.
 */
#include "MaterialBase.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cmath>

#include "CaseTables.h"
#include "Cp1251.h"
#include "DbfTable.h"

namespace {
// Empty means that the default folder is worked out anew at each request.
std::string DatabaseFolderSetting;

const char* const AesColumns[] = {"T", "E", "RPT", "RMT", "RMTT", "BETA", "XI", "DELTA", "NU"};
// A column's position is its index in a grade's rows, so the order matters: SIG1 to SIG5 stand at
// 5 to 9, where AllowableForResource expects them.
const char* const TesColumns[] = {"T", "E", "BETA", "XI", "DELTA", "SIG1", "SIG2", "SIG3", "SIG4", "SIG5", "NU"};
const char* const OilColumns[] = {"T", "E", "RPT", "RMT", "RMTT", "AT", "BETA", "SLIM", "XI", "DELTA", "NU"};
// These 19 names fill MaterialColumnLimit exactly; a longer layout would not fit a property row.
const char* const Oil2Columns[] = {"T",   "E",    "PUASS", "BETA", "XI",  "DELM", "R1",
                                   "R2",  "R21",  "R202",  "RMTT", "RP",  "R1C",  "R2C",
                                   "TAU1", "TAU2", "EPS",  "SIG",  "XIP"};
const char* const Net2Columns[] = {"T", "E", "PUASS", "BETA", "SIGT", "SIGV"};
const char* const MagColumns[] = {"T", "E", "R2", "R1", "RMTT", "BETA", "XI", "DELTA", "NU"};
const char* const SvdColumns[] = {"T", "E", "RPT", "RMT", "RMTT", "BETA", "XI", "DELTA", "NU", "Z", "A"};
const char* const VdColumns[] = {"T", "E", "PUASS", "BETA", "XI", "DELM", "R1", "R2", "R1D", "R1P"};
const char* const PolymerColumns[] = {"T", "BETA", "PUASS"};

template <std::size_t N>
constexpr TMaterialLayout Layout(const char* const (&names)[N])
{
    return {names, static_cast<int>(N)};
}

struct TMaterialBaseRow {
    const char* Folder;
    TMaterialLayout Columns;
};

// MaterialBaseIndex counts these rows from 1, so the order here and its return values must change
// together.
const TMaterialBaseRow MaterialBases[10] = {
    {"MATERIALS\\AES", Layout(AesColumns)},     {"MATERIALS\\TES", Layout(TesColumns)},
    {"MATERIALS\\OIL", Layout(OilColumns)},     {"MATERIALS\\OIL2", Layout(Oil2Columns)},
    {"MATERIALS\\TES", Layout(TesColumns)},     {"MATERIALS\\NET2", Layout(Net2Columns)},
    {"MATERIALS\\MAG", Layout(MagColumns)},     {"MATERIALS\\SVD", Layout(SvdColumns)},
    {"MATERIALS\\VD", Layout(VdColumns)},       {"MATERIALS\\SUDPROM", Layout(AesColumns)},
};

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::stat(Cp1251ToUtf8(path).c_str(), &st) == 0;
}

// The entry of the folder equal to the name ignoring case; the name itself
// when it exists as written or nothing matches.
std::string FindEntryNoCase(const std::string& folder, const std::string& name)
{
    const std::string exact = folder + "/" + name;
    if (Exists(exact))
        return exact;
    // An empty folder stands for the root, since the paths are built as folder + "/" + name.
    DIR* dir = ::opendir(Cp1251ToUtf8(folder.empty() ? std::string("/") : folder).c_str());
    if (dir == nullptr)
        return exact;
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = Utf8ToCp1251(entry->d_name);
        // The first match wins; if two entries differ only in case, the order of the directory
        // listing decides.
        if (CompareNoCase(entryName.c_str(), name.c_str()) == 0) {
            found = folder + "/" + entryName;
            break;
        }
    }
    ::closedir(dir);
    return found.empty() ? exact : found;
}

std::string DefaultDatabaseFolder()
{
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "DATABASES";
    // readlink writes no terminator, so the length it returned bounds the text.
    std::string program = Utf8ToCp1251(std::string_view(path, static_cast<std::size_t>(length)));
    // The program's folder, then the folder above it.
    for (int cut = 0; cut < 2; ++cut) {
        const std::size_t at = program.find_last_of("/\\");
        // /opt/app/bin/prog becomes /opt/app/bin and then /opt/app, which gives
        // /opt/app/DATABASES.
        program = at == std::string::npos ? std::string() : program.substr(0, at);
    }
    return program + "/DATABASES";
}

double ParseLeadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    double value = 0.0;
    // from_chars ignores the locale and accepts neither leading blanks nor a plus sign, hence the
    // steps above. It stops at the first character that does not fit: "12.5 x" gives 12.5 and
    // "12,5" gives 12. Text without a number, an overflow, "inf" and "nan" give 0.
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}
} // namespace

void SetDatabaseFolder(const std::string& folder)
{
    DatabaseFolderSetting = folder;
}

std::string GetDatabaseFolder()
{
    return DatabaseFolderSetting.empty() ? DefaultDatabaseFolder() : DatabaseFolderSetting;
}

int MaterialBaseIndex(int normCode)
{
    switch (normCode) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 202: return 4;
    case 3: return 5;
    case 302: return 6;
    case 4:
    case 402:
    case 403:
    case 404: return 7;
    case 7: return 8;
    case 702: return 9;
    case 8: return 10;
    default: return -1;
    }
}

const char* MaterialBaseFolder(int index)
{
    return index >= 1 && index <= 10 ? MaterialBases[index - 1].Folder : nullptr;
}

TMaterialLayout NormMaterialLayout(int normCode)
{
    const int index = MaterialBaseIndex(normCode);
    // An unknown norm has index -1 and gets a layout of no columns instead of a read outside the
    // table.
    return index < 1 ? TMaterialLayout{nullptr, 0} : MaterialBases[index - 1].Columns;
}

TMaterialLayout PolymerMaterialLayout()
{
    return Layout(PolymerColumns);
}

TMaterialLayout GradeMaterialLayout(int normCode, int materialClass)
{
    // Polymers have a layout under norm 202 only; with another norm a class above 5 gets no
    // columns.
    if (materialClass > 5)
        return normCode == 202 ? PolymerMaterialLayout() : TMaterialLayout{nullptr, 0};
    return NormMaterialLayout(normCode);
}

// Each part of the relative path is matched inside the folder found so far, so "MATERIALS\OIL" can
// resolve to "Materials/oil". A part that matches nothing is added as written; the result may
// therefore name a file that does not exist, which shows only on opening.
std::string ResolveNoCase(const std::string& folder, const std::string& relative)
{
    std::string path = folder;
    while (!path.empty() && path.size() > 1 && IsSeparator(path.back()))
        path.pop_back();
    for (std::size_t i = 0; i < path.size(); ++i)
        if (path[i] == '\\')
            path[i] = '/';
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = start;
        while (end < relative.size() && !IsSeparator(relative[end]))
            ++end;
        if (end > start)
            path = FindEntryNoCase(path, relative.substr(start, end - start));
        start = end + 1;
    }
    return path;
}

std::string MaterialBaseFile(int normCode, const std::string& fileName)
{
    const char* folder = MaterialBaseFolder(MaterialBaseIndex(normCode));
    if (folder == nullptr || fileName.empty() || fileName == "." || fileName == "..")
        return {};
    // The name must be one entry directly in the norm's folder, because ResolveNoCase would take a
    // separator as a step into another folder. The empty answer makes OpenMaterialTable fail.
    for (char c : fileName)
        if (IsSeparator(c) || c == '\0')
            return {};
    return ResolveNoCase(GetDatabaseFolder(), std::string(folder) + "\\" + fileName);
}

// After true the table is open with its header read, and closing it is left to the caller.
bool OpenMaterialTable(CDbfTable& table, const std::string& path)
{
    if (path.empty())
        return false;
    table.SetFileName(path);
    if (!table.Open(false))
        return false;
    if (!table.ReadHeader()) {
        table.Close();
        return false;
    }
    return true;
}

// An unreadable field and a blank one both give empty text, so the caller cannot tell them apart.
std::string MaterialFieldText(const CDbfTable& table, int field, bool trim)
{
    std::string text;
    if (!table.GetFieldText(field, text))
        return {};
    if (trim) {
        const std::size_t first = text.find_first_not_of(" \t\r\n");
        if (first == std::string::npos)
            return {};
        text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    }
    return text;
}

double MaterialFieldNumber(const CDbfTable& table, int field)
{
    return ParseLeadingNumber(MaterialFieldText(table, field, false));
}

int MaterialFieldInteger(const CDbfTable& table, int field)
{
    const double value = std::trunc(MaterialFieldNumber(table, field));
    // The range is tested before the cast, since converting a double outside the int range is
    // undefined. "-3.9" gives -3, "3000000000" gives 0.
    return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : 0;
}

// Every layout above has a Poisson column, but a table may lack the field, and then the fields
// after it sit one place lower: in the SVD layout Z is column 9 but field 8 of such a table.
bool HasPoissonField(const CDbfTable& table)
{
    return table.FindField("PUASS") >= 0 || table.FindField("PUAS") >= 0 || table.FindField("NU") >= 0;
}
